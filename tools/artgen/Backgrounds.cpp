// The twelve background patterns. Each is a function of the pixel centre that repeats every 60 px, so
// the field, which lays a pattern out in a 60 x 60 grid, shows no seams. They stay in the middle range
// of brightness and contrast: the board of silver tiles has to stand out against every one of them.

#include "Art.h"
#include "Colour.h"
#include "Periodic.h"

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr double Pi = std::numbers::pi;

// 0: a wall of grey stone blocks in four courses, with dark joints. Each block gets its own shade
// and a little grain, and its rim is lit from the top left so the blocks look rounded.
Rgb stoneWall(double x, double y) {
    constexpr int Course = 15;
    constexpr std::array<std::array<int, 3>, 4> cuts{{{5, 27, 44}, {16, 36, 55}, {1, 21, 41}, {12, 31, 50}}};
    const int row = static_cast<int>(y) / Course;
    const double top = row * Course;
    const double bottom = top + Course - 2; // two rows of joint below each course
    // Find the block by walking the cuts, wrapping round the tile.
    const auto& c = cuts[static_cast<std::size_t>(row)];
    const double xs = x < c[0] ? x + Tile : x;
    const int block = xs < c[1] ? 0 : xs < c[2] ? 1 : 2;
    const double left = c[static_cast<std::size_t>(block)];
    const double right = (block < 2 ? c[static_cast<std::size_t>(block + 1)] : c[0] + Tile) - 2;
    const Rgb joint = rgb(52, 50, 50);
    if (y >= bottom || xs >= right) return joint;

    const double dl = xs - left;
    const double dr = right - xs;
    const double dt = y - top;
    const double db = bottom - y;
    // Round off the corners of each block.
    const double cx = std::min(dl, dr);
    const double cy = std::min(dt, db);
    constexpr double R = 2.6;
    if (cx < R && cy < R) {
        const double d = std::hypot(R - cx, R - cy);
        if (d > R) return joint;
    }
    const auto id = static_cast<std::uint32_t>(row * 3 + block);
    const double shade = 0.82 + 0.22 * unit(id, 11);
    const double tint = unit(id, 12) - 0.5;
    Rgb base = rgb(150, 148, 144);
    base = scale(base, shade);
    base.r += 6 * tint;
    base.b -= 6 * tint;
    const double grain = 0.6 * fbm(x, y, 6, 3, 40) + 0.4 * fbm(x, y, 15, 2, 41);
    base = scale(base, 1 + 0.09 * grain);
    const double lit = std::exp(-dt / 1.3) + 0.8 * std::exp(-dl / 1.3);
    const double shadow = std::exp(-db / 1.4) + 0.8 * std::exp(-dr / 1.4);
    return mix(mix(base, rgb(205, 203, 198), 0.55 * std::min(lit, 1.0)), rgb(70, 68, 66),
               0.55 * std::min(shadow, 1.0));
}

// 1: grey cloudy marble, soft clouds crossed by a few thin darker veins.
Rgb greyMarble(double x, double y) {
    const double cloud = fbm(x, y, 2, 5, 100, 0.55);
    Rgb c = mix(rgb(118, 118, 122), rgb(188, 186, 184), 0.5 + 0.5 * cloud);
    const double warp = 0.9 * fbm(x, y, 2, 3, 102);
    const double v = std::sin(2 * Pi * (x / Tile + 2 * y / Tile) + 3.0 * warp);
    const double vein = 1 - smoothstep(0.0, 0.12, std::abs(v));
    c = mix(c, rgb(92, 92, 98), 0.55 * vein);
    const double fine = fbm(x, y, 4, 3, 103);
    const double hair = 1 - smoothstep(0.0, 0.05, std::abs(fine));
    return mix(c, rgb(210, 208, 205), 0.35 * hair);
}

// 2: deep blue with black contour lines of a gentle relief.
double relief(double x, double y) {
    return fbm(x, y, 2, 3, 200, 0.45);
}

Rgb blueContours(double x, double y) {
    const double h = relief(x, y);
    const double gx = (relief(x + 0.5, y) - relief(x - 0.5, y));
    const double gy = (relief(x, y + 0.5) - relief(x, y - 0.5));
    constexpr double Levels = 4.0;
    const double t = h * Levels;
    const double d = std::abs(t - std::round(t)) / std::max(1e-4, std::hypot(gx, gy) * Levels); // pixels
    const double line = 1 - smoothstep(0.25, 0.95, d);
    const Rgb sea = mix(rgb(14, 34, 112), rgb(38, 84, 178), 0.5 + 0.5 * h);
    return mix(sea, rgb(4, 6, 22), 0.9 * line);
}

// 3: yellow and violet blotches with darker rims where they meet.
Rgb yellowViolet(double x, double y) {
    const double n = fbm(x, y, 3, 4, 300);
    const double t = smoothstep(-0.07, 0.07, n);
    const double shade = 1 + 0.1 * fbm(x, y, 6, 2, 301);
    const Rgb c = scale(mix(rgb(112, 62, 150), rgb(222, 192, 72), t), shade);
    const double rim = 1 - smoothstep(0.0, 0.16, std::abs(n));
    return mix(c, rgb(80, 45, 90), 0.35 * rim);
}

// 4: dark green camouflage, three greens in patches and scattered black spots.
Rgb camouflage(double x, double y) {
    Rgb c = rgb(48, 78, 42);
    c = mix(c, rgb(86, 100, 52), smoothstep(0.12, 0.18, fbm(x, y, 3, 3, 400)));
    c = mix(c, rgb(28, 50, 30), smoothstep(0.18, 0.24, fbm(x, y, 3, 3, 401)));
    c = mix(c, rgb(14, 18, 14), smoothstep(0.42, 0.5, fbm(x, y, 5, 3, 402)));
    return scale(c, 1 + 0.06 * fbm(x, y, 12, 2, 403));
}

// 5: pink with darker pink spots of different sizes, a little ragged at the edge.
Rgb pinkSpots(double x, double y) {
    Rgb c = mix(rgb(228, 156, 184), rgb(242, 178, 200), 0.5 + 0.5 * fbm(x, y, 2, 3, 500));
    const double ragged = 0.9 * fbm(x, y, 10, 2, 501);
    for (int layer = 0; layer < 2; ++layer) {
        const Cells s = cellNoise(x, y, layer == 0 ? 4 : 6, 510 + static_cast<std::uint32_t>(layer), 0.7);
        const double r = (layer == 0 ? 3.2 : 2.0) + 2.2 * unit(s.id, 520 + static_cast<std::uint32_t>(layer));
        const double spot = 1 - smoothstep(r - 0.7, r + 0.7, s.f1 + ragged);
        c = mix(c, rgb(196, 92, 138), spot * (layer == 0 ? 1.0 : 0.8));
    }
    return c;
}

// 6: agate eyes: dark blue centres in pastel rings of yellow and green.
Rgb pastelRings(double x, double y) {
    const double wobble = 1.2 * fbm(x, y, 4, 2, 600);
    const Cells s = cellNoise(x, y, 3, 601, 0.6);
    const double d = s.f1 + wobble;
    const double core = 2.4 + 1.0 * unit(s.id, 602);
    const double band = 0.5 + 0.5 * std::cos(2 * Pi * (d - core) / 5.0);
    Rgb c = mix(rgb(156, 208, 138), rgb(248, 234, 152), smoothstep(0.25, 0.75, band));
    const double edge = smoothstep(0.0, 1.5, s.f2 - s.f1);
    c = mix(rgb(150, 186, 130), c, 0.5 + 0.5 * edge);
    const double centre = 1 - smoothstep(core - 0.8, core + 0.6, d);
    return mix(c, rgb(26, 38, 104), centre);
}

// 7: red and pale cyan marble, veins bent by turbulence.
Rgb redCyanMarble(double x, double y) {
    const double warp = 3.2 * fbm(x, y, 2, 5, 700, 0.55);
    const double m = std::sin(2 * Pi * (2 * x / Tile + y / Tile) + warp);
    const double t = smoothstep(-0.35, 0.35, m);
    const Rgb red = mix(rgb(168, 36, 44), rgb(202, 64, 60), 0.5 + 0.5 * fbm(x, y, 4, 2, 701));
    const Rgb cyan = mix(rgb(160, 214, 216), rgb(192, 232, 230), 0.5 + 0.5 * fbm(x, y, 4, 2, 702));
    const Rgb c = mix(red, cyan, t);
    const double seam = 1 - smoothstep(0.0, 0.25, std::abs(m));
    return mix(c, rgb(120, 40, 60), 0.25 * seam);
}

// 8: black and yellow swirls with touches of blue. Bands of yellow are twisted round a few centres;
// each twist fades out well before half a tile, so the field stays continuous across the wrap.
Rgb swirls(double x, double y) {
    struct Twirl {
        double cx, cy, radius, turn;
    };
    constexpr std::array<Twirl, 4> twirls{
        {{14, 16, 11, 3.2}, {44, 12, 9, -2.8}, {30, 42, 12, 3.0}, {56, 46, 8, -2.6}}};
    double px = x;
    double py = y;
    for (const Twirl& t : twirls) {
        const double dx = wrapDelta(px, t.cx);
        const double dy = wrapDelta(py, t.cy);
        const double d2 = (dx * dx + dy * dy) / (t.radius * t.radius);
        const double a = t.turn * std::exp(-d2);
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        px += dx * ca - dy * sa - dx;
        py += dx * sa + dy * ca - dy;
    }
    const double bands = std::sin(2 * Pi * (3 * px / Tile + py / Tile) + 1.2 * fbm(px, py, 2, 3, 800));
    const double t = smoothstep(-0.25, 0.35, bands);
    Rgb c = mix(rgb(26, 22, 16), rgb(222, 184, 48), t);
    // The blue lies in the black, as if the dark bands let a deeper colour show through.
    const double blue = smoothstep(0.2, 0.55, fbm(x, y, 3, 3, 801)) * (1 - t);
    return mix(c, rgb(40, 76, 176), 0.7 * blue);
}

// 9: violet cells, each with a yellow ring and a green ring inside, divided by dark seams.
Rgb violetCells(double x, double y) {
    const Cells s = cellNoise(x, y, 4, 900, 0.75);
    const double r = 2 * s.f1 / (s.f1 + s.f2); // 0 at the centre, 1 on the border
    Rgb c = mix(rgb(150, 92, 192), rgb(96, 52, 136), smoothstep(0.2, 1.0, r));
    const auto ring = [](double v, double mid, double half) {
        return 1 - smoothstep(half - 0.04, half + 0.04, std::abs(v - mid));
    };
    c = mix(c, rgb(236, 214, 84), ring(r, 0.56, 0.08));
    c = mix(c, rgb(104, 190, 96), ring(r, 0.3, 0.065));
    const double seam = 1 - smoothstep(0.4, 1.6, s.f2 - s.f1);
    return mix(c, rgb(54, 22, 70), 0.85 * seam);
}

// 10: red and black streaks, running diagonally. The noise is taken along the diagonals x + y and
// x - y; both shift by 60 when x or y does, so the streaks still repeat every 60 px.
Rgb redBlackStreaks(double x, double y) {
    const double u = x + y;
    const double v = x - y;
    const double n = fbm2(u, v, 1, 6, 2, 1000, 0.45);
    const double m = fbm2(u, v, 2, 10, 2, 1001, 0.5);
    Rgb c = mix(rgb(150, 24, 28), rgb(204, 52, 44), 0.5 + 0.5 * m);
    c = mix(c, rgb(22, 10, 12), smoothstep(0.05, 0.2, n));
    return mix(c, rgb(60, 12, 14), 0.5 * smoothstep(0.25, 0.45, m));
}

// 11: pale grey-cyan with soft pink blotches.
Rgb greyCyanPink(double x, double y) {
    Rgb c = mix(rgb(182, 202, 204), rgb(208, 222, 222), 0.5 + 0.5 * fbm(x, y, 3, 3, 1100));
    const double n = fbm(x, y, 3, 4, 1101) + 0.3 * fbm(x, y, 8, 2, 1102);
    const double blot = smoothstep(0.28, 0.4, n);
    const Rgb pink = mix(rgb(226, 160, 178), rgb(236, 184, 196), 0.5 + 0.5 * fbm(x, y, 6, 2, 1103));
    return mix(c, pink, blot);
}

using Pattern = Rgb (*)(double, double);
constexpr std::array<Pattern, 12> Patterns{stoneWall,  greyMarble,  blueContours,    yellowViolet,
                                           camouflage, pinkSpots,   pastelRings,     redCyanMarble,
                                           swirls,     violetCells, redBlackStreaks, greyCyanPink};

} // namespace

QImage backgroundSheet() {
    QImage sheet(Tile * 12, Tile, QImage::Format_RGB32);
    for (int k = 0; k < 12; ++k)
        for (int y = 0; y < Tile; ++y) {
            auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
            for (int x = 0; x < Tile; ++x)
                line[Tile * k + x] = opaque(Patterns[static_cast<std::size_t>(k)](x + 0.5, y + 0.5));
        }
    return sheet;
}

} // namespace artgen

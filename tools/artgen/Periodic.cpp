#include "Periodic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double unit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return static_cast<double>(hash(a, b, c) >> 8) / static_cast<double>(1u << 24);
}

namespace {

int wrapIndex(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

double fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The gradient at a lattice point is one of 16 evenly spaced unit directions.
double corner(int ix, int iy, int px, int py, std::uint32_t seed, double dx, double dy) {
    const std::uint32_t h = hash(static_cast<std::uint32_t>(wrapIndex(ix, px)),
                                 static_cast<std::uint32_t>(wrapIndex(iy, py)), seed);
    const double a = static_cast<double>(h & 15u) * (std::numbers::pi / 8.0);
    return std::cos(a) * dx + std::sin(a) * dy;
}

} // namespace

double gradientNoise(double x, double y, int px, int py, std::uint32_t seed) {
    const double u = x * px / Tile;
    const double v = y * py / Tile;
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const int iu = static_cast<int>(fu);
    const int iv = static_cast<int>(fv);
    const double tu = u - fu;
    const double tv = v - fv;
    const double n00 = corner(iu, iv, px, py, seed, tu, tv);
    const double n10 = corner(iu + 1, iv, px, py, seed, tu - 1, tv);
    const double n01 = corner(iu, iv + 1, px, py, seed, tu, tv - 1);
    const double n11 = corner(iu + 1, iv + 1, px, py, seed, tu - 1, tv - 1);
    const double a = fade(tu);
    const double b = fade(tv);
    const double top = n00 + (n10 - n00) * a;
    const double bottom = n01 + (n11 - n01) * a;
    return std::clamp((top + (bottom - top) * b) * 1.4, -1.0, 1.0);
}

double fbm2(double x, double y, int px, int py, int octaves, std::uint32_t seed, double gain) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int k = 0; k < octaves; ++k) {
        sum += weight * gradientNoise(x, y, px << k, py << k, seed + 101u * static_cast<std::uint32_t>(k));
        total += weight;
        weight *= gain;
    }
    return sum / total * 1.6;
}

double fbm(double x, double y, int period, int octaves, std::uint32_t seed, double gain) {
    return fbm2(x, y, period, period, octaves, seed, gain);
}

double wrapDelta(double a, double b) {
    double d = std::fmod(a - b, static_cast<double>(Tile));
    if (d < -Tile / 2.0) d += Tile;
    if (d >= Tile / 2.0) d -= Tile;
    return d;
}

Cells cellNoise(double x, double y, int n, std::uint32_t seed, double jitter) {
    const double size = static_cast<double>(Tile) / n;
    const int cx = static_cast<int>(std::floor(x / size));
    const int cy = static_cast<int>(std::floor(y / size));
    Cells best;
    best.f1 = best.f2 = 1e9;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int gx = wrapIndex(cx + i, n);
            const int gy = wrapIndex(cy + j, n);
            const std::uint32_t id = static_cast<std::uint32_t>(gy * n + gx);
            const double ox = (0.5 + jitter * (unit(id, seed, 1) - 0.5)) * size;
            const double oy = (0.5 + jitter * (unit(id, seed, 2) - 0.5)) * size;
            const double dx = wrapDelta(x, gx * size + ox);
            const double dy = wrapDelta(y, gy * size + oy);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < best.f1) {
                best.f2 = best.f1;
                best.f1 = d;
                best.dx = dx;
                best.dy = dy;
                best.id = id;
            } else if (d < best.f2 && id != best.id) {
                best.f2 = d;
            }
        }
    return best;
}

double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

} // namespace artgen

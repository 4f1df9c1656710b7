// The window icon: a little wall of grey stone blocks on black. The blocks are laid out on a 32-unit
// grid with even coordinates only, so at 16, 32, 48, 64, 128, 192, 256 and 512 pixels (and at 160 and
// 320 inside the home screens' larger squares) every block edge falls on a whole pixel and the icon
// stays crisp. The 32 x 32 one keeps to the standard 16 colours.

#include "Art.h"
#include "Periodic.h"

#include <QRect>

#include <algorithm>

#include <array>

namespace artgen {

namespace {

struct Block {
    int x0, y0, x1, y1; // in 32nds of the icon, all even
    bool dark;
};

constexpr std::array<Block, 7> Blocks{{
    {2, 2, 14, 10, false},
    {16, 2, 30, 10, false},
    {2, 12, 8, 20, true},
    {10, 12, 22, 20, false},
    {24, 12, 30, 20, false},
    {2, 22, 16, 30, false},
    {18, 22, 30, 30, true},
}};

// Face, lit edge and shaded edge of a light and of a dark block, all from the 16-colour palette.
constexpr QRgb Black = 0xff000000;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Silver = 0xffc0c0c0;
constexpr QRgb White = 0xffffffff;

QRgb shadeOf(QRgb c, double f) {
    const auto ch = [&](int v) { return std::clamp(static_cast<int>(v * f + 0.5), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

} // namespace

QImage icon(int size) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Black);
    const int bevel = std::max(1, size / 32);
    const bool palette = size <= 32;
    for (std::size_t b = 0; b < Blocks.size(); ++b) {
        const Block& k = Blocks[b];
        const QRect r(k.x0 * size / 32, k.y0 * size / 32, (k.x1 - k.x0) * size / 32,
                      (k.y1 - k.y0) * size / 32);
        const QRgb face = k.dark ? Grey : Silver;
        const QRgb lit = k.dark ? Silver : White;
        const QRgb shade = k.dark ? Black : Grey;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int toLit = std::min(x - r.left(), y - r.top());
                const int toShade = std::min(r.right() - x, r.bottom() - y);
                QRgb c = face;
                if (toShade < bevel && toShade < toLit)
                    c = shade;
                else if (toLit < bevel)
                    c = lit;
                if (!palette) {
                    // Larger icons get a soft grain in greys between the palette's steps.
                    const double g =
                        fbm(x * 60.0 / size, y * 60.0 / size, 8, 3, 90 + static_cast<std::uint32_t>(b));
                    c = shadeOf(c, 1.0 + 0.08 * g);
                }
                img.setPixel(x, y, c);
            }
    }
    return img;
}

QImage iconOnGround(int size, int inner) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Black);
    const QImage drawn = icon(inner);
    const int at = (size - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x)
            img.setPixel(at + x, at + y, drawn.pixel(x, y));
    return img;
}

QByteArray iconSvg() {
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
        "  <title>Parzella</title>\n"
        "  <rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n";
    for (const Block& k : Blocks) {
        const QByteArray face = k.dark ? "#808080" : "#c0c0c0";
        const QByteArray lit = k.dark ? "#c0c0c0" : "#ffffff";
        const QByteArray shade = k.dark ? "#000000" : "#808080";
        const auto n = [](int v) { return QByteArray::number(v); };
        // The block, then its lit top and left rim and its shaded bottom and right rim, one unit wide
        // and mitred at the corners.
        svg += "  <rect x=\"" + n(k.x0) + "\" y=\"" + n(k.y0) + "\" width=\"" + n(k.x1 - k.x0) +
               "\" height=\"" + n(k.y1 - k.y0) + "\" fill=\"" + face + "\"/>\n";
        svg += "  <polygon fill=\"" + lit + "\" points=\"" + n(k.x0) + "," + n(k.y1) + " " + n(k.x0) + "," +
               n(k.y0) + " " + n(k.x1) + "," + n(k.y0) + " " + n(k.x1 - 1) + "," + n(k.y0 + 1) + " " +
               n(k.x0 + 1) + "," + n(k.y0 + 1) + " " + n(k.x0 + 1) + "," + n(k.y1 - 1) + "\"/>\n";
        svg += "  <polygon fill=\"" + shade + "\" points=\"" + n(k.x1) + "," + n(k.y0) + " " + n(k.x1) + "," +
               n(k.y1) + " " + n(k.x0) + "," + n(k.y1) + " " + n(k.x0 + 1) + "," + n(k.y1 - 1) + " " +
               n(k.x1 - 1) + "," + n(k.y1 - 1) + " " + n(k.x1 - 1) + "," + n(k.y0 + 1) + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace artgen

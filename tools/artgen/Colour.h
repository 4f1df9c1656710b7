#pragma once

// Colours as floating point triples, so the pattern code can blend and shade before rounding once.

#include <QColor>
#include <QRgb>

#include <algorithm>
#include <cmath>

namespace artgen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb rgb(int r, int g, int b) {
    return {double(r), double(g), double(b)};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb scale(Rgb c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

inline int channel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

inline QRgb opaque(Rgb c) {
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

inline QColor qcolor(Rgb c, int alpha = 255) {
    return QColor(channel(c.r), channel(c.g), channel(c.b), alpha);
}

} // namespace artgen

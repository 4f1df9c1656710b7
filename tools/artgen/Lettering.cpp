#include "Lettering.h"

#include <cstdio>

namespace artgen {

namespace {

// Adds the strokes of one letter at x and returns its advance width.
double letter(QPainterPath& p, QChar c, double x) {
    const auto M = [&](double a, double b) { p.moveTo(x + a, b); };
    const auto L = [&](double a, double b) { p.lineTo(x + a, b); };
    const auto C = [&](double a, double b, double c2, double d, double e, double f) {
        p.cubicTo(x + a, b, x + c2, d, x + e, f);
    };
    switch (c.unicode()) {
    case 'P':
        M(0, 10);
        L(0, 0);
        L(3.0, 0);
        C(6.4, 0, 6.4, 5.4, 3.0, 5.4);
        L(0, 5.4);
        return 5.6;
    case 'F':
        M(4.6, 0);
        L(0, 0);
        L(0, 10);
        M(0, 4.8);
        L(3.6, 4.8);
        return 4.6;
    case 'a':
        M(4.4, 4.0);
        L(4.4, 10);
        M(4.4, 7.0);
        C(4.4, 5.0, 3.4, 4.0, 2.2, 4.0);
        C(0.8, 4.0, 0, 5.4, 0, 7.0);
        C(0, 8.7, 0.9, 10, 2.2, 10);
        C(3.4, 10, 4.4, 9.0, 4.4, 7.0);
        return 4.4;
    case 'r':
        M(0, 4.0);
        L(0, 10);
        M(0, 6.6);
        C(0.4, 4.6, 2.0, 3.8, 3.4, 4.3);
        return 3.4;
    case 'z':
        M(0, 4.0);
        L(4.0, 4.0);
        L(0, 10);
        L(4.0, 10);
        return 4.0;
    case 'e':
        M(0.1, 7.1);
        L(4.3, 7.1);
        C(4.3, 5.2, 3.4, 4.0, 2.2, 4.0);
        C(0.8, 4.0, 0, 5.4, 0, 7.0);
        C(0, 8.8, 1.0, 10, 2.4, 10);
        C(3.2, 10, 3.8, 9.7, 4.2, 9.1);
        return 4.3;
    case 'l':
        M(0, 0);
        L(0, 10);
        return 0.0;
    case 'w':
        M(0, 4.0);
        L(1.3, 10);
        L(2.8, 5.6);
        L(4.3, 10);
        L(5.6, 4.0);
        return 5.6;
    default:
        std::fprintf(stderr, "artgen: no strokes for letter '%c'\n", c.toLatin1());
        return 3.0;
    }
}

} // namespace

QPainterPath wordStrokes(const QString& word, double spacing) {
    QPainterPath p;
    double x = 0;
    for (QChar c : word)
        x += letter(p, c, x) + spacing;
    return p;
}

double wordWidth(const QString& word, double spacing) {
    QPainterPath scratch;
    double x = 0;
    for (QChar c : word)
        x += letter(scratch, c, x) + spacing;
    return x - spacing;
}

} // namespace artgen

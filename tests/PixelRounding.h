#pragma once
// Comparing pictures that passed through premultiplied alpha, smooth scaling or antialiasing: processors
// round those steps differently (seen with AVX-512), by one level in a channel. Pixels the game copies
// exactly are compared exactly elsewhere; these pictures are the same when every channel of every
// pixel, premultiplied, lies within one level.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace parzella::test {

// Empty when the two pictures have one size and differ by no more than `levels` in any channel of any
// pixel; otherwise says where they differ first and how many pixels do.
inline QString beyondRounding(const QImage& a, const QImage& b, int levels = 1) {
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 against %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString first;
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            // The stored, premultiplied values.
            const QRgb p = reinterpret_cast<const QRgb*>(x.constScanLine(row))[col];
            const QRgb q = reinterpret_cast<const QRgb*>(y.constScanLine(row))[col];
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d <= levels) continue;
            if (count++ == 0)
                first = QStringLiteral("pixel (%1, %2): #%3 against #%4")
                            .arg(col)
                            .arg(row)
                            .arg(p, 8, 16, QLatin1Char('0'))
                            .arg(q, 8, 16, QLatin1Char('0'));
        }
    return count == 0 ? QString() : QStringLiteral("%1 (%2 pixels differ by more than %3)").arg(first).arg(count).arg(levels);
}

} // namespace parzella::test

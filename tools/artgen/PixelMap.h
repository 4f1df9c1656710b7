#pragma once

// Small pictures written out as rows of characters, one character a pixel, with a legend that maps
// characters to colours. Used where a shape is too small to draw well with curves (a skull, digits).

#include <QImage>
#include <QPainter>

#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

namespace artgen {

using Legend = std::map<char, QRgb>;

// Paints the rows at (x, y), each pixel as a scale x scale square. Characters not in the legend
// (by convention '.') leave the picture underneath alone.
inline void paintRows(QImage& image, int x, int y, const std::vector<std::string_view>& rows,
                      const Legend& legend, int scale = 1) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto it = legend.find(rows[r][c]);
            if (it == legend.end()) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const int px = x + static_cast<int>(c) * scale + dx;
                    const int py = y + static_cast<int>(r) * scale + dy;
                    if (image.rect().contains(px, py)) image.setPixel(px, py, it->second);
                }
        }
}

} // namespace artgen

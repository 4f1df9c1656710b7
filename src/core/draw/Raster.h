#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace parzella::draw {

// A colour as 0xAARRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return 0xff000000u | (static_cast<Rgb>(r & 0xff) << 16) | (static_cast<Rgb>(g & 0xff) << 8) |
           static_cast<Rgb>(b & 0xff);
}

// The order of a pixel's four bytes in memory. The desktop's images hold 0xAARRGGBB in a 32-bit word
// (B, G, R, A on a little-endian machine); a browser canvas takes R, G, B, A.
enum class PixelOrder : std::uint8_t { Word, RGBA };

// The 32-bit word that puts the colour's bytes into memory in the given order.
constexpr std::uint32_t toPixel(Rgb c, PixelOrder order) {
    if (order == PixelOrder::Word)
        return c;
    if constexpr (std::endian::native == std::endian::little)
        return (c & 0xff00ff00u) | ((c >> 16) & 0xffu) | ((c & 0xffu) << 16);
    else
        return (c << 8) | (c >> 24);
}

constexpr Rgb fromPixel(std::uint32_t p, PixelOrder order) {
    if (order == PixelOrder::Word)
        return p;
    if constexpr (std::endian::native == std::endian::little)
        return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    else
        return (p >> 8) | (p << 24);
}

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// x, y, width, height, as the screen's rectangles are given.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
    bool intersects(const Rect& o) const {
        return w > 0 && h > 0 && o.w > 0 && o.h > 0 && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    Rect united(const Rect& o) const;
};

// A view of 32-bit pixels someone else owns: the canvas, or a decoded art sheet.
struct Raster {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
    PixelOrder order = PixelOrder::Word;

    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(bits + y * stride); }
    Rgb pixel(int x, int y) const { return fromPixel(row(y)[x], order); }
    void setPixel(int x, int y, Rgb c) const { row(y)[x] = toPixel(c, order); }
    // Fills [x0, x1) x [y0, y1), clipped to the raster.
    void fill(int x0, int y0, int x1, int y1, Rgb c) const;
    bool isNull() const { return bits == nullptr; }
};

// Pixels owned: for sheets decoded by a front end without an image class of its own, and for tests.
class Image {
public:
    Image() = default;
    Image(int width, int height, PixelOrder order, Rgb fill = 0xff000000u);
    Raster raster() { return {reinterpret_cast<std::uint8_t*>(data_.data()), w_, h_, std::ptrdiff_t{4} * w_, order_}; }
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb pixel(int x, int y) const {
        return fromPixel(data_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)],
                         order_);
    }
    bool operator==(const Image&) const = default;

private:
    std::vector<std::uint32_t> data_;
    int w_ = 0;
    int h_ = 0;
    PixelOrder order_ = PixelOrder::Word;
};

} // namespace parzella::draw

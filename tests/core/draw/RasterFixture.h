#pragma once
#include "FreshGame.h"
#include "core/draw/Field.h"
#include "core/draw/Raster.h"
#include "core/game/GameModel.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace parzella::draw::testing {

// How a front end lays out its pixels: the desktop's word order (here with rows longer than the
// picture, as a padded image has them) and a browser canvas's R, G, B, A bytes.
struct Layout {
    PixelOrder order;
    int pad; // pixels after each row that are not part of the picture
    std::string name;
};
inline const Layout Layouts[] = {{PixelOrder::Word, 3, "WordPadded"}, {PixelOrder::RGBA, 0, "RGBA"}};
inline void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
inline std::string layoutName(const ::testing::TestParamInfo<Layout>& info) { return info.param.name; }

// Pixels owned by a test, in a given layout. The padding holds a colour no drawing uses, so a
// write past the end of a row shows.
class Pixels {
public:
    static constexpr Rgb PadColour = 0x12345678;

    Pixels(int w, int h, const Layout& l, Rgb fill = 0xff000000u)
        : w_(w), h_(h), stride_(w + l.pad), order_(l.order),
          data_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(h), toPixel(PadColour, l.order)) {
        raster().fill(0, 0, w, h, fill);
    }
    Raster raster() const {
        return {reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(data_.data())), w_, h_,
                std::ptrdiff_t{4} * stride_, order_};
    }
    Rgb pixel(int x, int y) const { return raster().pixel(x, y); }
    int width() const { return w_; }
    int height() const { return h_; }
    bool padIntact() const {
        for (int y = 0; y < h_; ++y)
            for (int x = w_; x < stride_; ++x)
                if (fromPixel(data_[static_cast<std::size_t>(y * stride_ + x)], order_) != PadColour)
                    return false;
        return true;
    }
    const std::uint8_t* bytesAt(int x, int y) const { return raster().bits + y * raster().stride + 4 * x; }
    bool operator==(const Pixels&) const = default;

private:
    int w_, h_, stride_;
    PixelOrder order_;
    std::vector<std::uint32_t> data_;
};

// Sheets whose every pixel tells where it came from, so a wrong source square shows at once.
inline Pixels codedSheet(int w, int h, int salt, const Layout& l) {
    Pixels p(w, h, l);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.raster().setPixel(x, y, rgb(x % 256, (x / 256) * 64 + y, salt));
    return p;
}

inline ::testing::AssertionResult sameSquare(const Pixels& canvas, int x, int y, const Pixels& sheet, int sx, int sy,
                                             int side = 20) {
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            if (canvas.pixel(x + i, y + j) != sheet.pixel(sx + i, sy + j))
                return ::testing::AssertionFailure()
                       << "pixel (" << x + i << "," << y + j << ") differs from sheet (" << sx + i << "," << sy + j
                       << ")";
    return ::testing::AssertionSuccess();
}

// A running game on an open board with the coded sheets, in the layout the test is run with.
struct FieldFixture : ::testing::TestWithParam<Layout> {
    GameModel m = parzella::testing::freshGame();
    Pixels back = codedSheet(720, 60, 10, GetParam());
    Pixels cells = codedSheet(320, 20, 200, GetParam());
    Pixels canvas{Field::Width, Field::Height, GetParam()};
    Field field{m, canvas.raster(), back.raster(), cells.raster()};
    Point background(int i, int a) const { return {m.FBackOffset + 20 * (i % 3), 20 * (a % 3)}; }
    // The field as a fresh painter draws it for the same model.
    Pixels freshBoxPaint() const {
        Pixels out{Field::Width, Field::Height, GetParam()};
        Field fresh(m, out.raster(), back.raster(), cells.raster());
        fresh.boxPaint();
        return out;
    }
};

} // namespace parzella::draw::testing

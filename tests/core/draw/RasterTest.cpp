// Colours into a raster's memory and back, in both pixel orders, and fills that stop at its edges.
#include "RasterFixture.h"

#include <array>
#include <cstring>

using namespace parzella::draw;
using namespace parzella::draw::testing;

namespace {

TEST(PixelOrders, ColourBytesInMemory) {
    using Bytes = std::array<std::uint8_t, 4>;
    struct Case {
        Rgb colour;
        Bytes word, rgba; // on a little-endian machine, as the desktop and WebAssembly are
    };
    const Case cases[] = {
        {0xff102030, {0x30, 0x20, 0x10, 0xff}, {0x10, 0x20, 0x30, 0xff}},
        {0x80ff0001, {0x01, 0x00, 0xff, 0x80}, {0xff, 0x00, 0x01, 0x80}},
        {0x00000000, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (auto [order, want] : {std::pair{PixelOrder::Word, c.word}, std::pair{PixelOrder::RGBA, c.rgba}}) {
            const std::uint32_t p = toPixel(c.colour, order);
            Bytes got;
            std::memcpy(got.data(), &p, 4);
            EXPECT_EQ(got, want) << std::hex << c.colour << " order " << static_cast<int>(order);
            EXPECT_EQ(fromPixel(p, order), c.colour);
        }
    }
}

TEST(RasterFill, StaysInsideTheRaster) {
    const Layout l{PixelOrder::RGBA, 2, "r"};
    Pixels p(6, 4, l, 0xff000000u);
    p.raster().fill(-3, 2, 9, 9, 0xffabcdef); // beyond every edge but the top
    p.raster().fill(4, 0, 2, 4, 0xffffffff);  // empty: right edge before left
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(p.pixel(x, y), y >= 2 ? 0xffabcdefu : 0xff000000u) << x << "," << y;
    EXPECT_TRUE(p.padIntact());
}

} // namespace

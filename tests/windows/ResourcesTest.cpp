// The files of resources/ as the exe carries them, and its pictures decoded exactly as the build
// machine decodes them (the first screen must equal the desktop's, pixel for pixel).
#include "windows/Resources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace parzella;

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Picture {
    std::string path;
    int width = 0, height = 0;
};

std::vector<Picture> referencePictures(const std::string& name) {
    std::ifstream list(PARZELLA_TEST_REFERENCE "/" + name);
    std::vector<Picture> out;
    for (Picture p; list >> p.path >> p.width >> p.height;)
        out.push_back(p);
    return out;
}

// The first pixel where the decoded picture differs from the build machine's R, G, B, A bytes.
std::string firstDifference(const draw::Image& image, const std::vector<std::uint8_t>& rgba) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* p = &rgba[4 * (static_cast<std::size_t>(y) * image.width() + x)];
            const draw::Rgb want =
                (draw::Rgb{p[3]} << 24) | (draw::Rgb{p[0]} << 16) | (draw::Rgb{p[1]} << 8) | p[2];
            if (image.pixel(x, y) != want) {
                std::ostringstream s;
                s << "at " << x << "," << y << ": 0x" << std::hex << image.pixel(x, y) << " instead of 0x"
                  << want;
                return s.str();
            }
        }
    return {};
}

// The picture's colours and its bytes in memory as the order says: a DIB section takes B, G, R, A; a
// canvas R, G, B, A.
void expectDecoded(const draw::Image& image, const Picture& p, const std::vector<std::uint8_t>& rgba,
                   draw::PixelOrder order) {
    ASSERT_EQ(image.width(), p.width);
    ASSERT_EQ(image.height(), p.height);
    EXPECT_EQ(firstDifference(image, rgba), "");
    draw::Image copy = image;
    const draw::Raster r = copy.raster();
    EXPECT_EQ(r.order, order);
    std::vector<std::uint8_t> want = rgba;
    if (order == draw::PixelOrder::Word)
        for (std::size_t i = 0; i < want.size(); i += 4)
            std::swap(want[i], want[i + 2]);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), r.bits)) << "bytes in memory";
}

constexpr draw::PixelOrder kOrders[] = {draw::PixelOrder::Word, draw::PixelOrder::RGBA};

std::uint32_t chunkLength(const std::vector<std::uint8_t>& png, std::size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
           (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
}

// Where the first chunk of that kind starts, 0 when there is none.
std::size_t findChunk(const std::vector<std::uint8_t>& png, const char* kind) {
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + chunkLength(png, at))
        if (std::equal(kind, kind + 4, png.begin() + static_cast<std::ptrdiff_t>(at) + 4)) return at;
    return 0;
}

void fixCrc(std::vector<std::uint8_t>& png, std::size_t at) {
    const std::uint32_t n = chunkLength(png, at) + 4;
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = at + 4; i < at + 4 + n; ++i) {
        c ^= png[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xffffffffu;
    for (int k = 0; k < 4; ++k)
        png[at + 4 + n + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c >> (24 - 8 * k));
}

} // namespace

TEST(Resources, EveryPictureDecodesAsOnTheBuildMachineInBothPixelOrders) {
    const std::vector<Picture> pictures = referencePictures("pictures.txt");
    ASSERT_GE(pictures.size(), 4u) << "no reference list in " PARZELLA_TEST_REFERENCE;
    for (const Picture& p : pictures) {
        const std::vector<std::uint8_t> rgba = readFile(PARZELLA_TEST_REFERENCE "/" + p.path + ".rgba");
        ASSERT_EQ(rgba.size(), 4u * p.width * p.height) << p.path;
        for (const draw::PixelOrder order : kOrders) {
            SCOPED_TRACE(p.path + (order == draw::PixelOrder::Word ? " (word order)" : " (RGBA order)"));
            expectDecoded(win::loadPicture(p.path, order), p, rgba, order);
        }
    }
}

// The kinds of picture the art does not use today: grey, grey with alpha, a palette, transparency
// chunks, stored deflate blocks; each row with another of the five filters.
TEST(Resources, OtherKindsOfPictureDecodeAsOnTheBuildMachine) {
    const std::vector<Picture> fixtures = referencePictures("fixtures.txt");
    ASSERT_EQ(fixtures.size(), 6u);
    for (const Picture& p : fixtures) {
        const std::string base = PARZELLA_TEST_REFERENCE "/fixtures/" + p.path + ".png";
        const std::vector<std::uint8_t> png = readFile(base), rgba = readFile(base + ".rgba");
        ASSERT_EQ(rgba.size(), 4u * p.width * p.height) << p.path;
        for (const draw::PixelOrder order : kOrders) {
            SCOPED_TRACE(p.path);
            expectDecoded(win::decodePicture(png, order), p, rgba, order);
        }
    }
}

TEST(Resources, FilesAreTheBytesOfResources) {
    for (const char* path : {"sounds/place.wav", "sounds/sweep.wav", "sounds/turn.wav", "sounds/discard.wav",
                             "sounds/refuse.wav", "sounds/gameover.wav", "art/cells.png",
                             "buttons/new@2x.png", "dialogs/yes.png", "icons/parzella-32.png"}) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> want = readFile(std::string(PARZELLA_TEST_RESOURCES "/") + path);
        ASSERT_FALSE(want.empty());
        const std::span<const std::uint8_t> got = win::resourceFile(path);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end()));
        // The same bytes again: SND_MEMORY plays from them while the game goes on.
        EXPECT_EQ(win::resourceFile(path).data(), got.data());
    }
}

TEST(Resources, WhatIsNotThereIsEmptyOrNull) {
    for (const char* path : {"", "sounds/none.wav", "art/cells.PNG", "art/cells.png/", "parzella.svg",
                             "resources/art/cells.png", "art\\cells.png"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(win::resourceFile(path).empty());
        EXPECT_EQ(win::loadPicture(path).width(), 0);
    }
    // A file that is there but no picture.
    EXPECT_EQ(win::loadPicture("sounds/place.wav").width(), 0);
}

TEST(Resources, DamagedPicturesDecodeToNull) {
    const std::span<const std::uint8_t> png = win::resourceFile("art/cells.png");
    ASSERT_GT(png.size(), 100u);
    std::vector<std::uint8_t> truncated(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> noSignature(png.begin(), png.end());
    noSignature[1] = 'X';
    // The image header's width set to 0x7fff7fff: no picture of that size may be made.
    std::vector<std::uint8_t> huge(png.begin(), png.end());
    huge[16] = 0x7f, huge[17] = 0xff, huge[18] = 0x7f, huge[19] = 0xff;
    // A byte of the image data changed and its chunk's CRC made to fit: the data's own checksum (or
    // the code it breaks) tells.
    std::vector<std::uint8_t> changed(png.begin(), png.end());
    const std::size_t idat = findChunk(changed, "IDAT");
    ASSERT_NE(idat, 0u);
    changed[idat + 8 + 40] ^= 0x10;
    fixCrc(changed, idat);
    // The same in a stored block, where nothing but that checksum can tell.
    std::vector<std::uint8_t> stored = readFile(PARZELLA_TEST_REFERENCE "/fixtures/rgba-stored.png");
    const std::size_t storedData = findChunk(stored, "IDAT");
    ASSERT_NE(storedData, 0u);
    ASSERT_FALSE(win::decodePicture(stored).width() == 0) << "the stored fixture itself must decode";
    stored[storedData + 8 + 20] ^= 0x10;
    fixCrc(stored, storedData);
    for (const auto* bytes : {&truncated, &noSignature, &huge, &changed, &stored}) {
        EXPECT_EQ(win::decodePicture(*bytes).width(), 0);
    }
}

// The exe's icon (resource 1, assembled from resources/icons/) holds every drawn size as drawn: the
// small ones as bitmaps, the large ones as PNG.
TEST(Resources, TheIconHoldsEveryDrawnSizeAsDrawn) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> rgba =
            readFile(PARZELLA_TEST_REFERENCE "/icons/parzella-" + std::to_string(size) + ".png.rgba");
        ASSERT_EQ(rgba.size(), 4u * size * size);
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint8_t> bgra(4u * size * size);
        HDC dc = GetDC(nullptr);
        const int rows = GetDIBits(dc, info.hbmColor, 0, size, bgra.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        ASSERT_EQ(rows, size);
        int differing = 0;
        for (std::size_t i = 0; i < bgra.size(); i += 4)
            differing += bgra[i] != rgba[i + 2] || bgra[i + 1] != rgba[i + 1] || bgra[i + 2] != rgba[i];
        EXPECT_EQ(differing, 0);
    }
}

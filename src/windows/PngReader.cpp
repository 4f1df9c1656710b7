#include "windows/PngReader.h"

#include <array>
#include <cstring>
#include <vector>

namespace parzella::win {

namespace {

// Thrown inside the reader on the first sign of damage; readPng turns it into a null Image.
struct Damaged {};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i)
        c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// A canonical Huffman code as deflate sends it: how many codes of each length, and the symbols in
// the order of their codes.
struct Huffman {
    std::array<std::uint16_t, 16> count{};
    std::array<std::uint16_t, 288> symbol{};

    void build(const std::uint8_t* lengths, int n) {
        count.fill(0);
        for (int i = 0; i < n; ++i)
            ++count[lengths[i]];
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left = 2 * left - count[len];
            if (left < 0) throw Damaged{}; // more codes than the lengths allow
        }
        std::array<std::uint16_t, 16> offset{};
        for (int len = 1; len < 15; ++len)
            offset[len + 1] = static_cast<std::uint16_t>(offset[len] + count[len]);
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
    }
};

// The zlib stream of the image data (RFC 1950 around RFC 1951), into at most `limit` bytes.
class Inflater {
public:
    Inflater(std::span<const std::uint8_t> in, std::size_t limit) : in_(in), limit_(limit) {
        out_.reserve(limit);
    }

    std::vector<std::uint8_t> run() {
        if (in_.size() < 6) throw Damaged{};
        const unsigned cmf = in_[0], flg = in_[1];
        if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0 || (cmf * 256 + flg) % 31 != 0)
            throw Damaged{};
        pos_ = 2;
        for (bool last = false; !last;) {
            last = bits(1) != 0;
            switch (bits(2)) {
            case 0:
                stored();
                break;
            case 1:
                fixedBlock();
                break;
            case 2:
                dynamicBlock();
                break;
            default:
                throw Damaged{};
            }
        }
        // The checksum follows at the next whole byte.
        if (pos_ + 4 > in_.size() || bigEndian32(in_.data() + pos_) != adler32()) throw Damaged{};
        return std::move(out_);
    }

private:
    int bits(int n) {
        std::uint32_t v = buffer_;
        while (count_ < n) {
            if (pos_ >= in_.size()) throw Damaged{};
            v |= std::uint32_t{in_[pos_++]} << count_;
            count_ += 8;
        }
        buffer_ = v >> n;
        count_ -= n;
        return static_cast<int>(v & ((1u << n) - 1));
    }

    int decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= bits(1);
            const int count = h.count[len];
            if (code - count < first) return h.symbol[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw Damaged{};
    }

    void put(std::uint8_t b) {
        if (out_.size() >= limit_) throw Damaged{};
        out_.push_back(b);
    }

    void stored() {
        buffer_ = 0, count_ = 0; // the rest of the byte is padding
        if (pos_ + 4 > in_.size()) throw Damaged{};
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        const unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if ((len ^ 0xffffu) != nlen || pos_ + len > in_.size()) throw Damaged{};
        for (unsigned i = 0; i < len; ++i)
            put(in_[pos_ + i]);
        pos_ += len;
    }

    void fixedBlock() {
        std::array<std::uint8_t, 288 + 30> lengths{};
        for (int i = 0; i < 288; ++i)
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        for (int i = 0; i < 30; ++i)
            lengths[288 + i] = 5;
        Huffman literal, distance;
        literal.build(lengths.data(), 288);
        distance.build(lengths.data() + 288, 30);
        codes(literal, distance);
    }

    void dynamicBlock() {
        const int nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
        if (nlen > 286 || ndist > 30) throw Damaged{};
        static constexpr std::array<int, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 19> codeLengths{};
        for (int i = 0; i < ncode; ++i)
            codeLengths[order[i]] = static_cast<std::uint8_t>(bits(3));
        Huffman lencode;
        lencode.build(codeLengths.data(), 19);
        std::array<std::uint8_t, 286 + 30> lengths{};
        for (int i = 0; i < nlen + ndist;) {
            const int symbol = decode(lencode);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            int repeat = 0;
            std::uint8_t value = 0;
            if (symbol == 16) {
                if (i == 0) throw Damaged{};
                value = lengths[i - 1];
                repeat = 3 + bits(2);
            } else if (symbol == 17) {
                repeat = 3 + bits(3);
            } else {
                repeat = 11 + bits(7);
            }
            if (i + repeat > nlen + ndist) throw Damaged{};
            while (repeat--)
                lengths[i++] = value;
        }
        if (lengths[256] == 0) throw Damaged{}; // no end of block
        Huffman literal, distance;
        literal.build(lengths.data(), nlen);
        distance.build(lengths.data() + nlen, ndist);
        codes(literal, distance);
    }

    void codes(const Huffman& literal, const Huffman& distance) {
        static constexpr std::array<std::uint16_t, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<std::uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::array<std::uint16_t, 30> distanceBase{
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::array<std::uint8_t, 30> distanceExtra{
            0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = decode(literal);
            if (symbol < 256) {
                put(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256) return;
            symbol -= 257;
            if (symbol >= 29) throw Damaged{};
            const int len = lengthBase[symbol] + bits(lengthExtra[symbol]);
            const int dsym = decode(distance);
            if (dsym >= 30) throw Damaged{};
            const std::size_t dist = distanceBase[dsym] + static_cast<std::size_t>(bits(distanceExtra[dsym]));
            if (dist > out_.size() || out_.size() + static_cast<std::size_t>(len) > limit_) throw Damaged{};
            // Byte by byte: a copy may overlap what it is making (a run).
            for (int k = 0; k < len; ++k)
                out_.push_back(out_[out_.size() - dist]);
        }
    }

    std::uint32_t adler32() const {
        std::uint32_t a = 1, b = 0;
        for (const std::uint8_t byte : out_) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }

    std::span<const std::uint8_t> in_;
    std::size_t limit_;
    std::vector<std::uint8_t> out_;
    std::size_t pos_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

draw::Image read(std::span<const std::uint8_t> png, draw::PixelOrder order) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) throw Damaged{};
    std::uint32_t width = 0, height = 0;
    int type = -1;
    std::vector<std::uint8_t> data, palette, transparency;
    bool ended = false;
    for (std::size_t pos = 8; !ended;) {
        if (pos + 12 > png.size()) throw Damaged{};
        const std::uint32_t length = bigEndian32(png.data() + pos);
        if (length > png.size() - pos - 12) throw Damaged{};
        const std::uint8_t* kind = png.data() + pos + 4;
        const std::uint8_t* body = kind + 4;
        if (crc32(kind, length + 4) != bigEndian32(body + length)) throw Damaged{};
        const bool first = pos == 8;
        pos += 12 + std::size_t{length};
        if (std::memcmp(kind, "IHDR", 4) == 0) {
            if (!first || length != 13) throw Damaged{};
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            type = body[9];
            // 8 bits a sample, deflate, the adaptive filters, no interlacing.
            if (body[8] != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) throw Damaged{};
        } else if (first) {
            throw Damaged{};
        } else if (std::memcmp(kind, "PLTE", 4) == 0) {
            palette.assign(body, body + length);
        } else if (std::memcmp(kind, "tRNS", 4) == 0) {
            transparency.assign(body, body + length);
        } else if (std::memcmp(kind, "IDAT", 4) == 0) {
            data.insert(data.end(), body, body + length);
        } else if (std::memcmp(kind, "IEND", 4) == 0) {
            ended = true;
        }
    }
    int channels = 0;
    switch (type) {
    case 0:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 3:
        channels = 1;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        throw Damaged{};
    }
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || (type == 3 && palette.empty()) ||
        palette.size() % 3 != 0)
        throw Damaged{};
    const std::size_t stride = std::size_t{width} * static_cast<std::size_t>(channels);
    const std::vector<std::uint8_t> raw = Inflater(data, (stride + 1) * height).run();
    if (raw.size() != (stride + 1) * height) throw Damaged{};

    draw::Image image(static_cast<int>(width), static_cast<int>(height), order);
    const draw::Raster out = image.raster();
    std::vector<std::uint8_t> line(stride), prior(stride, 0);
    const std::size_t bpp = static_cast<std::size_t>(channels);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + y * (stride + 1);
        const int filter = row[0];
        if (filter > 4) throw Damaged{};
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? line[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : paeth(a, b, c);
            line[i] = static_cast<std::uint8_t>(row[1 + i] + predicted);
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = line.data() + std::size_t{x} * bpp;
            int r = 0, g = 0, b = 0, alpha = 255;
            switch (type) {
            case 0:
                r = g = b = p[0];
                if (transparency.size() == 2 && transparency[0] == 0 && transparency[1] == p[0]) alpha = 0;
                break;
            case 2:
                r = p[0], g = p[1], b = p[2];
                if (transparency.size() == 6 && transparency[0] == 0 && transparency[1] == p[0] &&
                    transparency[2] == 0 && transparency[3] == p[1] && transparency[4] == 0 &&
                    transparency[5] == p[2])
                    alpha = 0;
                break;
            case 3:
                if (std::size_t{p[0]} * 3 + 2 >= palette.size()) throw Damaged{};
                r = palette[p[0] * 3u], g = palette[p[0] * 3u + 1], b = palette[p[0] * 3u + 2];
                alpha = p[0] < transparency.size() ? transparency[p[0]] : 255;
                break;
            case 4:
                r = g = b = p[0], alpha = p[1];
                break;
            default:
                r = p[0], g = p[1], b = p[2], alpha = p[3];
                break;
            }
            out.setPixel(static_cast<int>(x), static_cast<int>(y),
                         (static_cast<draw::Rgb>(alpha) << 24) | (draw::rgb(r, g, b) & 0xffffffu));
        }
        std::swap(line, prior);
    }
    return image;
}

} // namespace

draw::Image readPng(std::span<const std::uint8_t> png, draw::PixelOrder order) {
    try {
        return read(png, order);
    } catch (const Damaged&) {
        return {};
    }
}

} // namespace parzella::win

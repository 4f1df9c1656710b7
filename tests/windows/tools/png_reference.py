"""The pictures of resources/ decoded on the build machine, for the Windows tests to compare the
exe's own decoding with: for each PNG a file PATH.rgba of R, G, B, A bytes, and a list of
"PATH WIDTH HEIGHT" lines. Beside them, in fixtures/, small pictures of the kinds the art does not
use today (grey, grey with alpha, palette, transparency chunks, stored deflate blocks), each with
its .rgba, listed in fixtures.txt.
    png_reference.py RESOURCES_DIR OUT_DIR PATH..."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../src/windows/tools"))
import pngread  # noqa: E402


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def fixture(width, height, ctype, rows, palette=b"", trns=b"", level=9):
    """A PNG of 8-bit samples; rows are the samples of each row, filtered with filter (y % 5)."""
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw, prev = bytearray(), bytes(width * bpp)
    for y, line in enumerate(rows):
        f = y % 5
        out = bytearray()
        for i, v in enumerate(line):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) >> 1,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
            out.append((v - pred) & 0xFF)
        raw += bytes([f]) + out
        prev = bytes(line)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, ctype, 0, 0, 0))
    if palette:
        data += chunk(b"PLTE", palette)
    if trns:
        data += chunk(b"tRNS", trns)
    return data + chunk(b"IDAT", zlib.compress(bytes(raw), level)) + chunk(b"IEND", b"")


def fixtures(out):
    w, h = 7, 6
    grey = [bytes((x * 37 + y * 11) & 0xFF for x in range(w)) for y in range(h)]
    cases = {
        "grey": fixture(w, h, 0, grey),
        "grey-trns": fixture(w, h, 0, grey, trns=bytes([0, grey[2][3]])),
        "grey-alpha": fixture(w, h, 4, [bytes(v for x in range(w) for v in (row[x], 255 - row[x])) for row in grey]),
        "palette": fixture(w, h, 3, [bytes((x + y) % 5 for x in range(w)) for y in range(h)],
                           palette=bytes([200, 10, 20, 0, 128, 255, 12, 34, 56, 255, 255, 255, 1, 2, 3]),
                           trns=bytes([0, 128])),
        "rgb-trns": fixture(w, h, 2, [bytes(v for x in range(w) for v in (x * 30, y * 40, 99)) for y in range(h)],
                            trns=bytes([0, 60, 0, 80, 0, 99])),
        "rgba-stored": fixture(w, h, 6, [bytes(v for x in range(w) for v in (x, y, x * y, 128 + x)) for y in range(h)],
                               level=0),
    }
    os.makedirs(os.path.join(out, "fixtures"), exist_ok=True)
    names = []
    for name, data in sorted(cases.items()):
        path = os.path.join(out, "fixtures", name + ".png")
        with open(path, "wb") as f:
            f.write(data)
        width, height, rgba = pngread.read(path)
        with open(path + ".rgba", "wb") as f:
            f.write(rgba)
        names.append(f"{name} {width} {height}")
    with open(os.path.join(out, "fixtures.txt"), "w") as f:
        f.write("\n".join(names) + "\n")


def main():
    root, out, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    lines = []
    for rel in sorted(paths):
        width, height, rgba = pngread.read(os.path.join(root, rel))
        target = os.path.join(out, rel + ".rgba")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(rgba)
        lines.append(f"{rel} {width} {height}")
    with open(os.path.join(out, "pictures.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    fixtures(out)


if __name__ == "__main__":
    main()

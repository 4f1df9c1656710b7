"""A small PNG reader for the build's own tools: 8-bit grey, RGB, palette, grey+alpha and RGBA
pictures without interlacing, which is what tools/artgen writes. Returns the pixels as R, G, B, A
bytes, top-down; no gamma or colour correction, the samples as stored."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    """(width, height, rgba bytes) of the PNG at path; ValueError for what it does not read."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette, trns = 8, [], b"", b""
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if depth != 8 or ctype not in CHANNELS or interlace != 0:
        raise ValueError(f"{path}: depth {depth}, colour type {ctype}, interlace {interlace} not read here")
    bpp = CHANNELS[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif ftype == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 0xFF
            elif ftype != 0:
                raise ValueError(f"{path}: filter {ftype}")
        rows.append(bytes(line))
        prev = line
    out = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * bpp:(x + 1) * bpp]
            if ctype == 0:
                alpha = 0 if trns[:2] == bytes([0, px[0]]) else 255
                out += bytes([px[0], px[0], px[0], alpha])
            elif ctype == 2:
                alpha = 0 if len(trns) == 6 and trns == bytes([0, px[0], 0, px[1], 0, px[2]]) else 255
                out += px + bytes([alpha])
            elif ctype == 3:
                i = px[0]
                out += palette[3 * i:3 * i + 3] + bytes([trns[i] if i < len(trns) else 255])
            elif ctype == 4:
                out += bytes([px[0], px[0], px[0], px[1]])
            else:
                out += px
    return width, height, bytes(out)

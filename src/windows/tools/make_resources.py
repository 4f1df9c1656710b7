"""Writes what the Windows build puts into the exe from resources/:
  parzella_files.rc  every picture and sound as RCDATA (by number), the icon and the manifest;
  ResourceTable.inc  the numbers by path under resources/, for Resources.cpp;
  parzella.ico       the icon, assembled from resources/icons/parzella-*.png.
    make_resources.py RESOURCES_DIR MANIFEST OUT_DIR
A file is only rewritten when its content changes, so a rebuild touches nothing needlessly."""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngread  # noqa: E402

# What the front ends load: the field's art, the buttons' and dialogs' pictures, the cues, the icons.
FOLDERS = {"art": ".png", "buttons": ".png", "dialogs": ".png", "icons": ".png", "sounds": ".wav"}
FIRST_ID = 1000


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def resource_files(root):
    files = []
    for folder, ext in sorted(FOLDERS.items()):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if name.endswith(ext):
                files.append(f"{folder}/{name}")
    return files


def rc_path(path):
    return '"' + os.path.abspath(path).replace("\\", "/").replace('"', '""') + '"'


def dib_entry(width, height, rgba):
    """An icon image as a bottom-up 32-bit DIB with its (all-zero) AND mask, the form every reader of
    icons takes for the small sizes."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b, a = rgba[4 * (y * width + x):4 * (y * width + x) + 4]
            pixels += bytes([b, g, r, a])
    mask_stride = ((width + 31) // 32) * 4
    return header + bytes(pixels) + bytes(mask_stride * height)


def make_icon(icons_dir):
    drawn = {}
    for name in os.listdir(icons_dir):
        m = re.fullmatch(r"parzella-(\d+)\.png", name)
        if m:
            drawn[int(m.group(1))] = os.path.join(icons_dir, name)
    if not drawn:
        raise SystemExit(f"no parzella-N.png in {icons_dir}")
    # Only the drawn sizes: Windows picks the nearest and scales it, better than a nearest-neighbour
    # copy made here would. From 64 pixels up the PNG itself goes in (Windows reads those since Vista),
    # a fraction of the DIB's size.
    images = []
    for size in sorted(drawn):
        if size >= 64:
            with open(drawn[size], "rb") as f:
                images.append((size, f.read()))
            continue
        w, h, rgba = pngread.read(drawn[size])
        if (w, h) != (size, size):
            raise SystemExit(f"{drawn[size]} is {w} x {h}, not {size} x {size}")
        images.append((size, dib_entry(size, size, rgba)))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    table, blobs = b"", b""
    for size, blob in images:
        dim = 0 if size >= 256 else size
        table += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    return head + table + blobs


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    root, manifest, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    files = resource_files(root)
    ico = os.path.join(out, "parzella.ico")
    write_if_changed(ico, make_icon(os.path.join(root, "icons")))
    rc = ["// Written by src/windows/tools/make_resources.py; do not edit.",
          f"1 ICON {rc_path(ico)}",
          f"1 24 {rc_path(manifest)}  // the application manifest (RT_MANIFEST)"]
    table = ["// Written by src/windows/tools/make_resources.py; do not edit. Sorted by path."]
    for i, rel in enumerate(files):
        rc.append(f"{FIRST_ID + i} RCDATA {rc_path(os.path.join(root, rel))}")
        table.append(f'{{"{rel}", {FIRST_ID + i}}},')
    write_if_changed(os.path.join(out, "parzella_files.rc"), "\n".join(rc) + "\n")
    write_if_changed(os.path.join(out, "ResourceTable.inc"), "\n".join(table) + "\n")


if __name__ == "__main__":
    main()

"""The pictures of resources/ decoded on the build machine, for the Windows tests to compare the
exe's own decoding with: for each PNG a file PATH.rgba of R, G, B, A bytes, and a list of
"PATH WIDTH HEIGHT" lines.
    png_reference.py RESOURCES_DIR OUT_DIR PATH..."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../src/windows/tools"))
import pngread  # noqa: E402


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


if __name__ == "__main__":
    main()

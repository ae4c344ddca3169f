#!/usr/bin/env python3
"""Makes the Windows program's icon, src/main/matice.ico, from the page's
icon (web/icons/matice.svg): the sizes Explorer and the taskbar ask for,
each drawn from the drawing itself by rsvg-convert (Debian's librsvg2-bin)
and kept as PNG, which every Windows since Vista reads inside an icon.

Usage: tools/make_icon.py [SVG [ICO]]

The icon is committed; run this again when the page's icon changes.
"""
import os
import struct
import subprocess
import sys

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def rendered_png(svg, size):
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg],
                          check=True, capture_output=True).stdout


def icon_file(images):
    """An ICO of (size, PNG bytes) pairs: the header, one directory entry per
    image (a size of 256 is written as 0), then the images in that order."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    svg = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "web", "icons", "matice.svg")
    ico = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src", "main", "matice.ico")
    with open(ico, "wb") as f:
        f.write(icon_file([(size, rendered_png(svg, size)) for size in SIZES]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

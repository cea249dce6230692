#!/usr/bin/env python3
"""Writes the BMP files of the background-image regression cases, byte by byte
(no image library), into the folder of this script.

Each shows the same 40 x 20 picture as ../georef.tif: white, a red 4 x 4
square in the upper-left and a blue one in the lower-right corner.

  zero_size.bmp  a sound 24-bit bitmap whose file-size field is 0
  trailing.bmp   a sound 24-bit bitmap followed by 100 bytes that its
                 file-size field does not count
  padded.bmp     a sound 24-bit bitmap padded with zeros to a whole
                 number of 4096-byte blocks, which its file-size field
                 does not count
  truncated.bmp  the file ends in the middle of its pixel rows
  top_down.bmp   rows stored from the top (negative height)
  huge.bmp       headers only, declaring 20000 x 20000 pixels
"""
import os
import struct

W, H = 40, 20
HERE = os.path.dirname(os.path.abspath(__file__))


def colour(x, y):
    if x < 4 and y < 4:
        return (255, 0, 0)
    if x >= W - 4 and y >= H - 4:
        return (0, 0, 255)
    return (255, 255, 255)


def rows(top_down):
    stride = (W * 3 + 3) // 4 * 4
    out = bytearray()
    order = range(H) if top_down else range(H - 1, -1, -1)
    for y in order:
        row = bytearray()
        for x in range(W):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        out += row
    return bytes(out)


def bitmap(width=W, height=H, pixels=b"", size_field=None):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    total = offset + len(pixels)
    header = b"BM" + struct.pack("<IHHI", total if size_field is None else size_field, 0, 0, offset)
    return header + info + pixels


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


bottom_up = rows(False)
write("zero_size.bmp", bitmap(pixels=bottom_up, size_field=0))
write("trailing.bmp", bitmap(pixels=bottom_up) + bytes(range(100)))
sound = bitmap(pixels=bottom_up)
write("padded.bmp", sound + bytes(-len(sound) % 4096))
write("truncated.bmp", bitmap(pixels=bottom_up)[: 54 + len(bottom_up) // 2])
write("top_down.bmp", bitmap(height=-H, pixels=rows(True)))
huge = bitmap(width=20000, height=20000)
write("huge.bmp", huge[:2] + struct.pack("<I", 54 + 60000 * 20000) + huge[6:])

#!/usr/bin/env python3
# Writes the seeds of fuzz_map_image for the faults of tiled TIFFs whose
# byte counts exceed their tiles and of narrow run-length bitmaps into
# fuzz/seeds/fuzz_map_image/, byte by byte:
#
#   tiled_rgb_counts_over.tif       uncompressed RGB tiles of 16 x 16 whose
#                                   byte counts are 100 over, the bytes there
#   tiled_rgb_counts_past_end.tif   the same, 300 over, the last count past
#                                   the end of the file
#   rle8_narrow_top_down.bmp        RLE8, 1 x 8,000,000 pixels from the top
#                                   (not kept as its codes), one red pixel
#   rle8_narrow_kept.bmp            the same from the bottom (kept)
#   rle8_plan_not_kept.bmp          RLE8 plan of 40 x 20 whose image size is
#                                   too small (stored as a palette bitmap)
#
#   python3 fuzz/make_map_image_seeds.py
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "seeds", "fuzz_map_image")


def tiled_rgb(width, height, tile, extra, trailing):
    across = (width + tile - 1) // tile
    down = (height + tile - 1) // tile
    tiles = across * down
    tile_bytes = tile * tile * 3
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, None), (259, 3, 1, 1), (262, 3, 1, 2),
               (277, 3, 1, 3), (284, 3, 1, 1), (322, 3, 1, tile), (323, 3, 1, tile), (324, 4, tiles, None),
               (325, 4, tiles, None)]
    bits = 8 + 2 + 12 * len(entries) + 4
    offsets = bits + 8
    counts = offsets + 4 * tiles
    data = counts + 4 * tiles
    b = bytearray(b"II*\0" + struct.pack("<IH", 8, len(entries)))
    for tag, kind, count, value in entries:
        value = {258: bits, 324: offsets, 325: counts}.get(tag, value)
        b += struct.pack("<HHII", tag, kind, count, value)
    b += struct.pack("<I", 0) + struct.pack("<HHHH", 8, 8, 8, 8)
    b += b"".join(struct.pack("<I", data + t * tile_bytes) for t in range(tiles))
    b += b"".join(struct.pack("<I", tile_bytes + extra) for t in range(tiles))
    for t in range(tiles):
        x0, y0 = (t % across) * tile, (t // across) * tile
        for y in range(y0, y0 + tile):
            for x in range(x0, x0 + tile):
                if x >= width or y >= height:
                    b += b"\0\0\0"
                elif x < 4 and y < 4:
                    b += b"\xff\0\0"
                elif x >= width - 4 and y >= height - 4:
                    b += b"\0\0\xff"
                else:
                    b += bytes((x * 7 % 256, y * 13 % 256, x * y % 256))
    return bytes(b + b"\x55" * trailing)


def rle8(width, height, palette, codes, image_size=None):
    offset = 54 + 4 * len(palette)
    b = struct.pack("<2sIHHI", b"BM", offset + len(codes), 0, 0, offset)
    b += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(codes) if image_size is None else image_size,
                     2835, 2835, len(palette), 0)
    b += b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette)
    return b + codes


def plan_codes(width, height):
    rows = []
    for y in range(height - 1, -1, -1):
        row = b""
        x = 0
        while x < width:
            index = 1 if x < 4 and y < 4 else 2 if x >= width - 4 and y >= height - 4 else 0
            n = 1
            while x + n < width and n < 255 and (1 if x + n < 4 and y < 4 else
                                                 2 if x + n >= width - 4 and y >= height - 4 else 0) == index:
                n += 1
            row += bytes((n, index))
            x += n
        rows.append(row + b"\0\0")
    return b"".join(rows) + b"\0\x01"


seeds = {
    "tiled_rgb_counts_over.tif": tiled_rgb(24, 16, 16, 100, 100),
    "tiled_rgb_counts_past_end.tif": tiled_rgb(24, 16, 16, 300, 0),
    "rle8_narrow_top_down.bmp": rle8(1, -8000000, [(0, 0, 0), (255, 0, 0)], b"\x01\x01\x00\x01"),
    "rle8_narrow_kept.bmp": rle8(1, 8000000, [(0, 0, 0), (255, 0, 0)], b"\x01\x01\x00\x01"),
    "rle8_plan_not_kept.bmp": rle8(40, 20, [(255, 255, 255), (255, 0, 0), (0, 0, 255)], plan_codes(40, 20),
                                   image_size=4),
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)

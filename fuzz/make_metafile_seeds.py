#!/usr/bin/env python3
# Writes the seeds of fuzz_metafile into fuzz/seeds/fuzz_metafile/, each a
# byte that chooses the path of the driver (0 WMF, 1 EMF, 2 SVG, 3 reply)
# and its input. They are small on purpose: under the sanitizers the driver
# runs some fifty times slower than brivanto-metafile, and a seed that takes
# longer than libFuzzer's -timeout ends the run before it starts (the
# 4,000-vertex polygon of the tests took 21 seconds there).
#
#   python3 fuzz/make_metafile_seeds.py
#
# The WMF records come from the maker of the test fixtures
# (tests/data/maps/make_hostile_metafiles.py).
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no cache beside the fixtures
sys.path.insert(0, os.path.join(here, "..", "tests", "data", "maps"))
import make_hostile_metafiles as fixtures  # noqa: E402 (found through the path above)
u16, i16, u32, wmf_record = fixtures.u16, fixtures.i16, fixtures.u32, fixtures.wmf_record


def wmf_texts():
    # Labels through TEXTOUT and, one distance a character, EXTTEXTOUT.
    records = fixtures.window(200, 50) + fixtures.textout("R&D", 5, 20) + fixtures.textout("Q < 5 l/s > 2", 5, 40)
    text = b"a]]>b \xfc"
    padded = text + b"\0" * (len(text) % 2)
    records += wmf_record(0x0A32, i16(30, 100) + u16(len(text), 0) + padded + i16(*[9] * len(text)))
    return fixtures.placeable_wmf(200, 50, records)


def emf_texts():
    # An EXTTEXTOUTW and an EXTTEXTOUTA record with "]]>" in their texts.
    def text_record(kind, data, count):
        data += b"\0" * (-len(data) % 4)
        body = u32(0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1) + struct.pack("<ff", 1, 1)
        body += u32(5, 5, count, 76, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0) + data
        return u32(kind, 8 + len(body)) + body
    body = text_record(84, "a]]>b".encode("utf-16-le"), 5) + text_record(83, b"c]]>d\xfc", 6)
    body += u32(14, 20, 0, 16, 20)  # EMR_EOF
    head = u32(1, 88, 0, 0, 199, 49, 0, 0, 5292, 1323, 0x464D4520, 0x10000, 88 + len(body), 4)
    head += u16(1, 0) + u32(0, 0, 0, 1024, 768, 271, 203)
    return head + body


def svg():
    # A PNG of one pixel.
    png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC"
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="20" height="10"><defs><linearGradient id="g"><stop offset="0" stop-color="red"/>'
            '</linearGradient></defs><image id="i" width="4" height="4" xlink:href="data:image/png;base64,%s"/>'
            '<use xlink:href="#i" x="8"/><rect width="5" height="5" fill="url(#g)"/><text x="1" y="9">R&amp;D</text>'
            '</svg>' % png).encode()


seeds = {
    # past the scan fill's threshold of 256 elements
    "wmf_polygon_300": b"\0" + fixtures.polygon_4000(300, 200, 100),
    "wmf_texts": b"\0" + wmf_texts(),
    "emf_texts": b"\1" + emf_texts(),
    "emf_huge_frame": b"\1" + fixtures.huge_frame_emf(),
    "svg_image_use": b"\2" + svg(),
    "reply_pixels": b"\3" + b"BRVMF 1\nP 2 1\n" + bytes(8),
}
folder = os.path.join(here, "seeds", "fuzz_metafile")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    print(name, len(data), "bytes")

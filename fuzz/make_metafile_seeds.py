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


# Texts and font names that spell markup of an element and an attribute
# that neither converter writes: should one reach the SVG as markup, the
# driver sees them.
CDATA_MARKUP = "]]></svg:text><svg:brvx/><svg:text brvy=\"1\"><![CDATA["
FONT_MARKUP = "\"/><svg:brvx/><svg:text brvy=\""


def wmf_font(face):
    # CREATEFONTINDIRECT, 30 high, of the face (31 bytes at most), and its selection.
    name = face.encode("latin-1")[:31]
    font = wmf_record(0x02FB, i16(-30, 0, 0, 0, 400) + bytes(8) + name + bytes(32 - len(name)))
    return font + wmf_record(0x012D, u16(0))


def wmf_texts():
    # Labels through TEXTOUT and, one distance a character, EXTTEXTOUT.
    records = fixtures.window(200, 50) + fixtures.textout("R&D", 5, 20) + fixtures.textout("Q < 5 l/s > 2", 5, 40)
    text = b"a]]>b \xfc"
    padded = text + b"\0" * (len(text) % 2)
    records += wmf_record(0x0A32, i16(30, 100) + u16(len(text), 0) + padded + i16(*[9] * len(text)))
    return fixtures.placeable_wmf(200, 50, records)


def wmf_markup():
    # A font and a text that spell markup, in the names of libwmf's SVG.
    records = fixtures.window(200, 50) + wmf_font(FONT_MARKUP.replace("svg:", ""))
    records += fixtures.textout(CDATA_MARKUP.replace("svg:", ""), 5, 45)
    return fixtures.placeable_wmf(200, 50, records)


def emf(records):
    body = records + u32(14, 20, 0, 16, 20)  # EMR_EOF
    head = u32(1, 88, 0, 0, 199, 49, 0, 0, 5292, 1323, 0x464D4520, 0x10000, 88 + len(body), 4)
    head += u16(1, 0) + u32(0, 0, 0, 1024, 768, 271, 203)
    return head + body


def text_record(kind, data, count, options=0, distances=b"", off_dx=None):
    # EXTTEXTOUTW (84) or EXTTEXTOUTA (83): the string at 76, the
    # distances behind it (or at off_dx).
    data += b"\0" * (-len(data) % 4)
    if off_dx is None:
        off_dx = 76 + len(data) if distances else 0
    body = u32(0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1) + struct.pack("<ff", 1, 1)
    body += u32(5, 5, count, 76, options, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, off_dx) + data + distances
    return u32(kind, 8 + len(body)) + body


def font_record(face):
    # EXTCREATEFONTINDIRECTW of handle 1, 30 high, and its selection.
    name = face.encode("utf-16-le")[:62]
    body = u32(1) + struct.pack("<5i", -30, 0, 0, 0, 400) + bytes(8) + name + bytes(64 - len(name))
    return u32(82, 8 + len(body)) + body + u32(37, 12, 1)


def emf_texts():
    # An EXTTEXTOUTW and an EXTTEXTOUTA record with "]]>" in their texts.
    return emf(text_record(84, "a]]>b".encode("utf-16-le"), 5) + text_record(83, b"c]]>d\xfc", 6))


def string_beyond(record):
    record = bytearray(record)
    struct.pack_into("<I", record, 48, len(record))
    return bytes(record)


def emf_text_shapes():
    # Text records that do not hold what they declare, their texts markup.
    w = CDATA_MARKUP.encode("utf-16-le")
    n = len(CDATA_MARKUP)
    return {
        "emf_text_dx_beyond": emf(text_record(84, w, n, off_dx=4096)),
        "emf_text_pdy_one_distance": emf(text_record(84, w, n, 0x2000, u32(*[9] * n))),
        "emf_text_string_beyond": emf(string_beyond(text_record(83, CDATA_MARKUP.encode(), n))),
        # a comment of 14 bytes, then the text
        "emf_uneven_record_then_text": emf(u32(70, 14, 2) + u16(0) + text_record(84, w, n)),
        # EMR_SMALLTEXTOUT, a text record of another shape
        "emf_small_text": emf(u32(108, 52 + len(w), 5, 30, n, 0, 1, 0x3F800000, 0x3F800000, 0, 0, 99, 49) + w),
    }


def emf_fonts():
    # A font whose name spells markup, one whose name needs escaping, texts in both.
    records = font_record(FONT_MARKUP) + text_record(84, "Q".encode("utf-16-le"), 1)
    records += font_record("A&B \"Sans\" <1>\x01") + text_record(84, "R&D".encode("utf-16-le"), 3)
    return emf(records)


def emf_sized(records, bounds, frame, device=(1600, 1200, 400, 300)):
    # An EMF of the given bounds (device pixels), frame (hundredths of a
    # millimetre) and reference device (pixels, then millimetres).
    body = records + u32(14, 20, 0, 16, 20)  # EMR_EOF
    head = u32(1, 88, *bounds, *frame, 0x464D4520, 0x10000, 88 + len(body), 4)
    head += u16(1, 0) + u32(0, 0, 0, *device)
    return head + body


def emf_ellipses(count, half, cx, cy):
    # Blue ellipses of half a side of `half` units around (cx, cy) over a
    # 400 x 400 picture (4 pixels a millimetre).
    records = u32(39, 24, 1, 0, 0xFF0000, 0) + u32(37, 12, 1)  # solid brush, selected
    for _ in range(count):
        records += struct.pack("<2I4i", 42, 24, cx - half, cy - half, cx + half, cy + half)  # EMR_ELLIPSE
    return emf_sized(records, (0, 0, 399, 399), (0, 0, 10000, 10000))


def emf_frame_beyond_bounds():
    # A frame of 1000 x 500 pixels, the drawing's bounds 500 x 250 of it.
    records = u32(39, 24, 1, 0, 0xFF, 0) + u32(37, 12, 1) + u32(43, 24, 0, 0, 500, 250)
    return emf_sized(records, (0, 0, 499, 249), (0, 0, 25000, 12500))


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
    "wmf_markup": b"\0" + wmf_markup(),
    "emf_texts": b"\1" + emf_texts(),
    "emf_fonts": b"\1" + emf_fonts(),
    "emf_huge_frame": b"\1" + fixtures.huge_frame_emf(),
    "emf_frame_beyond_bounds": b"\1" + emf_frame_beyond_bounds(),
    # around the picture, and with an edge across it
    "emf_huge_ellipses": b"\1" + emf_ellipses(10, 1000000, 200, 200),
    "emf_huge_ellipse_edge": b"\1" + emf_ellipses(1, 1000000, -707000, -707000),
    "svg_image_use": b"\2" + svg(),
    "reply_pixels": b"\3" + b"BRVMF 1\nP 2 1 2 1\n" + bytes(8),
}
seeds.update({name: b"\1" + data for name, data in emf_text_shapes().items()})
folder = os.path.join(here, "seeds", "fuzz_metafile")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    print(name, len(data), "bytes")

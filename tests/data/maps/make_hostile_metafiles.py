#!/usr/bin/env python3
# Makes the hostile metafiles of the background-image tests, record by
# record from the published layout of placeable Windows metafiles and
# enhanced metafiles (all words little-endian). Pure Python.
#
#   cd tests/data/maps && python3 make_hostile_metafiles.py
#
# use_fanout.wmf    a text record whose string is SVG markup: a converter
#                   that copies text unescaped into its SVG turns it into
#                   15 levels of <use> elements, ten of each level pointing
#                   at the level below (10^15 rectangles to draw).
# use_fanout_images.wmf  a fan-out of <use> elements (three levels of 300)
#                   whose ids are each given first to an <image> whose data
#                   merely starts like a PNG and then to the group of the
#                   level.
# image_href.wmf    the same trick with an <image> element that names the
#                   local file /tmp/brivanto-href-probe.png.
# huge_frame.emf    an enhanced metafile whose bounds and frame are 1 wide
#                   and 2,147,483,519 high (an empty drawing).
# polygon_4000.wmf  one filled polygon of 4,000 vertices whose edges all
#                   cross the picture (a star); an ordinary, harmless drawing.
# rects_1000.wmf, rects_10000.wmf  a 4096 x 4096 picture painted over 1,000
#                   or 10,000 times by green rectangles the size of the
#                   picture; well-formed, plain, and a great deal of work.
import math
import struct


def u16(*vs):
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in vs)


def i16(*vs):
    return b"".join(struct.pack("<h", v) for v in vs)


def u32(*vs):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in vs)


def wmf_record(function, params=b""):
    assert len(params) % 2 == 0
    return u32(3 + len(params) // 2) + u16(function) + params


def placeable_wmf(width, height, records):
    records += wmf_record(0x0000)  # META_EOF
    largest = 0
    at = 0
    while at < len(records):
        size = struct.unpack_from("<I", records, at)[0]
        largest = max(largest, size)
        at += size * 2
    # META_HEADER: memory metafile, 9 header words, version 3.0, the size
    # in words, objects, largest record, no members.
    header = u16(1, 9, 0x0300) + u32((18 + len(records)) // 2) + u16(1) + u32(largest) + u16(0)
    # Placeable header: key, handle 0, bounding box, 96 units per inch,
    # reserved, then the XOR of the ten words before the checksum.
    placeable = u32(0x9AC6CDD7) + u16(0) + i16(0, 0, width, height) + u16(96) + u32(0)
    checksum = 0
    for k in range(0, len(placeable), 2):
        checksum ^= struct.unpack_from("<H", placeable, k)[0]
    return placeable + u16(checksum) + header + records


def window(width, height):
    return wmf_record(0x020B, i16(0, 0)) + wmf_record(0x020C, i16(height, width))  # SetWindowOrg, SetWindowExt


def textout(text, x, y):
    data = text.encode("latin-1")
    padded = data + (b"\0" if len(data) % 2 else b"")
    return wmf_record(0x0521, u16(len(data)) + padded + i16(y, x))  # META_TEXTOUT


def solid_brush(rgb):
    # META_CREATEBRUSHINDIRECT (solid, COLORREF 0x00BBGGRR, hatch), then
    # META_SELECTOBJECT of object 0.
    r, g, b = rgb
    return wmf_record(0x02FC, u16(0) + u32(r | g << 8 | b << 16) + u16(0)) + wmf_record(0x012D, u16(0))


def use_fanout():
    # The converter keeps no more than about 120 characters of one text, so
    # the markup is spread over many texts; each text closes the converter's
    # own <text> element and opens an empty one again.
    ids = "abcdefghijklmno"
    parts = ['<g xmlns:xlink="http://www.w3.org/1999/xlink">', "<defs>", '<rect id="a" width="100" height="50" fill="red"/>']
    for k in range(1, len(ids)):
        parts.append('<g id="%s">' % ids[k])
        parts += ['<use xlink:href="#%s"/>' % ids[k - 1]] * 10
        parts.append("</g>")
    parts += ["</defs>", '<use xlink:href="#%s"/>' % ids[-1], "</g>"]
    return markup_texts(parts)


def markup_texts(parts):
    # A 100 x 50 picture whose texts carry the markup parts, as few to a
    # text as fit.
    chunks, chunk = [], ""
    for p in parts:
        if len(chunk) + len(p) > 100:
            chunks.append(chunk)
            chunk = ""
        chunk += p
    chunks.append(chunk)
    records = window(100, 50)
    for c in chunks:
        records += textout("</text>" + c + "<text>", 0, 40)
    return placeable_wmf(100, 50, records)


def use_fanout_images():
    # A fan-out whose every id is given first to an <image> whose data
    # merely starts like a PNG (the signature and a header cut short) and
    # then to the rectangle or group of its level. QtSvg follows a chain of
    # <use> only a few levels deep, so this one is wide: three levels of 300
    # (27 million rectangles).
    ids = "abcd"
    fake = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUg=="
    parts = ['<g xmlns:xlink="http://www.w3.org/1999/xlink">', "<defs>"]
    parts += ['<image id="a" width="1" height="1" xlink:href="%s"/>' % fake,
              '<rect id="a" width="100" height="50" fill="red"/>']
    for k in range(1, len(ids)):
        parts.append('<image id="%s" width="1" height="1" xlink:href="%s"/>' % (ids[k], fake))
        parts.append('<g id="%s">' % ids[k])
        parts += ['<use xlink:href="#%s"/>' % ids[k - 1]] * 300
        parts.append("</g>")
    parts += ["</defs>", '<use xlink:href="#%s"/>' % ids[-1], "</g>"]
    return markup_texts(parts)


def image_href():
    # Three texts: the namespace of the link, the image, the end of both.
    records = window(100, 50)
    for part in [
        '<g xmlns:xlink="http://www.w3.org/1999/xlink">',
        '<image width="100" height="50" xlink:href="/tmp/brivanto-href-probe.png"/>',
        "</g>",
    ]:
        records += textout("</text>" + part + "<text>", 0, 40)
    return placeable_wmf(100, 50, records)


def polygon_4000(n=4000, width=1000, height=500):
    # Vertices on an ellipse, each a little less than half a turn after the
    # one before: every edge crosses the picture.
    cx, cy = width // 2, height // 2
    points = []
    for k in range(n):
        a = 2 * math.pi * k * (n // 2 - 1) / n
        points.append((round(cx + (cx - 1) * math.cos(a)), round(cy + (cy - 1) * math.sin(a))))
    params = u16(len(points)) + b"".join(i16(x, y) for x, y in points)
    return placeable_wmf(width, height, window(width, height) + solid_brush((0, 0, 255)) + wmf_record(0x0324, params))


def full_rectangles(n, width=4096, height=4096):
    # META_RECTANGLE: bottom, right, top, left.
    records = window(width, height) + solid_brush((0, 128, 0))
    records += wmf_record(0x041B, i16(height, width, 0, 0)) * n
    return placeable_wmf(width, height, records)


def huge_frame_emf():
    body = u32(14, 20, 0, 16, 20)  # EMR_EOF
    total = 88 + len(body)
    # EMR_HEADER: type, size, bounds (device pixels), frame (0.01 mm),
    # signature " EMF", version, bytes, records, handles, reserved,
    # no description, no palette, reference device 1024 x 768 pixels of
    # 271 x 203 mm.
    head = u32(1, 88, 0, 0, 1, 2147483519, 0, 0, 1, 2147483519, 0x464D4520, 0x10000, total, 2)
    head += u16(1, 0) + u32(0, 0, 0, 1024, 768, 271, 203)
    return head + body


if __name__ == "__main__":
    for name, data in [
        ("use_fanout.wmf", use_fanout()),
        ("use_fanout_images.wmf", use_fanout_images()),
        ("image_href.wmf", image_href()),
        ("huge_frame.emf", huge_frame_emf()),
        ("polygon_4000.wmf", polygon_4000()),
        ("rects_1000.wmf", full_rectangles(1000)),
        ("rects_10000.wmf", full_rectangles(10000)),
    ]:
        with open(name, "wb") as f:
            f.write(data)
        print(name, len(data), "bytes")

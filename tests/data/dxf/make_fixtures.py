#!/usr/bin/python3
"""Makes the DXF fixtures of the map-file tests with ezdxf (python3-ezdxf).

Run once from this folder: /usr/bin/python3 make_fixtures.py
"""
import ezdxf


def entities():
    # Every entity kind the reader takes, with and without a colour group,
    # and the layer table. The header extents stay at ezdxf's defaults
    # (+1e20 / -1e20), which the reader must not take.
    doc = ezdxf.new("R12")
    doc.layers.add("ROADS", color=5)
    doc.layers.add("HOUSES")
    msp = doc.modelspace()
    msp.add_point((1, 2), dxfattribs={"layer": "ROADS"})
    msp.add_point((3, 4), dxfattribs={"layer": "ROADS", "color": 3})
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "ROADS"})
    msp.add_line((0, 5), (10, 0), dxfattribs={"layer": "ROADS", "color": 2})
    msp.add_circle((20, 20), 5, dxfattribs={"layer": "HOUSES"})
    msp.add_circle((30, 20), 2, dxfattribs={"layer": "HOUSES", "color": 4})
    msp.add_arc((40, 20), 3, 350, 10, dxfattribs={"layer": "HOUSES"})
    msp.add_text("North gate", dxfattribs={"layer": "HOUSES", "height": 2, "rotation": 30, "insert": (5, 30)})
    msp.add_text("plain", dxfattribs={"layer": "HOUSES", "height": 1.5, "insert": (15, 30)})
    msp.add_solid([(50, 0), (60, 0), (50, 10), (60, 10)], dxfattribs={"layer": "HOUSES", "color": 6})
    msp.add_polyline2d([(0, 40), (10, 40), (10, 50)], dxfattribs={"layer": "ROADS"})
    msp.add_polyline2d([(20, 40), (30, 40), (30, 50), (20, 50)], close=True,
                       dxfattribs={"layer": "ROADS", "color": 1})
    doc.saveas("entities.dxf")


def rectangle():
    # A 100 x 50 rectangle from the origin with one diagonal.
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for a, b in [((0, 0), (100, 0)), ((100, 0), (100, 50)), ((100, 50), (0, 50)), ((0, 50), (0, 0)),
                 ((0, 0), (100, 50))]:
        msp.add_line(a, b, dxfattribs={"color": 5})
    doc.saveas("rect100x50.dxf")


def extents():
    # Explicit header extents around a smaller drawing.
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"color": 1})
    msp.add_line((-20, 0), (0, 0), dxfattribs={"color": 1})  # partly outside the header extents
    doc.saveas("extents.dxf")
    # ezdxf writes its own defaults for the extents when it saves, so the
    # header values are put into the saved text.
    lines = open("extents.dxf").read().split("\n")
    for name, values in (("$EXTMIN", ("-10.0", "-10.0", "0.0")), ("$EXTMAX", ("110.0", "60.0", "0.0"))):
        at = lines.index(name)
        for k, v in enumerate(values):
            lines[at + 2 + 2 * k] = v
    open("extents.dxf", "w").write("\n".join(lines))


def insert():
    # An insertion of block BLK1 on layer MOVED at (100, 200): the reader
    # moves the drawing's entities that lie on a layer named BLK1.
    doc = ezdxf.new("R12")
    doc.layers.add("BLK1")
    doc.layers.add("MOVED")
    blk = doc.blocks.new("BLK1")
    blk.add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "BLK1"})
    msp.add_point((5, 5), dxfattribs={"layer": "OTHER"})
    msp.add_blockref("BLK1", (100, 200), dxfattribs={"layer": "MOVED", "color": 3})
    doc.saveas("insert.dxf")


def insert_own_layer():
    # 5000 points on layer B and 5000 insertions of block B on layer B itself
    # at (0.02, 0.02): every insertion moves all of them again, 2.5 * 10^7
    # moves in all, and the drawing ends up moved by (100, 100). Written as
    # text: the reader needs no header, and the file stays small.
    out = ["0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "B", "70", "0", "10", "0", "20", "0",
           "0", "POINT", "8", "0", "10", "0", "20", "0", "0", "ENDBLK", "8", "0", "0", "ENDSEC",
           "0", "SECTION", "2", "ENTITIES"]
    for i in range(5000):
        out += ["0", "POINT", "8", "B", "10", "0", "20", "5"]
    for i in range(5000):
        out += ["0", "INSERT", "8", "B", "2", "B", "10", "0.02", "20", "0.02"]
    out += ["0", "ENDSEC", "0", "EOF"]
    open("insert-own-layer.dxf", "w").write("\n".join(out) + "\n")


entities()
rectangle()
extents()
insert()
insert_own_layer()

#!/usr/bin/python3
"""Draws about.png, the picture of the About box (342 x 216 pixels):
a section through an aquifer with a pumped well and its cone of
depression. Run it from this folder with the Debian Python: /usr/bin/python3 make_about_picture.py (python3-pil)"""
import math
from PIL import Image, ImageDraw

W, H = 342, 216
img = Image.new("RGB", (W, H))
d = ImageDraw.Draw(img)
# Sky to deep water, top to bottom.
for y in range(H):
    t = y / (H - 1)
    d.line([(0, y), (W, y)], fill=(int(40 + 10 * t), int(90 - 50 * t), int(150 - 60 * t)))
# Ground surface and the aquifer band.
d.rectangle([0, 70, W, 78], fill=(110, 90, 60))
d.rectangle([0, 150, W, 160], fill=(90, 80, 70))
# The lowered water table: s(r) ~ ln(R/r) around the well at x = 171.
pts = []
for x in range(W + 1):
    r = abs(x - 171) + 4
    s = 14 * math.log(200 / r) if r < 200 else 0
    pts.append((x, min(92 + max(0, s), 135)))
d.line(pts, fill=(170, 215, 255), width=3)
# The well casing and its screen.
d.rectangle([167, 40, 175, 150], fill=(200, 200, 205))
for y in range(115, 150, 5):
    d.line([(167, y), (175, y)], fill=(90, 90, 100))
d.rectangle([162, 34, 180, 40], fill=(230, 230, 235))
img.save("about.png")

#!/usr/bin/python3
"""Writes plan_cmyk.jpg: the picture of plan.jpg (40 x 20, white, a red
4 x 4 square in the upper-left and a blue one in the lower-right corner) as
a CMYK JPEG, by Pillow (python3-pil), which stores CMYK inverted and marks
it with an Adobe segment as Photoshop does. Run with the system's python3;
it prints the colours Pillow itself reads back, the reference for the
test."""
import os

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
img = Image.new("CMYK", (40, 20), (0, 0, 0, 0))
for y in range(4):
    for x in range(4):
        img.putpixel((x, y), (0, 255, 255, 0))  # red: magenta and yellow ink
        img.putpixel((39 - x, 19 - y), (255, 255, 0, 0))  # blue: cyan and magenta
name = os.path.join(HERE, "plan_cmyk.jpg")
img.save(name, quality=95)
back = Image.open(name)
print(back.mode, back.info.get("adobe"), [back.convert("RGB").getpixel(p) for p in ((1, 1), (38, 18), (20, 10))])

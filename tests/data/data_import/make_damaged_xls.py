#!/usr/bin/env python3
"""Writes the damaged .xls fixtures of the data import (2 KB each).

damaged_fat.xls: a compound-file header with one allocation-table (FAT)
sector whose every entry is 0xFFFFFF00, a directory with a root entry and a
"Workbook" stream, and one empty sector. Every chain runs to a sector far
beyond the file.

damaged_name.xls: a valid header and FAT whose directory's first entry says
its name is 65,534 bytes long; the name field holds 64. The workbook library
converts the whole claimed length with iconv, out of its 4 KB directory
buffer on the stack.

damaged_dimensions.xls: levels.xls with two bytes changed, so that a NUMBER
record (0x0203) in the middle of the sheet becomes a second DIMENSIONS record
(0x0200) whose last row is 0x62000000. The workbook library crashes on it
(SIGSEGV in freexl_open_info, libfreexl 1.0.6); found by fuzzing.
"""
import struct
import sys
from pathlib import Path

END_OF_CHAIN = 0xFFFFFFFE
FREE = 0xFFFFFFFF


def header(directory_sector):
    h = bytearray(512)
    h[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    # minor and major version, byte order, 512-byte sectors, 64-byte mini sectors
    struct.pack_into("<HHHHH", h, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<I", h, 0x2C, 1)  # one FAT sector
    struct.pack_into("<I", h, 0x30, directory_sector)
    struct.pack_into("<I", h, 0x38, 0x1000)  # mini-stream cut-off
    struct.pack_into("<II", h, 0x3C, END_OF_CHAIN, 0)  # no mini FAT
    struct.pack_into("<II", h, 0x44, END_OF_CHAIN, 0)  # no DIFAT sectors
    for i in range(109):
        struct.pack_into("<I", h, 0x4C + 4 * i, 0 if i == 0 else FREE)  # FAT in sector 0
    return h


def entry(block, offset, name, kind, start, size, name_size=None):
    raw = name.encode("utf-16le") + b"\0\0"
    block[offset:offset + len(raw)] = raw
    struct.pack_into("<H", block, offset + 0x40, len(raw) if name_size is None else name_size)
    block[offset + 0x42] = kind
    struct.pack_into("<III", block, offset + 0x44, FREE, FREE, FREE)
    struct.pack_into("<II", block, offset + 0x74, start, size)


def damaged_fat():
    fat = struct.pack("<I", 0xFFFFFF00) * 128
    directory = bytearray(512)
    entry(directory, 0, "Root Entry", 5, END_OF_CHAIN, 0)
    entry(directory, 128, "Workbook", 2, 2, 4096)
    return bytes(header(1)) + fat + bytes(directory) + bytes(512)


def damaged_name():
    fat = bytearray(struct.pack("<I", FREE) * 128)
    struct.pack_into("<III", fat, 0, 0xFFFFFFFD, END_OF_CHAIN, END_OF_CHAIN)
    directory = bytearray(512)
    entry(directory, 0, "Root Entry", 5, END_OF_CHAIN, 0, name_size=0xFFFE)
    for i in range(20, 64, 2):
        directory[i] = 0x41  # letters, so that the conversion runs on
    return bytes(header(1)) + bytes(fat) + bytes(directory) + bytes(512)


def damaged_dimensions(levels):
    b = bytearray(levels)
    at = 6354  # the record's type in levels.xls
    assert b[at:at + 4] == bytes.fromhex("03020e00"), "levels.xls is not the one these offsets are for"
    b[at] = 0x00  # NUMBER becomes DIMENSIONS
    b[at + 4 + 7] = 0x62  # high byte of its last row
    return bytes(b)


if __name__ == "__main__":
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    (out / "damaged_fat.xls").write_bytes(damaged_fat())
    (out / "damaged_name.xls").write_bytes(damaged_name())
    levels = (Path(__file__).parent / "levels.xls").read_bytes()
    (out / "damaged_dimensions.xls").write_bytes(damaged_dimensions(levels))

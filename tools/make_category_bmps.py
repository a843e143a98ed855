#!/usr/bin/env python3
"""Draws the 16x16 category pictures of the sample data folder.

Usage: make_category_bmps.py [output folder]   (default: data/bmp beside this script's parent)

Each picture is a 24-bit bottom-up Windows bitmap. The program takes the colour of the
bottom-right pixel as the transparent background, so every picture is drawn on one
background colour that appears nowhere in the symbol itself.
"""
import os
import struct
import sys

SIZE = 16
BACKGROUND = (255, 255, 255)

BLACK = (0, 0, 0)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
LIGHT = (228, 228, 228)
RED = (200, 20, 20)
LIGHT_RED = (255, 110, 110)
DARK_RED = (130, 0, 0)
YELLOW = (250, 210, 0)
ORANGE = (235, 130, 30)
DARK_ORANGE = (170, 80, 10)
BROWN = (120, 70, 25)
TAN = (215, 175, 115)
BLUE = (30, 80, 200)
LIGHT_BLUE = (120, 165, 250)
DARK_BLUE = (10, 30, 110)
GREEN = (20, 140, 40)
LIGHT_GREEN = (130, 215, 130)
COPPER = (205, 110, 40)
BRASS = (220, 185, 70)


class Picture:
    def __init__(self):
        self.rows = [[BACKGROUND] * SIZE for _ in range(SIZE)]

    def px(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.px(x, y0, colour)
            self.px(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.px(x0, y, colour)
            self.px(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.px(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px(x, y, colour)

    def sprite(self, x0, y0, rows, palette):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.px(x0 + dx, y0 + dy, palette[ch])

    def bmp(self):
        row_bytes = SIZE * 3  # 48, already a multiple of 4
        pixels = bytearray()
        for row in reversed(self.rows):  # bottom-up
            for r, g, b in row:
                pixels += bytes((b, g, r))
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, row_bytes * SIZE,
                           2835, 2835, 0, 0)
        return header + info + bytes(pixels)


def all_parts():
    p = Picture()
    # an open cardboard box with a chip and an LED looking out of it
    p.fill(4, 2, 8, 7, BLACK)
    for y in (3, 5):
        p.px(3, y, SILVER)
        p.px(9, y, SILVER)
    p.px(5, 3, GREY)
    p.disc(11.5, 3.5, 2, RED)
    p.px(11, 3, LIGHT_RED)
    p.line(10, 6, 10, 7, GREY)
    p.line(13, 6, 13, 7, GREY)
    p.fill(1, 7, 14, 14, TAN)
    p.frame(1, 7, 14, 14, BROWN)
    p.line(1, 7, 0, 5, BROWN)
    p.line(14, 7, 15, 5, BROWN)
    p.line(3, 10, 12, 10, BROWN)
    return p


def fixed_resistor():
    p = Picture()
    p.fill(0, 7, 15, 8, GREY)
    p.fill(3, 5, 12, 10, TAN)
    for y in (5, 10):
        p.px(3, y, BACKGROUND)
        p.px(12, y, BACKGROUND)
    for x, c in ((5, BROWN), (7, BLACK), (9, ORANGE), (11, BRASS)):
        p.fill(x, 5, x, 10, c)
    return p


def variable_resistor():
    p = Picture()
    p.line(0, 8, 2, 8, BLACK)
    p.line(13, 8, 15, 8, BLACK)
    p.frame(3, 6, 12, 10, BLACK)
    p.line(2, 13, 13, 2, RED)
    p.line(10, 2, 13, 2, RED)
    p.line(13, 2, 13, 5, RED)
    return p


def trimmer_resistor():
    p = Picture()
    for x in (4, 8, 11):
        p.line(x, 11, x, 14, GREY)
    p.fill(2, 1, 13, 11, BLUE)
    p.frame(2, 1, 13, 11, DARK_BLUE)
    p.disc(7.5, 6, 3.2, BRASS)
    p.line(5, 6, 10, 6, BROWN)
    p.line(7, 4, 7, 8, BROWN)
    p.line(8, 4, 8, 8, BROWN)
    return p


def ceramic_capacitor():
    p = Picture()
    p.line(6, 9, 6, 15, GREY)
    p.line(9, 9, 9, 15, GREY)
    p.disc(7.5, 5.5, 5.2, DARK_ORANGE)
    p.disc(7.5, 5.5, 4.2, ORANGE)
    p.px(5, 3, YELLOW)
    p.px(6, 3, YELLOW)
    return p


def film_capacitor():
    p = Picture()
    p.line(5, 11, 5, 15, GREY)
    p.line(10, 11, 10, 15, GREY)
    p.fill(2, 2, 13, 11, RED)
    p.frame(2, 2, 13, 11, DARK_RED)
    p.line(3, 3, 12, 3, LIGHT_RED)
    p.line(4, 7, 11, 7, YELLOW)
    return p


def electrolytic_capacitor():
    p = Picture()
    p.line(6, 12, 6, 15, GREY)
    p.line(9, 12, 9, 14, GREY)
    p.fill(4, 1, 11, 12, BLUE)
    p.fill(4, 1, 11, 1, SILVER)
    p.fill(5, 2, 6, 11, LIGHT_BLUE)
    for y in (4, 7, 10):
        p.px(5, y, DARK_BLUE)
        p.px(6, y, DARK_BLUE)
    p.frame(4, 1, 11, 12, DARK_BLUE)
    return p


def trimmer_capacitor():
    p = Picture()
    p.line(0, 8, 5, 8, BLACK)
    p.line(10, 8, 15, 8, BLACK)
    p.fill(6, 4, 6, 12, BLACK)
    p.fill(9, 4, 9, 12, BLACK)
    p.line(2, 14, 12, 4, RED)
    p.line(10, 2, 14, 6, RED)
    return p


def diode_triangle(p):
    p.line(0, 8, 15, 8, BLACK)
    for x in range(4, 11):
        half = 10 - x
        p.line(x, 8 - half, x, 8 + half, BLACK)


def diode():
    p = Picture()
    diode_triangle(p)
    p.fill(11, 2, 12, 14, BLACK)
    return p


def zener_diode():
    p = Picture()
    diode_triangle(p)
    p.fill(11, 3, 12, 13, BLACK)
    p.fill(13, 3, 14, 4, BLACK)
    p.fill(9, 12, 10, 13, BLACK)
    return p


def led():
    p = Picture()
    p.line(6, 11, 6, 15, GREY)
    p.line(9, 11, 9, 13, GREY)
    p.disc(7.5, 4.5, 3.3, RED)
    p.fill(5, 5, 10, 9, RED)
    p.fill(4, 10, 11, 10, DARK_RED)
    p.px(6, 3, LIGHT_RED)
    p.line(6, 4, 6, 6, LIGHT_RED)
    return p


def transistor():
    p = Picture()
    for x in (5, 8, 11):
        p.line(x, 11, x, 15, GREY)
    p.fill(3, 3, 12, 10, BLACK)
    p.fill(4, 2, 11, 2, BLACK)
    p.px(3, 3, BACKGROUND)
    p.px(12, 3, BACKGROUND)
    p.fill(4, 4, 11, 9, DARK)
    p.line(5, 6, 10, 6, SILVER)
    return p


def microcircuit():
    p = Picture()
    for y in (3, 5, 7, 9, 11, 13):
        p.fill(1, y, 2, y, SILVER)
        p.fill(13, y, 14, y, SILVER)
    p.fill(3, 1, 12, 14, BLACK)
    p.fill(7, 1, 8, 1, GREY)
    p.px(4, 3, GREY)
    return p


def inductor():
    p = Picture()
    p.fill(0, 7, 15, 8, GREY)
    p.fill(2, 5, 13, 10, DARK)
    for x in (3, 5, 7, 9, 11):
        p.fill(x, 4, x, 11, COPPER)
    return p


def quartz():
    p = Picture()
    p.line(5, 11, 5, 15, GREY)
    p.line(10, 11, 10, 15, GREY)
    p.fill(2, 2, 13, 11, SILVER)
    p.frame(2, 2, 13, 11, GREY)
    for x, y in ((2, 2), (13, 2), (2, 11), (13, 11)):
        p.px(x, y, BACKGROUND)
    p.line(3, 3, 12, 3, LIGHT)
    p.fill(4, 5, 11, 9, LIGHT)
    p.frame(4, 5, 11, 9, GREY)
    return p


def relay():
    p = Picture()
    for x in (3, 7, 12):
        p.line(x, 12, x, 14, GREY)
    p.fill(1, 1, 14, 12, LIGHT_BLUE)
    p.frame(1, 1, 14, 12, DARK_BLUE)
    p.frame(3, 4, 6, 9, BLACK)
    p.line(3, 9, 6, 4, BLACK)
    p.line(9, 9, 12, 5, BLACK)
    p.px(9, 10, BLACK)
    p.px(12, 10, BLACK)
    p.line(12, 9, 12, 10, BLACK)
    return p


def switch():
    p = Picture()
    p.line(6, 13, 6, 15, GREY)
    p.line(10, 13, 10, 14, GREY)
    p.fill(3, 9, 12, 12, SILVER)
    p.frame(3, 9, 12, 12, GREY)
    p.fill(2, 10, 13, 11, SILVER)
    p.px(2, 10, GREY)
    p.px(13, 11, GREY)
    p.line(7, 9, 11, 2, DARK)
    p.line(8, 9, 12, 2, DARK)
    p.fill(11, 1, 13, 2, BLACK)
    return p


def misc():
    p = Picture()
    p.fill(1, 1, 14, 14, LIGHT)
    p.frame(1, 1, 14, 14, GREY)
    p.sprite(5, 3, [
        ".bbbb.",
        "bb..bb",
        "....bb",
        "...bb.",
        "..bb..",
        "..bb..",
        "......",
        "..bb..",
        "..bb..",
    ], {"b": BLUE})
    return p


# One picture per category, in the order of components.lst.
PICTURES = [
    all_parts,
    fixed_resistor,
    variable_resistor,
    trimmer_resistor,
    ceramic_capacitor,
    film_capacitor,
    electrolytic_capacitor,
    trimmer_capacitor,
    diode,
    zener_diode,
    led,
    transistor,
    microcircuit,
    inductor,
    quartz,
    relay,
    switch,
    misc,
]


def file_name(n):
    # two digits below 10, as the program looks the pictures up
    return ("0" if n < 10 else "") + str(n) + ".bmp"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "bmp")
    os.makedirs(out, exist_ok=True)
    for n, draw in enumerate(PICTURES):
        picture = draw()
        if picture.rows[SIZE - 1][SIZE - 1] != BACKGROUND:
            raise SystemExit(f"{draw.__name__}: bottom-right pixel is not the background")
        with open(os.path.join(out, file_name(n)), "wb") as f:
            f.write(picture.bmp())


if __name__ == "__main__":
    main()

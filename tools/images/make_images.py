#!/usr/bin/env python3
"""Draws Sorvane's icons, its cursors (the link hand, the editor's margin and drag arrows) and
its donation bitmap, and writes them as .ico, .cur and .bmp files into the folder given as the
only argument (src/resources/images).

Every picture is drawn here from simple shapes; the files are committed, and this tool only
needs to run again when a picture changes: python3 tools/images/make_images.py src/resources/images
"""
import math
import os
import struct
import sys

CLEAR = (0, 0, 0, 0)


def rgb(r, g, b):
    return (r, g, b, 255)


BLACK = rgb(0, 0, 0)
WHITE = rgb(255, 255, 255)
OUTLINE = rgb(40, 40, 40)
LENS = rgb(170, 215, 255)
HANDLE = rgb(120, 70, 20)
FOLDER = rgb(255, 205, 60)
PAGE_LINE = rgb(90, 90, 150)
BLUE = rgb(30, 90, 200)
DARK_BLUE = rgb(10, 40, 120)
RED = rgb(210, 30, 30)
DARK_RED = rgb(120, 10, 10)
GREEN = rgb(0, 160, 0)
DARK_GREEN = rgb(0, 90, 0)
DOOR = rgb(150, 95, 40)
STEEL = rgb(110, 120, 135)
ARROW = rgb(64, 64, 64)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[CLEAR] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, c, width=1.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if r - width < d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dy in range(thick):
                for dx in range(thick):
                    self.put(x + dx, y + dy, c)

    def rounded(self, x0, y0, x1, y1, r, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                cx = min(max(x, x0 + r), x1 - r)
                cy = min(max(y, y0 + r), y1 - r)
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def pattern(self, x0, y0, rows, colours):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.put(x0 + dx, y0 + dy, colours[ch])


def magnifier(c, cx, cy, r, to):
    c.disc(cx, cy, r, LENS)
    c.ring(cx, cy, r + 0.5, OUTLINE, 1.2)
    c.put(int(cx - r / 2), int(cy - r / 2), WHITE)
    c.put(int(cx - r / 2), int(cy - r / 2) + 1, WHITE)
    start = int(cx + r * 0.7)
    c.line(start, int(cy + r * 0.7), to, to, HANDLE, 2)


def find_forums():
    c = Canvas(16, 16)
    c.rect(0, 2, 5, 4, FOLDER)
    c.frame(0, 2, 5, 4, OUTLINE)
    c.rect(0, 4, 12, 13, FOLDER)
    c.frame(0, 4, 12, 13, OUTLINE)
    magnifier(c, 9, 9, 3.5, 14)
    return c


def find_text():
    c = Canvas(16, 16)
    c.rect(1, 0, 11, 14, WHITE)
    c.frame(1, 0, 11, 14, OUTLINE)
    for y in (3, 5, 7, 9, 11):
        c.line(3, y, 9, y, PAGE_LINE)
    magnifier(c, 10, 9, 3.5, 14)
    return c


QUESTION = [
    "..###.",
    ".#...#",
    ".....#",
    "....#.",
    "...#..",
    "...#..",
    "......",
    "...#..",
]


def help_icon():
    c = Canvas(16, 16)
    c.disc(7.5, 7.5, 7.6, BLUE)
    c.ring(7.5, 7.5, 7.6, DARK_BLUE, 1.0)
    c.pattern(5, 4, QUESTION, {"#": WHITE})
    c.pattern(6, 4, QUESTION, {"#": WHITE})
    return c


def exit_icon():
    c = Canvas(16, 16)
    c.rect(1, 1, 8, 14, DOOR)
    c.frame(1, 1, 8, 14, OUTLINE)
    c.put(6, 8, rgb(255, 230, 120))
    c.line(7, 7, 11, 7, GREEN, 2)
    for i in range(4):
        c.line(12 + i, 4 + i, 12 + i, 11 - i, GREEN)
    return c


def exit_dialog_icon():
    c = Canvas(16, 16)
    c.disc(7.5, 7.5, 7.6, RED)
    c.ring(7.5, 7.5, 7.6, DARK_RED, 1.0)
    c.line(4, 4, 10, 10, WHITE, 2)
    c.line(10, 4, 4, 10, WHITE, 2)
    return c


def ok_icon():
    c = Canvas(16, 16)
    c.line(2, 8, 5, 11, GREEN, 3)
    c.line(5, 11, 12, 2, GREEN, 3)
    c.line(2, 10, 5, 13, DARK_GREEN, 1)
    c.line(6, 13, 14, 3, DARK_GREEN, 1)
    return c


def tool_icon():
    c = Canvas(16, 16)
    c.line(2, 12, 9, 5, STEEL, 3)
    c.disc(11.5, 4, 3.6, STEEL)
    c.rect(11, 0, 13, 4, CLEAR)  # the jaw's opening
    c.ring(11.5, 4, 3.8, OUTLINE, 0.9)
    c.rect(11, 0, 13, 3, CLEAR)
    c.line(1, 13, 3, 15, OUTLINE, 1)
    return c


def arrow(up):
    c = Canvas(16, 16)
    for i in range(5):
        y = 5 + i if up else 10 - i
        c.line(7 - i, y, 8 + i, y, ARROW)
    return c


def program_icon():
    c = Canvas(48, 48)
    c.rounded(1, 1, 46, 46, 9, DARK_BLUE)
    c.rounded(3, 3, 44, 44, 8, BLUE)
    c.rect(8, 12, 39, 33, WHITE)
    c.frame(8, 12, 39, 33, OUTLINE)
    c.line(8, 12, 23, 24, OUTLINE)
    c.line(39, 12, 24, 24, OUTLINE)
    c.disc(33, 33, 8, LENS)
    c.ring(33, 33, 8.5, OUTLINE, 1.5)
    c.line(38, 38, 44, 44, FOLDER, 3)
    return c


def muted(canvas):
    """The normal look of a button icon: the same picture with half its colour."""
    out = Canvas(canvas.w, canvas.h)
    for y in range(canvas.h):
        for x in range(canvas.w):
            r, g, b, a = canvas.px[y][x]
            grey = (r * 30 + g * 59 + b * 11) // 100
            out.px[y][x] = ((r + grey) // 2, (g + grey) // 2, (b + grey) // 2, a)
    return out


def ico_bytes(canvas):
    w, h = canvas.w, canvas.h
    xor = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, a = canvas.px[y][x]
            xor += bytes((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(h)):
        row = bytearray(mask_stride)
        for x in range(w):
            if canvas.px[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


HAND = [
    "......XX..........",
    ".....X..X.........",
    ".....X..X.........",
    ".....X..X.........",
    ".....X..X.........",
    ".....X..XXX.......",
    ".....X..X..XXX....",
    ".....X..X..X..XX..",
    ".XXX.X..X..X..X.X.",
    ".X..XX........X..X",
    ".X...X...........X",
    "..X..............X",
    "..X..............X",
    "...X.............X",
    "...X............X.",
    "....X...........X.",
    "....X..........X..",
    ".....X.........X..",
    ".....XXXXXXXXXXX..",
]


def cursor_bytes(outline, hot_x, hot_y):
    """A 32 x 32 monochrome cursor: OUTLINE pixels black, what they enclose white, the rest
    transparent."""
    size = 32
    # Everything the outside reaches (4-connected) is transparent; the rest is white.
    outside = set()
    todo = [(0, 0)]
    while todo:
        x, y = todo.pop()
        if not (0 <= x < size and 0 <= y < size) or (x, y) in outside or (x, y) in outline:
            continue
        outside.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    xor = bytearray()
    andm = bytearray()
    for y in reversed(range(size)):
        xrow, arow = bytearray(4), bytearray(4)
        for x in range(size):
            bit = 0x80 >> (x % 8)
            if (x, y) in outline:
                pass  # black: AND 0, XOR 0
            elif (x, y) in outside:
                arow[x // 8] |= bit  # transparent: AND 1, XOR 0
            else:
                xrow[x // 8] |= bit  # white: AND 0, XOR 1
        xor += xrow
        andm += arow
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + colours + xor + andm
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def outline_of(rows, left=0, top=0):
    return {(left + x, top + y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "X"}


def hand_cursor_bytes():
    return cursor_bytes(outline_of(HAND), 6, 0)


# The standard arrow, tip at the top left.
POINTER = [
    "X............",
    "XX...........",
    "X.X..........",
    "X..X.........",
    "X...X........",
    "X....X.......",
    "X.....X......",
    "X......X.....",
    "X.......X....",
    "X........X...",
    "X.....XXXXX..",
    "X..X..X......",
    "X.X.X..X.....",
    "XX..X..X.....",
    "X....X..X....",
    ".....X..X....",
    "......X..X...",
    "......X..X...",
    ".......XX....",
]


def margin_cursor_bytes():
    """The editor's margin cursor: the arrow mirrored, pointing up and to the right."""
    mirrored = [row[::-1] for row in POINTER]
    return cursor_bytes(outline_of(mirrored), 12, 0)


def drag_cursor_bytes():
    """The editor's text-drag cursor: the arrow with a dotted rectangle under its lower right."""
    outline = outline_of(POINTER, 4, 0)
    for x in range(13, 28):
        if x % 2 == 1:
            outline |= {(x, 20), (x, 28)}
    for y in range(20, 29):
        if y % 2 == 0:
            outline |= {(13, y), (27, y)}
    return cursor_bytes(outline, 16, 8)


GLYPHS = {
    "P": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X....", ".....", "....."],
    "a": [".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX", ".....", "....."],
    "y": [".....", ".....", "X...X", "X...X", "X...X", "X...X", ".XXXX", "....X", ".XXX."],
    "l": [".XX..", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX.", ".....", "....."],
}


def donation_bitmap():
    c = Canvas(88, 33)
    c.rect(0, 0, 87, 32, WHITE)
    c.rounded(1, 1, 86, 31, 10, rgb(200, 140, 20))
    c.rounded(2, 2, 85, 30, 9, rgb(255, 196, 57))
    x = 8
    for i, ch in enumerate("PayPal"):
        colour = rgb(0, 48, 135) if i < 3 else rgb(0, 140, 210)
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == "X":
                    c.rect(x + 2 * gx, 7 + 2 * gy, x + 2 * gx + 1, 7 + 2 * gy + 1, colour)
        x += 12
    return c


def bmp_bytes(canvas):
    w, h = canvas.w, canvas.h
    stride = (w * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(h)):
        row = bytearray()
        for x in range(w):
            r, g, b, _ = canvas.px[y][x]
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    files = {}
    pairs = {
        "findfm": find_forums(),
        "findtx": find_text(),
        "help": help_icon(),
        "exit": exit_icon(),
        "exitd": exit_dialog_icon(),
        "okd": ok_icon(),
        "tool": tool_icon(),
    }
    for name, picture in pairs.items():
        files[name + "2s.ico"] = ico_bytes(muted(picture))
        files[name + "1s.ico"] = ico_bytes(picture)
    files["arrwup2s.ico"] = ico_bytes(arrow(True))
    files["arrwdn2s.ico"] = ico_bytes(arrow(False))
    files["atemba.ico"] = ico_bytes(program_icon())
    files["hand.cur"] = hand_cursor_bytes()
    files["cursorright.cur"] = margin_cursor_bytes()
    files["cursordrag.cur"] = drag_cursor_bytes()
    files["paypal.bmp"] = bmp_bytes(donation_bitmap())
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

"""The title screen's picture: the kingdom at dusk, the castle on its hill, the Queen on her road.

It is drawn at the figures' own pixel size (a figure is as tall here as on the board's sprites)
and shown four times over behind the menu. The sky stays dark where the title and its line
stand, and the Queen walks in the margin left of the buttons, so nothing she wears hides under
them on a 16 : 9 screen; the picture is wider than that so longer phones see more land.
"""

import math

import figures
from pixel import Canvas, write_sheet

W, H = 384, 180
SEEN = (32, 352)  # the columns a 16 : 9 screen shows
HORIZON = 104


def sky(rows):
    """Bands of night blue to the warm light low in the west, their borders dithered."""
    bands = [(0, "K"), (34, "B"), (74, "b"), (92, "v")]
    for y in range(HORIZON + 1):
        for x in range(W):
            key = "K"
            for i, (top, k) in enumerate(bands):
                if y >= top:
                    key = k
                    # a checker of the band above on the two rows where they meet
                    if i and y - top < 2 and (x + y) % 2 == 0:
                        key = bands[i - 1][1]
            rows[y][x] = key
    for sx, sy in ((70, 12), (118, 30), (150, 8), (244, 20), (262, 5), (330, 28), (362, 14), (22, 40), (96, 3)):
        rows[sy][sx] = "i"
    # The evening star, low in the top left where the light of every picture comes from.
    cx, cy = 58, 76
    for y in range(cy - 7, cy + 8):
        for x in range(cx - 7, cx + 8):
            d = math.hypot(x - cx, y - cy)
            if d <= 5.5:
                rows[y][x] = "u" if d < 4 else "y"


def hills(c):
    """Far blue ridges, then the green hills the castle and the road stand on."""
    c.poly([(0, 96), (40, 86), (90, 94), (150, 80), (210, 92), (260, 78), (320, 88), (384, 82), (384, 112),
            (0, 112)], "navy")
    c.poly([(0, 104), (60, 98), (130, 106), (200, 100), (250, 92), (300, 80), (340, 84), (384, 96), (384, 130),
            (0, 130)], "leaf")
    c.poly([(0, 118), (80, 110), (170, 120), (260, 112), (384, 118), (384, 180), (0, 180)], "grass")


def road(c):
    """The royal road: from the foreground up the hill to the castle gate, narrowing with distance."""
    part = c.new_part("tan")
    for i in range(0, 201):
        t = i / 200
        x = 30 + 270 * t + 40 * math.sin(t * math.pi * 1.6)
        y = 182 - 96 * t
        half = 9 * (1 - t) + 1.2
        c.rect(x - half, y - 1, x + half, y, "tan", part)


def castle(c):
    """The Queen's castle on the hill to the east: walls, three towers, purple roofs and gold flags."""
    c.rect(284, 66, 334, 86, "stone")
    for x in range(284, 335, 4):
        c.rect(x, 63, x + 1, 65, "stone")
    for tx, top, w in ((280, 44, 10), (302, 36, 12), (330, 48, 10)):
        c.rect(tx, top, tx + w - 1, 86, "stone")
        c.poly([(tx - 2, top), (tx + w / 2 - 0.5, top - 14), (tx + w + 1, top)], "purple")
        c.line(tx + w / 2 - 0.5, top - 14, tx + w / 2 - 0.5, top - 19, "wood")
        c.rect(tx + w / 2 + 0.5, top - 19, tx + w / 2 + 4.5, top - 17, "gold")
    c.rect(304, 76, 311, 86, "wood")  # the gate, open toward the road
    for tx, wy in ((284, 54), (307, 46), (334, 58)):
        c.key(tx, wy, "y")
        c.key(tx, wy + 1, "Y")


def tree(c, x, y, size):
    c.rect(x - 1, y - 2, x + 1, y + size // 2, "wood")
    c.ellipse(x, y - size // 2, size * 0.55, size * 0.6, "leaf")
    c.ellipse(x - 1, y - size, size * 0.4, size * 0.45, "leaf")


def forest(c):
    for x, y, s in ((8, 112, 10), (20, 108, 12), (150, 112, 8), (170, 116, 9), (236, 104, 8), (250, 102, 7),
                    (360, 104, 10), (374, 108, 12), (350, 140, 14), (372, 150, 16), (12, 150, 16),
                    (110, 146, 12), (250, 150, 13), (200, 128, 9)):
        tree(c, x, y, s)


def queen():
    look = next(l for name, l, _ in figures.looks() if name == "queenSheet")
    return figures.figure(look, "idle", 56)


def picture():
    c = Canvas(W, H)
    hills(c)
    road(c)
    castle(c)
    forest(c)
    land = c.render()
    rows = [list(r) for r in land]
    sky_rows = [["."] * W for _ in range(H)]
    sky(sky_rows)
    for y in range(H):
        for x in range(W):
            if rows[y][x] == ".":
                rows[y][x] = sky_rows[y][x] if sky_rows[y][x] != "." else "D"
    # The Queen on her road, in the left margin, facing along it toward the castle.
    figure = [r[::-1] for r in queen()]  # the sheets face left; she walks east
    x0, y0 = 22, 172 - (56 - figures.BELOW_FEET - 1)
    for dy, r in enumerate(figure):
        for dx, ch in enumerate(r):
            if ch != "." and 0 <= y0 + dy < H:
                rows[y0 + dy][x0 + dx] = "L" if ch == "_" else ch
    return ["".join(r) for r in rows]


def build():
    write_sheet("UI/TitleArt", [{"name": "TitleArt_0", "rows": picture()}], pixels_per_unit=32)

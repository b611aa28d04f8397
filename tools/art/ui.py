"""Interface pictures: buttons, panels, the diary book, its portraits and movement pictures."""

import json
import os

from pixel import RESOURCES, Canvas, write_sheet


def framed(w, h, frame, fill, light, shade, outline="K"):
    """A plank or a sheet with a bevelled edge: lit along the top and left, shaded below."""
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            corner = x in (0, w - 1) and y in (0, h - 1)
            if corner:
                row += "."
            elif x in (0, w - 1) or y in (0, h - 1):
                row += outline
            elif y == 1 or x == 1:
                row += light
            elif y == h - 2 or x == w - 2:
                row += shade
            elif frame and (x < 4 or x >= w - 4 or y < 4 or y >= h - 4):
                row += frame
            else:
                row += fill
        rows.append(row)
    return rows


def button():
    rows = [list(r) for r in framed(52, 10, None, "l", "t", "L")]
    for x in (4, 47):  # the nails
        rows[4][x] = "k"
        rows[3][x] = "t"
    return ["".join(r) for r in rows]


def panel():
    """A sheet of paper in a wooden frame. Drawn large, so that stretched over a big panel its
    pixels stay near the buttons' size instead of swelling into planks."""
    w, h = 120, 96
    rows = [list(r) for r in framed(w, h, "l", "W", "t", "L")]
    for y in range(4, h - 4):  # the paper's shading inside its frame
        rows[y][4] = "w" if y > 4 else rows[y][4]
    for x in range(4, w - 4):
        rows[4][x] = "w"
    for x, y in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):  # brass corners, as on the dialogue box
        rows[y][x] = "y"
    return ["".join(r) for r in rows]


def dialogue_box():
    """A parchment scroll in a wooden frame, gold studs at its corners."""
    rows = [list(r) for r in framed(98, 16, "l", "W", "t", "L")]
    for y in range(4, 12):
        rows[y][4] = "w"  # the paper's shadow under the frame
    for x in range(4, 94):
        rows[4][x] = "w" if rows[4][x] == "W" else rows[4][x]
    for x, y in ((2, 2), (95, 2), (2, 13), (95, 13)):
        rows[y][x] = "y"
    return ["".join(r) for r in rows]


def hint_box():
    """The tutorial's note beside the board: a sheet of parchment in a thin wooden frame."""
    rows = [list(r) for r in framed(46, 14, None, "W", "t", "L")]
    for x in range(2, 44):
        rows[2][x] = "w"  # the frame's shadow on the paper
    for y in range(3, 11):
        rows[y][2] = "w"
    for x, y in ((3, 3), (42, 3), (3, 10), (42, 10)):
        rows[y][x] = "y"
    return ["".join(r) for r in rows]


def slot():
    """A groove cut into wood, for what the player types: shaded along the top and left, lit below."""
    return framed(64, 9, None, "L", "K", "l")


def name_plate():
    """The speaker's name on a red ribbon."""
    return framed(32, 6, None, "r", "o", "R")


def book():
    w, h = 128, 72
    c = Canvas(w, h)
    c.rect(0, 2, w - 1, h - 1, "wine")  # the cover
    c.rect(6, 4, w // 2 - 2, h - 6, "white")  # the left page
    c.rect(w // 2 + 1, 4, w - 7, h - 6, "white")  # the right page
    rows = [list(r) for r in c.render()]
    # The fold and the page edges under it.
    for y in range(4, h - 5):
        for x in (w // 2 - 1, w // 2):
            rows[y][x] = "L"
        rows[y][w // 2 - 2] = "w"
        rows[y][w // 2 + 1] = "w"
    for x in range(8, w - 8):
        rows[h - 5][x] = "t"
    for x in (12, 20, w - 21, w - 13):  # gold corners on the cover
        rows[h - 2][x] = "y"
    return ["".join(r) for r in rows]


# The classes in the diary's order, by their unit sheets.
PORTRAIT_SHEETS = ["civilianSheet", "knightSheet", "rangerSheet", "duelistSheet", "dragoonSheet", "inquisitorSheet",
                   "thugSheet2", "knightSheet2", "spearmanSheet", "berserkerSheet", "reaperSheet", "knightSheet3",
                   "behemothSheet", "assassinSheet"]


def portrait(sheet):
    """The figure's head and shoulders in a wooden frame on parchment."""
    data = json.load(open(os.path.join(RESOURCES, "Pieces", sheet + ".sheet.json")))
    figure = data["sprites"][0]["rows"]
    w, h = 30, 35
    rows = [list(r) for r in framed(w, h, "l", "W", "t", "L")]
    # The head's top: the first row wide enough not to be a plume, a pike or a scythe.
    top = next(y for y, r in enumerate(figure) if sum(ch not in "._" for ch in r) >= 6) - 2
    cols = [x for r in figure for x, ch in enumerate(r) if ch not in "._"]
    middle = (min(cols) + max(cols)) // 2
    for y in range(4, h - 4):
        for x in range(4, w - 4):
            fy, fx = top + (y - 6), middle + (x - w // 2)
            if 0 <= fy < len(figure) and 0 <= fx < len(figure[fy]):
                ch = figure[fy][fx]
                if ch not in "._":
                    rows[y][x] = ch
    return ["".join(r) for r in rows]


def move_rows(pattern):
    """A 7 × 7 board seen from above, each cell three pixels with a grid line between, the unit in
    the middle; moves in green, leaps in gold, reaches in red."""
    keys = {"u": "b", "m": "e", "j": "y", "a": "r", "b": "W"}
    size = 7 * 4 + 1
    rows = []
    for py in range(size):
        row = ""
        for px in range(size):
            if px % 4 == 0 or py % 4 == 0:
                row += "l"
                continue
            cx, cy = px // 4 - 3, 3 - py // 4
            kind = "u" if (cx, cy) == (0, 0) else pattern.get((cx, cy), "b")
            row += keys[kind]
        rows.append(row)
    return rows


def ray(directions, length, kind="m"):
    return {(dx * k, dy * k): kind for dx, dy in directions for k in range(1, length + 1)}


ORTHO = [(0, 1), (0, -1), (1, 0), (-1, 0)]
DIAG = [(1, 1), (1, -1), (-1, 1), (-1, -1)]
EIGHT = ORTHO + DIAG
LEAPS = [(1, 2), (-1, 2), (2, 1), (-2, 1), (2, -1), (-2, -1), (1, -2), (-1, -2)]

# The diary's nine ways of moving, in its order.
MOVES = [
    ray(ORTHO, 1),
    ray(EIGHT, 1),
    ray(ORTHO, 2),
    ray(ORTHO, 3),
    {d: "j" for d in LEAPS},
    {**ray(EIGHT, 1), **{d: "j" for d in LEAPS}},
    {**ray(ORTHO, 2), **ray(DIAG, 2)},
    {**ray(ORTHO, 2), **ray(DIAG, 1)},
    {**ray(ORTHO, 1), **{(2 * dx, 2 * dy): "a" for dx, dy in ORTHO}},
]


def build_all():
    write_sheet("UI/Button", [{"name": "Button_0", "rows": button()}], pixels_per_unit=32)
    write_sheet("UI/Panel", [{"name": "Panel_0", "rows": panel()}], pixels_per_unit=32)
    write_sheet("UI/DialogueBox", [{"name": "DialogueBox_0", "rows": dialogue_box()},
                                   {"name": "DialogueBox_1", "rows": name_plate()}], pixels_per_unit=32)
    write_sheet("UI/Slot", [{"name": "Slot_0", "rows": slot()}], pixels_per_unit=32)
    write_sheet("UI/HintBox", [{"name": "HintBox_0", "rows": hint_box()}], pixels_per_unit=32)
    write_sheet("Diary/Book", [{"name": "Book_0", "rows": book()}], pixels_per_unit=32)
    write_sheet("Diary/Portraits", [{"name": f"Portraits_{i}", "rows": portrait(s)}
                                    for i, s in enumerate(PORTRAIT_SHEETS)], pixels_per_unit=32)
    write_sheet("Diary/Moves", [{"name": f"Moves_{i}", "rows": move_rows(p)} for i, p in enumerate(MOVES)],
                pixels_per_unit=32)

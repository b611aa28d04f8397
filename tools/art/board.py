"""Tiles, obstacles and the things that lie on tiles: camps, treasure, challenges, powerups."""

import math
import random

from pixel import Canvas, write_sheet

W, H = 64, 32  # a tile: one world unit wide, half a unit high


def board_uv(x, y):
    """The tile-local board point of a pixel's centre: u grows toward E (+bx), v toward N (+by);
    both run -0.5..0.5 over the diamond."""
    wx = (x + 0.5 - W / 2) / W
    wy = (H / 2 - y - 0.5) / W
    return wx - 2 * wy, wx + 2 * wy


def inside(x, y):
    return abs(x + 0.5 - W / 2) / (W / 2) + abs(y + 0.5 - H / 2) / (H / 2) <= 1.0


def edge_distance(x, y):
    """Pixels (about) from the pixel to the diamond's edge."""
    return (1.0 - (abs(x + 0.5 - W / 2) / (W / 2) + abs(y + 0.5 - H / 2) / (H / 2))) * (H / 2)


GROUNDS = {
    # base, a second tone for broad patches, rim dark, rim darker, lit edge, tuft light, tuft dark
    "forest": ("e", "E", "E", "D", "f", "f", "E"),
    "plains": ("f", "e", "e", "E", "u", "u", "e"),
    "town": ("X", "X", "x", "k", "i", "i", "x"),
    "water": ("n", "n", "N", "N", "c", "c", "N"),
}


def ground(kind, seed):
    """Flat ground with a few broad patches of a second tone and small tufts: no pixel noise."""
    base, patch = GROUNDS[kind][0], GROUNDS[kind][1]
    rnd = random.Random(seed)
    grid = [[base if inside(x, y) else "." for x in range(W)] for y in range(H)]
    for _ in range(rnd.choice((0, 1, 1))):
        # Off to one side: a dark patch in the middle would pass for the shadow of a figure.
        cx = W / 2 + rnd.choice((-1, 1)) * rnd.uniform(12, 16)
        cy = H / 2 + rnd.uniform(-2, 2)
        rx, ry = rnd.uniform(4, 6), rnd.uniform(1.6, 2.4)
        for y in range(H):
            for x in range(W):
                if grid[y][x] != "." and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    grid[y][x] = patch
    if kind == "town":
        cobbles(grid, seed)
    if kind in ("forest", "plains"):
        tufts(grid, seed, GROUNDS[kind][5], GROUNDS[kind][6])
        if kind == "plains":
            flowers(grid, seed)
    if kind == "water":
        ripples(grid, seed)
    return grid


def tufts(grid, seed, light, dark):
    """Little grass strokes: a lit blade and its shadow."""
    rnd = random.Random(seed * 7 + 1)
    for _ in range(5):
        x, y = rnd.randrange(8, W - 8), rnd.randrange(5, H - 5)
        for (px, py, k) in ((x, y, light), (x + 1, y - 1, light), (x + 1, y, dark), (x + 3, y, light), (x + 4, y, dark)):
            if inside(px, py) and edge_distance(px, py) > 2:
                grid[py][px] = k


def flowers(grid, seed):
    rnd = random.Random(seed * 13 + 5)
    for _ in range(2):
        x, y = rnd.randrange(10, W - 10), rnd.randrange(6, H - 6)
        if inside(x, y) and edge_distance(x, y) > 2:
            grid[y][x] = rnd.choice("Wy")
            if inside(x + 1, y + 1):
                grid[y + 1][x + 1] = "E"


def cobbles(grid, seed):
    """Large flagstones in a running bond along the board's axes: a thin dark joint on each
    stone's shaded sides and one lit corner, so the square reads calm from afar."""
    for y in range(H):
        for x in range(W):
            if grid[y][x] == ".":
                continue
            u, v = board_uv(x, y)
            row = math.floor((v + 0.5) * 4)
            shift = (row % 2) * 0.5 + (seed % 3) * 0.2
            col = math.floor((u + 0.5) * 3 + shift)
            fv = (v + 0.5) * 4 - row
            fu = (u + 0.5) * 3 + shift - col
            if fv < 0.09 or fu < 0.07:
                grid[y][x] = "x"
            elif fv > 0.8 and fu > 0.75:
                grid[y][x] = "i"
            else:
                grid[y][x] = "X"


def ripples(grid, seed):
    rnd = random.Random(seed * 5 + 3)
    for _ in range(4):
        x, y = rnd.randrange(10, W - 14), rnd.randrange(6, H - 6)
        for i in range(rnd.randrange(3, 6)):
            if inside(x + i, y) and grid[y][x + i] != ".":
                grid[y][x + i] = "c"


def rim(grid, kind):
    _, _, dark, darker, lit = GROUNDS[kind][:5]
    for y in range(H):
        for x in range(W):
            if grid[y][x] == ".":
                continue
            d = edge_distance(x, y)
            lower = y + 0.5 > H / 2
            if lower and d < 0.75:
                grid[y][x] = darker
            elif lower and d < 1.6:
                grid[y][x] = dark
            elif not lower and x + 0.5 < W / 2 and d < 0.75:
                grid[y][x] = lit


def paint(grid, test, key_at):
    for y in range(H):
        for x in range(W):
            if grid[y][x] != "." and test(*board_uv(x, y)):
                k = key_at(x, y)
                if k:
                    grid[y][x] = k


PATH_WIDTH = 0.17

# Which way each path picture runs: a test on the tile-local board point (u east, v north).
def _band(axis):
    return lambda u, v: abs(u if axis == "ns" else v) < PATH_WIDTH


def _bend(cu, cv):
    return lambda u, v: abs(math.hypot(u - cu, v - cv) - 0.5) < PATH_WIDTH


PATHS = [None, _band("ns"), _band("ew"), _bend(0.5, -0.5), _bend(-0.5, 0.5), _bend(-0.5, -0.5), _bend(0.5, 0.5)]


# The town's road: the square's own flagstones, worn paler (joint, stone, lit corner).
PALE_STONE = {"x": "X", "X": "i", "i": "W"}


def path_keys(kind, seed, grid):
    if kind == "town":
        return lambda x, y: PALE_STONE.get(grid[y][x], "i")
    return lambda x, y: "l" if (x * 5 + y * 11 + seed) % 37 == 0 else ("z" if (x * 3 + y * 7 + seed) % 41 == 0 else "t")


def path_edges(grid, test, kind):
    """Darkens the ground just outside the track, so the worn path reads as sunk in."""
    edge = "l" if kind != "town" else "x"
    for y in range(H):
        for x in range(W):
            if grid[y][x] == ".":
                continue
            u, v = board_uv(x, y)
            if test(u, v):
                continue
            for du, dv in ((0.035, 0), (-0.035, 0), (0, 0.035), (0, -0.035)):
                if test(u + du, v + dv):
                    grid[y][x] = edge
                    break


def land_tile(kind, index, seed):
    grid = ground(kind, seed)
    test = PATHS[index] if index < len(PATHS) else None
    if test:
        path_edges(grid, test, kind)
        paint(grid, test, path_keys(kind, seed, grid))
    rim(grid, kind)
    if test:
        path_rim(grid, test, kind)
    return ["".join(r) for r in grid]


def path_rim(grid, test, kind):
    """Where the track crosses the tile's edge, the edge is drawn in the track's own darker
    tone, so the road runs on from tile to tile while the board's cells still show."""
    worn = "l" if kind != "town" else "X"
    for y in range(H):
        for x in range(W):
            if grid[y][x] == "." or not test(*board_uv(x, y)):
                continue
            d = edge_distance(x, y)
            if d < 0.75 and y + 0.5 > H / 2:
                grid[y][x] = worn
            elif d < 1.6:
                grid[y][x] = path_keys(kind, 0, grid)(x, y) if kind == "town" else "t"


def water_tile(index, seed):
    grid = ground("water", seed)
    shore = 0.16

    def bank(test_outer, test_sand, test_foam):
        paint(grid, test_foam, lambda x, y: "C")
        paint(grid, test_sand, lambda x, y: "t")
        paint(grid, test_outer, lambda x, y: "e" if (x * 7 + y * 3) % 9 else "f")

    north = lambda d: (lambda u, v: v > 0.5 - d)
    west = lambda d: (lambda u, v: u < -0.5 + d)
    either = lambda a, b: (lambda u, v: a(u, v) or b(u, v))
    if index == 1:
        bank(either(north(shore), west(shore)), either(north(shore + 0.06), west(shore + 0.06)),
             either(north(shore + 0.1), west(shore + 0.1)))
    elif index == 2:
        bank(west(shore), west(shore + 0.06), west(shore + 0.1))
    elif index == 3:
        bank(north(shore), north(shore + 0.06), north(shore + 0.1))
    elif index in (4, 5):
        across = (lambda u, v: abs(v) < 0.2) if index == 4 else (lambda u, v: abs(u) < 0.2)
        rail = (lambda u, v: 0.2 <= abs(v) < 0.25) if index == 4 else (lambda u, v: 0.2 <= abs(u) < 0.25)
        foam = (lambda u, v: 0.25 <= abs(v) < 0.3) if index == 4 else (lambda u, v: 0.25 <= abs(u) < 0.3)
        paint(grid, foam, lambda x, y: "C" if (x + y) % 3 else None)
        paint(grid, rail, lambda x, y: "L")

        def plank(x, y):
            u, v = board_uv(x, y)
            along = u if index == 4 else v
            return "L" if (along * 10) % 1 < 0.18 else ("t" if y % 2 else "l")

        paint(grid, across, plank)
    rim(grid, "water")
    return ["".join(r) for r in grid]


def tiles():
    for kind, name in (("forest", "ForestTiles"), ("plains", "PlainsTiles"), ("town", "TownTiles")):
        sprites = [{"name": f"{name}_{i}", "rows": land_tile(kind, i, 100 + i)} for i in range(7)]
        # Extra plain ground variants, so a board does not look tiled.
        sprites += [{"name": f"{name}_{i}", "rows": land_tile(kind, 0, 200 + i)} for i in (7, 8)]
        write_sheet(f"Tiles/{name}", sprites)
    water = [{"name": f"WaterTiles_{i}", "rows": water_tile(i, 300 + i)} for i in range(6)]
    water += [{"name": "WaterTiles_6", "rows": water_tile(0, 307)}]
    write_sheet("Tiles/WaterTiles", water)
    highlight()
    intent_marks()


def highlight():
    """The tile highlight: white, tinted by the board; a solid rim and a see-through middle,
    then markings of their own for each kind of choice (corners, a ring, a dashed edge)."""
    def mask(mark):
        rows = []
        for y in range(H):
            row = ""
            for x in range(W):
                if not inside(x, y):
                    row += "."
                    continue
                d = edge_distance(x, y)
                u, v = board_uv(x, y)
                if mark == "fill":
                    # A bright edge with a dark line inside it reads on light and dark ground alike.
                    row += "w" if d < 1.5 else ("d" if d < 2.5 else "i")
                elif mark == "corners":
                    corner = abs(u) > 0.3 and abs(v) > 0.3
                    row += "w" if d < 2 and corner else "j"
                elif mark == "ring":
                    r = math.hypot(u, v)
                    row += "w" if abs(r - 0.3) < 0.05 else "j"
                else:  # dashed edge
                    along = u if abs(abs(u) - 0.5) > abs(abs(v) - 0.5) else v
                    row += "w" if d < 1.5 and int(math.floor((along + 0.5) * 10)) % 2 == 0 else "j"
            rows.append(row)
        return rows

    palette = {"w": "#ffffff", "d": "#3a3a3acc", "i": "#ffffff99", "j": "#ffffff30"}
    sprites = [{"name": "Highlight_0", "rows": mask("fill")}, {"name": "Highlight_1", "rows": mask("corners")},
               {"name": "Highlight_2", "rows": mask("ring")}, {"name": "Highlight_3", "rows": mask("dashed")}]
    write_sheet("Tiles/Highlight", sprites, palette=palette)


DIGITS = {  # 3 x 5 figures for marks on the ground
    1: ["010", "110", "010", "010", "111"], 2: ["111", "001", "111", "100", "111"],
    3: ["111", "001", "011", "001", "111"], 4: ["101", "101", "111", "001", "001"],
    5: ["111", "100", "111", "001", "111"], 6: ["111", "100", "111", "101", "111"],
    7: ["111", "001", "010", "010", "010"], 8: ["111", "101", "111", "101", "111"],
    9: ["111", "101", "111", "001", "111"],
}


def intent_marks():
    """What the enemies and the Queen mean to do, laid flat on the ground under the figures, white
    for the board to tint: a dot of a trail, the Queen's footprints (then the same with the turn
    she takes the step in, 1 to 9), a ring round a tile an enemy means to take, and the same ring
    with four notches where it means to strike."""
    def mask(mark, number=None):
        rows = []
        for y in range(H):
            row = ""
            for x in range(W):
                u, v = board_uv(x, y)
                r = math.hypot(u, v)
                px, py = x + 0.5 - W / 2, y + 0.5 - H / 2
                if mark == "dot":
                    d = math.hypot(px / 6.5, py / 3.5)
                    row += "w" if d <= 0.72 else ("d" if d <= 1.0 else ".")
                elif mark == "steps":
                    # Two soles, left foot behind and right foot ahead, heading up the screen, and
                    # the turn between them, two pixels to each of the figure's.
                    fx, fy = (px + 14, py - 3), (px - 14, py + 2)
                    d = min(math.hypot(fx[0] / 5.5, fx[1] / 3.2), math.hypot(fy[0] / 5.5, fy[1] / 3.2))
                    digit = DIGITS.get(number)
                    gx, gy = int((px + 3) // 2), int((py + 5) // 2)
                    lit = digit is not None and 0 <= gx < 3 and 0 <= gy < 5 and digit[gy][gx] == "1"
                    near = digit is not None and any(
                        0 <= gx + i < 3 and 0 <= gy + j < 5 and digit[gy + j][gx + i] == "1"
                        for i in (-1, 0, 1) for j in (-1, 0, 1))
                    if lit or d <= 0.8:
                        row += "w"
                    elif near or d <= 1.1:
                        row += "d"
                    else:
                        row += "."
                else:
                    on_ring = abs(r - 0.3) < 0.045
                    edge = abs(r - 0.3) < 0.075
                    notch = mark == "strike" and (abs(u) < 0.04 or abs(v) < 0.04) and 0.18 < r < 0.42
                    row += "w" if on_ring or notch else ("d" if edge and inside(x, y) else ".")
            rows.append(row)
        return rows

    palette = {"w": "#ffffff", "d": "#2a2220b0"}
    marks = [mask(m) for m in ("dot", "steps", "ring", "strike")] + [mask("steps", n) for n in range(1, 10)]
    write_sheet("Markers/Intents", [{"name": f"Intents_{i}", "rows": rows} for i, rows in enumerate(marks)],
                palette=palette)


# Obstacles: tall ones stop shots, short ones let them pass.
def oak(seed):
    c = Canvas(40, 58)
    rnd = random.Random(seed)
    c.rect(18, 34, 22, 51, "wood")
    c.poly([(16, 51), (24, 51), (22, 47), (18, 47)], "wood")
    leaf = c.new_part("leaf")
    for cx, cy, r in ((20, 20, 13), (11, 27, 8), (29, 27, 8), (15, 12, 8), (26, 13, 8), (20, 30, 9)):
        c.ellipse(cx + rnd.uniform(-1, 1), cy, r, r * 0.9, "leaf", leaf)
    for cx, cy in ((12, 13), (20, 8), (9, 22), (17, 17)):
        c.key(cx, cy, "f")
        c.key(cx + 1, cy, "e")
    return c.render(ground_row=52)


def pine(seed):
    c = Canvas(34, 60)
    c.rect(15, 46, 18, 53, "wood")
    leaf = c.new_part("leaf")
    for i, (top, half) in enumerate(((2, 7), (11, 11), (21, 14), (31, 16))):
        c.poly([(16.5, top), (16.5 + half, top + 16), (16.5 - half, top + 16)], "leaf", leaf)
    for y in (9, 19, 29, 40):
        c.key(10, y + 3, "e")
        c.key(11, y + 2, "e")
    return c.render(ground_row=54)


def dead_tree():
    c = Canvas(36, 54)
    c.rect(16, 20, 20, 47, "wood")
    c.line(18, 28, 7, 16, "wood", 2)
    c.line(18, 24, 29, 12, "wood", 2)
    c.line(10, 19, 8, 9, "wood", 1)
    c.line(26, 15, 31, 8, "wood", 1)
    c.line(18, 20, 17, 8, "wood", 2)
    return c.render(ground_row=48)


def house():
    c = Canvas(48, 56)
    c.poly([(6, 26), (24, 35), (24, 52), (6, 43)], "white")
    c.poly([(24, 35), (42, 26), (42, 43), (24, 52)], "tan")
    c.poly([(3, 27), (15, 9), (33, 9), (45, 27), (24, 37)], "red")
    c.rect(29, 38, 34, 47, "wood")
    c.rect(10, 33, 14, 37, "navy")
    c.rect(17, 37, 20, 41, "navy")
    c.rect(33, 12, 36, 19, "stone")
    return c.render(ground_row=50)


def tower():
    c = Canvas(30, 60)
    c.rect(6, 16, 23, 53, "stone")
    c.rect(4, 10, 25, 16, "stone")
    for x in (4, 10, 16, 22):
        c.rect(x, 6, x + 3, 9, "stone")
    c.rect(12, 24, 16, 31, "dark")
    c.rect(12, 42, 17, 53, "wood")
    return c.render(ground_row=54)


def rock(seed, w, h):
    c = Canvas(w, h)
    rnd = random.Random(seed)
    part = c.new_part("stone")
    c.ellipse(w / 2, h * 0.6, w / 2 - 2, h * 0.38, "stone", part)
    c.ellipse(w / 2 - 2 + rnd.uniform(-2, 2), h * 0.45, w / 3, h * 0.32, "stone", part)
    c.key(w / 2 - 3, h * 0.35, "i")
    c.key(w / 2 - 2, h * 0.35, "i")
    return c.render(ground_row=h - 2)


def bush():
    c = Canvas(28, 20)
    part = c.new_part("leaf")
    for cx, cy, r in ((9, 12, 6), (17, 11, 7), (13, 7, 5), (21, 14, 4)):
        c.ellipse(cx, cy, r, r * 0.85, "leaf", part)
    c.key(11, 5, "f")
    c.key(16, 6, "f")
    c.key(8, 9, "e")
    c.key(15, 11, "r")
    c.key(20, 9, "r")
    return c.render(ground_row=18)


def stump():
    c = Canvas(22, 18)
    c.rect(5, 6, 16, 14, "wood")
    c.ellipse(10.5, 6, 5.5, 2.5, "tan")
    c.key(10, 6, "l")
    c.key(11, 6, "l")
    c.line(16, 13, 19, 15, "wood")
    return c.render(ground_row=15)


def barrel():
    c = Canvas(18, 24)
    c.ellipse(9, 13, 6.5, 9, "wood")
    c.rect(3, 7, 15, 8, "iron")
    c.rect(3, 17, 15, 18, "iron")
    c.ellipse(9, 4.5, 5, 1.6, "tan")
    return c.render(ground_row=22)


def crate():
    """A plank crate: the lit top, the left face in the wood's middle tone and the right face in
    its shade, each face framed and braced corner to corner."""
    c = Canvas(26, 24)
    c.poly([(2, 8), (13, 13), (13, 23), (2, 18)], "wood")
    c.poly([(13, 13), (24, 8), (24, 18), (13, 23)], "shade_wood")
    c.poly([(2, 8), (13, 3), (24, 8), (13, 13)], "tan")

    def seam(x0, y0, x1, y1, k):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            c.key(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), k)

    seam(3, 10, 12, 14, "L")  # the left face's top and bottom boards and its brace
    seam(3, 17, 12, 21, "L")
    seam(4, 16, 11, 12, "L")
    seam(14, 14, 23, 10, "K")  # the same on the right face, in shade
    seam(14, 21, 23, 17, "K")
    seam(15, 15, 22, 19, "K")
    seam(5, 8, 13, 4, "l")  # the lid's boards
    seam(8, 10, 16, 6, "l")
    seam(11, 11, 19, 7, "l")
    return c.render(ground_row=22)


def doodads():
    tall = [("Oak", oak(1)), ("Oak2", oak(2)), ("Pine", pine(3)), ("DeadTree", dead_tree()),
            ("House", house()), ("Tower", tower())]
    short = [("Rock", rock(4, 26, 18)), ("Rock2", rock(5, 20, 14)), ("Bush", bush()), ("Stump", stump()),
             ("Barrel", barrel()), ("Crate", crate())]
    pivot_for = lambda rows: (0.5, round(5 / len(rows), 4))
    write_sheet("Doodads/Tall", [{"name": n, "rows": r, "pivot": pivot_for(r)} for n, r in tall])
    write_sheet("Doodads/Short", [{"name": n, "rows": r, "pivot": pivot_for(r)} for n, r in short])
    # The two pictures the first obstacle templates named.
    write_sheet("Doodads/Rocks", [{"name": "Rocks_0", "rows": short[0][1], "pivot": pivot_for(short[0][1])},
                                  {"name": "Rocks_1", "rows": short[1][1], "pivot": pivot_for(short[1][1])}])
    return tall[0][1], short[0][1]


def camp():
    c = Canvas(44, 34)
    c.poly([(6, 26), (18, 4), (30, 26)], "tan")
    c.poly([(18, 4), (30, 26), (36, 22), (24, 2)], "leather")
    c.poly([(15, 26), (18, 15), (21, 26)], "dark")
    c.ellipse(36, 29, 5, 2, "stone")
    c.poly([(33, 28), (36, 19), (39, 28)], "orange")
    c.poly([(35, 28), (36, 23), (37, 28)], "gold")
    return c.render(ground_row=30)


def treasure():
    c = Canvas(26, 22)
    c.rect(4, 9, 21, 19, "wood")
    c.poly([(4, 9), (6, 4), (19, 4), (21, 9)], "wood")
    c.rect(4, 9, 21, 10, "gold")
    c.rect(11, 8, 14, 13, "gold")
    c.key(12, 11, "K")
    c.key(7, 6, "u")
    return c.render(ground_row=20)


def challenge():
    c = Canvas(26, 40)
    c.rect(12, 10, 13, 35, "wood")
    c.poly([(14, 10), (24, 12), (22, 16), (24, 20), (14, 20)], "red")
    c.line(3, 5, 20, 30, "steel")
    c.line(20, 5, 3, 30, "steel")
    c.rect(5, 25, 8, 26, "gold")
    c.rect(15, 25, 18, 26, "gold")
    return c.render(ground_row=36)


def points_of_interest():
    rows = [("Camp", camp()), ("Treasure", treasure()), ("Challenge", challenge())]
    write_sheet("Props/Props", [{"name": n, "rows": r, "pivot": (0.5, round(5 / len(r), 4))} for n, r in rows])


# Powerups float over their tile: an emblem of what they give.
def emblem(draw):
    c = Canvas(22, 24)
    c.ellipse(11, 20, 8, 2.5, "gold")
    draw(c)
    return c.render()


POWERUPS = {
    "Heal": lambda c: (c.poly([(8, 6), (14, 6), (14, 9), (17, 13), (17, 17), (5, 17), (5, 13), (8, 9)], "red"),
                       c.rect(9, 3, 13, 5, "wood"), c.key(8, 12, "W"), c.key(8, 13, "W")),
    "LevelUp": lambda c: (c.poly([(11, 2), (18, 10), (14, 10), (14, 17), (8, 17), (8, 10), (4, 10)], "gold"),),
    "Knight": lambda c: (c.poly([(4, 4), (14, 4), (14, 11), (9, 17), (4, 11)], "blue"),
                         c.line(17, 2, 17, 15, "steel"), c.rect(15, 12, 19, 12, "gold")),
    "Ranger": lambda c: (c.line(5, 2, 5, 17, "wood"), c.line(5, 2, 14, 9, "wood"), c.line(5, 17, 14, 9, "wood"),
                         c.line(6, 9, 18, 9, "steel")),
    "Dragoon": lambda c: (c.ellipse(11, 10, 6, 6, "steel"), c.ellipse(11, 11, 3, 4, "dark"),
                          c.rect(8, 14, 14, 17, "dark")),
    "Duelist": lambda c: (c.line(4, 16, 17, 3, "steel"), c.rect(4, 13, 7, 16, "gold"),
                          c.line(12, 14, 18, 10, "red", 2)),
    "Inquisitor": lambda c: (c.rect(4, 9, 18, 11, "wood"), c.line(7, 4, 7, 16, "iron"), c.line(7, 4, 13, 10, "iron"),
                             c.line(7, 16, 13, 10, "iron")),
    "Civilian": lambda c: (c.line(11, 4, 11, 17, "wood"), c.rect(7, 3, 15, 4, "iron"), c.rect(7, 1, 7, 3, "iron"),
                           c.rect(11, 1, 11, 3, "iron"), c.rect(15, 1, 15, 3, "iron")),
    "Berserker": lambda c: (c.line(8, 3, 14, 17, "wood"), c.poly([(4, 3), (11, 2), (11, 9), (4, 10)], "steel")),
}


def powerups():
    sprites = [{"name": n, "rows": emblem(d), "pivot": (0.5, 0.2)} for n, d in POWERUPS.items()]
    write_sheet("Powerups/Powerups", sprites)
    return sprites[0]["rows"]

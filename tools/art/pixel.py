"""A small pixel canvas for drawing the game's pictures from readable shapes.

Shapes are filled with a material (a ramp of palette keys, dark to light). Shading and
outlines follow the game's rules: light from the top left, shade toward the bottom right,
and a one-pixel outline one step darker than the colour it borders (black where a figure
meets the ground).
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "data", "resources")
PALETTE_PATH = "Palettes/Vorlans"

with open(os.path.join(RESOURCES, PALETTE_PATH + ".palette.json")) as f:
    PALETTE = json.load(f)["palette"]

# Materials: (outline, shadow, mid, light) as palette keys.
MATERIALS = {
    "skin": ("S", "S", "s", "z"),
    "blue": ("B", "B", "b", "v"),
    "navy": ("K", "B", "B", "b"),
    "steel": ("m", "m", "w", "W"),
    "white": ("w", "w", "W", "W"),
    "red": ("R", "R", "r", "o"),
    "wine": ("K", "R", "R", "r"),
    "leather": ("L", "L", "l", "t"),
    "wood": ("L", "L", "l", "t"),
    "shade_wood": ("K", "L", "L", "l"),  # wood turned away from the light
    "tan": ("l", "l", "t", "z"),
    "gold": ("Y", "Y", "y", "u"),
    "purple": ("P", "P", "p", "q"),
    "black": ("K", "K", "k", "x"),
    "iron": ("K", "k", "x", "X"),
    "stone": ("k", "x", "X", "i"),
    "grass": ("D", "E", "e", "f"),
    "leaf": ("D", "D", "E", "e"),
    "water": ("N", "N", "n", "c"),
    "foam": ("c", "c", "C", "C"),
    "orange": ("R", "r", "o", "u"),
    "alarm": ("K", "R", "r", "o"),  # the enemy's red, outlined in black to stand out on any tile
    "cloud": ("i", "i", "W", "W"),
    "shadow": ("K", "K", "K", "K"),
    "dark": ("K", "K", "K", "k"),
}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.part = [[None] * width for _ in range(height)]  # (part id, material) per pixel
        self.fixed = {}  # (x, y) -> palette key drawn as is, over shading
        self.next_id = 0

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def new_part(self, material):
        self.next_id += 1
        return (self.next_id, material)

    def plot(self, x, y, part):
        x, y = int(round(x)), int(round(y))
        if self.inside(x, y):
            self.part[y][x] = part
            self.fixed.pop((x, y), None)

    def key(self, x, y, k):
        """A pixel of one palette key, not shaded (eyes, stitches, glints)."""
        x, y = int(round(x)), int(round(y))
        if not self.inside(x, y):
            return
        if self.part[y][x] is None:
            self.part[y][x] = self.new_part("dark")
        self.fixed[(x, y)] = k

    def erase(self, x, y):
        if self.inside(x, y):
            self.part[y][x] = None
            self.fixed.pop((x, y), None)

    # Shapes. Coordinates are pixels, y down; rectangles include both corners.
    def rect(self, x0, y0, x1, y1, material, part=None):
        part = part or self.new_part(material)
        for y in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            for x in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
                self.plot(x, y, part)
        return part

    def ellipse(self, cx, cy, rx, ry, material, part=None):
        part = part or self.new_part(material)
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx, dy = (x - cx) / max(rx, 0.5), (y - cy) / max(ry, 0.5)
                if dx * dx + dy * dy <= 1.0:
                    self.plot(x, y, part)
        return part

    def poly(self, points, material, part=None):
        part = part or self.new_part(material)
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.plot(x, y, part)
        return part

    def line(self, x0, y0, x1, y1, material, width=1, part=None):
        part = part or self.new_part(material)
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.plot(x + dx - (width - 1) // 2, y + dy - (width - 1) // 2, part)
        return part

    def stamp(self, x0, y0, rows, keys):
        """Draws a small picture given as rows of characters; `keys` maps a character to a
        material name (shaded as one part) or to '=k' for a fixed palette key."""
        parts = {}
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in ". ":
                    continue
                what = keys[ch]
                if what.startswith("="):
                    self.key(x0 + dx, y0 + dy, what[1:])
                else:
                    if ch not in parts:
                        parts[ch] = self.new_part(what)
                    self.plot(x0 + dx, y0 + dy, parts[ch])

    # Whole-picture operations.
    def shift(self, dx, dy):
        part = [[None] * self.w for _ in range(self.h)]
        fixed = {}
        for y in range(self.h):
            for x in range(self.w):
                if self.inside(x - dx, y - dy):
                    part[y][x] = self.part[y - dy][x - dx]
        for (x, y), k in self.fixed.items():
            if self.inside(x + dx, y + dy):
                fixed[(x + dx, y + dy)] = k
        self.part, self.fixed = part, fixed

    def bbox(self):
        xs = [x for y in range(self.h) for x in range(self.w) if self.part[y][x] is not None]
        ys = [y for y in range(self.h) for x in range(self.w) if self.part[y][x] is not None]
        return (min(xs), min(ys), max(xs), max(ys)) if xs else (0, 0, 0, 0)

    def clear_border(self):
        """Clears the picture's outermost pixels, so whatever reaches the edge (a weapon's tip)
        ends in its outline instead of being cut off."""
        for x in range(self.w):
            self.erase(x, 0)
            self.erase(x, self.h - 1)
        for y in range(self.h):
            self.erase(0, y)
            self.erase(self.w - 1, y)

    def clip_below(self, row):
        for y in range(row, self.h):
            for x in range(self.w):
                self.erase(x, y)

    def laid_down(self, width, height, cx, cy, ox, oy):
        """A copy of an upright figure laid on its back: its head goes to the left and what
        faced left (face, chest) faces up; (cx, cy) lands on (ox, oy) of a canvas of the given
        size. Parts keep their materials, so the copy is shaded afresh with light from the
        top left."""
        out = Canvas(width, height)
        out.next_id = self.next_id
        for y in range(self.h):
            for x in range(self.w):
                if self.part[y][x] is None:
                    continue
                nx, ny = ox + (y - cy), oy + (x - cx)
                if out.inside(nx, ny):
                    out.part[ny][nx] = self.part[y][x]
                    if (x, y) in self.fixed:
                        out.fixed[(nx, ny)] = self.fixed[(x, y)]
        return out

    def paste(self, other):
        """Draws another canvas of the same size over this one, keeping its parts apart."""
        self.next_id = max(self.next_id, other.next_id)
        for y in range(min(self.h, other.h)):
            for x in range(min(self.w, other.w)):
                if other.part[y][x] is not None:
                    self.part[y][x] = other.part[y][x]
                    self.fixed.pop((x, y), None)
                    if (x, y) in other.fixed:
                        self.fixed[(x, y)] = other.fixed[(x, y)]

    def render(self, outline=True, ground_row=None, shade=True):
        """Rows of palette keys: shaded parts, then the selective outline."""
        rows = [["."] * self.w for _ in range(self.h)]
        same = lambda x, y, p: self.inside(x, y) and self.part[y][x] is not None and self.part[y][x][0] == p[0]
        for y in range(self.h):
            for x in range(self.w):
                p = self.part[y][x]
                if p is None:
                    continue
                ramp = MATERIALS[p[1]]
                tone = 2
                if shade:
                    lit = not same(x - 1, y, p) or not same(x, y - 1, p)
                    dim = not same(x + 1, y, p) or not same(x, y + 1, p)
                    if lit and not dim:
                        tone = 3
                    elif dim and not lit:
                        tone = 1
                rows[y][x] = ramp[tone]
        for (x, y), k in self.fixed.items():
            rows[y][x] = k
        if outline:
            edge = []
            for y in range(self.h):
                for x in range(self.w):
                    if self.part[y][x] is not None:
                        continue
                    # The neighbour below or to the right decides first: the outline wraps the
                    # shaded side most.
                    for nx, ny in ((x, y + 1), (x + 1, y), (x - 1, y), (x, y - 1)):
                        if self.inside(nx, ny) and self.part[ny][nx] is not None:
                            k = MATERIALS[self.part[ny][nx][1]][0]
                            if ground_row is not None and y >= ground_row:
                                k = "K"
                            edge.append((x, y, k))
                            break
            for x, y, k in edge:
                rows[y][x] = k
        return ["".join(r) for r in rows]


def write_sheet(path, sprites, pixels_per_unit=64, pivot=(0.5, 0.5), palette=None):
    """Writes a sheet of text grids, one row of pixels per line, so a change reads as a diff."""
    out = os.path.join(RESOURCES, path + ".sheet.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    lines = ["{", ' "about": "Made by tools/art/make_art.py; edit the script, not this file.",',
             f' "pixelsPerUnit": {pixels_per_unit},', f' "pivot": [{pivot[0]}, {pivot[1]}],']
    if palette is None:
        lines.append(f' "palette": "{PALETTE_PATH}",')
    else:
        lines.append(' "palette": ' + json.dumps(palette) + ",")
    lines.append(' "sprites": [')
    for i, s in enumerate(sprites):
        head = '  {"name": ' + json.dumps(s["name"])
        if "pivot" in s:
            head += f', "pivot": [{s["pivot"][0]}, {s["pivot"][1]}]'
        lines.append(head + ', "rows": [')
        rows = s["rows"]
        for j, r in enumerate(rows):
            lines.append("    " + json.dumps(r) + ("," if j + 1 < len(rows) else ""))
        lines.append("  ]}" + ("," if i + 1 < len(sprites) else ""))
    lines.append(" ]")
    lines.append("}")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")

#!/usr/bin/env python3
"""Writes the adventure maps' placeholder pictures: the town's ground tiles, its obstacles, and the
treasure, camp and challenge props. Run from the repository root; the sheets are meant to be
redrawn in place, keeping their paths, sprite names and order."""
import json
import math

W, H = 32, 16


def inside(x, y):
    return abs(x - 15.5) / 16 + abs(y - 7.5) / 8 <= 1.0


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


# Midpoints of the diamond's sides on screen: N up-right, S down-left, E down-right, W up-left.
SIDE = {"N": (23.5, 3.5), "S": (7.5, 11.5), "E": (23.5, 11.5), "W": (7.5, 3.5)}
CENTRE = (15.5, 7.5)


def ground_tile(sides):
    rows = []
    for y in range(H):
        row = ""
        for x in range(W):
            if not inside(x, y):
                row += "."
                continue
            if abs(x - 15.5) / 16 + abs(y - 7.5) / 8 > 0.86:
                row += "e" if y < 8 else "E"
                continue
            c = "g"
            if any(segment_distance(x, y, *CENTRE, *SIDE[s]) < 2.6 for s in sides):
                c = "p"
            elif (x * 7 + y * 13) % 23 == 0:
                c = "h"
            row += c
        rows.append(row)
    return rows


def dump(path, sheet):
    for s in sheet["sprites"]:
        widths = {len(r) for r in s["rows"]}
        assert len(widths) == 1, (path, s["name"], widths)
    out = '{\n "pixelsPerUnit": %d,\n "pivot": %s,\n "palette": %s,\n "sprites": [\n' % (
        sheet["pixelsPerUnit"], json.dumps(sheet["pivot"]), json.dumps(sheet["palette"]))
    out += ",\n".join('  {"name": "%s", "rows": [\n' % s["name"] + ",\n".join('    "%s"' % r for r in s["rows"]) +
                      "\n  ]}" for s in sheet["sprites"])
    out += "\n ]\n}\n"
    with open(path, "w") as f:
        f.write(out)


# The ground sheet's indices: plain, N-S, E-W, S+E, N+W, S+W, N+E.
LANES = [(), ("N", "S"), ("E", "W"), ("S", "E"), ("N", "W"), ("S", "W"), ("N", "E")]
dump("data/resources/Tiles/TownTiles.sheet.json", {
    "pixelsPerUnit": 32, "pivot": [0.5, 0.5],
    "palette": {"g": "#9a9088", "h": "#857a72", "e": "#b8aea4", "E": "#5e554e", "p": "#c8b48a"},
    "sprites": [{"name": "TownTiles_%d" % i, "rows": ground_tile(s)} for i, s in enumerate(LANES)]})

TREASURE = [
    "................",
    "....bbbbbbbb....",
    "...bYYYYYYYYb...",
    "...bYyyyyyyYb...",
    "...bbbbkkbbbb...",
    "...bYYYkkYYYb...",
    "...bYyyyyyyYb...",
    "...bYyyyyyyYb...",
    "...bbbbbbbbbb...",
]
CAMP = [
    "................................",
    "......t.................t.......",
    ".....tTt...............tTt......",
    "....tTTTt.............tTTTt.....",
    "...tTTTTTt...........tTTTTTt....",
    "..tTTTTTTTt....f....tTTTTTTTt...",
    "..tttttttttt..fFf..tttttttttt...",
    "..............fFf...............",
    "............wwwwwww.............",
]
CHALLENGE = [
    "................................",
    "..........c.....................",
    "...........c.....c..............",
    "............cc..c...............",
    "..............cc....cc..........",
    ".............c..c..c............",
    "............c....cc.............",
    "...................c............",
]
dump("data/resources/Props/MapProps.sheet.json", {
    "pixelsPerUnit": 32, "pivot": [0.5, 0.3],
    "palette": {"b": "#5a3a1e", "Y": "#c89a3a", "y": "#e8c45a", "k": "#3a2a10", "t": "#6a4a2a",
                "T": "#c8a878", "f": "#e86a1e", "F": "#f8d04a", "w": "#4a3a2a", "c": "#3e3428"},
    "sprites": [{"name": "Treasure_0", "rows": TREASURE}, {"name": "Camp_0", "rows": CAMP},
                {"name": "Challenge_0", "rows": CHALLENGE}]})

CRATE = ["....kkkkkkkk....", "...kCCCCCCCCk...", "...kCkCCCCkCk...", "...kCCkCCkCCk...", "...kCCCkkCCCk...",
         "...kCCkCCkCCk...", "...kCkCCCCkCk...", "...kCCCCCCCCk...", "....kkkkkkkk...."]
WELL = ["....ssssssss....", "...sSSSSSSSSs...", "...sSbbbbbbSs...", "...sSbbbbbbSs...", "...sSSSSSSSSs...",
        "....ssssssss...."]
HOUSE = ["......rrrr......", "....rrRRRRrr....", "...rRRRRRRRRr...", "..rRRRRRRRRRRr..", "..wwwwwwwwwwww..",
         "..wWWWWWWWWWWw..", "..wWkkWWWWkkWw..", "..wWkkWWWWkkWw..", "..wWWWWddWWWWw..", "..wWWWWddWWWWw..",
         "..wwwwwwwwwwww.."]
TOWER = [".......rr.......", "......rRRr......", ".....rRRRRr.....", "....rRRRRRRr....", "....ssssssss....",
         "....sSSSSSSs....", "....sSkkkkSs....", "....sSSSSSSs....", "....sSSkkSSs....", "....sSSSSSSs....",
         "....sSSddSSs....", "....sSSddSSs....", "....ssssssss...."]
dump("data/resources/Doodads/TownDoodads.sheet.json", {
    "pixelsPerUnit": 32, "pivot": [0.5, 0.2],
    "palette": {"k": "#4a3218", "C": "#a8783a", "s": "#4a4a52", "S": "#9a9aa4", "b": "#2a4a80", "r": "#6a2a1e",
                "R": "#b04a32", "w": "#5a4a3a", "W": "#d8c8a0", "d": "#4a2a10"},
    "sprites": [{"name": "Crate_0", "rows": CRATE}, {"name": "Well_0", "rows": WELL},
                {"name": "House_0", "rows": HOUSE}, {"name": "Tower_0", "rows": TOWER}]})

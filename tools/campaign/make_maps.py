#!/usr/bin/env python3
"""Writes the campaign's board scenes from the map descriptions in campaign_maps.py.

    python3 tools/campaign/make_maps.py [--help] [--out DIR] [SCENE ...]

Each map is described by a terrain grid, its pieces, the Queen's royal path and its script of
trigger tiles (the map script format of docs/map-scripts.md, copied into the scene as it
stands, so the scene file reads as the map's story). The board's furniture (camera, turn
controller, loader, menu, music, ambience, clouds, finish button, dialogue box) is the same on
every map. Running it twice writes the same files.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import campaign_maps  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZE = 7

LANDS = {
    "forest": ("Tiles/ForestTiles", "Prefabs/Audio/ForestAmbience", "Forest"),
    "plains": ("Tiles/PlainsTiles", "Prefabs/Audio/PlainsAmbience", "Plains"),
    "town": ("Tiles/TownTiles", "Prefabs/Audio/TownAmbience", "Town"),
}

# Obstacle pictures by grid letter: (sheet sprite, tall).
OBSTACLES = {
    "T": ("Doodads/Tall:Oak", True),
    "P": ("Doodads/Tall:Pine", True),
    "D": ("Doodads/Tall:DeadTree", True),
    "H": ("Doodads/Tall:House", True),
    "W": ("Doodads/Tall:Tower", True),
    "r": ("Doodads/Short:Rock", False),
    "R": ("Doodads/Short:Rock2", False),
    "u": ("Doodads/Short:Bush", False),
    "s": ("Doodads/Short:Stump", False),
    "k": ("Doodads/Short:Barrel", False),
    "x": ("Doodads/Short:Crate", False),
}
PATH = "p"
WATER = "w"  # deep water: not walkable
FORD = "f"  # shallow water: walkable, units wade
BRIDGE = "b"  # a crossing over water
CAMP = "c"


def world(bx, by):
    return [round((bx + by) * 0.5, 4), round((by - bx) * 0.25, 4), 0]


def code(grid, x, y):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        return grid[x][y]
    return ""


def is_path(c):
    return c in (PATH, BRIDGE)


def is_water(c):
    return c in (WATER, FORD)


def tile_sprite(grid, land_sheet, x, y):
    c = grid[x][y]
    n, s, e, w = code(grid, x, y + 1), code(grid, x, y - 1), code(grid, x + 1, y), code(grid, x - 1, y)
    if c == BRIDGE:
        return "Tiles/WaterTiles:4" if is_water(n) or is_water(s) else "Tiles/WaterTiles:5"
    if is_water(c):
        back, left = n != "" and not is_water(n), w != "" and not is_water(w)
        return "Tiles/WaterTiles:%d" % (1 if back and left else 3 if back else 2 if left else 0)
    if c == PATH:
        word = "".join(k for k, v in (("N", n), ("S", s), ("E", e), ("W", w)) if is_path(v))
        index = {"NW": 4, "NE": 6, "SW": 5, "SE": 3, "NS": 1, "N": 1, "S": 1, "EW": 2, "E": 2, "W": 2}
        return "%s:%d" % (land_sheet, index.get(word, 1 if ("N" in word or "S" in word) else 2))
    # Plain ground, with the sheet's two variants scattered by a fixed pattern.
    variant = (x * 5 + y * 3) % 7
    return "%s:%d" % (land_sheet, 7 if variant == 0 else 8 if variant == 3 else 0)


def tiles(m, land_sheet):
    grid = m["grid"]
    out = []
    for x in range(SIZE):
        for y in range(SIZE):
            c = grid[x][y]
            script = {"type": "TileScript"}
            if (x, y) in m.get("closed", []):
                script.update(IsWalkable=False)
            if c == WATER:
                script.update(IsWalkable=False, IsWater=True)
            elif c == FORD:
                script.update(IsWater=True)
            elif c == CAMP:
                script.update(IsCamp=True)
            out.append({
                "template": "Prefabs/Board/Tile", "name": "Tile %d,%d" % (x, y), "id": "tile%d%d" % (x, y),
                "pos": world(x, y),
                "components": [{"type": "SpriteRenderer", "sortingOrder": 6 + x - y,
                                "sprite": tile_sprite(grid, land_sheet, x, y)}, script]})
    return out


def doodads(m):
    out = []
    for x in range(SIZE):
        for y in range(SIZE):
            c = m["grid"][x][y]
            if c in OBSTACLES:
                sprite, tall = OBSTACLES[c]
                o = {"template": "Prefabs/Doodads/Tree" if tall else "Prefabs/Doodads/Rock",
                     "name": "Obstacle %d,%d" % (x, y), "pos": world(x, y),
                            "components": [{"type": "SpriteRenderer", "sprite": sprite},
                                           {"type": "DoodadScript", "MyHeight": "Tall" if tall else "Short"}]}
                if (x, y) in m.get("ids", {}):
                    o["id"] = m["ids"][(x, y)]
                out.append(o)
    # A challenge: the picture marks the tile that floods under the first soldier to step on it.
    for x, y in m.get("challenges", []):
        out.append({"template": "Prefabs/Props/Challenge", "name": "Challenge %d,%d" % (x, y), "pos": world(x, y),
                    "components": [{"type": "SpriteRenderer", "sortingOrder": 6 + x - y},
                                   {"type": "WaterTrap", "GM": {"ref": "gm"}, "Tile": {"ref": "tile%d%d" % (x, y)}}]})
    for x, y in m.get("camps", []):
        out.append({"name": "Camp %d,%d" % (x, y), "pos": [world(x, y)[0] + 0.5, world(x, y)[1], 0],
                    "components": [{"type": "SpriteRenderer", "sprite": "Props/Props:Camp",
                                    "sortingOrder": 6 + x - y}]})
    return out


def unit(template, name, cell, strength, extra=None, uid=None, tag=None):
    o = {"template": template, "name": name, "pos": world(*cell),
         "components": [{"type": "UnitScript", "Str": strength, "MaxStr": strength}] + (extra or [])}
    if uid:
        o["id"] = uid
    if tag:
        o["tag"] = tag
    return o


def pieces(m):
    path = m["queen"]
    out = [unit("Prefabs/Units/Queen", "Queen", path[0], 1,
                [{"type": "QueenAI", "Path": [list(p) for p in path[1:]]}], uid="queen")]
    for i, u in enumerate(m.get("units", [])):
        cls, cell, strength = u[:3]
        out.append(unit("Prefabs/Units/" + cls.capitalize(), u[3] if len(u) > 3 else cls.capitalize(), cell,
                        strength, uid=u[4] if len(u) > 4 else None))
    for i, e in enumerate(m.get("enemies", [])):
        cls, cell, strength, ai = e[:4]
        uid = e[4] if len(e) > 4 else None
        out.append(unit("Prefabs/Enemies/" + cls.capitalize(), cls.capitalize(), cell, strength,
                        [{"type": "EnemyAI", "personality": ai}], uid=uid))
    for cls, cell, strength in m.get("neutrals", []):
        o = unit("Prefabs/Units/NeutralUnit", cls.capitalize(), cell, strength)
        o["components"][0]["unitClass"] = cls
        out.append(o)
    # Units waiting off the board for an ambush carry no side until they charge.
    for cls, uid, cell, ai in m.get("hidden", []):
        out.append(unit("Prefabs/Enemies/" + cls.capitalize(), cls.capitalize(), cell, 1,
                        [{"type": "EnemyAI", "personality": ai}], uid=uid, tag="Untagged"))
    return out


def script(m):
    triggers = list(m.get("script", []))
    end = m["queen"][-1]
    last = {"winGame": list(m["winGame"])} if m.get("winGame") else {"win": True}
    triggers.append({"name": "WinTrap", "at": list(end), "do": m.get("win", []) + [last]})
    return triggers


def hidden_path_cells(m):
    """Royal-path cells a tall obstacle stands right in front of. The cell (bx + 1, by - 1) is
    drawn one row lower on the same column, so a tree or tower there covers the Queen whole."""
    grid = m["grid"]
    hidden = []
    for x, y in m["queen"]:
        c = code(grid, x + 1, y - 1)
        if c in OBSTACLES and OBSTACLES[c][1]:
            hidden.append(((x, y), (x + 1, y - 1)))
    return hidden


def scene(m):
    for (cell, front) in hidden_path_cells(m):
        raise SystemExit("%s: the tall obstacle on %s hides the Queen on %s" % (m["scene"], front, cell))
    land_sheet, ambience, track = LANDS[m["land"]]
    gm = {"type": "GameMaster", "Board": {"ref": "board"}, "unitAction": {"ref": "actions"},
          "gameAction": {"ref": "actions"}, "Arrow": {"ref": "arrow"}, "btnFinish": {"ref": "finish"}}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "pos": [3, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 2.5, "background": m.get("sky", [0.56, 0.79, 0.91, 1])},
                        {"type": "CameraScript"}]},
        {"name": "Board", "id": "board", "components": [{"type": "SimpleBoard"}]},
        {"name": "Tiles", "children": tiles(m, land_sheet)},
        {"name": "GameMaster", "id": "gm", "components": [gm]},
        {"name": "UnitAction", "id": "actions",
         "components": [{"type": "UnitAction", "Board": {"ref": "board"}, "gameMaster": {"ref": "gm"},
                         "FlashPrefabs": ["Prefabs/Effects/Poof", "Prefabs/Effects/LevelUpFlash", "Prefabs/Effects/Spark"]},
                        {"type": "GameAction", "gameMaster": {"ref": "gm"}}],
         "children": [{"template": "Prefabs/Audio/UnitSounds", "name": "Sounds"}]},
        {"template": "Prefabs/UI/LevelLoader", "name": "LevelLoader", "id": "loader",
         "components": [{"type": "LevelLoader", "NextScene": m["next"]}]},
        {"name": "Arrow", "id": "arrow", "active": False,
         "components": [{"type": "ArrowScript"}, {"type": "Animator", "controller": "Anim/TurnArrowBob"}],
         "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "Markers/TurnArrow:0",
                                                          "sortingOrder": 60}]}]},
        {"name": "Doodads", "children": doodads(m)},
        {"name": "Viri", "tag": "ViriGroup", "children": pieces(m)},
        {"name": "Powerups", "children": [
            {"template": "Prefabs/Powerups/" + kind, "name": kind + " %d,%d" % tuple(cell), "pos": world(*cell)}
            for kind, cell in m.get("powerups", [])]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "BtnFinish", "id": "finish", "active": False,
             # A wooden button like the menu's.
             "components": [{"type": "UiRect", "anchor": [1, 1], "pivot": [1, 1], "offset": [-24, -24], "size": [220, 76]},
                            {"type": "UiImage", "sprite": "UI/Button:0"},
                            {"type": "UiButton", "onClick": [{"target": {"ref": "gm"}, "call": "GameMaster.BtnFinish_Clicked"}]}],
             "children": [{"name": "Label", "components": [{"type": "UiRect", "anchor": [0.5, 0.5], "size": [200, 56]},
                                                           {"type": "UiText", "text": "Finish", "fontSize": 30,
                                                            "color": [1.0, 0.96, 0.84, 1]}]}]}]},
        {"template": "Prefabs/UI/Music", "name": "Music"},
        {"template": ambience, "name": "AmbientSound",
         "components": [{"type": "LevelSoundManager", "MusicTrack": m.get("music", track)}]},
        {"name": "Clouds", "components": [{"type": "BackgroundClouds", "prefabCloud": "Prefabs/Background/Cloud",
                                           "cloudSprites": ["Background/Clouds:0", "Background/Clouds:1",
                                                            "Background/Clouds:2", "Background/Clouds:3"]}]},
        {"template": "Prefabs/UI/InGameMenu", "name": "InGameMenu"},
    ]
    if m.get("tutorial"):
        objects.append({"name": "DirectedPlay", "id": "director",
                        "components": [{"type": "DirectedPlay", "TutorialScreen": m["tutorial"]}]})
        gm["PlayDirector"] = {"ref": "director"}
    starts = m.get("starts")
    initializer = {"type": "LevelInitializer"}
    if starts:
        # The saved roster takes the start tiles; the scene's own player units give way to it.
        for n, cell in enumerate(starts[:3]):
            initializer["Unit%dStartTile" % (n + 1)] = {"ref": "tile%d%d" % tuple(cell)}
        initializer["PlayerUnit"] = "Prefabs/Units/PlayerUnit"
        gm["levelInitializer"] = {"ref": "initializer"}
    # Every map saves the run on entry, so a run continues on the map it reached.
    objects.append({"name": "LevelInitializer", "id": "initializer", "components": [initializer]})
    if m.get("script") is not False and not os.environ.get("VORLANS_NO_SCRIPT"):
        objects.append({"template": "Prefabs/Events/DialogueBox"})
        objects.append({"name": "Script", "components": [{"type": "MapScript", "triggers": script(m)}]})
    if m.get("tutorial"):
        # What each directed turn asks for and why, one line per entry of the director's script.
        coach = {"type": "TutorialCoach", "Hints": m["hints"]}
        if m.get("key_hints"):
            coach["KeyHints"] = [m["key_hints"].get(i, "") for i in range(len(m["hints"]))]
        objects.append({"template": "Prefabs/Events/TutorialHint", "components": [coach]})
    return {"name": m["scene"], "objects": objects}


def main(args):
    names = [m["scene"] for m in campaign_maps.MAPS]
    ap = argparse.ArgumentParser(description="Writes the campaign's board scenes from their descriptions in "
                                             "tools/campaign/campaign_maps.py.")
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "scenes"), metavar="DIR",
                    help="the folder the scenes are written to (default: the source tree's data/scenes)")
    ap.add_argument("scenes", nargs="*", metavar="SCENE", help="the maps to write (default: all): " + ", ".join(names))
    a = ap.parse_args(args)
    unknown = [s for s in a.scenes if s not in names]
    if unknown:
        ap.error("no map is described as %s (the maps: %s)" % (", ".join(unknown), ", ".join(names)))
    out = a.out
    for m in campaign_maps.MAPS:
        if a.scenes and m["scene"] not in a.scenes:
            continue
        path = os.path.join(out, m["scene"] + ".scene.json")
        with open(path, "w") as f:
            json.dump(scene(m), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])

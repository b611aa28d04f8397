"""Banners, status icons, bars, the turn arrow, missiles, flashes, clouds and powerups."""

from pixel import Canvas, write_sheet

# A bold 5 × 7 pixel font for the strength banners: two-pixel strokes, so a number reads on a
# phone held at arm's length.
DIGITS = {
    0: [".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."],
    1: ["..##.", ".###.", "..##.", "..##.", "..##.", "..##.", ".####"],
    2: [".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"],
    3: ["####.", "...##", "...##", ".###.", "...##", "...##", "####."],
    4: ["...##", "..###", ".#.##", "##.##", "#####", "...##", "...##"],
    5: ["#####", "##...", "####.", "...##", "...##", "##.##", ".###."],
    6: [".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."],
    7: ["#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."],
    8: [".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."],
    9: [".###.", "##.##", "##.##", ".####", "...##", "..##.", ".##.."],
}

# Each side's banner cloth and its tie. A shielded unit's banner is gold cloth on its side's tie,
# so the shield shows and so does whose it is.
SIDES = [("Blue", "blue"), ("Red", "red"), ("Green", "grass"), ("Purple", "purple")]
BANNER_SETS = ([(name, material, "W", material) for name, material in SIDES] + [("Gold", "gold", "K", "gold")] +
               [("Gold" + name, "gold", "K", material) for name, material in SIDES])

# The banner stands up and to the left of its unit, so in a crowd it floats over a neighbour. A
# cord from the shield's point down to its own unit's head ties it to the right figure.
SHIELD_W, SHIELD_H = 15, 18
TIE_W, TIE_H = 22, 25


def banner(material, digit, ink, tie):
    """A small heater shield with the number in the middle, tied to its unit by a cord."""
    c = Canvas(TIE_W, TIE_H)
    # The cord runs from under the shield's right edge towards the unit's head; its knot is the
    # end a player's eye follows.
    c.line(10, 14, 18, 21, tie, width=2)
    c.ellipse(19, 22, 1.5, 1.5, tie)
    c.poly([(1, 1), (14, 1), (14, 10), (7.5, 17), (1, 10)], material)
    c.rect(6, 0, 8, 0, "gold")  # the top of the pole
    glyph = DIGITS[digit]
    left, top = 5, 3
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch == "#":
                c.key(left + x, top + y, ink)
    # A drop shadow to the lower right keeps white digits readable on light cloth.
    h, w = len(glyph), len(glyph[0])
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch != "#":
                continue
            for dx, dy in ((1, 0), (0, 1), (1, 1)):
                nx, ny = x + dx, y + dy
                inside = 0 <= ny < h and 0 <= nx < w and glyph[ny][nx] == "#"
                if not inside and (left + nx, top + ny) not in c.fixed:
                    c.key(left + nx, top + ny, "Y" if ink == "K" else "K")
    return c.render()


def banners():
    sprites = []
    # The shield keeps its place over the unit: the pivot stays at the shield's middle.
    pivot = (round((SHIELD_W / 2) / TIE_W, 4), round(1 - (SHIELD_H / 2) / TIE_H, 4))
    for name, material, ink, tie in BANNER_SETS:
        for d in range(10):
            sprites.append({"name": f"{name}_{d}", "rows": banner(material, d, ink, tie)})
    write_sheet("Overlays/Banners", sprites, pivot=pivot)


# Status icons, drawn pixel by pixel: index order is shield, rest, stun, loaded, warhorn.
ICONS = {
    "Shield": [
        "..mmmmmmm..",
        ".mWWWWbbbm.",
        ".mWvbbbbBm.",
        ".mWbbWbbBm.",
        ".mvbWWWbBm.",
        "..mbbWbBm..",
        "..mbbWbBm..",
        "...mbbBm...",
        "....mBm....",
        ".....m.....",
    ],
    "Rest": [
        "BBBBBBB....",
        "BWWWWWB....",
        "BBBBWWB....",
        "..BWWBB....",
        ".BWWBB.....",
        "BWWBBBB....",
        "BWWWWWBBBBB",
        "BBBBBBBvvvB",
        ".....BBBvBB",
        ".....BBvBB.",
        ".....BvvvvB",
        ".....BBBBBB",
    ],
    "Stun": [
        "....Y......",
        "...YuY.....",
        "..YuuuY..Y.",
        "...YuY..YuY",
        "....Y....Y.",
        ".Y.........",
        "YuY...Y....",
        ".Y...YuY...",
        ".....YuuuY.",
        "......YuY..",
        ".......Y...",
    ],
    "Loaded": [
        "........mm.",
        ".......mWWm",
        "......mWwm.",
        ".....LtLm..",
        "....LtL....",
        "...LtL.....",
        "..LtL......",
        ".RoR.......",
        "RooR.......",
        ".RR........",
    ],
    "Warhorn": [
        "YY.........",
        "YuY........",
        ".YuY.......",
        ".YuyY......",
        "..YuyYY..YY",
        "..YuyyyYYuY",
        "...YuyyyyuY",
        "....YYyyyyY",
        "...L..YYYY.",
        "...LL......",
        "....LLL....",
    ],
}


def status_icons():
    order = ["Shield", "Rest", "Stun", "Loaded", "Warhorn"]
    write_sheet("Overlays/StatusIcons", [{"name": f"{n}_0" if i == 0 else n, "rows": ICONS[n]}
                                          for i, n in enumerate(order)], pivot=(0.5, 0.5))


def bar(material, pattern):
    """The mark under a unit's feet in its side's colour; each side has its own dash pattern
    too, for players who cannot tell the colours apart. Its pivot lies above the picture, so
    the bar, placed a little above the feet, lies on the ground just below them."""
    c = Canvas(32, 5)
    for x in range(2, 30):
        if pattern[(x - 2) % len(pattern)] == "#":
            part = c.new_part(material)
            for y in range(1, 4):
                c.plot(x, y, part)
    rows = c.render(shade=False)
    return rows


def bars():
    sides = [("Player", "blue", "#"), ("Enemy", "red", "###."), ("Neutral", "grass", "#."), ("Queen", "gold", "#")]
    write_sheet("Overlays/Bars", [{"name": f"{n}_0" if i == 0 else n, "rows": bar(m, p)}
                                  for i, (n, m, p) in enumerate(sides)], pivot=(0.0, 1.9))


def turn_arrow():
    c = Canvas(15, 15)
    c.rect(5, 0, 9, 6, "gold")
    c.poly([(0.5, 6), (14.5, 6), (7.5, 14.5)], "gold")
    write_sheet("Markers/TurnArrow", [{"name": "TurnArrow_0", "rows": c.render()}], pivot=(0.5, 0.0))


def reinforce_arrow():
    """Where enemy reinforcements will come in: a red arrow pointing into the cell."""
    c = Canvas(11, 11)
    arrow = c.new_part("alarm")
    c.poly([(3, 1), (10, 1), (10, 8)], "alarm", arrow)
    c.line(2, 8, 6, 4, "alarm", 2, arrow)
    write_sheet("Markers/ReinforceArrow", [{"name": "ReinforceArrow_0", "rows": c.render()}], pixels_per_unit=32)


def missile():
    """An arrow with its tip toward -x, as it flies turned by the direction of its shot."""
    return [
        ".m...................",
        "mWm.............RR.R.",
        "WwmmLLLLLLLLLLLLLoRRo",
        "mwm.............RR.R.",
        ".m...................",
    ]


def bolt():
    return [
        ".mm.............",
        "mWwmLLLLLLLLLtt.",
        ".mm.............",
    ]


def shadow():
    c = Canvas(26, 8)
    c.ellipse(12.5, 3.5, 12.2, 3.4, "shadow")
    return c.render(outline=False, shade=False)


def healing():
    return [
        "....f.........",
        "...fCf....e...",
        "..fCCCf..eCe..",
        "...fCf....e...",
        "....f.........",
        "..........f...",
        ".e.......fCf..",
        "eCe.......f...",
        ".e....f.......",
        ".....fCf......",
        "......f.......",
    ]


def flash(size, spikes):
    c = Canvas(size, size)
    m = size // 2
    c.ellipse(m, m, size * 0.22, size * 0.22, "foam")
    for i in range(spikes):
        import math
        a = i * 2 * math.pi / spikes
        c.line(m, m, m + math.cos(a) * (m - 1), m + math.sin(a) * (m - 1), "gold")
    return c.render(outline=False)


def puff(stage):
    c = Canvas(28, 22)
    blobs = [(9, 13, 6, 5), (17, 12, 7, 6), (13, 8, 6, 5), (21, 15, 4, 3), (6, 16, 4, 3)]
    for i, (x, y, rx, ry) in enumerate(blobs):
        grow = stage * 1.2
        c.ellipse(x + (x - 14) * stage * 0.15, y - stage, rx - grow * 0.5, ry - grow * 0.5,
                  "stone" if stage < 2 else "cloud")
    return c.render(outline=False)


def spark():
    return [
        "....u....",
        "....y....",
        "u..yuy..u",
        ".y.yWy.y.",
        "..yWWWy..",
        "uyWWWWWyu",
        "..yWWWy..",
        ".y.yWy.y.",
        "u..yuy..u",
        "....y....",
        "....u....",
    ]


def effects():
    write_sheet("Effects/Flashes", [
        {"name": "Puff_0", "rows": puff(0)},
        {"name": "Puff_1", "rows": puff(1)},
        {"name": "Puff_2", "rows": puff(2)},
        {"name": "Spark", "rows": spark()},
        {"name": "LevelUp", "rows": flash(21, 8)},
        {"name": "Hit", "rows": flash(15, 6)},
    ], pivot=(0.5, 0.5))


def cloud(seed, w, h):
    import random
    rnd = random.Random(seed)
    c = Canvas(w, h)
    part = c.new_part("cloud")
    base = h - 4
    c.ellipse(w / 2, base - 2, w / 2 - 2, 3, "cloud", part)
    x = 6
    while x < w - 6:
        r = rnd.uniform(4, min(9, h / 2))
        c.ellipse(x, base - r + 1, r, r * 0.9, "cloud", part)
        x += rnd.uniform(5, 9)
    return c.render(outline=False)


def clouds():
    write_sheet("Background/Clouds", [
        {"name": "Cloud_0", "rows": cloud(1, 56, 20)},
        {"name": "Cloud_1", "rows": cloud(2, 40, 16)},
        {"name": "Cloud_2", "rows": cloud(3, 72, 22)},
        {"name": "Cloud_3", "rows": cloud(4, 30, 13)},
    ], pivot=(0.5, 0.5))


def unit_overlays(doodad_tree, doodad_rock, powerup_heal):
    """The sheet the unit templates name their overlay pictures from."""
    write_sheet("Pieces/unitOverlaySheet", [
        {"name": "Healing_0", "rows": healing()},
        {"name": "Shadow_0", "rows": shadow()},
        {"name": "Badge_0", "rows": bar("blue", "#")},
        {"name": "Missile_0", "rows": missile()},
        {"name": "Tree_0", "rows": doodad_tree},
        {"name": "Rock_0", "rows": doodad_rock},
        {"name": "Powerup_0", "rows": powerup_heal},
        {"name": "Flash_0", "rows": flash(21, 8)},
        {"name": "Bolt_0", "rows": bolt()},
    ], pivot=(0.5, 0.5))

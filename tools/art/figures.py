"""The figures: seventeen classes in seven poses each, built from readable parts.

Every figure faces left (the game mirrors it to face right), stands with its feet on the same
baseline, has a head about a third of its height, and holds its shield on the front (left)
side. Poses, by sheet index: idle, charge, rest, cheer, dead, special, drown.
"""

import math

from pixel import Canvas, write_sheet

POSES = ["idle", "charge", "rest", "cheer", "dead", "special", "drown"]
WIDTH = 48
BELOW_FEET = 6  # clear rows under the feet, for the lying figure


class Rig:
    """Where the body's joints are for one pose of a standing figure."""

    def __init__(self, height, pose, tall=0, low=0, rest="kneel", lunge=False):
        self.H = height
        self.feet = height - BELOW_FEET - 1
        self.cx = 24
        self.pose = pose
        self.tall = tall
        self.rest = rest if pose == "rest" else None
        self.lunge = lunge and pose == "special"
        lean = {"charge": -2, "special": -3 if self.lunge else -1}.get(pose, 0)
        drop = {"rest": REST_DROP[rest], "special": 3 if self.lunge else 0}.get(pose, 0) + low
        self.lean, self.drop = lean, drop
        top = self.feet - 9 + drop
        self.hip = (self.cx + lean // 2, top)
        self.torso = (self.cx - 5 + lean, self.feet - 20 - tall + drop, self.cx + 4 + lean, top)
        hx = self.cx - 1 + lean + (-1 if pose == "charge" else 0)
        self.head = (hx, self.feet - 27 - tall + drop)
        sy = self.feet - 18 - tall + drop
        self.front_shoulder = (self.cx - 4 + lean, sy)
        self.back_shoulder = (self.cx + 3 + lean, sy)
        f, b = self.front_shoulder, self.back_shoulder
        hands = {
            "idle": ((f[0] - 3, f[1] + 6), (b[0] + 3, b[1] + 6)),
            "charge": ((f[0] - 8, f[1] + 1), (b[0] - 4, b[1] + 3)),
            "rest": ((f[0] - 2, f[1] + 6), (b[0] + 1, b[1] + 6)),
            "cheer": ((f[0] - 4, f[1] - 6), (b[0] + 3, b[1] - 9)),
            "special": ((f[0] - 7, f[1] + 0), (b[0] - 2, b[1] + 1)),
            "drown": ((f[0] - 5, f[1] - 9), (b[0] + 4, b[1] - 9)),
        }
        self.front_hand, self.back_hand = hands.get(pose, hands["idle"])
        if self.rest == "sit":  # a hand on the raised knee, the other propped on the ground behind
            self.front_hand = (f[0] - 5, self.feet - 6)
            self.back_hand = (b[0] + 4, self.feet - 1)
        elif self.rest == "lean":  # both hands on the planted weapon before the chest, head bowed
            self.front_hand = (f[0] - 4, f[1] + 3)
            self.back_hand = (f[0] - 3, f[1] + 5)
            self.head = (self.head[0] - 1, self.head[1] + 1)


# How far each way of resting lowers the body: kneeling on one knee, sitting on the ground, or
# standing and leaning on the weapon.
REST_DROP = {"kneel": 6, "sit": 8, "lean": 1}


class Look:
    """What a class wears and carries; the drawing functions below read these."""

    def __init__(self, **kw):
        self.skin = "skin"
        self.tunic = "blue"
        self.sleeve = None
        self.legs = "navy"
        self.boots = "leather"
        self.belt = "leather"
        self.hair = "leather"
        self.headgear = None  # a function (canvas, rig)
        self.body = "tunic"  # tunic, robe, dress, bare, plate, wide
        self.weapon = None  # (kind, hand)
        self.shield = None  # material of a kite shield on the front arm
        self.cape = None
        self.extras = []  # functions (canvas, rig) drawn last
        self.behind = []  # functions (canvas, rig) drawn first
        self.face = True
        self.tall = 0
        self.low = 0
        self.eyes = "K"
        self.special = None  # a function (rig) that adjusts the pose's hands and weapon
        self.rest = "kneel"  # kneel, sit or lean (on the weapon)
        self.lunge = False  # the special pose steps far forward, low
        self.__dict__.update(kw)


# Weapons: drawn from the hand along a direction (degrees, 0 = toward +x, 90 = up).
def _dir(angle):
    a = math.radians(angle)
    return math.cos(a), -math.sin(a)


def sword(c, hand, angle, length=13):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x + dx * 2, y + dy * 2, x + dx * length, y + dy * length, "steel")
    px, py = -dy, dx
    c.line(x + dx * 2 - px * 2, y + dy * 2 - py * 2, x + dx * 2 + px * 2, y + dy * 2 + py * 2, "gold")
    c.key(x - dx, y - dy, "Y")


def rapier(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x + dx * 2, y + dy * 2, x + dx * 17, y + dy * 17, "white")
    c.ellipse(x + dx, y + dy, 1.3, 1.3, "gold")


def greatsword(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x + dx * 3, y + dy * 3, x + dx * 20, y + dy * 20, "steel", 2)
    px, py = -dy, dx
    c.line(x + dx * 3 - px * 3, y + dy * 3 - py * 3, x + dx * 3 + px * 3, y + dy * 3 + py * 3, "red")
    c.line(x - dx * 2, y - dy * 2, x, y, "leather")


def club(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x, y, x + dx * 7, y + dy * 7, "wood", 2)
    c.ellipse(x + dx * 10, y + dy * 10, 2.6, 2.6, "wood")
    c.key(x + dx * 10 - 1, y + dy * 10 - 1, "t")


def big_club(c, hand, angle):
    """The brute's cudgel, of dark heavy wood so it stands out against his leather."""
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x, y, x + dx * 8, y + dy * 8, "shade_wood", 3)
    c.ellipse(x + dx * 12, y + dy * 12, 4, 4, "shade_wood")
    for k in (-2, 2):
        c.key(x + dx * 12 + k, y + dy * 12 - 2, "i")


def pike(c, hand, angle, length=44):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x - dx * 10, y - dy * 10, x + dx * length, y + dy * length, "wood")
    tip = (x + dx * length, y + dy * length)
    c.line(tip[0], tip[1], tip[0] + dx * 5, tip[1] + dy * 5, "steel", 2)


def axe(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x - dx * 3, y - dy * 3, x + dx * 15, y + dy * 15, "wood", 2)
    hx, hy = x + dx * 13, y + dy * 13
    px, py = -dy, dx
    c.poly([(hx - dx * 3, hy - dy * 3), (hx + dx * 3, hy + dy * 3), (hx + dx * 5 - px * 7, hy + dy * 5 - py * 7),
            (hx - dx * 5 - px * 7, hy - dy * 5 - py * 7)], "steel")


def scythe(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x - dx * 12, y - dy * 12, x + dx * 22, y + dy * 22, "wood")
    tx, ty = x + dx * 22, y + dy * 22
    px, py = -dy, dx
    pts = []
    for i in range(9):
        t = i / 8
        a = t * 1.4
        bx = tx - px * 14 * t + dx * 4 * math.sin(a * 2)
        by = ty - py * 14 * t + dy * 4 * math.sin(a * 2)
        pts.append((bx, by))
    for i in range(len(pts) - 1):
        c.line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], "steel", 2 if i < 6 else 1)


def longbow(c, hand, angle, drawn=False):
    x, y = hand
    top, bottom = (x + 2, y - 15), (x + 2, y + 15)
    mid = (x - 3, y)
    c.line(top[0], top[1], mid[0], mid[1] - 6, "wood")
    c.line(mid[0], mid[1] - 6, mid[0], mid[1] + 6, "wood")
    c.line(mid[0], mid[1] + 6, bottom[0], bottom[1], "wood")
    string_x = x + (8 if drawn else 2)
    c.line(top[0], top[1], string_x, y, "white")
    c.line(string_x, y, bottom[0], bottom[1], "white")
    if drawn:
        c.line(mid[0] - 4, y, string_x, y, "tan")
        c.key(mid[0] - 5, y, "w")


def crossbow(c, hand, angle):
    x, y = hand
    c.line(x + 6, y + 1, x - 7, y - 1, "wood", 2)
    c.line(x - 6, y - 7, x - 8, y + 5, "iron", 2)
    c.key(x - 9, y - 1, "W")


def daggers(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x + dx, y + dy, x + dx * 6, y + dy * 6, "white")
    c.key(x, y, "L")


def pitchfork(c, hand, angle):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x - dx * 8, y - dy * 8, x + dx * 17, y + dy * 17, "wood")
    tx, ty = x + dx * 17, y + dy * 17
    px, py = -dy, dx
    c.line(tx - px * 3, ty - py * 3, tx + px * 3, ty + py * 3, "iron")
    for k in (-3, 0, 3):
        c.line(tx + px * k, ty + py * k, tx + px * k + dx * 4, ty + py * k + dy * 4, "iron")


def staff(c, hand, angle, top="wood"):
    dx, dy = _dir(angle)
    x, y = hand
    c.line(x - dx * 14, y - dy * 14, x + dx * 12, y + dy * 12, "wood")
    if top == "gourd":
        c.ellipse(x + dx * 10 + 2, y + dy * 10 + 2, 1.6, 2, "orange")
    elif top == "sceptre":
        c.ellipse(x + dx * 12, y + dy * 12, 2, 2, "gold")
        c.key(x + dx * 12, y + dy * 12, "r")


def book(c, hand, angle):
    x, y = hand
    c.rect(x - 3, y - 2, x + 2, y + 2, "wine")
    c.rect(x - 2, y - 2, x + 2, y - 2, "white")
    c.key(x, y, "y")


def handbag(c, hand, angle):
    x, y = hand
    c.line(x, y, x - 2, y + 3, "gold")
    c.line(x, y, x + 2, y + 3, "gold")
    c.rect(x - 3, y + 3, x + 3, y + 7, "purple")


WEAPONS = {"sword": sword, "rapier": rapier, "greatsword": greatsword, "club": club, "bigclub": big_club,
           "pike": pike, "axe": axe, "scythe": scythe, "bow": longbow, "crossbow": crossbow,
           "daggers": daggers, "pitchfork": pitchfork, "staff": staff, "book": book, "handbag": handbag}

# Resting on a weapon: blades and heads on the ground, shafts upright.
LEANING = {"greatsword": -90, "sword": -90, "axe": -90, "pike": 90, "scythe": 88, "staff": 90, "pitchfork": 90,
           "bigclub": -90, "club": -90}
# Sitting: the weapon laid down beside, or held upright against the shoulder.
SITTING = {"sword": -10, "rapier": -5, "club": -20, "bigclub": -10, "pitchfork": 80, "staff": 80, "daggers": -20,
           "bow": 90}

# The angle each kind is held at in each pose.
HOLD = {
    "sword": {"idle": 70, "charge": 175, "rest": -80, "cheer": 90, "special": 160, "drown": 90},
    "rapier": {"idle": 60, "charge": 185, "rest": -70, "cheer": 95, "special": 180, "drown": 90},
    "greatsword": {"idle": 80, "charge": 160, "rest": -85, "cheer": 95, "special": 130, "drown": 95},
    "club": {"idle": 60, "charge": 150, "rest": -60, "cheer": 100, "special": 120, "drown": 90},
    "bigclub": {"idle": 60, "charge": 145, "rest": -40, "cheer": 100, "special": 110, "drown": 90},
    "pike": {"idle": 88, "charge": 172, "rest": 60, "cheer": 95, "special": 178, "drown": 90},
    "axe": {"idle": 75, "charge": 150, "rest": -70, "cheer": 95, "special": 120, "drown": 95},
    "scythe": {"idle": 85, "charge": 140, "rest": 65, "cheer": 95, "special": 160, "drown": 92},
    "bow": {"idle": 90, "charge": 90, "rest": 90, "cheer": 90, "special": 90, "drown": 90},
    "crossbow": {"idle": 0, "charge": 0, "rest": 0, "cheer": 0, "special": 0, "drown": 0},
    "daggers": {"idle": -60, "charge": 180, "rest": -80, "cheer": 90, "special": 185, "drown": 90},
    "pitchfork": {"idle": 85, "charge": 165, "rest": 60, "cheer": 95, "special": 170, "drown": 90},
    "staff": {"idle": 88, "charge": 110, "rest": 70, "cheer": 95, "special": 95, "drown": 92},
    "book": {"idle": 0, "charge": 0, "rest": 0, "cheer": 0, "special": 0, "drown": 0},
    "handbag": {"idle": 0, "charge": 0, "rest": 0, "cheer": 0, "special": 0, "drown": 0},
}


def hand_at(rig, which):
    return rig.front_hand if which == "front" else rig.back_hand


def draw_arm(c, shoulder, hand, material):
    c.line(shoulder[0], shoulder[1], hand[0], hand[1], material, 2)


def draw_hand(c, hand, skin):
    c.rect(hand[0] - 1, hand[1] - 1, hand[0], hand[1], skin)


def draw_legs(c, rig, look):
    if look.body in ("robe", "dress"):
        x0, y0, x1, y1 = rig.torso
        flare = 4 if look.body == "dress" else 2
        bottom = rig.feet if rig.pose != "rest" else rig.feet
        c.poly([(x0, y1 - 2), (x1 + 1, y1 - 2), (x1 + 1 + flare, bottom + 1), (x0 - flare, bottom + 1)], look.tunic)
        return
    fx, fy = rig.hip
    feet = rig.feet
    if rig.rest == "sit":
        # Sitting on the ground: the knees drawn up before the body, the boots flat in front.
        for dx in (0, 3):
            part = c.new_part(look.legs)
            c.poly([(fx - 2 + dx, fy - 2), (fx + 3 + dx, fy), (fx - 6 + dx, fy - 5), (fx - 9 + dx, fy - 3)],
                   look.legs, part)
            c.line(fx - 7 + dx, fy - 4, fx - 10 + dx, feet - 2, look.legs, 2, part)
            c.rect(fx - 13 + dx, feet - 1, fx - 9 + dx, feet, look.boots)
        c.rect(fx - 3, fy - 2, fx + 5, feet - 1, look.legs)  # the seat
        return
    if rig.pose == "rest" and rig.rest == "kneel":
        # Kneeling: the front knee forward, the back shin folded under.
        thigh = c.new_part(look.legs)
        c.poly([(fx - 3, fy), (fx + 3, fy), (fx - 4, fy + 4), (fx - 9, fy + 4), (fx - 9, fy + 1)], look.legs, thigh)
        c.rect(fx - 9, fy + 1, fx - 6, feet - 2, look.legs)  # the front shin, upright
        c.rect(fx - 10, feet - 1, fx - 5, feet, look.boots)
        c.poly([(fx - 1, fy), (fx + 4, fy), (fx + 4, feet - 1), (fx - 1, feet - 1)], look.legs)  # the back knee down
        c.rect(fx + 3, feet - 1, fx + 8, feet, look.boots)
        return
    if rig.lunge:  # the front foot far forward, the back leg straight behind
        front, back = (fx - 11, feet), (fx + 7, feet)
    elif rig.pose in ("charge", "special"):
        front, back = (fx - 6, feet), (fx + 4, feet)
    else:
        front, back = (fx - 3, feet), (fx + 2, feet)
    wide = 3 if look.body != "wide" else 5
    if look.body == "wide":
        front, back = (front[0] - 4, front[1]), (back[0] + 4, back[1])
    for foot, start in ((back, (fx + 1, fy)), (front, (fx - 2, fy))):
        part = c.new_part(look.legs)
        for i in range(wide):
            c.line(start[0] + i - wide // 2, start[1], foot[0] + i - wide // 2, foot[1] - 2, look.legs, 1, part)
        c.rect(foot[0] - wide // 2 - 1, foot[1] - 2, foot[0] + wide - wide // 2 - 1, foot[1], look.boots)


def draw_torso(c, rig, look):
    x0, y0, x1, y1 = rig.torso
    if look.body == "wide":
        c.ellipse((x0 + x1) / 2, (y0 + y1) / 2 + 1, 14, 9, look.tunic)
        c.ellipse((x0 + x1) / 2 - 4, (y0 + y1) / 2 + 3, 8, 6, look.skin)  # the belly, first
        c.rect(x0 - 9, y1 - 1, x1 + 9, y1, look.belt)
        return
    mat = look.skin if look.body == "bare" else look.tunic
    c.poly([(x0, y0 + 1), (x0 + 1, y0), (x1, y0), (x1 + 1, y0 + 1), (x1 + 1, y1), (x0, y1)], mat)
    if look.body == "bare":
        c.key(x0 + 2, y0 + 4, "S")
        c.key(x0 + 5, y0 + 4, "S")
        c.line(x0 + 1, y0 + 1, x1, y1 - 2, "leather")  # a strap across the chest
    if look.belt and look.body not in ("robe", "dress"):
        c.rect(x0, y1 - 2, x1 + 1, y1 - 1, look.belt)
    if look.body == "tabard":
        c.rect(x0 + 3, y0 + 2, x0 + 5, y1 - 3, "white")


def draw_head(c, rig, look):
    hx, hy = rig.head
    if look.face:
        c.ellipse(hx, hy, 5.6, 6.2, look.skin)
        if look.hair:
            c.ellipse(hx + 2, hy - 2, 4.5, 5, look.hair)
            c.rect(hx - 5, hy - 6, hx + 4, hy - 4, look.hair)
        # Eyes on the side it faces.
        c.key(hx - 3, hy, look.eyes)
        c.key(hx, hy, look.eyes)
        c.key(hx - 4, hy + 3, "S")
    else:
        c.ellipse(hx, hy, 5.6, 6.2, "black")
        c.key(hx - 3, hy, "r")
        c.key(hx - 1, hy, "r")
    if look.headgear:
        look.headgear(c, rig)


def figure(look, pose, height):
    if pose == "dead":
        return dead(look, height)
    rig = Rig(height, pose, look.tall, look.low, look.rest, look.lunge)
    weapon_kind, weapon_hand = look.weapon or (None, None)
    angle = HOLD[weapon_kind][pose] if weapon_kind else 0
    if rig.rest == "lean" and weapon_kind:
        angle = LEANING.get(weapon_kind, angle)
    elif rig.rest == "sit" and weapon_kind:
        angle = SITTING.get(weapon_kind, angle)
    if look.special and pose == "special":
        angle = look.special(rig, angle)
    if look.body == "wide":  # the brute's shoulders and arms stand out past its belly
        spread = lambda p, d: (p[0] + d, p[1])
        rig.front_shoulder, rig.back_shoulder = spread(rig.front_shoulder, -6), spread(rig.back_shoulder, 6)
        rig.front_hand, rig.back_hand = spread(rig.front_hand, -7), spread(rig.back_hand, 7)
    c = Canvas(WIDTH, height)
    for f in look.behind:
        f(c, rig)
    if look.cape:
        x0, y0, x1, y1 = rig.torso
        sway = 3 if pose in ("charge", "special") else 1
        c.poly([(x0 + 2, y0), (x1 + 1, y0), (x1 + 3 + sway, y1 + 6), (x0 + 4, y1 + 6)], look.cape)
    sleeve = look.sleeve or (look.skin if look.body == "bare" else look.tunic)
    # A weapon swung forward or raised comes over the body; at rest it stays behind.
    forward = pose in ("charge", "special", "cheer", "drown") or rig.rest == "lean"
    if weapon_kind and weapon_hand == "back" and not forward:
        WEAPONS[weapon_kind](c, rig.back_hand, angle)
    if not forward or weapon_hand != "back":
        draw_arm(c, rig.back_shoulder, rig.back_hand, sleeve)
        draw_hand(c, rig.back_hand, look.skin)
    draw_legs(c, rig, look)
    draw_torso(c, rig, look)
    draw_head(c, rig, look)
    draw_arm(c, rig.front_shoulder, rig.front_hand, sleeve)
    draw_hand(c, rig.front_hand, look.skin)
    if look.shield:
        x, y = rig.front_hand
        if pose == "rest":
            x, y = x - 1, y + 2
        c.poly([(x - 4, y - 8), (x + 4, y - 8), (x + 4, y + 1), (x, y + 7), (x - 4, y + 1)], look.shield)
        emblem = "W" if look.shield != "iron" else "r"
        for k in range(-6, 4):
            c.key(x, y + k, emblem)
        for k in range(-3, 4):
            c.key(x + k, y - 3, emblem)
    if weapon_kind and weapon_hand == "back" and forward:
        draw_arm(c, rig.back_shoulder, rig.back_hand, sleeve)
        draw_hand(c, rig.back_hand, look.skin)
        WEAPONS[weapon_kind](c, rig.back_hand, angle)
    if weapon_kind and weapon_hand == "front":
        WEAPONS[weapon_kind](c, rig.front_hand, angle)
    for f in look.extras:
        f(c, rig)
    if pose == "drown":
        # Only the head and the raised arms stay above the water, which lies at the tile's middle.
        line = rig.torso[1] + 3
        c.clip_below(line + 1)
        c.shift(0, rig.feet - 2 - line)
        line = rig.feet - 2
        for x in range(9, 39):
            d = abs(x - 24)
            c.key(x, line + (1 if d > 10 else 0), "C" if (x // 3) % 2 == 0 else "c")
        for x in (8, 9, 38, 39):
            c.key(x, line + 1, "c")
        return rendered(c, ground_row=None)
    return with_shadow(rendered(c, ground_row=rig.feet), rig.feet, 10 if look.body != "wide" else 14)


def rendered(c, ground_row=None):
    """The figure's rows, with whatever reaches the picture's edge ending in its outline."""
    c.clear_border()
    return c.render(ground_row=ground_row)


def with_shadow(rows, feet, radius):
    """A see-through shadow on the ground under the figure, where nothing else is drawn."""
    rows = [list(r) for r in rows]
    for y in range(feet - 2, min(len(rows), feet + 4)):
        for x in range(len(rows[y])):
            dx, dy = (x + 0.5 - 24) / radius, (y - feet - 0.5) / 2.6
            if rows[y][x] == "." and dx * dx + dy * dy <= 1:
                rows[y][x] = "_"
    return ["".join(r) for r in rows]


def dead(look, height):
    """The figure fallen on its back across the tile: head to the front, one knee up, the near
    arm thrown out toward the viewer, its weapon dropped on the ground by that hand (a bow or
    a scythe behind the body) and its shield fallen flat before the legs."""
    rig = Rig(height, "idle", look.tall, look.low)
    body, place = fallen_body(look, rig, rig.feet - 8)
    c = Canvas(WIDTH, height)
    c.next_id = body.next_id + 1
    kind = look.weapon[0] if look.weapon else None
    if kind in BEHIND:
        drop_behind(c, kind, place((rig.torso[0], 0))[1])
    c.paste(body)
    if kind and kind not in BEHIND:
        drop_in_front(c, kind, place(dead_near_hand(rig, look)))
    if look.shield:
        x, y = place((rig.hip[0] + 4, rig.feet - 2))
        fallen_shield(c, x - 3, y + 2, look.shield)
    return with_shadow(rendered(c, ground_row=rig.feet + 1), rig.feet, 18)


def fallen_body(look, rig, ground):
    """The sprawled figure laid on its back with its back on the ground row, centred across the
    picture, and a function that finds where a point of the upright sprawl went."""
    upright = sprawl(look, rig)
    lay = lambda x, y: (24 + (y - rig.hip[1]), ground + (x - rig.cx))
    body = upright.laid_down(WIDTH, rig.H, rig.cx, rig.hip[1], *lay(rig.cx, rig.hip[1]))
    x0, _, x1, _ = body.bbox()
    dx = 24 - (x0 + x1 + 1) // 2
    body.shift(dx, 0)
    return body, lambda p: (lay(*p)[0] + dx, lay(*p)[1])


def dead_near_hand(rig, look):
    b = rig.back_shoulder
    return (b[0] + (8 if look.body == "wide" else 5), b[1] + 4)


def sprawl(look, rig):
    """The fallen pose drawn upright, to be laid on its back: what points left here points up
    from the ground there, and what points right comes toward the viewer."""
    c = Canvas(WIDTH, rig.H)
    eyes_shut = Look(**{k: v for k, v in look.__dict__.items()})
    eyes_shut.eyes = "S"
    sleeve = look.sleeve or (look.skin if look.body == "bare" else look.tunic)
    b = rig.back_shoulder
    near_hand = dead_near_hand(rig, look)
    if look.body == "wide":  # the shoulder stands out past the belly
        b = (b[0] + 6, b[1])
    if look.cape:  # spread on the ground under the body
        x0, y0, x1, y1 = rig.torso
        c.poly([(x0 + 2, y0), (x1 + 1, y0), (x1 + 7, y1 + 5), (x0 + 5, y1 + 6)], look.cape)
    fallen_legs(c, rig, look)
    if look.body == "wide":  # on its back the belly rises in a mound, not a wall
        x0, y0, x1, y1 = rig.torso
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        c.ellipse(mx + 1, my + 1, 8, 9, look.tunic)
        c.ellipse(mx - 2, my + 3, 6, 6, look.skin)
        c.rect(x0 - 5, y1 - 1, x1 + 5, y1, look.belt)
    else:
        draw_torso(c, rig, look)
    draw_head(c, rig, eyes_shut)
    if not look.face:  # the hood's glow goes out
        hx, hy = rig.head
        for x in (hx - 3, hx - 1):
            c.key(x, hy, "k")
    draw_arm(c, b, near_hand, sleeve)
    draw_hand(c, near_hand, look.skin)
    return c


def fallen_legs(c, rig, look):
    fx, fy = rig.hip
    feet = rig.feet
    if look.body in ("robe", "dress"):
        # The skirt spreads on the ground toward the viewer; the boots show at its hem.
        x0, y0, x1, y1 = rig.torso
        flare = 4 if look.body == "dress" else 2
        c.rect(fx - 4, feet - 1, fx - 1, feet + 1, look.boots)
        c.rect(fx + 1, feet - 2, fx + 4, feet, look.boots)
        c.poly([(x0, y1 - 2), (x1 + 1, y1 - 2), (x1 + 3 + flare, feet), (x0 - flare + 2, feet - 1)], look.tunic)
        return
    wide = 3 if look.body != "wide" else 5
    spread = 4 if look.body == "wide" else 0
    # The far leg: the knee raised.
    knee, foot = (fx - 8 - spread, fy + 4), (fx - 4 - spread, feet)
    part = c.new_part(look.legs)
    for i in range(wide):
        o = i - wide // 2
        c.line(fx - 2 + o, fy, knee[0] + o, knee[1], look.legs, 1, part)
        c.line(knee[0] + o, knee[1], foot[0] + o, foot[1] - 2, look.legs, 1, part)
    c.rect(foot[0] - 2, foot[1] - 2, foot[0] + wide - 2, foot[1], look.boots)
    # The near leg: straight, fallen out toward the viewer.
    foot = (fx + 6 + spread, feet)
    part = c.new_part(look.legs)
    for i in range(wide):
        o = i - wide // 2
        c.line(fx + 1 + o, fy, foot[0] + o, foot[1] - 2, look.legs, 1, part)
    c.rect(foot[0] - wide // 2 - 1, foot[1] - 2, foot[0] + wide - wide // 2 - 1, foot[1], look.boots)


# The bow and the scythe fall behind the body, where their curves stand out above it; every
# other weapon falls in front, by the hand that dropped it.
BEHIND = ("scythe", "bow")


def drop_behind(c, kind, chest):
    if kind == "bow":
        fallen_bow(c, 13, chest + 1)
    else:  # the blade curls up over the feet
        scythe(c, (17, chest - 2), -1)


def drop_in_front(c, kind, hand):
    x, y = hand[0] - 1, hand[1]
    if kind == "crossbow":
        crossbow(c, (x - 4, y - 2), 0)
    elif kind == "book":
        book(c, (x - 4, y + 2), 0)
    elif kind == "handbag":
        c.line(x - 4, y - 1, x - 1, y + 1, "gold")
        c.rect(x - 9, y, x - 4, y + 3, "purple")
        for k, (gx, gy) in enumerate(((x - 11, y + 3), (x - 13, y + 2), (x - 12, y + 4))):
            c.key(gx, gy, "u" if k % 2 == 0 else "y")  # the purse's coins spilled out
    elif kind == "pike":  # long shafts lie along the ground, their heads past the figure's head
        pike(c, (35, y), 178, 28)
    elif kind == "staff":
        staff(c, (x + 2, y), 180)
    elif kind == "pitchfork":
        pitchfork(c, (x + 8, y), 180)
    elif kind == "daggers":
        daggers(c, (x, y), 200)
        daggers(c, (x + 14, y + 2), 170)
    elif kind == "greatsword":  # too long to point past the head: it lies along the body
        greatsword(c, (x, y + 1), -6)
    else:  # tipped a little up, so a head or blade below the haft stays on the tile
        WEAPONS[kind](c, (x, y), 165 if kind in ("axe", "bigclub") else 185)


def fallen_bow(c, x, y):
    """A longbow dropped on the ground behind the body, its arc standing up."""
    bow = c.new_part("wood")
    for i in range(25):
        c.plot(x + i, y - round(6 * math.sin(math.pi * i / 24)), bow)
    c.line(x + 1, y, x + 23, y, "white")


def fallen_shield(c, x, y, material):
    """A kite shield fallen flat on the ground before the legs, foreshortened."""
    c.poly([(x - 6, y + 1), (x - 3, y - 3), (x + 6, y - 3), (x + 10, y + 1), (x + 5, y + 4), (x - 4, y + 4)],
           material)
    emblem = "W" if material != "iron" else "r"
    for k in range(-4, 9):
        c.key(x + k, y, emblem)
    for k in (-2, -1, 1, 2):
        c.key(x, y + k, emblem)


# Headgear.
def helmet(plume):
    def draw(c, rig):
        hx, hy = rig.head
        c.ellipse(hx + 0.5, hy - 2, 6.3, 5.2, "steel")
        c.rect(hx - 6, hy - 1, hx + 6, hy + 1, "steel")
        c.rect(hx - 5, hy, hx - 1, hy, "dark")  # the visor slit
        c.key(hx - 2, hy, "K")
        if plume:
            c.line(hx + 1, hy - 7, hx + 6, hy - 9, plume, 2)
            c.line(hx + 6, hy - 9, hx + 8, hy - 5, plume, 2)
    return draw


def dented_helmet(c, rig):
    hx, hy = rig.head
    c.ellipse(hx + 0.5, hy - 2, 6.3, 5.2, "iron")
    c.rect(hx - 6, hy - 1, hx + 6, hy + 1, "iron")
    c.rect(hx - 5, hy, hx - 1, hy, "dark")
    c.key(hx - 3, hy, "r")
    c.key(hx + 3, hy - 5, "k")  # a dent
    c.key(hx + 2, hy - 4, "k")
    c.rect(hx - 1, hy - 9, hx + 1, hy - 7, "iron")  # a spike


def great_helm(c, rig):
    hx, hy = rig.head
    c.rect(hx - 6, hy - 7, hx + 6, hy + 5, "iron")
    c.rect(hx - 7, hy - 2, hx + 6, hy - 1, "iron")
    c.rect(hx - 6, hy - 1, hx - 1, hy - 1, "dark")
    c.key(hx - 4, hy - 1, "r")
    c.key(hx - 2, hy - 1, "r")
    c.line(hx - 1, hy - 11, hx + 3, hy - 8, "red", 2)
    for y in range(hy - 11, hy - 7):
        c.key(hx + 5, y, "k")


def hood(material, shadowed=True):
    def draw(c, rig):
        hx, hy = rig.head
        c.poly([(hx - 6, hy + 4), (hx - 6, hy - 3), (hx - 2, hy - 8), (hx + 4, hy - 8), (hx + 8, hy - 2),
                (hx + 9, hy + 6), (hx + 3, hy + 7)], material)
        # The face shows through the opening.
        for y in range(hy - 3, hy + 5):
            for x in range(hx - 5, hx + 1):
                if (x - (hx - 2)) ** 2 / 9 + (y - hy - 0.5) ** 2 / 16 <= 1:
                    c.key(x, y, "s" if shadowed else "K")
        if shadowed:
            c.key(hx - 3, hy, "K")
            c.key(hx - 1, hy, "K")
            for x in range(hx - 5, hx + 1):
                c.key(x, hy - 3, "S")
    return draw


def feathered_hat(c, rig):
    hx, hy = rig.head
    c.ellipse(hx + 1, hy - 5, 9, 2, "navy")
    c.ellipse(hx + 1, hy - 7, 5, 3, "navy")
    c.line(hx + 3, hy - 8, hx + 11, hy - 13, "white", 2)
    c.line(hx + 11, hy - 13, hx + 13, hy - 10, "white")


def tall_hat(c, rig):
    hx, hy = rig.head
    c.ellipse(hx, hy - 4, 8, 1.6, "black")
    c.poly([(hx - 4, hy - 4), (hx - 3, hy - 15), (hx + 4, hy - 15), (hx + 5, hy - 4)], "black")
    c.rect(hx - 4, hy - 7, hx + 4, hy - 6, "gold")
    c.key(hx - 1, hy - 7, "u")


def crown(c, rig):
    hx, hy = rig.head
    c.rect(hx - 4, hy - 8, hx + 4, hy - 6, "gold")
    for x in (hx - 4, hx, hx + 4):
        c.rect(x, hy - 10, x, hy - 9, "gold")
    c.key(hx, hy - 7, "r")
    c.key(hx - 3, hy - 7, "v")


def queen_hair(c, rig):
    hx, hy = rig.head
    c.poly([(hx + 1, hy - 5), (hx + 6, hy - 3), (hx + 7, hy + 7), (hx + 2, hy + 5)], "gold")
    crown(c, rig)


def cap(material):
    def draw(c, rig):
        hx, hy = rig.head
        c.ellipse(hx + 1, hy - 4, 5.5, 3, material)
        c.rect(hx - 7, hy - 3, hx - 2, hy - 3, material)
    return draw


def kettle_hat(c, rig):
    hx, hy = rig.head
    c.ellipse(hx + 0.5, hy - 4, 5, 3.5, "iron")
    c.ellipse(hx + 0.5, hy - 2, 8, 1.4, "iron")


def horned_helm(c, rig):
    hx, hy = rig.head
    c.ellipse(hx + 0.5, hy - 3, 5.8, 4.2, "steel")
    c.line(hx - 5, hy - 4, hx - 8, hy - 10, "white", 2)
    c.line(hx + 5, hy - 4, hx + 8, hy - 10, "white", 2)


def bandit_mask(c, rig):
    """The highwayman's black mask across the eyes, its ties behind, a red kerchief at the throat."""
    hx, hy = rig.head
    c.ellipse(hx + 2, hy - 4, 5, 3, "black")
    c.rect(hx - 6, hy - 1, hx + 3, hy + 1, "black")
    c.line(hx + 4, hy, hx + 7, hy + 3, "black")
    for x in (hx - 3, hx):
        c.key(x, hy, "W")
    c.rect(hx - 4, hy + 5, hx + 3, hy + 6, "red")


def wide_brim(c, rig):
    hx, hy = rig.head
    c.ellipse(hx, hy - 4, 10, 2, "tan")
    c.ellipse(hx + 1, hy - 6, 5, 3, "tan")
    c.rect(hx - 4, hy - 5, hx + 5, hy - 5, "leather")
    c.ellipse(hx + 6, hy - 5, 1.2, 1.5, "white")  # the pilgrim's shell


def tonsure(c, rig):
    hx, hy = rig.head
    c.ellipse(hx + 1, hy - 4, 5, 2.5, "skin")
    c.rect(hx + 2, hy - 3, hx + 6, hy + 1, "leather")


def big_hair(c, rig):
    hx, hy = rig.head
    c.poly([(hx - 6, hy - 3), (hx - 3, hy - 9), (hx + 6, hy - 10), (hx + 10, hy - 4), (hx + 9, hy + 4),
            (hx + 3, hy + 3), (hx + 1, hy - 4), (hx - 5, hy - 2)], "gold")
    c.key(hx + 2, hy - 7, "u")
    c.key(hx - 3, hy - 1, "K")  # a frown
    c.key(hx - 2, hy - 2, "K")


def small_head_band(c, rig):
    hx, hy = rig.head
    c.rect(hx - 6, hy - 3, hx + 5, hy - 2, "red")
    c.line(hx + 5, hy - 2, hx + 8, hy + 3, "red")


# Karen's own act: she wags a raised finger at whoever is to blame, her bag swinging from that
# wrist, the other fist planted on her hip, and gives them a piece of her mind.
def demand(rig, angle):
    f, b = rig.front_shoulder, rig.back_shoulder
    rig.front_hand = (f[0] - 8, f[1] - 4)  # raised to her chin, wagging at them
    rig.back_hand = (b[0] + 6, b[1] + 3)  # the elbow, thrown out behind
    return angle


def fist_on_hip(c, rig):
    if rig.pose != "special":
        return
    elbow = rig.back_hand
    hand = (rig.torso[2] - 1, rig.hip[1] - 2)
    c.line(elbow[0], elbow[1], hand[0], hand[1], "orange", 2)


def pointing_finger(c, rig):
    if rig.pose != "special":
        return
    x, y = rig.front_hand
    c.line(x - 1, y - 2, x - 2, y - 4, "skin")
    hx, hy = rig.head
    c.key(hx - 4, hy + 3, "K")  # the mouth open wide
    c.key(hx - 5, hy + 3, "K")
    c.key(hx - 4, hy + 4, "R")


# Extras.
def horn_at_hip(c, rig):
    x, y = rig.hip
    if rig.pose == "special":
        hx, hy = rig.head
        c.poly([(hx - 5, hy + 3), (hx - 9, hy - 1), (hx - 12, hy - 5), (hx - 10, hy - 6), (hx - 7, hy - 2),
                (hx - 3, hy + 1)], "gold")
        for i in range(3):
            c.key(hx - 14 - i, hy - 8 - i * 2, "u")
            c.key(hx - 16 - i, hy - 6 - i, "u")
        return
    c.poly([(x + 3, y - 2), (x + 8, y - 1), (x + 10, y - 4), (x + 11, y - 3), (x + 9, y + 1), (x + 3, y + 1)],
           "gold")


def quiver(c, rig):
    x0, y0, x1, y1 = rig.torso
    c.rect(x1, y0 - 1, x1 + 2, y1 - 3, "leather")
    for k in range(3):
        c.key(x1 + k, y0 - 3, "W")
        c.key(x1 + k, y0 - 2, "r")


def second_dagger(c, rig):
    x, y = rig.back_hand
    angle = {"charge": 175, "special": 200, "cheer": 80}.get(rig.pose, -70)
    daggers(c, (x, y), angle)


def dragoon_look(side):
    coat = "blue" if side == "player" else "red"
    return Look(tunic=coat, legs="white" if side == "player" else "black", hair="leather",
                headgear=cap("navy" if side == "player" else "wine"),
                weapon=("sword", "front"), extras=[horn_at_hip], belt="gold")


def horse(c, rig, coat, mane, pose):
    feet = rig.feet
    cx = rig.cx
    body_y = feet - 11
    c.ellipse(cx + 2, body_y, 13, 5.5, coat)
    # The neck and head, toward the front (left); at rest the horse grazes, head down.
    head_dx = {"charge": -3, "special": 0}.get(pose, 0)
    head_dy = 10 if pose == "rest" else 0
    neck = c.poly([(cx - 10, body_y - 2), (cx - 13 + head_dx, body_y - 13 + head_dy),
                   (cx - 8 + head_dx, body_y - 15 + head_dy), (cx - 4, body_y - 3)], coat)
    c.poly([(cx - 13 + head_dx, body_y - 13 + head_dy), (cx - 19 + head_dx, body_y - 8 + head_dy),
            (cx - 17 + head_dx, body_y - 6 + head_dy), (cx - 9 + head_dx, body_y - 10 + head_dy)], coat, neck)
    c.key(cx - 13 + head_dx, body_y - 12 + head_dy, "K")
    c.line(cx - 8 + head_dx, body_y - 15 + head_dy, cx - 4, body_y - 5, mane, 2)
    c.line(cx + 15, body_y - 2, cx + 18, body_y + 7, mane, 2)  # the tail
    legs = [(-8, -10), (-4, -6), (7, 5), (11, 13)]
    if pose == "charge":
        legs = [(-8, -15), (-4, -10), (7, 11), (11, 17)]
    for top, foot in legs:
        c.line(cx + top, body_y + 3, cx + foot, feet - 1, coat, 2)
        c.rect(cx + foot - 1, feet - 1, cx + foot, feet, "dark")
    return body_y


def mounted(look, coat, mane, pose, height):
    """The dragoon: a rider on a horse. The rider's rig sits on the horse's back."""
    if pose == "dead":
        return dead_mounted(look, coat, mane, height)
    base = Rig(height, "idle", 0, 0)
    c = Canvas(WIDTH, height)
    body_y = horse(c, base, coat, mane, pose)
    rider_feet = body_y + 8  # the rider's baseline as if standing, legs hidden by the horse
    rider_height = rider_feet + BELOW_FEET + 1
    rig_pose = "drown" if pose == "drown" else pose
    rig = Rig(rider_height, rig_pose if rig_pose != "rest" else "idle", 0, 0)
    rig.cx += 3
    kind = look.weapon[0]
    angle = HOLD[kind][pose] if pose in HOLD[kind] else 70
    if pose == "special":
        rig.front_hand = (rig.head[0] - 5, rig.head[1] + 3)
    sleeve = look.tunic
    draw_arm(c, rig.back_shoulder, rig.back_hand, sleeve)
    x0, y0, x1, y1 = rig.torso
    c.poly([(x0, y0 + 1), (x0 + 1, y0), (x1, y0), (x1 + 1, y0 + 1), (x1 + 1, y1), (x0, y1)], look.tunic)
    c.rect(x0, y1 - 2, x1 + 1, y1 - 1, "gold")
    c.line(x0 + 2, y1, x0 - 1, body_y + 4, look.legs, 3)  # the rider's leg down the horse's side
    c.rect(x0 - 3, body_y + 4, x0, body_y + 6, "leather")
    draw_head(c, rig, look)
    draw_arm(c, rig.front_shoulder, rig.front_hand, sleeve)
    draw_hand(c, rig.front_hand, look.skin)
    if pose != "special":
        sword(c, rig.front_hand, angle, 12)
    horn_at_hip(c, rig)
    if pose == "drown":
        line = base.feet - 9
        c.clip_below(line + 1)
        for x in range(4, 44):
            c.key(x, line, "C" if (x // 3) % 2 == 0 else "c")
        c.shift(0, 4)
        return rendered(c)
    return with_shadow(rendered(c, ground_row=base.feet), base.feet, 17)


def dead_mounted(look, coat, mane, height):
    """The horse fallen on its side with its legs splayed out stiff, its rider thrown down
    across its back; the sword and the horn lie on the ground before them."""
    rig = Rig(height, "idle", 0, 0)
    feet = rig.feet
    rider, _ = fallen_body(look, rig, feet - 15)
    rider.shift(2, 0)
    c = Canvas(WIDTH, height)
    c.next_id = rider.next_id + 1
    c.paste(rider)
    cx = rig.cx
    # The legs splay out stiff before the belly, the forelegs forward and the hind legs back.
    for top, (fx, fy) in ((-6, (-14, 1)), (-2, (-9, 3)), (9, (17, 1)), (12, (20, 3))):
        c.line(cx + top, feet - 5, cx + fx, feet + fy, coat, 2)
        c.rect(cx + fx - 1, feet + fy, cx + fx, feet + fy + 1, "dark")
    c.ellipse(cx + 3, feet - 8, 14, 5.5, coat)
    c.rect(cx + 1, feet - 14, cx + 7, feet - 12, "leather")  # the saddle on its flank
    c.key(cx + 4, feet - 12, "Y")
    neck = c.poly([(cx - 8, feet - 12), (cx - 16, feet - 7), (cx - 14, feet - 3), (cx - 6, feet - 5)], coat)
    c.poly([(cx - 16, feet - 8), (cx - 22, feet - 5), (cx - 21, feet - 1), (cx - 14, feet - 3)], coat, neck)
    c.key(cx - 17, feet - 5, "k")  # the eye, shut
    c.line(cx - 8, feet - 13, cx - 16, feet - 9, mane, 2)
    c.line(cx + 16, feet - 10, cx + 19, feet - 4, mane, 2)  # the tail
    sword(c, (cx - 6, feet + 2), 188, 12)
    c.poly([(cx + 2, feet + 1), (cx + 6, feet + 3), (cx + 8, feet), (cx + 9, feet + 1), (cx + 7, feet + 4),
            (cx + 2, feet + 3)], "gold")  # the horn
    return with_shadow(rendered(c, ground_row=feet + 2), feet, 19)


def looks():
    """Every sheet: its path under "Pieces/", the look and the picture's height."""
    def shield_up(rig, angle):  # the knight's hold: the shield raised before the face
        rig.front_hand = (rig.front_shoulder[0] - 4, rig.front_shoulder[1] - 4)
        rig.back_hand = (rig.back_shoulder[0] + 3, rig.back_shoulder[1] + 5)
        return 60

    # Helmets cover the hair; the player's knight wears his side's blue plume.
    player_knight = Look(tunic="blue", body="tabard", sleeve="steel", legs="steel", boots="iron", hair=None,
                         headgear=helmet("blue"), weapon=("sword", "back"), shield="blue", belt="leather",
                         special=shield_up)
    knave = Look(tunic="iron", body="tunic", sleeve="iron", legs="iron", boots="black", hair=None,
                 headgear=dented_helmet, weapon=("sword", "back"), shield="iron", belt="red", special=shield_up)

    def ranger_special(rig, angle):
        rig.front_hand = (rig.front_shoulder[0] - 8, rig.front_shoulder[1] - 1)
        rig.back_hand = (rig.back_shoulder[0] - 1, rig.back_shoulder[1])
        return angle

    def duelist_special(rig, angle):  # the lunge
        rig.front_hand = (rig.front_shoulder[0] - 10, rig.front_shoulder[1] + 1)
        return 182

    def inquisitor_special(rig, angle):
        rig.front_hand = (rig.front_shoulder[0] - 6, rig.front_shoulder[1] + 1)
        rig.back_hand = (rig.back_shoulder[0] - 5, rig.back_shoulder[1] + 2)
        return angle

    def assassin_special(rig, angle):
        rig.front_hand = (rig.front_shoulder[0] - 9, rig.front_shoulder[1] + 2)
        return 190

    def reaper_special(rig, angle):  # the sweep
        rig.front_hand = (rig.front_shoulder[0] - 6, rig.front_shoulder[1] + 3)
        rig.back_hand = (rig.back_shoulder[0] - 1, rig.back_shoulder[1] + 2)
        return 200

    def brace(rig, angle):  # the pike set low against a charge, its point up toward a rider
        rig.front_hand = (rig.front_shoulder[0] - 4, rig.front_shoulder[1] + 7)
        rig.back_hand = (rig.back_shoulder[0] + 1, rig.back_shoulder[1] + 8)
        return 158

    def bless(rig, angle):  # the book lifted high before the face
        rig.front_hand = (rig.head[0] - 7, rig.head[1] - 3)
        return angle

    def command(rig, angle):  # the Queen holds her staff out high toward the road ahead
        rig.back_hand = (rig.front_shoulder[0] - 5, rig.front_shoulder[1] - 5)
        return 125

    def wind_up(back):  # both hands over the head, the weapon swung back for a blow
        def hold(rig, angle):
            hx = rig.head[0]
            rig.front_hand = (hx - 2, rig.head[1] - 8)
            rig.back_hand = (hx + 1, rig.head[1] - 9)
            return back
        return hold

    return [
        ("civilianSheet", Look(tunic="blue", legs="tan", headgear=cap("tan"), weapon=("pitchfork", "back"), rest="sit"), 60),
        ("knightSheet", player_knight, 56),
        ("knightSheet2", knave, 56),
        ("rangerSheet", Look(tunic="blue", legs="leather", headgear=hood("blue"), weapon=("bow", "front"),
                             behind=[quiver], special=ranger_special, rest="sit"), 56),
        ("duelistSheet", Look(tunic="white", sleeve="white", legs="navy", cape="blue", headgear=feathered_hat,
                              weapon=("rapier", "front"), special=duelist_special, belt="gold", lunge=True,
                              rest="sit"), 56),
        ("inquisitorSheet", Look(tunic="navy", sleeve="navy", legs="black", body="robe", headgear=tall_hat,
                                 weapon=("crossbow", "front"), special=inquisitor_special, belt="gold"), 60),
        # The barbarian fights on either side from one sheet, so he wears no side's colours:
        # brown breeches and black boots; his banner and bar tell whose he is.
        ("berserkerSheet", Look(body="bare", legs="leather", boots="black", belt="black", headgear=horned_helm,
                                weapon=("axe", "back"), special=wind_up(20), rest="lean"), 56),
        ("queenSheet", Look(tunic="purple", sleeve="purple", body="dress", hair="gold", headgear=queen_hair,
                            weapon=("staff", "back"), belt="gold", special=command), 56),
        ("thugSheet2", Look(tunic="wine", legs="black", boots="leather", headgear=bandit_mask, hair=None,
                            weapon=("club", "back"), special=wind_up(30), rest="sit"), 56),
        ("spearmanSheet", Look(tunic="red", legs="leather", headgear=kettle_hat, weapon=("pike", "back"),
                               belt="black", special=brace, rest="lean"), 72),
        ("assassinSheet", Look(tunic="black", sleeve="black", legs="black", headgear=hood("black", False), low=4,
                               weapon=("daggers", "front"), extras=[second_dagger], special=assassin_special,
                               belt="red", lunge=True, rest="sit"), 52),
        ("reaperSheet", Look(tunic="black", sleeve="black", body="robe", face=False, headgear=hood("black", False),
                             weapon=("scythe", "back"), special=reaper_special, rest="lean"), 64),
        ("knightSheet3", Look(tunic="iron", sleeve="iron", legs="iron", boots="black", body="tunic",
                              headgear=great_helm, weapon=("greatsword", "front"), tall=5, belt="red",
                              cape="wine", face=True, skin="iron", special=wind_up(25), rest="lean"), 64),
        ("karenSheet", Look(tunic="orange", sleeve="orange", body="dress", hair=None, headgear=big_hair,
                            weapon=("handbag", "front"), special=demand, behind=[fist_on_hip],
                            extras=[pointing_finger]), 56),
        ("behemothSheet", Look(tunic="leather", body="wide", legs="black", boots="black", belt="red",
                               headgear=small_head_band, hair=None, weapon=("bigclub", "back"),
                               special=wind_up(40), rest="sit"), 56),
        ("pilgrimSheet", Look(tunic="tan", body="robe", headgear=wide_brim, weapon=("staff", "back"), rest="lean"), 56),
        ("priestSheet", Look(tunic="white", body="robe", headgear=tonsure, hair=None, belt="gold",
                             weapon=("book", "front"), special=bless), 56),
    ]


def build_all():
    for name, look, height in looks():
        sprites = [{"name": f"{name}_{i}", "rows": figure(look, pose, height)} for i, pose in enumerate(POSES)]
        write_sheet(f"Pieces/{name}", sprites, pivot=(0.5, round(BELOW_FEET / height, 4)))
    for name, side, coat, mane, height in (("dragoonSheet", "player", "white", "leather", 64),
                                           ("dragoonSheet2", "enemy", "black", "red", 64)):
        look = dragoon_look(side)
        sprites = [{"name": f"{name}_{i}", "rows": mounted(look, coat, mane, pose, height)}
                   for i, pose in enumerate(POSES)]
        write_sheet(f"Pieces/{name}", sprites, pivot=(0.5, round(BELOW_FEET / height, 4)))

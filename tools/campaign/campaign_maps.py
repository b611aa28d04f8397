"""The campaign's maps, in playing order.

A map's grid has one line per bx (0 first) and one letter per by (0 first):
  .  ground              p  road           c  camp ground
  w  deep water          f  shallow ford   b  bridge
  T P D H W  tall obstacles (oak, pine, dead tree, house, tower): they stop arrows
  r R u s k x  short obstacles (rocks, bush, stump, barrel, crate): arrows fly over
Cells are [bx, by]: [0, 0] is the board's left corner, [0, 6] its top, [6, 0] its bottom.

"queen" is the royal path, her start first; a map is won when she reaches its last cell (a
"WinTrap" trigger there is added to the script). "units" are (class, cell, strength[, name,
id]) placed as they stand (the tutorial); "starts" are the three tiles the saved roster takes
instead. "enemies" are (class, cell, strength, personality[, id]); "hidden" are (class, id,
board point, personality) waiting off the board for an ambush. "camps" are the corner cells of
2 x 2 camps drawn with the camp's picture (their cells are "c" in the grid); "challenges" are
cells that flood under the first soldier to step on them. "script" is the map script. A tutorial
map ("tutorial": its directed script) has "hints": one line per directed turn, what to tap and why,
shown in the note beside the board while the turn waits; "key_hints" (turn -> line) say the same
to a player on keys or a pad where a hint says "tap", with {confirm}, {jump}, {move} and {next}
standing for that device's keys or buttons.
"""


def say(lines, speaker="queen", name="Queen", **options):
    step = {"say": name, "speaker": speaker, "lines": lines}
    step.update(options)
    return step


def queen(lines, **options):
    return say(lines, "queen", "Queen", **options)


def about(subject, lines, **options):
    """The Queen speaking of a piece: the camera looks at it (it does not hop) rather than at her."""
    return say(lines, subject, "Queen", bounce=False, **options)


def layout(path, **cells):
    """A grid from the royal path (a road) and lists of cells by grid letter."""
    grid = [["."] * 7 for _ in range(7)]
    for x, y in path:
        grid[x][y] = "p"
    for letter, where in cells.items():
        for x, y in where:
            grid[x][y] = letter
    return ["".join(row) for row in grid]


RECRUITS = (("Knight", 4), ("Ranger", 3), ("Knight", 4))


def garrison(start, starts, entry, recruits=RECRUITS):
    """Recruits for a roster short of three, one per empty start tile. The first is sent when
    the Queen stands on her start and the roster is empty; each arrival on a start tile (or the
    roster unit already there) sends the next, so they march in one after another."""
    watch = [start] + list(starts[:2])
    triggers = []
    for n, ((cls, power), cell) in enumerate(zip(recruits, starts)):
        steps = [{"spawn": "Prefabs/Units/" + cls, "from": list(entry), "to": list(cell), "power": power}]
        if n == 2:
            steps.append(queen(["Recruits from the garrison. Barely trained, entirely expendable. Welcome."]))
        triggers.append({"at": list(watch[n]), "by": "Queen" if n == 0 else "PlayerUnit", "rosterBelow": n + 1,
                         "do": steps})
    return triggers


TUTORIAL1 = {
    "scene": "Tutorial1", "next": "Tutorial2", "land": "forest", "music": "Theme", "tutorial": 1,
    "grid": [
        "PT.....",
        ".p...uT",
        ".p.....",
        ".p....P",
        "sp.....",
        ".p....T",
        "up..r..",
    ],
    "queen": [(1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1)],
    "units": [("knight", (0, 4), 4, "Sir Percival", "percival")],
    "enemies": [("thug", (5, 3), 2, "None", "sleeper"), ("thug", (6, 5), 2, "None", "brother")],
    "script": [
        {"at": [1, 1], "by": "Queen", "do": [
            queen(["Ah. A morning walk through my own forest. How terribly good of me.",
                   "Sir Percival, you will escort me. Try to look as if you were chosen for your looks.",
                   "When a soldier's turn comes, the tiles he may take are outlined. Tap the glowing one and he goes there.",
                   "Knights walk in straight lines, one or two tiles. Like most knights, they cannot think around corners."],
                  pose="cheer"),
        ]},
        {"at": [2, 4], "by": "PlayerUnit", "do": [
            about("trigger", ["Splendid. You moved. I shall have it painted.",
                              "The number on his banner is his strength. It is his health and the weight of his blows at once.",
                              "Lose it all and he falls. Try not to. The paperwork is dreadful."]),
        ]},
        {"at": [5, 4], "by": "PlayerUnit", "do": [
            about("sleeper", ["That ruffian has slept in my forest since Tuesday. Without a permit.",
                   "Tap him to attack. You strike for one less than your strength, never less than one.",
                   "He strikes back for as much as he has, so a fight costs you too. Strength is the whole game, Percival.",
                   "To see how a fight will go, rest the mouse on its red tile. On a phone, turn on \"Hold a Red Tile to Preview\" in Settings and hold the tile.",
                   "I never fight without knowing the outcome. I have people for that."]),
        ]},
        {"at": [5, 3], "by": "PlayerUnit", "do": [
            about("trigger", ["Bravo. You have won and you are bleeding. Both look well on you.",
                   "When there is nothing worth doing, tap your own tile to hold your ground.",
                   "A knight who holds raises his shield. I shall explain shields later. I explain everything later."]),
        ]},
    ],
    # One line per directed turn, in the director's order: what to tap, and why.
    "hints": [
        "Tap the glowing tile. Two steps straight ahead: the only way a knight knows.",
        "One step more, towards the ruffian asleep in my forest.",
        "Two tiles on, to stand beside him. A knight strikes only what stands next to him.",
        "Tap the ruffian to attack: you strike for three, he has two. Rest the mouse on him first to see the fight.",
        "Tap Percival's own tile to hold. Nothing here is worth doing, so he raises his shield.",
    ],
    "key_hints": {
        0: "Press {jump} for the glowing tile, then {confirm}. Two steps straight ahead: the only way a knight knows.",
        3: "The cursor on the ruffian shows the fight; {confirm} attacks. You strike for three, he has two.",
        4: "Press {confirm} on Percival's own tile to hold. Nothing here is worth doing, so he raises his shield.",
    },
    "win": [queen(["My path is walked and I have not been murdered once. A perfect morning."])],
}

TUTORIAL2 = {
    "scene": "Tutorial2", "next": "Tutorial3", "land": "forest", "music": "Theme", "tutorial": 2,
    "grid": [
        "TP.s.PT",
        "....u..",
        "r......",
        "..pp...",
        ".u.p...",
        "...p...",
        "...pp.D",
    ],
    "queen": [(3, 2), (3, 3), (4, 3), (5, 3), (6, 3), (6, 4)],
    "units": [("dragoon", (1, 2), 3, "Dame Hilda", "hilda"), ("ranger", (5, 3), 3, "Robin", "robin")],
    "enemies": [("thug", (5, 6), 1, "None", "lookout"), ("behemoth", (5, 1), 4, "None", "brute"),
                ("thug", (2, 1), 1, "None", "cutpurse"), ("thug", (6, 1), 1, "None", "straggler")],
    "hidden": [("thug", "hedgeman", (5, 7.5), "None")],
    "script": [
        {"at": [3, 2], "by": "Queen", "do": [
            queen(["Today's lesson: my soldiers are not all knights, which is a relief to everyone.",
                   "Dame Hilda rides a dragoon's horse. She leaps, like a knight in chess but with worse manners.",
                   "Hop onto the tile beside me, Hilda. Closer. Admire me from there."]),
            say(["Robin, a ranger, Majesty. When my turn comes I hold: tapping my own tile just waits, and costs me nothing."],
                speaker="robin", name="Robin"),
        ]},
        {"at": [3, 3], "by": "Queen", "do": [
            queen(["Notice that I walked onto your tile and you are now on mine. I do not walk around people.",
                   "My path is fixed, one tile a turn. Stand in it and you swap places with me. It is an honour."]),
        ]},
        # The third directed turn is Hilda's charge at the brute: the lesson follows the bounce.
        {"at": [5, 1], "afterTurn": 3, "do": [
            about("brute", ["You charged that great lump and bounced off. He wears his hide like a shield.",
                            "Shields take one point off every blow and throw the attacker back. Remember it. I will not."]),
            say(["My turn. I shoot: anything in a straight line, even on the diagonal, if no tall thing is in the way."],
                speaker="robin", name="Robin"),
        ]},
        {"at": [3, 1], "by": "PlayerUnit", "do": [
            {"ambush": "hedgeman", "to": [5, 5], "power": 1},
            about("hedgeman", ["A man in the hedge! Robin, shoot him. Arrows cost the archer nothing, which is why I like them."]),
        ]},
        {"at": [2, 1], "by": "PlayerUnit", "do": [
            about("trigger", ["One strength left and still swinging, Hilda. Reckless. I approve.",
                   "A ranger standing next to his target fights with his knife instead. Two tiles or more, he shoots."]),
        ]},
    ],
    "hints": [
        "Hop to the glowing tile beside me, Hilda. Dragoons leap like a knight in chess.",
        "Tap Robin's own tile. A ranger who holds only waits, and it costs him nothing.",
        "Charge the great lump, Hilda. Watch closely what his hide does to you.",
        "Tap the lookout to shoot him. Arrows fly in straight lines, the diagonals too.",
        "Hop to the glowing tile, Hilda, well clear of that lump.",
        "Shoot the man in the hedge, Robin. Nothing tall stands between you.",
        "Charge the cutpurse, Hilda. At one strength you take no blow back; he takes one.",
        "Tap the straggler to shoot him. Two tiles or more, and Robin shoots.",
        "No more lit tiles: every outlined tile is yours. Finish them, or follow me. I am going.",
    ],
    "key_hints": {
        1: "Press {confirm} on Robin's own tile. A ranger who holds only waits, and it costs him nothing.",
        3: "Press {confirm} on the lookout to shoot him. Arrows fly in straight lines, the diagonals too.",
        7: "Press {confirm} on the straggler to shoot him. Two tiles or more, and Robin shoots.",
    },
    "win": [queen(["We leave the big one standing. He can tell his friends who beat him. Nobody."])],
}

TUTORIAL3 = {
    "scene": "Tutorial3", "next": "City1", "land": "forest", "music": "Theme", "tutorial": 3,
    "grid": [
        "ppppppp",
        "p.....T",
        "p.....s",
        "p.....P",
        "pu.....",
        "p......",
        "ppppp.T",
    ],
    "queen": [(0, 6), (0, 5), (0, 4), (0, 3), (0, 2), (0, 1), (0, 0), (1, 0), (2, 0), (3, 0),
              (4, 0), (5, 0), (6, 0), (6, 1), (6, 2), (6, 3), (6, 4)],
    "units": [("dragoon", (1, 1), 5, "Dame Hilda", "hilda"), ("knight", (2, 0), 4, "Sir Percival", "percival")],
    "enemies": [("behemoth", (4, 2), 3, "None", "brute"), ("thug", (5, 0), 1, "None"),
                ("thug", (2, 3), 1, "None"), ("thug", (5, 6), 1, "None"), ("thug", (5, 4), 1, "None", "last")],
    "script": [
        {"at": [0, 6], "by": "Queen", "do": [
            queen(["The long way home. Every step of it mine, one tile a turn, and I never hurry.",
                   "Keep the rabble off my road. An enemy who reaches me ends the day, and the dynasty."]),
        ]},
        {"at": [3, 2], "by": "PlayerUnit", "do": [
            about("trigger", ["Hilda, hold your ground beside him. A dragoon who holds next to an enemy blows her horn.",
                   "Everyone next to her is stunned and loses a turn. Once a map. Horns are expensive."]),
        ]},
        {"at": [2, 3], "by": "PlayerUnit", "do": [
            say(["Your Majesty, I am down to one strength.",
                 "A unit of one strikes for one and takes nothing back, so I am, technically, invincible."],
                speaker="percival", name="Sir Percival"),
            queen(["Technically. Carry on."]),
        ]},
        {"at": [1, 5], "by": "PlayerUnit", "do": [
            say(["Majesty, my mother has sent word. The goat is ill again. I must go."],
                speaker="percival", name="Sir Percival", face="left"),
            queen(["Go. I shall remember this at your knighthood review."]),
            {"move": "percival", "to": [-1.5, 6], "speed": 1.5},
            {"destroy": "percival"},
        ]},
        {"at": [6, 5], "by": "PlayerUnit", "do": [
            queen(["When the last enemy falls, the Finish button appears in the corner.",
                   "Press it and I walk the rest of my path at once. Briskly. Regally. Without you."]),
        ]},
    ],
    "hints": [
        "Ride to the glowing tile, Hilda, beside the brute. He is today's lesson.",
        "Percival, two tiles up, behind Hilda. Stay close to the brute.",
        "Tap Hilda's own tile. Holding beside the brute, she blows her horn and stuns him.",
        "Charge the stunned brute, Percival. His hide throws you back, but every point counts.",
        "Finish the brute, Hilda. One strength left, and nowhere to put it.",
        "Percival, one step on, into Hilda's old tile. Keep near her.",
        "Leap to the glowing tile, Hilda, beside the thug on my road.",
        "Follow her, Percival. One tile.",
        "Charge the thug, Hilda. He is standing on my road. That is reason enough.",
        "One tile up, Percival. The thug in the middle is next.",
        "Back to the glowing tile, Hilda, off my road before I walk it.",
        "Charge the thug two tiles off, Percival. Yes, with one strength. Trust me.",
        "Hop to the glowing tile, Hilda. The last two wait on the far side.",
        "One step towards my road, Percival.",
        "Leap on, Hilda, towards the thug at the top.",
        "One more step, Percival. Your loyalty is noted.",
        "Charge the thug at the top, Hilda.",
        "One more step, Percival. I am sure nothing will come up.",
        "On your own now, Hilda. Hop to the glowing tile.",
        "Closer to the last thug, Hilda. One tile.",
        "Charge the last thug. Then the Finish button, and I walk home.",
    ],
    "key_hints": {
        2: "Press {confirm} on Hilda's own tile. Holding beside the brute, she blows her horn and stuns him.",
        20: "Charge the last thug. Then the Finish button ({next} reaches it), and I walk home.",
    },
    "win": [queen(["The tutorial is over. You have learned everything. From me. You are welcome."])],
}


def story(scene, nxt, land, path, starts, entry, **rest):
    m = {"scene": scene, "next": nxt, "land": land, "queen": path, "starts": starts}
    m.update(rest)
    m["script"] = garrison(path[0], starts, entry) + rest.get("script", [])
    return m


P = [(0, 2), (1, 2), (2, 2), (2, 3), (3, 3), (4, 3), (4, 4), (5, 4), (6, 4), (6, 5)]
CITY1 = story(
    "City1", "Story5", "town", P, [(1, 1), (0, 3), (0, 1)], (-1, 1.5), music="Town",
    grid=layout(P, H=[(3, 0), (5, 1), (0, 5), (2, 6), (4, 6), (6, 1)], x=[(3, 5), (6, 2)], k=[(1, 5)]),
    enemies=[("thug", (4, 1), 2, "Aggressive"), ("thug", (5, 6), 2, "Aggressive"),
             ("karen", (2, 5), 2, "None", "karen")],
    script=[
        {"at": [0, 2], "by": "Queen", "do": [
            queen(["Queensdale. My town, my cobbles, my tax receipts.",
                   "Walk me to the market cross. There are ruffians about, and worse, residents."])]},
        {"at": [2, 3], "by": "Queen", "do": [
            say(["Excuse me. EXCUSE me. Are you in charge? I would like to speak to the manager."],
                speaker="karen", name="A Resident"),
            queen(["I am the manager. Of the town, the kingdom and, on alternate Thursdays, the weather.",
                   "Arrows will not touch her. Nothing touches her. Walk around."])]},
    ],
    win=[queen(["Queensdale is safe. They may name a bun after me. A large one."])])

P = [(6, 3), (5, 3), (4, 3), (3, 3), (3, 4), (2, 4), (1, 4), (0, 4), (0, 5), (0, 6)]
STORY5 = story(
    "Story5", "Story6", "plains", P, [(5, 2), (5, 4), (6, 2)], (7, 2.5), music="Plains",
    grid=layout(P, u=[(5, 6), (6, 6), (1, 1), (2, 0)], r=[(3, 6)], T=[(0, 0)], w=[(6, 0), (6, 1)],
                c=[(4, 0), (4, 1), (5, 0), (5, 1)]),
    camps=[(4, 0)],
    enemies=[("thug", (2, 2), 3, "Aggressive"), ("thug", (1, 6), 2, "Aggressive"),
             ("spearman", (2, 6), 2, "Guard")],
    neutrals=[("pilgrim", (4, 0), 2), ("pilgrim", (3, 1), 2)],
    powerups=[("Duelist", (4, 5))],
    script=[
        {"at": [6, 3], "by": "Queen", "do": [
            queen(["Pastures. Sheep, hedges, pilgrims who stand in the way and call it a vocation.",
                   "Somebody pick up that sword in the grass. A duelist strikes and steps back, and rests whenever he holds.",
                   "Mind the duck pond. The ducks are royal ducks, and they know it."])]},
        {"at": [3, 3], "by": "Queen", "do": [
            queen(["Hooligans in the hayfield. More coming from the west, by the look of that arrow."]),
            {"reinforce": "thug", "to": [0, 3], "from": "W", "turns": 2, "power": 2}]},
    ],
    win=[queen(["The green is quiet again. Somebody tell the sheep."])])

P = [(1, 0), (2, 0), (3, 0), (3, 1), (3, 2), (3, 3), (3, 4), (3, 5), (4, 5), (5, 5), (5, 6)]
STORY6 = story(
    "Story6", "Story7", "plains", P, [(2, 1), (4, 1), (1, 1)], (2, -1), music="Plains",
    grid=layout(P, w=[(0, 3), (1, 3), (2, 3), (4, 3), (6, 3)], b=[(3, 3)], f=[(5, 3)],
                u=[(0, 0), (6, 0), (0, 4)], T=[(0, 6), (1, 6)], r=[(6, 1), (6, 6)], R=[(2, 6)]),
    challenges=[(4, 4)],
    enemies=[("spearman", (3, 6), 3, "Guard"), ("thug", (1, 5), 4, "Aggressive"),
             ("thug", (5, 4), 3, "Aggressive")],
    script=[
        {"at": [1, 0], "by": "Queen", "do": [
            queen(["The river. One bridge, one ford, and on the far bank men who think tolls apply to me."])]},
        {"at": [3, 4], "by": "Queen", "do": [
            {"terrain": [[3, 3]], "walkable": False, "water": True, "sprite": "Tiles/WaterTiles:0"},
            queen(["Someone has sawn through my bridge. Behind me. How considerate.",
                   "Whoever is still on that bank may wade at the ford. Wet soldiers only hop out again.",
                   "And keep off the reeds. The marsh swallows boots, and I am not buying new ones."]),
            {"reinforce": "thug", "to": [4, 6], "from": "N", "turns": 2, "power": 2}]},
    ],
    win=[queen(["Across, and barely damp. Write that down: barely damp."])])

P = [(0, 0), (0, 1), (1, 1), (2, 1), (2, 2), (3, 2), (4, 2), (4, 3), (5, 3), (6, 3), (6, 4)]
STORY7 = story(
    "Story7", "Story8", "forest", P, [(1, 0), (0, 2), (1, 2)], (-1, 0.5), music="Forest",
    grid=layout(P, T=[(0, 5), (0, 6), (1, 6), (2, 5)], P=[(3, 6), (1, 4), (4, 6), (6, 6)],
                c=[(5, 0), (5, 1), (6, 0), (6, 1)], D=[(0, 4)]),
    camps=[(5, 0)],
    enemies=[("thug", (3, 5), 3, "Aggressive"), ("spearman", (5, 5), 2, "Guard"),
             ("thug", (6, 2), 1, "Guard")],
    hidden=[("thug", "woodsman", (2, 7.5), "Aggressive"), ("thug", "charcoaler", (4.5, 7.5), "Aggressive")],
    script=[
        {"at": [0, 0], "by": "Queen", "do": [
            queen(["The forest's edge. Tall trees stop arrows; short bushes do not. Nature has rules too.",
                   "There is a camp by the road. A soldier who ends his move there rests and mends."])]},
        {"at": [2, 2], "by": "Queen", "do": [
            queen(["The trees are whispering. Trees do not whisper."]),
            {"ambush": "woodsman", "to": [2, 4], "power": 2},
            {"ambush": "charcoaler", "to": [4, 4], "power": 1},
            queen(["Woodsmen. Of course. Nobody ambushes a queen with anything but an axe these days."])]},
    ],
    win=[queen(["Out of the woods. I never liked trees. They stand about like courtiers."])])

P = [(6, 1), (5, 1), (4, 1), (3, 1), (3, 2), (3, 3), (2, 3), (1, 3), (1, 4), (1, 5), (0, 5)]
STORY8 = story(
    "Story8", "Story9", "forest", P, [(6, 0), (5, 0), (6, 2)], (7, 0.5), music="Forest",
    grid=layout(P, T=[(0, 0), (1, 0), (2, 0), (0, 1)], P=[(6, 6), (6, 5)], x=[(3, 6), (3, 5)], k=[(6, 4)],
                c=[(4, 5), (4, 6), (5, 5), (5, 6)], u=[(2, 1)]),
    camps=[(4, 5)],
    enemies=[("assassin", (0, 2), 2, "Assassin"), ("assassin", (2, 6), 3, "Assassin"),
             ("thug", (4, 4), 3, "Aggressive"), ("thug", (1, 6), 3, "Guard"), ("thug", (5, 5), 2, "Guard")],
    powerups=[("Inquisitor", (4, 3)), ("Heal", (5, 4))],
    script=[
        {"at": [6, 1], "by": "Queen", "do": [
            queen(["Thief Way. Named, I am told, for its thieves. Imaginative people, thieves.",
                   "Assassins ignore my soldiers and come straight for me. Arrows bounce off them. Swords do not."])]},
        {"at": [3, 3], "by": "Queen", "do": [
            queen(["More of them on the eastern track. They must have heard about my jewellery."]),
            {"reinforce": "thug", "to": [5, 3], "from": "E", "turns": 2, "power": 3}]},
    ],
    win=[queen(["Nothing stolen but their dignity. I have it here somewhere."])])

P = [(0, 3), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (5, 4), (6, 4), (6, 5)]
STORY9 = story(
    "Story9", "Story10", "forest", P, [(0, 2), (0, 4), (1, 2)], (-1, 3), music="Tension",
    sky=[0.55, 0.6, 0.66, 1],
    grid=layout(P, T=[(1, 0), (0, 0), (1, 6), (0, 6)], D=[(4, 6), (3, 0), (6, 0), (5, 6)], u=[(4, 1)],
                c=[(1, 4), (1, 5), (2, 4), (2, 5)]),
    camps=[(1, 4)],
    enemies=[("assassin", (3, 6), 2, "Assassin"), ("assassin", (5, 0), 2, "Assassin"),
             ("assassin", (6, 6), 2, "Assassin"), ("reaper", (2, 0), 2, "Aggressive")],
    hidden=[("assassin", "shade", (3.5, 7.5), "Assassin")],
    script=[
        {"at": [0, 3], "by": "Queen", "do": [
            queen(["Fog. Assassins love fog. It hides the fact that they have no conversation.",
                   "And a reaper. Death walks through hedges and walls. The audacity.",
                   "Someone left a campfire burning. Warm your hands, then kill whoever lit it."])]},
        {"at": [3, 3], "by": "Queen", "do": [
            {"ambush": "shade", "to": [3, 5], "power": 2},
            queen(["There. In the mist. I can smell the cheap cologne."])]},
    ],
    win=[queen(["The mist lifts. So does my mood, slightly."])])

P = [(0, 3), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (6, 3), (6, 4)]
STORY10 = story(
    "Story10", "Story11", "town", P, [(0, 2), (0, 4), (1, 2)], (-1, 3), music="Tension",
    grid=layout(P, W=[(3, 0), (3, 1), (3, 4), (3, 5), (3, 6)], R=[(3, 2)], x=[(3, 3)], k=[(1, 5)], H=[(0, 0), (6, 6)]),
    ids={(3, 3): "gate"}, closed=[(3, 3)],
    enemies=[("spearman", (4, 0), 2, "Guard"), ("spearman", (5, 6), 2, "Guard"),
             ("thug", (5, 1), 2, "Guard"), ("ranger", (5, 4), 2, "Guard")],
    script=[
        {"at": [0, 3], "by": "Queen", "do": [
            queen(["The Wall. Built by my grandfather to keep people out. It now keeps me out. Typical.",
                   "The gatehouse winch is by the barrels. Somebody turn it. A dragoon could simply jump."])]},
        {"at": [1, 6], "by": "PlayerUnit", "do": [
            {"destroy": "gate"},
            {"terrain": [[3, 3]], "walkable": True},
            queen(["The gate is open. Spearmen beyond: they strike from two tiles away. Close in fast."]),
            {"reinforce": "thug", "to": [6, 2], "from": "E", "turns": 2, "power": 2}]},
    ],
    win=[queen(["Through the Wall. Grandfather would be appalled. Good."])])

P = [(0, 6), (1, 6), (1, 5), (2, 5), (2, 4), (3, 4), (3, 3), (4, 3), (4, 2), (5, 2), (5, 1), (6, 1)]
STORY11 = story(
    "Story11", "Story12", "town", P, [(0, 5), (0, 4), (1, 4)], (-1, 5), music="Town",
    grid=layout(P, H=[(0, 0), (0, 1), (1, 0), (6, 6), (5, 6), (4, 6)], k=[(2, 1), (6, 4), (4, 0)], x=[(3, 0), (1, 2)]),
    enemies=[("thug", (3, 6), 4, "Aggressive"), ("thug", (2, 2), 4, "Aggressive"),
             ("berserker", (5, 5), 4, "Aggressive"), ("thug", (6, 3), 4, "Aggressive"),
             ("ranger", (5, 3), 1, "Guard")],
    challenges=[(2, 3)],
    script=[
        {"at": [0, 6], "by": "Queen", "do": [
            queen(["The city. Half of it is rioting and the other half is selling snacks to the rioters.",
                   "That berserker charges in any direction. Meet him before he meets me.",
                   "And an archer in the square. Rioters with a plan. I preferred them stupid.",
                   "Someone has broken the water main too. Keep off the marked cobbles unless you fancy a bath."])]},
        {"at": [2, 4], "by": "Queen", "do": [
            queen(["The side streets are filling up. How lovely: a crowd."]),
            {"reinforce": "thug", "to": [3, 1], "from": "E", "turns": 2, "power": 3},
            {"reinforce": "thug", "to": [6, 2], "from": "E", "turns": 3, "power": 2}]},
        {"at": [3, 3], "by": "Queen", "do": [
            queen(["Someone is throwing cabbages. At me. Find him and explain the law to him. Slowly."]),
            {"reinforce": "berserker", "to": [4, 5], "from": "E", "turns": 2, "power": 3}]},
    ],
    win=[queen(["One street calmed. There are four hundred more. Tomorrow."])])

P = [(3, 0), (3, 1), (3, 2), (2, 2), (2, 3), (2, 4), (3, 4), (4, 4), (4, 5), (4, 6)]
STORY12 = story(
    "Story12", "Story13", "town", P, [(2, 0), (4, 0), (2, 1)], (3, -1), music="Tension",
    grid=layout(P, H=[(0, 0), (6, 0), (0, 6), (6, 6)], x=[(1, 1), (5, 2)], k=[(0, 4), (6, 3)]),
    enemies=[("behemoth", (5, 3), 4, "Guard"), ("karen", (5, 5), 3, "None", "karen"),
             ("berserker", (1, 5), 3, "Aggressive"), ("thug", (5, 6), 4, "Aggressive"),
             ("spearman", (0, 3), 3, "Aggressive")],
    script=[
        {"at": [3, 0], "by": "Queen", "do": [
            queen(["Round two. They brought a behemoth. One does not push a behemoth; one walks around it.",
                   "And the resident from Queensdale has followed us. She has a list."])]},
        {"at": [2, 4], "by": "Queen", "do": [
            say(["I have been waiting forty minutes. FORTY."], speaker="karen", name="A Resident"),
            queen(["And I have been queen for eleven years. We all have burdens."]),
            queen(["She has brought a friend. He also wants the manager."]),
            {"reinforce": "thug", "to": [3, 5], "from": "N", "turns": 1, "power": 2}]},
    ],
    win=[queen(["The city is mine again. The resident is writing a letter. To me, presumably."])])

P = [(6, 6), (5, 6), (5, 5), (4, 5), (3, 5), (3, 4), (2, 4), (1, 4), (1, 3), (1, 2), (0, 2), (0, 1)]
STORY13 = story(
    "Story13", "Story14", "plains", P, [(6, 5), (5, 4), (6, 4)], (7, 5.5), music="Tension",
    grid=layout(P, T=[(0, 6), (1, 6)], W=[(0, 0)], r=[(3, 2), (4, 1)], u=[(2, 6), (6, 2)],
                c=[(5, 0), (5, 1), (6, 0), (6, 1)]),
    camps=[(5, 0)],
    enemies=[("blackguard", (3, 0), 4, "Guard"), ("knight", (3, 1), 3, "Guard"),
             ("dragoon", (0, 5), 3, "Guard"), ("spearman", (4, 2), 2, "Guard")],
    powerups=[("LevelUp", (5, 2))],
    script=[
        {"at": [6, 6], "by": "Queen", "do": [
            queen(["The castle road. Traitor knights on my own road, in my own colours. Tacky.",
                   "The black knight guards the way. Arrows are wasted on him, and strike him once and he will hunt you."])]},
        {"at": [3, 4], "by": "Queen", "do": [
            queen(["Horses on the castle road. If they are mine, wave. If they are not, do something else."]),
            {"reinforce": "dragoon", "to": [2, 2], "from": "W", "turns": 2, "power": 3, "ai": "Aggressive"},
            {"reinforce": "knight", "to": [2, 5], "from": "W", "turns": 1, "power": 3, "ai": "Aggressive"}]},
    ],
    win=[queen(["The castle gates. Open them; I have had quite enough of the outdoors."])])

P = [(6, 3), (5, 3), (4, 3), (4, 4), (3, 4), (2, 4), (2, 3), (1, 3), (0, 3)]
STORY14 = story(
    "Story14", "Story15", "town", P, [(6, 2), (6, 4), (5, 2)], (7, 3), music="ThroneRoom",
    sky=[0.2, 0.16, 0.2, 1],
    grid=layout(P, W=[(5, 0), (3, 0), (1, 0), (5, 6), (3, 6), (1, 6)], k=[(0, 0), (0, 6)], x=[(6, 6)]),
    enemies=[("reaper", (1, 5), 3, "Aggressive"), ("reaper", (0, 1), 2, "Aggressive"),
             ("behemoth", (2, 6), 5, "Guard"), ("thug", (3, 1), 3, "Aggressive")],
    script=[
        {"at": [6, 3], "by": "Queen", "do": [
            queen(["The Great Hall. Someone has let the reapers in. Death, without an appointment, twice."])]},
        {"at": [4, 4], "by": "Queen", "do": [
            queen(["The guard room is empty. That is never good news."]),
            {"spawn": "Prefabs/Enemies/Thug", "from": [3, -1], "to": [3, 2], "power": 3},
            queen(["And something in a hood is coming up the back stairs. It is not the chaplain."]),
            {"reinforce": "reaper", "to": [5, 1], "from": "E", "turns": 2, "power": 2}]},
    ],
    win=[queen(["The Hall is ours. Someone sweep up the bones."])])

P = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (3, 2), (3, 3), (4, 3), (4, 4), (5, 4), (5, 5), (6, 5)]
STORY15 = story(
    "Story15", "Story16", "town", P, [(0, 1), (1, 1), (0, 2)], (-1, 0.5), music="ThroneRoom",
    sky=[0.2, 0.16, 0.2, 1],
    grid=layout(P, k=[(6, 0), (0, 6), (6, 6), (6, 3)], x=[(4, 1), (1, 4)], W=[(3, 6)]),
    enemies=[("reaper", (1, 5), 2, "Aggressive"), ("assassin", (6, 2), 2, "Assassin"),
             ("blackguard", (3, 5), 4, "Guard"), ("behemoth", (5, 6), 3, "Guard")],
    powerups=[("LevelUp", (2, 4)), ("Heal", (4, 0)), ("LevelUp", (6, 1))],
    challenges=[(3, 4), (5, 2)],
    script=[
        {"at": [0, 0], "by": "Queen", "do": [
            queen(["The treasure room. Gold, jewels, and what my husband called an investment.",
                   "Take what makes you stronger. Stronger soldiers are cheaper than new ones.",
                   "Mind the marked flagstones. Grandfather flooded the vault against thieves. And tax inspectors."])]},
        {"at": [3, 3], "by": "Queen", "do": [
            queen(["The vault guards have noticed us. They think it is their gold. Adorable."]),
            {"reinforce": "thug", "to": [5, 3], "from": "S", "turns": 1, "power": 3},
            {"reinforce": "reaper", "to": [4, 2], "from": "E", "turns": 2, "power": 2}]},
    ],
    win=[queen(["The treasure is safe. Mostly. I shall count it later, twice."])])

P = [(3, 0), (3, 1), (2, 1), (2, 2), (2, 3), (3, 3), (4, 3), (4, 4), (3, 4), (3, 5), (3, 6)]
STORY16 = story(
    "Story16", "Credits", "town", P, [(2, 0), (4, 0), (4, 1)], (3, -1), music="ThroneRoom",
    sky=[0.16, 0.1, 0.14, 1], winGame=(3, 6),
    grid=layout(P, W=[(0, 0), (6, 0), (6, 6), (5, 5)], k=[(0, 3), (6, 3)]),
    enemies=[("blackguard", (5, 6), 5, "Guard", "usurper"), ("behemoth", (1, 5), 4, "Guard"),
             ("reaper", (5, 2), 2, "Aggressive"), ("reaper", (0, 6), 2, "Guard"),
             ("spearman", (6, 1), 2, "Guard")],
    script=[
        {"at": [3, 0], "by": "Queen", "do": [
            queen(["The throne room. My throne, with somebody else's bottom on it.",
                   "Walk me to my seat. Whatever stands between us and it, remove."])]},
        {"at": [3, 3], "by": "Queen", "do": [
            say(["You are late, Majesty. The crown suits me better. Guards!"], speaker="usurper", name="The Usurper"),
            queen(["Nothing suits you. That is the tragedy of your whole face."]),
            {"reinforce": "knight", "to": [5, 3], "from": "N", "turns": 1, "power": 3, "ai": "Aggressive"},
            {"reinforce": "knight", "to": [1, 3], "from": "S", "turns": 1, "power": 3, "ai": "Aggressive"}]},
    ],
    win=[{"killAll": "EnemyUnit", "delay": 0.3},
         queen(["Home. My chair, my crown, my kingdom. You were all adequate. Magnificently adequate.",
                "Now somebody fetch the painters. I want this whole day on a wall."], pose="cheer", stay=True)])

MAPS = [TUTORIAL1, TUTORIAL2, TUTORIAL3, CITY1, STORY5, STORY6, STORY7, STORY8, STORY9, STORY10, STORY11,
        STORY12, STORY13, STORY14, STORY15, STORY16]

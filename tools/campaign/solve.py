#!/usr/bin/env python3
"""Finds a good winning line for a campaign map and writes it as a vorlans-sim script.

    python3 tools/campaign/solve.py [--sim PATH] [--data DIR] [--jobs N] [--width N]
                                    [--roster JSON] [--no-finish] [--difficulty] [--onward]
                                    [--dry-run] SCENE [OUT]

The search plays the game itself: it drives vorlans-sim, so every enemy's choice, the Queen's
steps, each fight and each trigger are decided by the game's own code, and the only chance in
play (which hit sound a blow makes) changes nothing. No turn is played twice: a line goes on
from a copy of the driver (its `fork`) standing where the line it extends left the board, with
the driver's data kept in memory; --jobs copies (4) play at once.

It is a beam search over the player's turns: every line kept is extended by each tile the turn
offers (and the finish button once it shows), and the --width (24) best boards are kept, best
meaning the most soldiers standing, then the most strength, then the least enemy strength.
Of the wins found, the line keeps the one that carries the largest roster on, then the
strongest one: the line a careful player would play.

The roster the map is entered with is --roster, else the roster the previous map's line leaves
(each line file records it), else none. --onward goes on with the following maps, each entered
with what the last one left.

--difficulty measures how forgiving the map is. At every turn of the winning line that offers a
choice, each choice is played and then a plain player plays on, in the driver (`plain-play`, the
player the autoplay bot plays too): one who presses finish when it shows, takes the fight that
costs him least for what it deals, else steps toward the nearest enemy or lever, minding the
Queen (the order the search tries tiles in). The share of the choices from which he still wins
is that turn's share (the line's own choice counts as a win); the map's difficulty is one minus
the mean share, 0 for a map that cannot be lost, near 1 for one where one slip loses it.

The map is read from --data (the game's data folder, the source tree's by default), so a map
written elsewhere is solved where it lies. The driver is --sim, else a Release one in
build/release, else the one scripts/test builds; of each, vorlans-sim-headless (the driver without
drawing, which forks in half the time) when it is built. The line printed for each map names the triggers the winning line
fired and those it never fired: a trigger that never fires is a part of the map nobody sees.
"""
import argparse
import itertools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LINES = os.path.join(ROOT, "tools", "campaign", "lines")
MAPS = ["Tutorial1", "Tutorial2", "Tutorial3", "City1"] + ["Story%d" % n for n in range(5, 17)]
MAX_LINE = 200  # choices on one line before the search calls it hopeless


class Sim:
    """One vorlans-sim process, fed a command at a time, standing at the end of `line`: the map's
    start, or a copy (the driver's `fork`) of another one with more played on it."""

    def __init__(self, path=None, data=None, pipes=None):
        self.line = []
        self.lock = threading.Lock()
        if pipes is None:
            args = [path] + (["--data", data] if data else [])
            self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
            self.into, self.out = self.proc.stdin, self.proc.stdout
        else:
            self.proc = None
            # The copy opens its commands' pipe first, then its answers'.
            self.into = open(pipes[0], "w", buffering=1)
            self.out = open(pipes[1])
            for p in pipes:
                os.unlink(p)

    def send(self, text, answers=1):
        self.write([text])
        out = [self.read() for _ in range(answers)]
        return out[-1] if out else None

    def write(self, commands):
        """Sends commands at once; their answers are read one by one after."""
        self.into.write("".join(c + "\n" for c in commands))
        self.into.flush()

    def read(self):
        return json.loads(self.out.readline())

    def act(self, action):
        """Plays one action; False, leaving the board as it was, when the driver refuses it."""
        r = self.send(command(action) + "\nchoices")
        if "error" in r:  # the action was refused before anything was played; its error came first
            self.state = self.read()
            return False
        self.line = self.line + [action]
        self.state = r
        return True

    def close(self):
        self.into.close()
        if self.proc:
            self.proc.wait()
        self.out.close()


class Copier:
    """Makes copies of driver processes through named pipes in a folder of its own."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="vorlans-solve-")
        self.count = itertools.count()
        self.copies = 0

    def copy(self, sim):
        n = next(self.count)
        pipes = [os.path.join(self.dir, "%d.%s" % (n, end)) for end in ("in", "out")]
        for p in pipes:
            os.mkfifo(p)
        with sim.lock:
            r = sim.send("fork %s %s" % tuple(pipes))
        if "error" in r:
            raise MapError("the driver could not be copied: %s" % r["error"])
        self.copies += 1
        copy = Sim(pipes=pipes)
        copy.line, copy.state = list(sim.line), sim.state
        return copy

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def command(action):
    return "finish" if action == "finish" else "play %d %d" % tuple(action)


class MapError(Exception):
    """A map the solver cannot play, with a reason for the designer."""


def find_loader(objects):
    for o in objects:
        for c in o.get("components", []):
            if isinstance(c, dict) and c.get("type") == "LevelLoader" and "NextScene" in c:
                return c["NextScene"]
        found = find_loader(o.get("children", []))
        if found is not None:
            return found
    return None


class Map:
    def __init__(self, scene, roster, data_dir):
        self.scene = scene
        path = os.path.join(data_dir, "scenes", scene + ".scene.json")
        try:
            with open(path) as f:
                data = json.load(f)
        except OSError as e:
            raise MapError("%s: cannot read the map (%s)" % (path, e.strerror or e))
        except ValueError as e:
            raise MapError("%s: not JSON (%s)" % (path, e))
        self.next = find_loader(data.get("objects", []) if isinstance(data, dict) else [])
        if not self.next:
            raise MapError("%s: no LevelLoader names the scene that follows a win (NextScene)" % path)
        self.player = {"GameType": 0, "MapNum": MAPS.index(scene) + 1 if scene in MAPS else 1, "Vorlans": roster}


class Node:
    """A line and the board it leaves."""

    def __init__(self, line, outcome, state=None, pieces=None, roster=None, actions=(), intents=None):
        self.line, self.outcome, self.state, self.roster, self.actions = line, outcome, state, roster, actions
        self.pieces = pieces or []
        self.intents = intents or {}

    def side(self, tag):
        return [p for p in self.pieces if p["tag"] == tag and p.get("cell")]

    def score(self):
        if self.outcome == "won":
            return (len(self.roster), sum(u["Power"] for u in self.roster), 0)
        mine, theirs = self.side("PlayerUnit"), self.side("EnemyUnit")
        queen = next((p["cell"] for p in self.side("Queen")), [3, 3])
        # Enemies meaning to strike the Queen next are worth more than anything kept now.
        threats = sum(1 for e in self.intents.get("enemies", []) if e["kind"] == "attack-queen")
        reach = min((max(abs(p["cell"][0] - queen[0]), abs(p["cell"][1] - queen[1])) for p in theirs), default=7)
        value = (10 * len(mine) + 2 * sum(p["str"] for p in mine) - 2 * sum(p["str"] for p in theirs)
                 - 3 * len(theirs) + 0.5 * min(reach, 3) - 40 * threats - 100 * bool(self.intents.get("mapLost")))
        return (value, 0, 0)

    def could_carry(self):
        mine = self.side("PlayerUnit")
        return (len(mine), sum(p["maxStr"] for p in mine), 0)

    def signature(self):
        state = {k: v for k, v in self.state.items() if k != "unit"}
        return (json.dumps(state, sort_keys=True),
                tuple(sorted((p["tag"], tuple(p["cell"]), p.get("str"), tuple(p.get("statuses", [])))
                             for p in self.pieces if p.get("cell") and p["tag"] != "Doodad")))


class Player:
    """Plays lines on copies of one driver process standing at the map's start: a line goes on
    from a copy of the process standing where its parent line left the board, so no turn is
    played twice. At most --jobs copies play at once."""

    def __init__(self, a, m):
        self.m = m
        self.finish = not a.no_finish
        self.jobs = a.jobs
        self.copier = Copier()
        self.executor = ThreadPoolExecutor(a.jobs)
        self.live = {}  # where each line of the search stands, by the line
        self.lock = threading.Lock()
        self.root = Sim(a.sim, a.data)
        self.root.send("seed 0", 0)
        self.root.send("data-in-memory", 0)
        if a.frame:
            self.root.send("dt %s" % a.frame, 0)
        self.root.send("set-player " + json.dumps(self.m.player), 0)
        loaded = self.root.send("load " + self.m.scene)
        if "error" in loaded:
            self.close()
            raise MapError(loaded["error"])
        # A trigger under a piece's start fires in the map's first frame, before any turn.
        self.first_events = self.root.send("events")
        self.root.state = self.root.send("choices")

    def close(self):
        self.executor.shutdown()
        self.end()
        self.root.close()
        self.copier.close()

    def copies(self):
        return self.copier.copies

    def copy(self, sim):
        return self.copier.copy(sim)

    def outcome(self, state):
        if state["scene"] == self.m.scene:
            return "turn" if state["unit"] is not None else "stuck"
        return "won" if state["scene"] == self.m.next else "lost"

    @staticmethod
    def ask(action=None, fork=False, intents=True):
        """The commands that look at the node after `action` (see `look`); the driver answers each
        in turn, so many can go at once."""
        return ((["fork"] if fork else []) + ([command(action), "choices"] if action is not None else [])
                + ["dump", "events", "records"] + (["intents"] if intents else []) + ["forecasts"]
                + (["unfork"] if fork else []))

    def answer(self, sim, action=None, fork=False, intents=True):
        """Reads the answers to `ask`'s commands and makes the node of them."""
        if fork:
            sim.read()
        line, state, refused = sim.line, sim.state, False
        if action is not None:
            state = sim.read()
            if "error" in state:  # refused before anything was played; its error came first
                refused, state = True, sim.read()
            else:
                line = line + [action]
        dump, events, records = sim.read(), sim.read(), sim.read()
        seen = sim.read() if intents else None
        fights = sim.read()["fights"]
        if fork:
            sim.read()
        elif not refused:
            sim.line, sim.state = line, state
        if refused:
            return None
        result = self.outcome(state)
        if result == "won":
            return Node(line, result, state, roster=records["player"]["Vorlans"])
        if result != "turn":
            return Node(line, result, state)
        pieces = dump["pieces"]
        forecasts = {tuple(f["cell"]): f for f in fights}
        actions = [x for x in ordered(state, pieces, events, forecasts) if self.finish or x != "finish"]
        return Node(line, result, state, pieces, actions=actions, intents=seen)

    def look(self, sim, action=None, fork=False, intents=True):
        """The node `sim` stands at, after playing `action` first when there is one; with `fork`,
        on a copy that takes the process's place until it has been looked at (the driver's `fork`
        and `unfork`), so `sim` stays where it stood. None when the action is refused."""
        sim.write(self.ask(action, fork, intents))
        return self.answer(sim, action, fork, intents)

    def child(self, line):
        """A copy standing at `line`, one action past a line that stands in `live`, is kept there."""
        sim = self.copy(self.live[tuple(line[:-1])])
        if sim.act(line[-1]):
            with self.lock:
                self.live[tuple(line)] = sim
        else:
            sim.close()

    def nodes(self, lines):
        """The node of each of `lines`, each one action past a line that stands in `live`; the
        lines from one standing line are tried one after the other on its process."""
        found = [None] * len(lines)
        by_parent = {}
        for i, line in enumerate(lines):
            by_parent.setdefault(tuple(line[:-1]), []).append(i)

        def try_all(parent, indices):
            sim = self.live[parent]
            with sim.lock:
                # Every try from this line goes at once: the driver plays each on a copy in turn.
                sim.write([c for i in indices for c in self.ask(lines[i][-1], fork=True)])
                for i in indices:
                    found[i] = self.answer(sim, lines[i][-1], fork=True) or Node(lines[i], "refused")

        list(self.executor.map(lambda item: try_all(*item), by_parent.items()))
        return found

    def stand_at(self, lines):
        """Copies standing at each of `lines` (each one action past a line in `live`) take the
        place of those standing now."""
        old = list(self.live.items())
        list(self.executor.map(self.child, lines))
        for line, sim in old:
            del self.live[line]
            if sim is not self.root:
                sim.close()

    def begin(self):
        """The node of the map's start; the search stands there."""
        self.live = {(): self.root}
        return self.look(self.root)

    def end(self):
        """Closes every copy of the search (the map's start stays)."""
        for sim in self.live.values():
            if sim is not self.root:
                sim.close()
        self.live = {}

    def triggers(self, line):
        """Each trigger of the map by name, and whether the line fires it. A trigger that has
        fired shows as activated, then goes away; the last choice is played on frame by frame,
        reading dialogue through, until the map gives way to the next scene."""
        fired = {}

        def look(events):
            names = set()
            for t in events.get("triggers", []):
                names.add(t["name"])
                fired[t["name"]] = fired.get(t["name"], False) or t["activated"]
            for name in fired:
                if name not in names:
                    fired[name] = True

        look(self.first_events)
        sim = self.copy(self.root)
        try:
            look(sim.send("events"))
            for action in line[:-1]:
                if not sim.act(action):
                    return fired
                look(sim.send("events"))
            if not line:
                return fired
            sim.send(command(line[-1]), 0)
            for _ in range(2000):
                if sim.send("ui").get("scene") != self.m.scene:
                    break
                events = sim.send("events")
                look(events)
                dialogue = events.get("dialogue")
                sim.send("click 640 700" if dialogue and dialogue.get("open") else "frames 10", 0)
        finally:
            sim.close()
        return fired

    def plain_player(self, sim, action):
        """Whether the plain player wins after `action` from where `sim` stands; `sim` is closed.
        The driver plays him on (`plain-play`): the autoplay bot's plain player, the first of his
        moves at each turn, up to the line's length limit."""
        try:
            sim.write([command(action), "plain-play %d" % max(MAX_LINE - len(sim.line) - 1, 0)])
            played = sim.read()
            if "error" in played:  # the action was refused before anything was played
                sim.read()
                return False
            return played["scene"] == self.m.next
        finally:
            sim.close()

    def plain_wins(self, line):
        """At each turn of the winning `line` that offers a choice, each other action is taken
        and the plain player plays on: the turn of each probe, and whether he won, in order."""
        walker = self.copy(self.root)
        busy = threading.BoundedSemaphore(2 * self.jobs)  # probes waiting or playing
        owners, futures = [], []

        def probe(sim, action):
            try:
                return self.plain_player(sim, action)
            finally:
                busy.release()

        try:
            node = self.look(walker)
            for i, action in enumerate(line):
                if node.outcome == "turn" and len(node.actions) >= 2:
                    for other in node.actions:
                        if other != action:
                            owners.append(i)
                            busy.acquire()
                            futures.append(self.executor.submit(probe, self.copy(walker), other))
                node = self.look(walker, action)
                if node is None:
                    raise MapError("the winning line was refused at its choice %d" % (i + 1))
            return owners, [f.result() for f in futures]
        finally:
            walker.close()


def ordered(state, pieces, events, forecasts):
    """The tiles on offer that the unit may take, the most promising first: the finish button,
    fights it comes out of ahead, levers, tiles that close in on the enemy near the Queen, and
    holding last; fights it would lose come after everything else. `forecasts` holds the
    driver's forecast of each fight on offer."""
    enemies = [tuple(p["cell"]) for p in pieces if p["tag"] == "EnemyUnit" and p.get("cell")]
    queen = next((tuple(p["cell"]) for p in pieces if p["tag"] == "Queen" and p.get("cell")), (3, 3))
    here = tuple(state["cell"])
    levers = [tuple(t["cell"]) for t in events.get("triggers", [])
              if t["by"] == "PlayerUnit" and not t["activated"] and t["kind"] == "trigger"
              and t["effects"][:1] != ["SpawnTrap"]]
    legal = {tuple(c) for c in state["legal"]}

    def fight(cell):
        f = forecasts.get(cell)
        if f is None:  # no fight is fought there
            return (1, 0)
        a, d = f["attacker"], f["defender"]
        lost = a["str"] - a["after"]
        dealt = d["str"] - d["after"]
        if a["after"] <= 0:
            return (5, -dealt)
        return (0, lost - dealt - (2 if d["falls"] else 0))

    def score(cell):
        if cell in enemies:
            return fight(cell)
        if cell in levers:
            return (1, 0)
        goals = enemies + levers
        if cell == here:
            return (3, 0)
        if not goals:
            return (2, abs(cell[0] - queen[0]) + abs(cell[1] - queen[1]))
        near = min(max(abs(cell[0] - e[0]), abs(cell[1] - e[1])) for e in goals)
        guard = abs(cell[0] - queen[0]) + abs(cell[1] - queen[1])
        return (2, near + 0.25 * guard)

    cells = [tuple(c) for c in state["offered"] if tuple(c) in legal]
    actions = sorted(cells, key=score)
    if state.get("finish"):
        actions.insert(0, "finish")
    return actions


def beam_search(player, width):
    """The best win found, or None."""
    frontier = [player.begin()]
    wins, searched = [], 0
    try:
        while frontier:
            children = [n.line + [a] for n in frontier for a in n.actions]
            searched += len(frontier)
            seen, kept = set(), []
            for child in player.nodes(children):
                if child.outcome == "won":
                    wins.append(child)
                elif child.outcome == "turn" and len(child.line) < MAX_LINE:
                    sig = child.signature()
                    if sig not in seen:
                        seen.add(sig)
                        kept.append(child)
            kept.sort(key=lambda n: n.score(), reverse=True)
            frontier = kept[:width]
            # Play on only while a line still standing could carry more on than the best win.
            if wins:
                best = max(w.score() for w in wins)
                frontier = [n for n in frontier if n.could_carry() > best]
            player.stand_at([n.line for n in frontier])
    finally:
        player.end()
    if not wins:
        return None, searched
    return max(wins, key=lambda n: (n.score(), -len(n.line))), searched


def difficulty(player, line):
    """One minus the mean share of choices the plain player still wins from, and the number of
    turns with a choice."""
    owners, wins = player.plain_wins(line)
    shares = []
    for i in sorted(set(owners)):
        mine = [w for w, o in zip(wins, owners) if o == i]
        shares.append((1 + sum(mine)) / (1 + len(mine)))
    return (1 - sum(shares) / len(shares)) if shares else 0.0, len(shares)


def entering_roster(scene):
    """The roster the previous map's line leaves, as its file records it."""
    if scene not in MAPS or MAPS.index(scene) == 0:
        return []
    path = os.path.join(LINES, MAPS[MAPS.index(scene) - 1] + ".sim")
    if os.path.exists(path):
        with open(path) as f:
            for text in f:
                if text.startswith("# Leaves "):
                    return json.loads(text[len("# Leaves "):])
    return []


def write_line(path, m, node, figure):
    with open(path, "w") as f:
        f.write("# %s: a winning line, found by tools/campaign/solve.py.\n" % m.scene)
        f.write("# Enters %s\n" % json.dumps(m.player["Vorlans"]))
        f.write("# Leaves %s\n" % json.dumps(node.roster))
        if figure is not None:
            f.write("# Difficulty %.2f over %d turns with a choice.\n" % figure)
        for action in node.line:
            f.write(command(action) + "\n")
        f.write("await %s\n" % m.next)


def played_as_written(a, m, line):
    """The roster a fresh driver leaves after playing `line` as a script plays it (1/60 s frames),
    or None when the line does not win there."""
    sim = Sim(a.sim, a.data)
    try:
        sim.send("seed 0", 0)
        sim.send("data-in-memory", 0)
        sim.send("set-player " + json.dumps(m.player), 0)
        sim.send("load " + m.scene)
        sim.state = sim.send("choices")
        for action in line:
            if not sim.act(action):
                return None
        if sim.state["scene"] != m.next:
            return None
        return sim.send("records")["player"]["Vorlans"]
    finally:
        sim.close()


def solve_map(a, scene, roster):
    m = Map(scene, roster, a.data)
    found = solve_at(a, m, roster)
    if found == "again":
        # Frames this long played the map otherwise than a script does: search at the script's own.
        print("solve.py: %s plays otherwise at %s s frames; searching again at 1/60 s" % (scene, a.frame),
              file=sys.stderr)
        found = solve_at(argparse.Namespace(**dict(vars(a), frame=0)), m, roster)
    return (m.next, found.roster) if found is not None else None


def solve_at(a, m, roster):
    """The best line found and written, None when there is none, or "again" when the line found
    at --frame ends otherwise when played as a script plays it."""
    scene = m.scene
    player = Player(a, m)
    try:
        # A map too hard for a narrow beam gets a wider one.
        for width in (a.width, 3 * a.width, 8 * a.width):
            best, searched = beam_search(player, width)
            if best is not None:
                break
        if best is None:
            print(json.dumps({"scene": scene, "won": False, "searched": searched, "copies": player.copies()}))
            return None
        if a.frame and played_as_written(a, m, best.line) != best.roster:
            return "again"
        figure = difficulty(player, best.line) if a.difficulty else None
        fired = player.triggers(best.line)
        print(json.dumps({"scene": scene, "won": True, "choices": len(best.line), "searched": searched,
                          "copies": player.copies(),
                          "difficulty": None if figure is None else round(figure[0], 3),
                          "enters": roster, "leaves": best.roster,
                          "fired": [n for n, f in fired.items() if f],
                          "neverFired": [n for n, f in fired.items() if not f]}))
        sys.stdout.flush()
        if not a.dry_run:
            write_line(a.out or os.path.join(LINES, scene + ".sim"), m, best, figure)
        return best
    finally:
        player.close()


def default_sim():
    """The driver built beside the game: the Release build's before the one scripts/test builds,
    and in each the driver that does not draw (it is copied faster) before the one that does."""
    for build in ("release", "test"):
        for name in ("vorlans-sim-headless", "vorlans-sim"):
            path = os.path.join(ROOT, "build", build, "tools", name)
            if os.access(path, os.X_OK):
                return path
    return os.path.join(ROOT, "build", "test", "tools", "vorlans-sim")


def main():
    ap = argparse.ArgumentParser(
        description="Searches out a winning line for a story map by playing it through vorlans-sim, "
                    "and writes it as a driver script.")
    ap.add_argument("--sim", default=default_sim(),
                    help="the vorlans-sim to play with (default: build/release's if built, else the one "
                         "scripts/test builds in build/test; in each vorlans-sim-headless before vorlans-sim)")
    ap.add_argument("--data", default=os.path.join(ROOT, "data"),
                    help="the game's data folder the map is read from and played with (default: the source tree's)")
    ap.add_argument("--roster", metavar="JSON",
                    help='the soldiers the map is entered with, e.g. \'[{"Class": "knight", "Power": 3}]\' '
                         "(default: what the previous campaign map's line leaves, else none)")
    ap.add_argument("--jobs", type=int, default=4, metavar="N", help="driver processes playing at once (4)")
    ap.add_argument("--frame", type=float, default=0.1, metavar="S",
                    help="the frame length the search plays at (0.1 s, exact for play as a map coming back is; "
                         "the line found is played again as a script plays it, at 1/60 s, and searched for again "
                         "at 1/60 s when it ends otherwise there); 0 plays at 1/60 s throughout")
    ap.add_argument("--width", type=int, default=24, metavar="N",
                    help="boards kept at each turn of the search (24; a map not won is tried again 3 and 8 times wider)")
    ap.add_argument("--no-finish", action="store_true",
                    help="never press the finish button: every soldier takes each of his turns")
    ap.add_argument("--difficulty", action="store_true",
                    help="also measure the map's difficulty and write it in the line file")
    ap.add_argument("--dry-run", action="store_true", help="print what was found, write no line")
    ap.add_argument("--onward", action="store_true", help="go on with the next maps, each with the roster the last left")
    ap.add_argument("scene", help="the map's scene name (its file is DATA/scenes/SCENE.scene.json)")
    ap.add_argument("out", nargs="?", help="where the line is written (default: tools/campaign/lines/SCENE.sim)")
    a = ap.parse_args()
    if a.jobs < 1 or a.width < 1:
        ap.error("--jobs and --width take a number from 1 up")
    if not os.access(a.sim, os.X_OK):
        ap.error("no driver at %s: scripts/test builds it, or name one with --sim" % a.sim)
    try:
        roster = json.loads(a.roster) if a.roster is not None else entering_roster(a.scene)
    except ValueError as e:
        ap.error("--roster: not JSON (%s)" % e)
    if not isinstance(roster, list):
        ap.error('--roster takes a list such as [{"Class": "knight", "Power": 3}]')
    scene = a.scene
    while True:
        try:
            result = solve_map(a, scene, roster)
        except MapError as e:
            print("solve.py: %s" % e, file=sys.stderr)
            return 2
        if result is None:
            return 1
        scene, roster = result
        if not a.onward or scene not in MAPS:
            return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Finds a winning line for a story map and writes it as a vorlans-sim script.

    python3 tools/campaign/solve.py [--sim PATH] [--roster JSON] [--budget N] [--difficulty] SCENE [OUT]

The search plays the game itself: it drives vorlans-sim, so every enemy's choice, the Queen's
steps, each fight and each trigger are decided by the game's own code, and the only chance in
play (which hit sound a blow makes) changes nothing. At each of the player's turns it tries the
tiles the board offers (and the finish button, once it shows), depth first, the promising ones
first: attacks, then tiles near the enemy. Going back to an earlier turn replays the line from
the map's start, which the driver repeats exactly.

--roster is the run's roster as the map is entered (the units the previous map carried over);
without it the roster is empty. --difficulty also measures, for every turn of the winning line
that offered a choice, the share of its choices from which a win is still found, and prints
the map's difficulty: one minus the mean of those shares.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAX_LINE = 160  # choices on one line before the search calls it hopeless


class Sim:
    """One vorlans-sim process, fed a command at a time."""

    def __init__(self, path, data):
        args = [path] + (["--data", data] if data else [])
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.replays = 0

    def send(self, line, answers=1):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = [json.loads(self.proc.stdout.readline()) for _ in range(answers)]
        return out[-1] if out else None

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


class Map:
    def __init__(self, scene, roster, map_num):
        self.scene = scene
        with open(os.path.join(ROOT, "data", "scenes", scene + ".scene.json")) as f:
            data = json.load(f)
        loader = next(o for o in data["objects"] if o.get("name") == "LevelLoader")
        self.next = loader["components"][0]["NextScene"]
        self.player = {"GameType": 0, "MapNum": map_num, "Vorlans": roster}


def command(action):
    return "finish" if action == "finish" else "play %d %d" % action


class Search:
    def __init__(self, sim, m, budget):
        self.sim, self.m, self.budget = sim, m, budget
        self.line = []  # the actions played on the live board
        self.nodes = 0
        self.live = None

    def start(self):
        self.sim.send("seed 0", 0)
        self.sim.send("set-player " + json.dumps(self.m.player), 0)
        self.sim.send("load " + self.m.scene)
        self.sim.replays += 1
        self.line = []
        return self.sim.send("choices")

    def act(self, action):
        r = self.sim.send(command(action) + "\nchoices", 1)
        if "error" in r:  # the action was refused; its error came first
            r = json.loads(self.sim.proc.stdout.readline())
            return None
        self.line.append(action)
        return r

    def goto(self, line):
        """The live board after `line`, replaying from the start unless it only extends the live one."""
        if self.line == line[: len(self.line)] and self.live is not None:
            state = self.live
            rest = line[len(self.line):]
        else:
            state = self.start()
            rest = line
        for action in rest:
            state = self.act(action)
            if state is None:
                break
        self.live = state
        return state

    def outcome(self, state):
        if state is None:
            return "refused"
        if state["scene"] == self.m.scene:
            return "turn" if state["unit"] is not None else "stuck"
        return "won" if state["scene"] == self.m.next else "lost"

    def ordered(self, state):
        dump = self.sim.send("dump")
        enemies = [tuple(p["cell"]) for p in dump["pieces"] if p["tag"] == "EnemyUnit" and p["cell"]]
        queen = next((tuple(p["cell"]) for p in dump["pieces"] if p["tag"] == "Queen" and p["cell"]), (3, 3))
        here = tuple(state["cell"])
        # Tiles a soldier must step on to move the story on (a winch, a lever) draw him too.
        events = self.sim.send("events")
        levers = [tuple(t["cell"]) for t in events.get("triggers", [])
                  if t["by"] == "PlayerUnit" and not t["activated"] and t["kind"] == "trigger"
                  and t["effects"][:1] != ["SpawnTrap"]]

        def score(cell):
            cell = tuple(cell)
            if cell in enemies:
                return (0, 0)
            if cell in levers:
                return (0, 1)
            goals = enemies + levers
            if not goals:
                return (2, 0)
            near = min(max(abs(cell[0] - e[0]), abs(cell[1] - e[1])) for e in goals)
            guard = abs(cell[0] - queen[0]) + abs(cell[1] - queen[1])
            return (1 if cell != here else 3, near + 0.25 * guard)

        actions = [tuple(c) for c in sorted(state["offered"], key=score)]
        if state.get("finish"):
            actions.insert(0, "finish")
        self.live = state  # the dump changed nothing
        return actions

    def roster(self):
        return self.sim.send("records")["player"]["Vorlans"]

    def solve(self, prefix=()):
        """A winning line that starts with `prefix`, or None within the budget."""
        self.live = None
        stack = [list(prefix)]
        while stack and self.nodes < self.budget:
            line = stack.pop()
            state = self.goto(line)
            result = self.outcome(state)
            if result == "won":
                return line
            if result != "turn" or len(line) >= MAX_LINE:
                continue
            self.nodes += 1
            for action in reversed(self.ordered(state)):
                stack.append(line + [action])
        return None


def difficulty(sim, m, line, budget):
    shares = []
    for i in range(len(line)):
        probe = Search(sim, m, budget)
        state = probe.goto(line[:i])
        if probe.outcome(state) != "turn":
            continue
        options = probe.ordered(state)
        if len(options) < 2:
            continue
        wins = 0
        for option in options:
            if option == line[i] or Search(sim, m, budget).solve(line[:i] + [option]) is not None:
                wins += 1
        shares.append(wins / len(options))
    return (1 - sum(shares) / len(shares)) if shares else 0.0, len(shares)


def write_line(path, m, line, figure):
    with open(path, "w") as f:
        f.write("# %s: a winning line, found by tools/campaign/solve.py.\n" % m.scene)
        if figure is not None:
            f.write("# Difficulty %.2f over %d turns with a choice.\n" % figure)
        for action in line:
            f.write(command(action) + "\n")
        f.write("await %s\n" % m.next)


def solve_map(sim, a, scene, roster, map_num):
    m = Map(scene, roster, map_num)
    search = Search(sim, m, a.budget)
    line = search.solve()
    if line is None:
        print("%s: no win found in %d turns searched (%d replays)" % (scene, search.nodes, sim.replays))
        return None
    after = search.roster()
    figure = difficulty(sim, m, line, a.probe_budget) if a.difficulty else None
    print(json.dumps({"scene": scene, "choices": len(line), "searched": search.nodes, "replays": sim.replays,
                      "difficulty": None if figure is None else round(figure[0], 3), "roster": after}))
    sys.stdout.flush()
    write_line(a.out or os.path.join(ROOT, "tools", "campaign", "lines", scene + ".sim"), m, line, figure)
    return m.next, after


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "rel", "tools", "vorlans-sim"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--roster", default="[]")
    ap.add_argument("--map-num", type=int, default=1)
    ap.add_argument("--budget", type=int, default=4000)
    ap.add_argument("--difficulty", action="store_true")
    ap.add_argument("--probe-budget", type=int, default=300)
    ap.add_argument("--onward", action="store_true", help="go on with the next maps, each with the roster the last left")
    ap.add_argument("scene")
    ap.add_argument("out", nargs="?")
    a = ap.parse_args()
    sim = Sim(a.sim, a.data)
    scene, roster, num = a.scene, json.loads(a.roster), a.map_num
    while True:
        result = solve_map(sim, a, scene, roster, num)
        if result is None:
            sim.close()
            return 1
        scene, roster = result
        num += 1
        if not a.onward or scene == "Credits":
            break
    sim.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

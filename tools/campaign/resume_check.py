#!/usr/bin/env python3
"""Resume equals never stopping, over many adventure maps: each map is played by a plain chooser
(its choice depends only on how many moves came before), then played again and, at a wait for a
tap, the map in play is read into a fresh game (`resume-read`) and played on with the same taps.
Every ending (the scene it led to, the records after it, the moves it took) must be the same.

Usage: tools/campaign/resume_check.py [--maps 300] [--waits all|3] [--sim PATH]
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ROSTER = '[{"Class": "knight", "Power": 4}, {"Class": "ranger", "Power": 3}, {"Class": "inquisitor", "Power": 3}]'


class Sim:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def cmd(self, text):
        # Each command is followed by `log`, whose line marks the end of what the command printed.
        self.p.stdin.write(text + "\nlog\n")
        self.p.stdin.flush()
        out = []
        while True:
            line = json.loads(self.p.stdout.readline())
            if list(line) == ["log"]:
                return out
            out.append(line)

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def play(sim_path, seed, map_num, given, resume_at):
    sim = Sim(sim_path)
    scene = "RandTown" if map_num % 5 == 0 else "RandLevel"
    sim.cmd('new-game\nset-player {"GameType": 1, "MapNum": %d, "Seed": %d, "Vorlans": %s}\nload %s'
            % (map_num, seed, ROSTER, scene))
    moves, problems = [], []
    for step in range(400):
        if step == resume_at:
            read = sim.cmd("choices\nresume-read")[-1]
            if not read.get("resumed"):
                problems.append("wait %d: nothing was resumed" % step)
        offer = sim.cmd("choices")[-1]
        if not isinstance(offer.get("unit"), int):
            break
        if step < len(given):
            move = given[step]
        elif offer["finish"]:
            move = "finish"
        else:
            legal = offer["legal"]
            move = "play %d %d" % tuple(legal[(step * 7 + seed) % len(legal)])
        errors = sim.cmd(move)
        if errors:
            problems.append("%s at move %d: %s" % (move, step, errors[0]))
        moves.append(move)
    ending = {"records": sim.cmd("records")[-1], "scene": sim.cmd("dump")[-1]["scene"], "moves": moves}
    sim.close()
    return ending, problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--maps", type=int, default=300)
    ap.add_argument("--waits", default="all", help="all, or a number of waits spread over each map")
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "rel", "tools", "vorlans-sim"))
    args = ap.parse_args()
    failed = checked = 0
    for g in range(args.maps):
        seed, map_num = g // 3 + 1, (1, 4, 5)[g % 3] + 5 * ((g // 3) % 4)
        whole, problems = play(args.sim, seed, map_num, [], -1)
        n = len(whole["moves"])
        waits = range(n) if args.waits == "all" else sorted({n * i // int(args.waits) for i in range(int(args.waits))})
        for k in waits:
            again, more = play(args.sim, seed, map_num, whole["moves"], k)
            checked += 1
            if again != whole or more:
                failed += 1
                print("seed %d map %d resumed at wait %d: %s" % (seed, map_num, k,
                      more[0] if more else "the ending differs"))
        print("seed %d map %d: %d moves, %s, %s" % (seed, map_num, n, whole["scene"],
              "%d waits checked" % len(waits)))
    print("%d of %d resumed plays differed" % (failed, checked))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

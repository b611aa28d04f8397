#!/usr/bin/env python3
"""Kills the driver with SIGKILL at random moments of a campaign map and checks what is left:
the save files read, the map in play reads (never refused), it holds a beginning of the line's
moves, Continue brings the map back to exactly that wait, and no temporary file stays behind.

Usage: tools/campaign/kill_check.py [--rounds N] [--seed S] [--sim PATH]
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINES = os.path.join(ROOT, "tools", "campaign", "lines")


def line_of(name):
    moves, roster, nxt = [], "[]", ""
    with open(os.path.join(LINES, name + ".sim")) as f:
        for text in f:
            text = text.strip()
            if text.startswith("# Enters "):
                roster = text[len("# Enters "):]
            elif text.startswith("play ") or text == "finish":
                moves.append(text)
            elif text.startswith("await "):
                nxt = text[len("await "):]
    return moves, roster, nxt


def map_num(scene):
    return 4 if scene.startswith("City") else int("".join(c for c in scene if c.isdigit()))


def scene_of(player):
    n = player["MapNum"]
    return "Tutorial%d" % n if n <= 3 else "City1" if n == 4 else "Story%d" % n


def run_sim(sim, script):
    out = subprocess.run([sim], input=script, capture_output=True, text=True, timeout=120).stdout
    return [json.loads(l) for l in out.splitlines() if l.strip()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=30)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--verbose", action="store_true", help="print what a failed round left")
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "rel", "tools", "vorlans-sim"))
    args = ap.parse_args()
    rng = random.Random(args.seed)
    scenes = sorted(f[:-4] for f in os.listdir(LINES) if f.endswith(".sim") and not f.startswith("Tutorial"))
    failures = 0
    for round_no in range(args.rounds):
        scene = rng.choice(scenes)
        moves, roster, nxt = line_of(scene)
        with tempfile.TemporaryDirectory(prefix="vorlans-kill-") as data:
            # A slow reader of dialogue and a slow hand, so the kill lands anywhere in the map.
            script = "data-dir %s\nnew-game\nset-player {\"GameType\": 0, \"MapNum\": %d, \"Vorlans\": %s}\nload %s\n" % (
                data, map_num(scene), roster, scene)
            script += "".join("choices\nframes 30\n%s\n" % m for m in moves) + "await %s\n" % nxt
            start = time.monotonic()
            proc = subprocess.Popen([args.sim], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, text=True)
            proc.stdin.write(script)
            proc.stdin.close()
            time.sleep(rng.uniform(0.02, 0.6))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            killed_after = time.monotonic() - start
            # Half-written files are swept only once they are old enough that no write can still be
            # under way: the check plays a later start.
            for f in os.listdir(data):
                if f.startswith("."):
                    os.utime(os.path.join(data, f), (time.time() - 3600, time.time() - 3600))
            check = "data-dir %s\nload-player\nresume\nresume-read\nresume\nlog\n" % data
            out = run_sim(args.sim, check)
            why = None
            kept = out[1]["file"] if len(out) > 1 else None
            if out[0].get("player") is None:
                why = None if kept is None else "a map in play without a saved run"
            elif isinstance(kept, dict) and "refused" in kept:
                why = "the map in play was refused: " + kept["refused"]
            elif kept is not None and kept["scene"] != scene_of(out[0]["player"]):
                # Killed as the next map was entered: its run is saved, the old map goes.
                if out[3].get("moves") not in (0, None) or out[2].get("resumed"):
                    why = "a map in play of an earlier map was taken"
            elif kept is not None:
                done = ["finish" if len(m) == 2 else "play %d %d" % (m[1], m[2]) for m in kept["moves"]]
                if done != moves[:len(done)]:
                    why = "the kept moves are not a beginning of the line"
                elif out[3].get("moves") != len(done):
                    why = "Continue came back with %s moves, not %d" % (out[3].get("moves"), len(done))
            leftovers = [f for f in os.listdir(data) if f.startswith(".")]
            if leftovers and why is None:
                why = "temporary files left after a later start: %s" % leftovers
            status = "ok" if why is None else "FAIL " + why
            if why is not None and args.verbose:
                print(json.dumps(out)[:3000])
                print(run_sim(args.sim, "data-dir %s\nlog\n" % data))
            print("round %d %s killed after %.2f s: %s" % (round_no + 1, scene, killed_after, status))
            failures += why is not None
    print("%d of %d rounds failed" % (failures, args.rounds))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

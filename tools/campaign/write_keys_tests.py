#!/usr/bin/env python3
"""Writes driver scripts that play winning lines by keys alone, and their expected output:
tests/sim/scripts/tutorial_by_keys.sim (the three tutorial maps from the title screen on),
tests/sim/scripts/story_by_keys.sim (Story6) and tests/sim/scripts/tutorial_by_pad.sim (the tutorial
again by a gamepad's buttons alone: A for Enter, the right shoulder for C, Back for Tab). Each line of tools/campaign/lines is played through a
running vorlans-sim: a dialogue is read by Enter, a move is the board cursor brought back and
jumped with C to the line's tile, then Enter, and the finish button is reached by Tab and pressed
by Enter. What was sent is written down, so the script plays the same without this program.

    python3 tools/campaign/write_keys_tests.py build/test/tools/vorlans-sim
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LINES = os.path.join(ROOT, "tools", "campaign", "lines")
SCRIPTS = os.path.join(ROOT, "tests", "sim", "scripts")
WAIT = 600  # frames a `run` waits for the board before a dialogue is read on


KEYS = {"down": "key down", "enter": "key enter", "c": "key c", "tab": "key tab"}
PAD = {"down": "pad down", "enter": "pad south", "c": "pad rb", "tab": "pad back"}


class Sim:
    """A vorlans-sim that is sent commands one by one; the commands are kept as the script."""

    def __init__(self, program, device=KEYS):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.sent = []
        self.device = device

    def press(self, key):
        self.say(self.device[key])

    def say(self, command, prints=False):
        self.sent.append(command)
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        if not prints:
            return None
        reply = json.loads(self.proc.stdout.readline())
        if "error" in reply:
            raise SystemExit("%s: %s" % (command, reply["error"]))
        return reply

    def gm(self):
        return self.say("dump", prints=True).get("gm", {})

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def read_line(scene):
    moves, roster, after = [], None, None
    with open(os.path.join(LINES, scene + ".sim")) as f:
        for text in f:
            text = text.strip()
            if text.startswith("# Enters "):
                roster = text[len("# Enters "):]
            elif text.startswith("play "):
                moves.append(tuple(int(v) for v in text.split()[1:]))
            elif text == "finish":
                moves.append("finish")
            elif text.startswith("await "):
                after = text.split()[1]
    return moves, roster, after


def wait_for_board(sim, scene):
    """Runs on, reading dialogue by Enter, until the board waits for a move."""
    for _ in range(200):
        stop = sim.say("run %d" % WAIT, prints=True)["stop"]
        if stop == "input":
            return
        if stop == "scene":
            raise SystemExit("%s ended before its line did" % scene)
        sim.press("enter")
    raise SystemExit("%s: the board never waited for a move" % scene)


def play_line(sim, scene):
    moves, _, after = read_line(scene)
    for move in moves:
        wait_for_board(sim, scene)
        if move == "finish":
            for _ in range(12):
                sim.press("tab")
                if sim.say("focus", prints=True)["focus"] == "BtnFinish":
                    break
            else:
                raise SystemExit("%s: Tab never reached the finish button" % scene)
            sim.press("enter")
            continue
        target = list(move)
        if "cursor" not in sim.gm():
            sim.press("c")  # brings the cursor back, on the acting soldier
        for _ in range(50):
            if sim.gm().get("cursor") == target:
                break
            sim.press("c")
        else:
            raise SystemExit("%s: C never reached %s" % (scene, target))
        sim.press("enter")
    # On to the next map, dialogue read by Enter on the way.
    for _ in range(200):
        reply = sim.say("run %d" % WAIT, prints=True)
        if reply["stop"] == "scene":
            if sim.say("dump", prints=True)["scene"] == after:
                return after
            continue
        sim.press("enter")
    raise SystemExit("%s: %s never came" % (scene, after))


def expected_of(program, script_path):
    out = subprocess.run([program, script_path], capture_output=True, text=True).stdout.splitlines()
    expected = []
    for line in out:
        j = json.loads(line)
        if "tiles" in j:
            j = {"scene": j["scene"], "gm": {"phase": j["gm"]["phase"]}}
        elif "frames" in j:
            j = {"stop": j["stop"]}
        expected.append(json.dumps(j))
    return expected


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    program = sys.argv[1]
    jobs = [
        ("tutorial_by_keys", ["# The whole tutorial played by keys alone, from the title screen on: dialogue read by",
                              "# Enter, each move the board cursor jumped with C to the tile and taken by Enter.",
                              "# Written by tools/campaign/write_keys_tests.py from the lines in tools/campaign/lines."],
         ["Tutorial1", "Tutorial2", "Tutorial3"]),
        ("story_by_keys", ["# Story6's winning line played by keys alone: dialogue read by Enter, each move the",
                           "# board cursor jumped with C to the tile and taken by Enter, the finish button reached",
                           "# by Tab. Written by tools/campaign/write_keys_tests.py from tools/campaign/lines."],
         ["Story6"]),
        ("tutorial_by_pad", ["# The whole tutorial played by a gamepad alone, from the title screen on: dialogue read",
                             "# by A, each move the board cursor jumped with the right shoulder to the tile and taken by",
                             "# A. Written by tools/campaign/write_keys_tests.py from the lines in tools/campaign/lines."],
         ["Tutorial1", "Tutorial2", "Tutorial3"], PAD),
    ]
    for name, comment, scenes, *device in jobs:
        sim = Sim(program, *device)
        if scenes[0] == "Tutorial1":
            sim.say("load TitleScreen", prints=True)
            sim.say("run 70", prints=True)
            sim.press("down")
            sim.press("enter")
            while sim.say("run %d" % WAIT, prints=True)["stop"] != "scene":
                pass
            sim.say("run 1", prints=True)
        else:
            _, roster, _ = read_line(scenes[0])
            sim.say("new-game")
            sim.say('set-player {"GameType": 0, "MapNum": %s, "Vorlans": %s}' % (scenes[0][5:], roster))
            sim.say("load " + scenes[0], prints=True)
        for scene in scenes:
            reached = play_line(sim, scene)
            sim.sent.append("dump  # the map the line led to")
        sim.close()
        # What only looked (dump, focus) is left out; the rest plays as it was sent.
        script = comment + [line for line in sim.sent if line not in ("dump", "focus")]
        path = os.path.join(SCRIPTS, name + ".sim")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        with open(os.path.join(SCRIPTS, name + ".expected"), "w") as f:
            f.write("\n".join(expected_of(program, path)) + "\n")
        print("%s: %d commands, ended on %s" % (name, len(script), reached))


if __name__ == "__main__":
    main()

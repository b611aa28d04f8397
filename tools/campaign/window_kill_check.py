#!/usr/bin/env python3
"""Kills the real game's window with SIGKILL at random moments of play and checks what is left.

Each round enters a campaign map as a player does: a saved run of that map is put in a fresh save
folder, the game is started in its window (SDL's x11 driver, on an Xvfb screen of its own), the
title screen's Continue is clicked and the map is played by the keyboard (C puts the cursor on the
next tile on offer, Enter taps it or reads the dialogue on). Meanwhile the map in play is read
whenever it changes. At a random moment the game is killed. Then the driver checks the folder: the
run and settings files read, the map in play reads (never refused) and holds at least every move
the last copy read before the kill held, Continue comes back with exactly its moves, and after a
later start no temporary file is left.

Usage: tools/campaign/window_kill_check.py [--rounds N] [--seed S] [--game PATH] [--sim PATH]

Needs Xvfb (/usr/bin/Xvfb) and the X test extension's library (libXtst.so.6); CI has neither a
display nor a need for them, so this runs by hand.
"""
import argparse
import ctypes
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
SCREEN = (1280, 720)
CONTINUE = (910, 500)  # the title screen's Continue, on a screen of that size


class Display:
    """An Xvfb screen and the X test extension's keyboard and mouse on it."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("window_kill_check: Xvfb did not start")
        self.name = ":" + number
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.d = self.x11.XOpenDisplay(self.name.encode())
        if not self.d:
            raise SystemExit("window_kill_check: cannot open display %s" % self.name)

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.d, self.x11.XStringToKeysym(name.encode()))
        self.xtest.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.x11.XFlush(self.d)
        time.sleep(0.03)
        self.xtest.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x11.XFlush(self.d)

    def click(self, x, y):
        self.xtest.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x11.XFlush(self.d)
        time.sleep(0.05)
        for press in (1, 0):
            self.xtest.XTestFakeButtonEvent(self.d, 1, press, 0)
            self.x11.XFlush(self.d)
            time.sleep(0.05)

    def close(self):
        self.x11.XCloseDisplay(self.d)
        self.proc.terminate()
        self.proc.wait()


def entering(name):
    """The roster the map's line enters with."""
    with open(os.path.join(LINES, name + ".sim")) as f:
        for text in f:
            if text.startswith("# Enters "):
                return text[len("# Enters "):].strip()
    return "[]"


def map_num(scene):
    return 4 if scene.startswith("City") else int("".join(c for c in scene if c.isdigit()))


def run_sim(sim, script):
    out = subprocess.run([sim], input=script, capture_output=True, text=True, timeout=120).stdout
    return [json.loads(l) for l in out.splitlines() if l.strip()]


def read_kept(path):
    """The moves of the map in play as the game last wrote it, or None when there is none."""
    try:
        with open(path) as f:
            return json.load(f).get("moves")
    except (OSError, ValueError):
        return None


def play_round(args, display, rng, scene, folder):
    """Plays the map in the window until the kill; the last moves read from the map in play."""
    saves = os.path.join(folder, "vorlans")
    run_sim(args.sim, "data-dir %s\nnew-game\nset-player {\"GameType\": 0, \"MapNum\": %d, \"Vorlans\": %s}\n"
                      "save\nsave-meta\n" % (saves, map_num(scene), entering(scene)))
    env = dict(os.environ, DISPLAY=display.name, XDG_DATA_HOME=folder, SDL_VIDEODRIVER="x11",
               SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([args.game, "--data", args.data], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    kept_file = os.path.join(saves, "VorlansResume.json")
    seen = None
    try:
        time.sleep(args.start)
        display.click(*CONTINUE)
        until = time.monotonic() + rng.uniform(0.2, args.play)
        while time.monotonic() < until:
            if rng.random() < 0.7:
                display.key("c")
            display.key("Return")
            time.sleep(rng.uniform(0.02, 0.2))
            moves = read_kept(kept_file)
            if moves is not None:
                seen = moves
    finally:
        game.send_signal(signal.SIGKILL)
        game.wait()
    return seen


def check_round(args, folder, seen):
    """Why the folder the kill left is not sound, or None."""
    saves = os.path.join(folder, "vorlans")
    # Half-written files are swept only once they are old enough that no write can still be under
    # way: the check plays a later start.
    for f in os.listdir(saves):
        if f.startswith("."):
            os.utime(os.path.join(saves, f), (time.time() - 3600, time.time() - 3600))
    out = run_sim(args.sim, "data-dir %s\nload-player\nload-meta\nresume\nresume-read\nresume\n" % saves)
    if len(out) < 5:
        return "the driver could not read the folder: %s" % out
    if out[0].get("player") is None:
        return "the run file does not read"
    if not isinstance(out[1].get("meta"), dict):
        return "the settings file does not read"
    kept = out[2].get("file")
    if isinstance(kept, dict) and "refused" in kept:
        return "the map in play was refused: " + kept["refused"]
    leftovers = [f for f in os.listdir(saves) if f.startswith(".")]
    if leftovers:
        return "temporary files left after a later start: %s" % leftovers
    if kept is None:
        # The map may have ended (lost, or won) since: the map in play goes with it.
        return None
    moves = kept["moves"]
    if seen is not None and moves[:len(seen)] != seen:
        return "moves written before the kill were lost (%d read before, %d kept)" % (len(seen), len(moves))
    if out[4].get("moves") != len(moves):
        return "Continue came back with %s moves, not %d" % (out[4].get("moves"), len(moves))
    return None


def main():
    ap = argparse.ArgumentParser(description="Kills the game's window at random moments of play and checks the saves.")
    ap.add_argument("--rounds", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "rel", "src", "vorlans"))
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "rel", "tools", "vorlans-sim"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--start", type=float, default=1.5, help="seconds the window takes to show the title (1.5)")
    ap.add_argument("--play", type=float, default=10.0, help="longest play before the kill, in seconds (10)")
    args = ap.parse_args()
    for path in (args.game, args.sim):
        if not os.access(path, os.X_OK):
            ap.error("no program at %s (a Release build in build/rel makes both)" % path)
    rng = random.Random(args.seed)
    scenes = sorted(f[:-4] for f in os.listdir(LINES) if f.endswith(".sim") and not f.startswith("Tutorial"))
    display = Display()
    failures, played, ended = 0, 0, 0
    try:
        for round_no in range(args.rounds):
            scene = rng.choice(scenes)
            with tempfile.TemporaryDirectory(prefix="vorlans-window-kill-") as folder:
                seen = play_round(args, display, rng, scene, folder)
                kept = read_kept(os.path.join(folder, "vorlans", "VorlansResume.json"))
                why = check_round(args, folder, seen)
            played += seen is not None
            ended += seen is not None and kept is None
            print("round %d %s: %d moves read before the kill, %s: %s" % (
                round_no + 1, scene, len(seen or []), "none kept" if kept is None else "%d kept" % len(kept),
                "ok" if why is None else "FAIL " + why))
            sys.stdout.flush()
            failures += why is not None
    finally:
        display.close()
    print("%d of %d rounds failed; %d rounds had written the map in play before the kill, %d of them had "
          "left the map by then" % (failures, args.rounds, played, ended))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

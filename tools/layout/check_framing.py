#!/usr/bin/env python3
"""Opens every map at its start, at every screen shape the game has (16:9, and narrower screens with
bars, to 2.4:1), and lists each piece, banner, status icon or turn arrow that the view cuts off or a
button covers (the driver's `framing` command).

    python3 tools/layout/check_framing.py [--sim PATH]

Exit status 0 when nothing is found.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAPS = ["Tutorial1", "Tutorial2", "Tutorial3", "City1"] + ["Story%d" % n for n in range(5, 17)]
WIDTHS = [1280, 1558, 1728]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "test", "tools", "vorlans-sim"))
    args = parser.parse_args()
    total = 0
    for width in WIDTHS:
        script = ["screen-size %d 720" % width]
        for name in MAPS:
            # The view the map opens with, once its opening dialogue (if any) has been read through.
            script += ["load " + name, "choices", "frames 120", "framing"]
        out = subprocess.run([args.sim], input="\n".join(script) + "\n", capture_output=True, text=True).stdout
        for line in out.splitlines():
            j = json.loads(line)
            for fault in j.get("faults", []):
                print("%dx720 %s: %s %s" % (width, j["scene"], fault["piece"], fault["problem"]))
                total += 1
    print("%d faults" % total)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Opens every map at its start, at every screen shape the game has (16:9, and narrower screens with
bars, to 2.4:1), and lists each piece, banner, status icon or turn arrow that the view cuts off or a
button covers (the driver's `framing` command). Then plays the campaign by its winning lines on each
shape, with and without reduced motion, and looks at every dialogue once its camera has come to rest:
its speaker and the pieces its lines are about must show whole, above the box and clear of the
buttons (`framing-dialogues`).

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
CAMPAIGN = os.path.join(ROOT, "tests", "sim", "scripts", "campaign.sim")


def campaign_watching_dialogues(width, reduced_motion):
    script = ["screen-size %d 720" % width, "framing-dialogues on"]
    with open(CAMPAIGN) as f:
        for line in f.read().splitlines():
            if line.startswith("include "):
                line = "include " + os.path.join(os.path.dirname(CAMPAIGN), line[len("include "):])
            script.append(line)
            # Once the run has begun: on the title screen the options would come with a run to replace.
            if reduced_motion and line == "await Tutorial1":
                script.append('set-options {"ReducedMotion": true}')
    return script + ["framing-dialogues"]


def run(sim, script):
    out = subprocess.run([sim], input="\n".join(script) + "\n", capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines()]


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
        for j in run(args.sim, script):
            for fault in j.get("faults", []):
                print("%dx720 %s: %s %s" % (width, j["scene"], fault["piece"], fault["problem"]))
                total += 1
    for width in WIDTHS:
        for reduced_motion in (False, True):
            setting = "%dx720%s" % (width, " reduced motion" if reduced_motion else "")
            lines = run(args.sim, campaign_watching_dialogues(width, reduced_motion))
            for j in lines:
                if "error" in j:
                    print("%s: the campaign failed: %s" % (setting, j["error"]))
                    total += 1
            report = lines[-1] if lines and "dialogues" in lines[-1] else {"dialogues": 0, "unsettled": 0,
                                                                          "faults": []}
            for fault in report["faults"]:
                print('%s %s, %s: "%s": %s %s' % (setting, fault["scene"], fault["speaker"], fault["line"],
                                                  fault["piece"], fault["problem"]))
            if report["unsettled"]:
                print("%s: %d dialogues closed before their camera came to rest" % (setting, report["unsettled"]))
            print("%s: %d dialogues looked at" % (setting, report["dialogues"] - report["unsettled"]))
            total += len(report["faults"]) + report["unsettled"]
    print("%d faults" % total)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())

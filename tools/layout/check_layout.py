#!/usr/bin/env python3
"""Looks at every screen and panel of the interface at every text size, in every language the game
has and the long test language,
on every screen shape from 4:3 to 21:9 and on the phones, and lists each text or button that leaves
its box, its panel or the screen, or covers another (the driver's `layout` command).

    python3 tools/layout/check_layout.py [--sim PATH] [--quick]

Exit status 0 when nothing is found. --quick runs the few settings the test suite runs.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOUR = os.path.join(ROOT, "tools", "layout", "tour.sim")
SIZES = [1.0, 1.25, 1.5]
# "plain" is English, "long" the test language of longer, accented words; the others are catalogs.
LANGUAGES = ["plain", "long"] + sorted(
    os.path.basename(f)[:-5] for f in os.listdir(os.path.join(ROOT, "data", "lang"))
    if f.endswith(".json") and f != "languages.json") if os.path.isdir(os.path.join(ROOT, "data", "lang")) else []
# The game's logical screen is 720 rows high and 1280 (16:9, and narrower screens with bars) to
# 1728 columns wide (2.4:1); the phones of the browser test: 844 x 390 and 915 x 412.
SCREENS = [(1280, 720), (1558, 720), (1601, 720), (1728, 720)]
QUICK = [(1.0, "plain", (1558, 720)), (1.5, "plain", (1280, 720)), (1.25, "long", (1728, 720)),
         (1.5, "long", (1280, 720)), (1.5, "de", (1280, 720)), (1.5, "es", (1280, 720))]


def run(sim, size, language, screen):
    catalog = "" if language in ("plain", "long") else ', "Language": "%s"' % language
    prelude = ['set-options {"TextScale": %s, "DialogueTapCompletesSentence": true%s}' % (size, catalog),
               "save-options", "text-language " + ("long" if language == "long" else "plain"),
               "screen-size %d %d" % screen, "include " + TOUR]
    with tempfile.NamedTemporaryFile("w", suffix=".sim", delete=False) as f:
        f.write("\n".join(prelude) + "\n")
        script = f.name
    try:
        out = subprocess.run([sim, script], capture_output=True, text=True, check=False).stdout
    finally:
        os.unlink(script)
    faults, errors = [], []
    for line in out.splitlines():
        j = json.loads(line)
        if "error" in j:
            errors.append(j["error"])
        for fault in j.get("faults", []):
            faults.append((j["scene"], fault))
    return faults, errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "test", "tools", "vorlans-sim"))
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    settings = QUICK if args.quick else [(s, l, sc) for s in SIZES for l in LANGUAGES for sc in SCREENS]
    total = 0
    for size, language, screen in settings:
        faults, errors = run(args.sim, size, language, screen)
        seen = set()
        for scene, fault in faults:
            key = (scene, fault["object"], fault["problem"])
            if key in seen:
                continue
            seen.add(key)
            print("%d%% %s %dx%d %s: %s %s%s" % (size * 100, language, screen[0], screen[1], scene, fault["object"],
                                                fault["problem"], (" (%s)" % fault["text"].replace("\n", " / "))
                                                if "text" in fault else ""))
        for e in errors:
            print("%d%% %s %dx%d: the tour failed: %s" % (size * 100, language, screen[0], screen[1], e))
        total += len(seen) + len(errors)
    print("%d faults in %d settings" % (total, len(settings)))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())

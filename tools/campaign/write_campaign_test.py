#!/usr/bin/env python3
"""Writes tests/sim/scripts/campaign.sim and its expected output: the campaign from the title
screen on, each map by the winning line kept in tools/campaign/lines, as far as lines exist.

    python3 tools/campaign/write_campaign_test.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MAPS = ["Tutorial1", "Tutorial2", "Tutorial3", "City1"] + ["Story%d" % n for n in range(5, 17)]


def main():
    lines = ["# The campaign played from the title screen: each map by the winning line kept beside it",
             "# (tools/campaign/lines), every tutorial entry checked as it is handed out.",
             "load TitleScreen", "press BtnNewCampaign", "await Tutorial1"]
    expected = [{"scene": "TitleScreen"}]
    done = 0
    for num, scene in enumerate(MAPS, start=1):
        if not os.path.exists(os.path.join(ROOT, "tools", "campaign", "lines", scene + ".sim")):
            break
        lines.append("include ../../../tools/campaign/lines/%s.sim" % scene)
        done = num
        if scene == "Tutorial2":
            lines.append("# Reaching the third map completes the tutorial.")
            lines.append("records")
            expected.append({"player": {"GameType": 0, "MapNum": 3}, "meta": {"CompletedTutorial": True, "BestStoryMap": 3}})
        if scene == "Tutorial3":
            lines += ["# Queensdale saved the run as it opened: back on the title screen, continuing the saved",
                      "# game comes back to it with the roster the tutorial left.",
                      "load-player", "load TitleScreen", "text TxtSavedMapName", "press BtnLoad", "await City1"]
            expected += [{"player": {"GameType": 0, "MapNum": 4}}, {"scene": "TitleScreen"}, {"text": "Queensdale"}]
    if done == len(MAPS):
        lines += ["# The last map wrote the settings as it ended: the campaign is complete.", "load-meta",
                  "await TitleScreen"]
        expected.append({"meta": {"CompletedCampaign": True, "CompletedTutorial": True, "BestStoryMap": 16}})
    else:
        lines.append("records")
        expected.append({"player": {"GameType": 0, "MapNum": done + 1},
                         "meta": {"BestStoryMap": done + 1, "CompletedCampaign": False}})
    with open(os.path.join(ROOT, "tests", "sim", "scripts", "campaign.sim"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(ROOT, "tests", "sim", "scripts", "campaign.expected"), "w") as f:
        f.write("".join(json.dumps(e) + "\n" for e in expected))


if __name__ == "__main__":
    main()

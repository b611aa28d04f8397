#!/usr/bin/env python3
"""Gives board scenes the scene loader's transition, the in-game menu and the one music object.

    python3 tools/menus/add_menus_to_board.py data/scenes/RandLevel.scene.json ...

Each named scene's plain "LevelLoader" becomes the loader template (its NextScene kept), the
in-game menu template is added once, and the music object keeps playing across scenes. With
--save-on-entry the scene also saves the run when it starts (adventure maps, so a run can be
continued from the title screen). Running it twice changes nothing more.
"""
import json
import sys


def update(path, save_on_entry):
    with open(path) as f:
        scene = json.load(f)
    objects = scene["objects"]
    names = [o.get("name") for o in objects]
    for i, o in enumerate(objects):
        if o.get("name") == "LevelLoader" and "template" not in o:
            fields = next((c for c in o.get("components", []) if c["type"] == "LevelLoader"), {})
            loader = {"template": "Prefabs/UI/LevelLoader", "name": "LevelLoader"}
            if "id" in o:
                loader["id"] = o["id"]
            loader["components"] = [{"type": "LevelLoader", "NextScene": fields.get("NextScene", "TitleScreen")}]
            objects[i] = loader
        if o.get("tag") == "BGM" and not any(c["type"] == "DontDestroy" for c in o.get("components", [])):
            o.setdefault("components", []).append({"type": "DontDestroy"})
    if "InGameMenu" not in names:
        objects.append({"template": "Prefabs/UI/InGameMenu", "name": "InGameMenu"})
    if save_on_entry and "SaveOnEntry" not in names:
        objects.append({"name": "SaveOnEntry", "components": [{"type": "LevelInitializer"}]})
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    save = "--save-on-entry" in sys.argv
    for path in sys.argv[1:]:
        if not path.startswith("--"):
            update(path, save)

#!/usr/bin/env python3
"""Writes the menu scenes, their templates and the installed game's icon.

The scenes (title screen, in-game menu, game over, credits, the Queen's diary) are laid out here in
one place, in the interface's reference pixels (a 1280 x 720 screen, offsets from the centre,
y growing downwards), so the layout can be read and changed as a whole. Run it from anywhere:

    python3 tools/menus/make_menu_data.py

The pictures the scenes name (data/resources/UI and data/resources/Diary) are drawn by
tools/art/make_art.py. With --scenes-only the icon under dist/icons is left alone.
"""
import json
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
SCENES_ONLY = "--scenes-only" in sys.argv

INK = [0.24, 0.15, 0.08, 1]
CREAM = [1.0, 0.96, 0.84, 1]
GOLD = [0.98, 0.8, 0.3, 1]
FULL = [4000, 720]  # wide enough to cover any landscape screen


def write_json(rel, obj):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- interface building blocks

def rect(offset=(0, 0), size=(100, 40), anchor=(0.5, 0.5), pivot=(0.5, 0.5), blocks=False):
    r = {"type": "UiRect", "anchor": list(anchor), "offset": list(offset), "size": list(size),
         "pivot": list(pivot)}
    if blocks:
        r["blocksPointer"] = True
    return r


def text(value, size=28, color=None, align="center"):
    t = {"type": "UiText", "text": value, "fontSize": size, "color": color or CREAM}
    if align != "center":
        t["align"] = align
    return t


def image(sprite=None, color=None):
    i = {"type": "UiImage"}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    return i


def call(target, what, arg=None):
    c = {"target": {"ref": target}, "call": what}
    if arg is not None:
        c["arg"] = arg
    return c


def obj(name, components, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, offset, size=28, box=(600, 50), color=None, align="center", **extra):
    return obj(name, [rect(offset, box), text(value, size, color, align)], **extra)


def button(name, caption, offset, onclick, size=(440, 84), font=34, **extra):
    return obj(name, [rect(offset, size), image("UI/Button:0"), {"type": "UiButton", "onClick": onclick},
                      text(caption, font, CREAM)], **extra)


def panel(name, offset, size, children, sprite="UI/Panel:0", components=(), **extra):
    return obj(name, [rect(offset, size), image(sprite)] + list(components), children, **extra)


def camera(background):
    return obj("Main Camera", [{"type": "Camera", "orthographicSize": 2.5, "background": background}],
               tag="MainCamera", pos=[0, 0, -10])


def loader(next_scene):
    return {"template": "Prefabs/UI/LevelLoader", "name": "LevelLoader", "id": "loader",
            "components": [{"type": "LevelLoader", "NextScene": next_scene}]}


def music():
    return {"template": "Prefabs/UI/Music", "name": "Music"}


# After music(), so that the player has its tracks when this asks for one.
def music_track(name):
    return obj("AmbientSound", [{"type": "LevelSoundManager", "MusicTrack": name}])


def scene(name, objects):
    write_json(os.path.join("scenes", name + ".scene.json"), {"name": name, "objects": objects})


# ---------------------------------------------------------------- templates

def templates():
    write_json("resources/Anim/SceneFade.anim.json", {
        "start": "In",
        "states": {
            "In": {"length": 1, "tracks": [{"target": "", "property": "alpha", "keys": [[0, [1]], [1, [0]]]}]},
            "Clear": {"length": 1, "tracks": [{"target": "", "property": "alpha", "keys": [[0, [0]]]}]},
            "Out": {"length": 1, "tracks": [{"target": "", "property": "alpha", "keys": [[0, [0]], [1, [1]]]}]},
        },
        "transitions": [{"from": "In", "to": "Clear", "atEnd": True},
                        {"from": "*", "to": "Out", "when": [["Start", "trigger"]]},
                        {"from": "Out", "to": "In", "when": [["Return", "trigger"]]}],
    })
    # The scene loader with its transition: a black veil that fades out as a scene starts and in
    # before the next one loads.
    write_json("resources/Prefabs/UI/LevelLoader.prefab.json", {
        "name": "LevelLoader",
        "components": [{"type": "LevelLoader", "transition": {"ref": "fade"}, "MyCanvas": {"ref": "veil"},
                        "NextScene": "TitleScreen"}],
        "children": [obj("Transition", [{"type": "Canvas", "sortingOrder": 10}], [
            obj("Fade", [rect((0, 0), FULL), image(None, [0, 0, 0, 1]),
                         {"type": "Animator", "controller": "Anim/SceneFade"}], id="fade")], id="veil")],
    })
    # The music object, "Prefabs/UI/Music", is the sound's own template (its player and tracks).
    # The in-game menu: a pause button at the top right, and the menu it opens (hidden while playing).
    # Panels keep their contents inside the frame's inner page: the middle 80 % across, 75 % down.
    main_panel = panel("MainPanel", (0, 0), (640, 700), [
        label("Title", "Paused", (0, -215), 48, box=(440, 56), color=INK),
        button("BtnBack", "Resume", (0, -135), [call("menu", "InGameMenu.BtnBack_Click")]),
        button("BtnSettings", "Settings", (-125, -43), [call("menu", "InGameMenu.BtnSettings_Click")], size=(230, 84)),
        # What every marking on the board means.
        button("BtnLegend", "Legend", (125, -43), [call("legend", "Legend.BtnLegend_Click")], size=(230, 84)),
        button("BtnLoad", "Load Saved Game", (0, 49), [call("menu", "InGameMenu.BtnLoad_Click")]),
        button("BtnMainMenu", "Main Menu", (0, 141), [call("menu", "InGameMenu.BtnMainMenu_Click")]),
        obj("Seed", [rect((0, 215), (440, 34)), text("", 24, INK), {"type": "SeedLabel"}]),
    ], id="main")
    def slider(name, ident, offset, width=520):
        # A dark groove behind the slider, so its pale knob stands out on the page; tall enough for a finger.
        return obj(name + "Groove", [rect(offset, (width, 90)), image(None, [0.33, 0.22, 0.12, 1])], [
            obj(name, [rect((0, 0), (width - 40, 84)), {"type": "UiSlider", "minValue": 0, "maxValue": 1, "value": 1}],
                id=ident)])
    # The volumes on the left; accessibility and pace in two columns on the right, each button stepping
    # its setting. Every control is at least 84 reference pixels high: 44 CSS pixels on a phone.
    option_rows = [("BtnMarkings", "optMarkings"), ("BtnTextSize", "optTextSize"),
                   ("BtnReducedMotion", "optReducedMotion"), ("BtnAnimSpeed", "optAnimSpeed"),
                   ("BtnSkipEnemy", "optSkipEnemy"), ("BtnDialogueTap", "optDialogueTap"),
                   ("BtnShowIntents", "optIntents"), ("BtnHoldForecast", "optHoldForecast")]
    option_buttons = [button(name, "", (316 * (i // 4), -115 + 96 * (i % 4)),
                             [call("settings", "OptionsMenu." + name + "_Click")], size=(300, 84), font=24, id=ident)
                      for i, (name, ident) in enumerate(option_rows)]
    options_menu = {"type": "OptionsMenu"}
    for (name, ident), field in zip(option_rows, ["txtMarkings", "txtTextSize", "txtReducedMotion", "txtAnimSpeed",
                                                  "txtSkipEnemy", "txtDialogueTap", "txtIntents",
                                                  "txtHoldForecast"]):
        options_menu[field] = {"ref": ident}
    options_menu["txtLanguage"] = {"ref": "optLanguage"}
    # The title keeps to the middle column, so the volumes and the language have the left one whole.
    settings_panel = panel("SettingsPanel", (0, 0), (1180, 660), [
        label("Title", "Settings", (0, -213), 44, box=(300, 56), color=INK),
        # The keys and pad buttons, listed over the menu.
        button("BtnControls", "Keys", (385, -205), [call("controls", "ControlsList.BtnControls_Click")],
               size=(170, 84), font=28),
        label("MusicLabel", "Music", (-316, -211), 30, box=(300, 40), color=INK),
        slider("MusicSlider", "music", (-316, -140), width=300),
        label("SoundLabel", "Sound Effects", (-316, -69), 30, box=(300, 40), color=INK),
        slider("SoundFxSlider", "sound", (-316, 2), width=300),
        button("BtnLanguage", "", (-316, 95), [call("settings", "OptionsMenu.BtnLanguage_Click")],
               size=(300, 84), font=24, id="optLanguage"),
        button("BtnBackToMenu", "Back", (-316, 187), [call("menu", "InGameMenu.BtnBackToMenu_Click")],
               size=(300, 84)),
    ] + option_buttons, components=[options_menu], id="settings", active=False)
    # The open menu lies over everything on the map, a dialogue box too.
    menu = obj("Menu", [{"type": "Canvas", "sortingOrder": 21}, rect((0, 0), FULL, blocks=True),
                        image(None, [0, 0, 0, 0.55]),
                        {"type": "InGameMenu", "MainPanel": {"ref": "main"}, "SettingsPanel": {"ref": "settings"},
                         "MusicSlider": {"ref": "music"}, "SoundFxSlider": {"ref": "sound"}}],
               [main_panel, settings_panel], id="menu", active=False)
    pause = obj("BtnMenu", [rect((-20, 20), (160, 96), anchor=(1, 0), pivot=(1, 0)), image("UI/Button:0"),
                            {"type": "UiButton", "onClick": [call("menu", "InGameMenu.BtnMenu_Click")]},
                            text("Menu", 30)])
    # The player's aids: the intents toggle beside the pause button (one row, so the corner it keeps
    # from the board stays short), and the forecast of a fight. The markers they place over the board are made by the component itself,
    # under the buttons and the menu.
    aids = obj("BoardAids", [{"type": "BoardAids", "ForecastPanel": {"ref": "forecast"},
                              "ForecastAttacker": {"ref": "fcAttacker"}, "ForecastDefender": {"ref": "fcDefender"},
                              "ForecastNote": {"ref": "fcNote"}, "IntentsCaption": {"ref": "intentsCaption"},
                              "TakeBackButton": {"ref": "takeBack"}, "SaveNotice": {"ref": "saveNotice"},
                              "IntentsKey": {"ref": "intentsKey"}, "TakeBackKey": {"ref": "takeBackKey"}}], [
        # Placed by the component each time it shows, away from the fight it describes.
        obj("ForecastPanel", [rect((0, 16), (560, 176), anchor=(0, 0), pivot=(0, 0)), image("UI/HintBox:0")], [
            obj("Attacker", [rect((0, -48), (520, 44)), text("", 28, INK)], id="fcAttacker"),
            obj("Defender", [rect((0, 0), (520, 44)), text("", 28, INK)], id="fcDefender"),
            obj("Note", [rect((0, 46), (520, 38)), text("", 24, [0.55, 0.16, 0.08, 1])], id="fcNote"),
        ], id="forecast", active=False),
        # Told for a few seconds when a save fails; the game plays on.
        obj("SaveNotice", [rect((16, -16), (760, 40), anchor=(0, 1), pivot=(0, 1)),
                           text("", 24, [0.72, 0.12, 0.08, 1], align="left")], id="saveNotice", active=False),
    ], id="aids")
    # A key cap on a button's lower corner names its key or pad button while the player plays by one.
    def key_cap(ident):
        return obj("KeyCap", [rect((-10, -6), (64, 50), anchor=(1, 1)), image("UI/HintBox:0"),
                              text("", 30, INK)], id=ident, active=False)
    # As tall as the Menu button and its words as large: "Intenciones" fits at the size of "Menú".
    intents = obj("BtnIntents", [rect((-192, 20), (230, 96), anchor=(1, 0), pivot=(1, 0)), image("UI/Button:0"),
                                 {"type": "UiButton", "onClick": [call("aids", "BoardAids.BtnIntents_Click")]},
                                 text("Intents", 30)], [key_cap("intentsKey")], id="intentsCaption")
    # Under the menu button, shown only while a move of the player's phase can be undone.
    take_back = obj("BtnTakeBack", [rect((-20, 128), (220, 84), anchor=(1, 0), pivot=(1, 0)), image("UI/Button:0"),
                                    {"type": "UiButton", "onClick": [call("aids", "BoardAids.BtnTakeBack_Click")]},
                                    text("Take back", 24)], [key_cap("takeBackKey")], id="takeBack", active=False)
    # Whose turn it is, on a small sign in the top left corner, clear of the board's buttons.
    phase = obj("PhaseSign", [{"type": "PhaseSign", "Sign": {"ref": "phaseSign"}, "Caption": {"ref": "phaseCaption"}}], [
        obj("Sign", [rect((16, 16), (440, 64), anchor=(0, 0), pivot=(0, 0)), image("UI/HintBox:0")], [
            obj("Caption", [rect((0, 0), (410, 48)), text("", 26, INK)], id="phaseCaption"),
        ], id="phaseSign", active=False),
    ])
    # What every marking means, opened from the pause menu, over it. On tutorial maps a card that takes
    # no taps names each marking the first time it shows.
    lg = lambda op: [call("legend", "Legend." + op)]
    legend = obj("Legend", [{"type": "Legend", "Panel": {"ref": "legendPanel"}, "FirstTimeCard": {"ref": "firstCard"},
                             "FirstTimeSample": {"ref": "firstSample"}, "FirstTimeWords": {"ref": "firstWords"}}], [
        obj("FirstTimeCard", [rect((16, 96), (460, 96), anchor=(0, 0), pivot=(0, 0)), image("UI/HintBox:0")], [
            obj("Sample", [rect((-160, 0), (80, 40)), image("Tiles/Highlight:0")], id="firstSample"),
            obj("Words", [rect((50, 0), (320, 80)), text("", 20, INK, "left")], id="firstWords"),
        ], id="firstCard", active=False),
        # Over a dialogue box too, as the menu it is opened from.
        obj("LegendPanel", [{"type": "Canvas", "sortingOrder": 22}, rect((0, 0), FULL, blocks=True),
                            image(None, [0, 0, 0, 0.55])], [
            # Rows tall enough for two lines of words at every text size (a larger size is fitted to
            # them), words at least 12 CSS pixels and Close a finger's size on a phone.
            panel("Box", (0, 0), (1160, 700), [
                label("Title", "What the markings mean", (0, -290), 36, box=(900, 48), color=INK),
                obj("Rows", [rect((0, -260), (1080, 480), pivot=(0.5, 0)),
                             {"type": "LegendRows", "Columns": 2, "RowHeight": 80, "FontSize": 23}]),
                button("BtnCloseLegend", "Close", (0, 272), lg("BtnCloseLegend_Click"), size=(260, 84), font=30),
            ]),
        ], id="legendPanel", active=False),
    ], id="legend")
    # The keys and the pad's buttons, opened from the settings, over the menu.
    cl = lambda op: [call("controls", "ControlsList." + op)]
    controls = obj("Controls", [{"type": "ControlsList", "Panel": {"ref": "controlsPanel"},
                                 "Rows": {"ref": "controlRows"}, "RowHeight": 48, "FontSize": 24}], [
        obj("ControlsPanel", [{"type": "Canvas", "sortingOrder": 22}, rect((0, 0), FULL, blocks=True),
                              image(None, [0, 0, 0, 0.55])], [
            panel("Box", (0, 0), (1160, 700), [
                label("Title", "Keys and pad", (0, -285), 40, box=(900, 52), color=INK),
                obj("Rows", [rect((0, -250), (940, 432), pivot=(0.5, 0))], id="controlRows"),
                button("BtnCloseControls", "Close", (0, 262), cl("BtnCloseControls_Click"), size=(260, 84),
                       font=28),
            ]),
        ], id="controlsPanel", active=False),
    ], id="controls")
    write_json("resources/Prefabs/UI/InGameMenu.prefab.json", {
        "name": "InGameMenu",
        "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "InGameMenuKeys", "menu": {"ref": "menu"}}],
        "children": [aids, pause, intents, take_back, phase, menu, legend, controls],
    })


# ---------------------------------------------------------------- scenes

def title_screen():
    t = lambda op: [call("title", "TitleScreen." + op)]
    skip = obj("SkipTutorialPanel", [rect((0, 0), FULL, blocks=True), image(None, [0, 0, 0, 0.6])], [
        panel("Box", (0, 0), (800, 500), [
            label("Question", "You have finished the tutorial.\nSkip it this time?", (0, -110), 34,
                  box=(620, 100), color=INK),
            button("BtnSkip", "Skip Tutorial", (-160, 15), t("btnNewCampSkipTut_Click"), size=(300, 84)),
            button("BtnPlay", "Play Tutorial", (160, 15), t("btnNewCampNoSkipTut_Click"), size=(300, 84)),
            button("BtnCloseSkip", "Back", (0, 130), t("btnCloseSkipTut_Click"), size=(260, 84), font=30),
        ]),
    ], id="skip", active=False)
    saved = panel("SavedDataPanel", (270, -35), (480, 260), [
        label("Heading", "Saved Game", (0, -70), 23, box=(372, 28), color=[0.45, 0.3, 0.15, 1]),
        obj("TxtSavedType", [rect((0, -36), (372, 40)), text("", 32, INK)], id="savedType"),
        obj("TxtSavedProg", [rect((0, 2), (372, 34)), text("", 26, INK)], id="savedProg"),
        obj("TxtSavedMapName", [rect((0, 36), (372, 34)), text("", 26, INK)], id="savedMap"),
        obj("TxtSavedSeed", [rect((0, 70), (372, 28)), text("", 23, [0.45, 0.3, 0.15, 1])], id="savedSeed"),
    ], id="saved", active=False)
    # A new adventure from a typed seed: a keypad, so phones need no keyboard. Three columns of keys
    # and, on the right, Back above Start, every key big enough for a finger.
    s = lambda op, arg=None: [call("seeds", "SeedEntry." + op, arg)]
    column = lambda i: -183 + 122 * i
    row = lambda i: -96 + 94 * i
    keys = [button("Btn%d" % d, str(d), (column((d - 1) % 3), row((d - 1) // 3)),
                   s("btnDigit_Click", str(d)), size=(110, 84)) for d in range(1, 10)]
    keys += [button("BtnErase", "Del", (column(0), row(3)), s("btnErase_Click"), size=(110, 84), font=28),
             button("Btn0", "0", (column(1), row(3)), s("btnDigit_Click", "0"), size=(110, 84))]
    seed_panel = obj("SeedPanel", [rect((0, 0), FULL, blocks=True), image(None, [0, 0, 0, 0.6])], [
        panel("Box", (0, 0), (640, 700), [
            label("Question", "Adventure from a seed", (0, -232), 32, box=(490, 40), color=INK),
            obj("SeedDisplay", [rect((0, -176), (488, 56)), image("UI/Slot:0"), text("", 32, CREAM)],
                id="seedDisplay"),
        ] + keys + [
            # A little wider than the digits, for the longer words of other languages.
            button("BtnSeedBack", "Back", (column(3) + 7, (row(0) + row(1)) / 2), s("btnSeedBack_Click"),
                   size=(128, 178), font=28),
            button("BtnSeedStart", "Start", (column(3) + 7, (row(2) + row(3)) / 2), s("btnSeedStart_Click"),
                   size=(128, 178), font=28),
        ]),
    ], id="seedPanel", active=False)
    # Asked before a new run takes the saved one's place; over the seed pad too, so it comes last.
    replace = obj("ReplaceRunPanel", [rect((0, 0), FULL, blocks=True), image(None, [0, 0, 0, 0.6])], [
        panel("Box", (0, 0), (800, 460), [
            obj("TxtReplaceRun", [rect((0, -80), (620, 150)), text("", 30, INK)], id="replaceText"),
            button("BtnReplaceRun", "Start Anew", (-160, 90), t("btnReplaceRun_Click"), size=(300, 84)),
            button("BtnKeepRun", "Keep My Run", (160, 90), t("btnKeepRun_Click"), size=(300, 84)),
        ]),
    ], id="replaceRun", active=False)
    canvas = obj("Canvas", [{"type": "Canvas"}], [
        # The kingdom behind everything, drawn by tools/art at four screen pixels to its pixel.
        obj("TitleArt", [rect((0, 0), (1536, 720)), image("UI/TitleArt:0")]),
        label("Title", "VORLANS", (0, -268), 100, box=(1000, 120), color=GOLD),
        label("Tagline", "Guard the Queen on her royal road", (0, -176), 30, box=(1000, 56),
              color=[0.85, 0.82, 0.95, 1]),
        button("BtnNewCampaign", "New Campaign", (-270, -80), t("btnNewCampaign_Click"), size=(460, 88)),
        button("BtnNewAdventure", "New Adventure", (-270, 30), t("btnNewAdventure_Click"), size=(460, 88)),
        saved,
        # Straight above the diary, so the arrow keys step between the rows as they look.
        button("BtnSeed", "From a Seed...", (-330, 134), [call("seeds", "SeedEntry.btnSeed_Click")],
               size=(280, 84), font=28),
        button("BtnLoad", "Continue", (270, 140), t("btnLoad_Click"), size=(460, 84), id="load", active=False),
        obj("TxtRestored", [rect((270, 196), (620, 30)), image(None, [0.1, 0.08, 0.14, 0.7]),
                             text("", 23, [1.0, 0.9, 0.55, 1])], id="restored",
            active=False),
        button("BtnDiary", "Diary", (-330, 262), t("btnDiary_Click"), size=(280, 84), font=30),
        button("BtnCredits", "Credits", (0, 262), t("btnCredits_Click"), size=(280, 84), font=30),
        button("BtnQuit", "Quit", (330, 262), t("btnQuit_Click"), size=(280, 84), font=30),
        skip,
        seed_panel,
        replace,
    ])
    scene("TitleScreen", [
        camera([0.13, 0.12, 0.26, 1]),
        loader("TitleScreen"),
        obj("TitleScreen", [{"type": "TitleScreen", "levelLoader": {"ref": "loader"},
                             "SkipTutorialPanel": {"ref": "skip"}, "SavedDataPanel": {"ref": "saved"},
                             "txtSavedType": {"ref": "savedType"}, "txtSavedProg": {"ref": "savedProg"},
                             "txtSavedMapName": {"ref": "savedMap"}, "btnLoad": {"ref": "load"},
                             "txtSavedSeed": {"ref": "savedSeed"}, "txtRestored": {"ref": "restored"},
                             "ReplaceRunPanel": {"ref": "replaceRun"}, "txtReplaceRun": {"ref": "replaceText"}}],
            id="title"),
        obj("SeedEntry", [{"type": "SeedEntry", "title": {"ref": "title"}, "display": {"ref": "seedDisplay"},
                           "panel": {"ref": "seedPanel"}}], id="seeds"),
        canvas,
        music(),
        music_track("Title"),
    ])


def game_over():
    g = lambda op: [call("over", "GameOver." + op)]
    scene("GameOver", [
        camera([0.22, 0.06, 0.07, 1]),
        loader("TitleScreen"),
        obj("GameOver", [{"type": "GameOver", "lvlLoader": {"ref": "loader"}, "txtCause": {"ref": "cause"}}],
            id="over"),
        obj("Canvas", [{"type": "Canvas"}], [
            # The kingdom of the title screen, at dusk: the same land, the day lost.
            obj("Backdrop", [rect((0, 0), (1536, 720)), image("UI/TitleArt:0", [0.55, 0.3, 0.34, 1])]),
            panel("Box", (0, 0), (1000, 620), [
                label("Title", "The Queen has fallen", (0, -177), 64, box=(780, 100), color=INK),
                # What happened: filled in from the lost map; this stands when nothing was noted.
                obj("Cause", [rect((0, -75), (780, 90)), text("Her road ends here.", 30, INK)], id="cause"),
                button("BtnLoad", "Try This Map Again", (0, 40), g("btnLoad_Clicked"), size=(520, 88)),
                button("BtnMainMenu", "Title Screen", (0, 150), g("btnMainMenu_Clicked"), size=(520, 88)),
            ]),
        ]),
        music(),
    ])


CREDITS = [
    ("VORLANS", 72), ("", 30),
    ("A turn-based tactics game", 32), ("for phones and desktops", 32), ("", 30),
    ("Design, code, art and sound", 28), ("The Vorlans team", 40), ("", 30),
    ("Every picture and every note", 28), ("made for this game, from our own source", 28), ("", 30),
    ("Built with", 28), ("SDL2, SDL2_ttf, nlohmann-json, stb", 34), ("", 30),
    ("Long live the Queen!", 40),
]


def credits():
    lines, y = [], 0
    for value, size in CREDITS:
        height = int(size * 1.4)
        if value:
            # Narrow enough to pass beside the hint in the bottom right corner.
            lines.append(label("Line%d" % len(lines), value, (0, y + height / 2), size, box=(760, height),
                               color=GOLD if size >= 40 else CREAM, anchor_top=True))
        y += height
    for line in lines:  # placed from the block's top edge
        line.pop("anchor_top")
        line["components"][0]["anchor"] = [0.5, 0]
    roll = obj("Credits", [rect((0, 360), (760, y), pivot=(0.5, 0))], lines, id="credits")
    scene("Credits", [
        camera([0.08, 0.07, 0.16, 1]),
        loader("TitleScreen"),
        obj("CreditsRoll", [{"type": "CreditsRoll", "credits": {"ref": "credits"}, "levelLoader": {"ref": "loader"},
                             "skipHint": {"ref": "skipHint"}, "speed": 80}]),
        obj("Canvas", [{"type": "Canvas"}], [roll,
                                             label("Skip", "Tap to skip", (-24, -20), 23, box=(360, 36),
                                                   color=[0.7, 0.68, 0.8, 1], align="right", id="skipHint")]),
        music(),
        music_track("Finale"),  # the campaign's end: a track that ends rather than repeats
    ])
    # The hint sits at the bottom right.
    data = json.load(open(os.path.join(DATA, "scenes", "Credits.scene.json")))
    hint = data["objects"][3]["children"][1]["components"][0]
    hint.update({"anchor": [1, 1], "pivot": [1, 1]})
    write_json(os.path.join("scenes", "Credits.scene.json"), data)


# The diary's classes in button order (the class table's rows), with the name under each portrait.
MEN = ["Peasant", "Knight", "Ranger", "Duelist", "Dragoon", "Inquisitor"]
ENEMIES = ["Highwayman", "Knave", "Pikeman", "Barbarian", "Reaper", "Blackguard", "Brute", "Assassin"]


def diary():
    d = lambda op: [call("diary", "DiaryScript." + op)]

    # Each name keeps to its column.
    def portrait(index, name, offset, size, name_box):
        return obj("Dude%d" % index, [rect(offset, size), image("Diary/Portraits:%d" % index),
                                      {"type": "UiButton"}],
                   [obj("Name", [rect((0, size[1] / 2 + 4 + name_box[1] / 2), name_box, anchor=(0.5, 0.5)),
                                 text(name, 23, INK)])], id="dude%d" % index)

    men = [portrait(i, n, (-165 + 165 * (i % 3), -90 + 200 * (i // 3)), (128, 150), (160, 34))
           for i, n in enumerate(MEN)]
    # Three to a row, so a name as long as "Highwayman" fits under its portrait at its full size.
    enemies = [portrait(6 + i, n, (-160 + 160 * (i % 3), -120 + 150 * (i // 3)), (84, 104), (156, 34))
               for i, n in enumerate(ENEMIES)]
    left = (-272, 0)
    right = (272, 0)
    page = (500, 560)
    toc = obj("PgToCL", [rect(left, page)], [
        label("Title", "The Queen's Diary", (0, -210), 42, box=(480, 60), color=INK),
        label("Intro", "Notes on the men who serve me,\nand the rabble who do not.", (0, -130), 24,
              box=(480, 70), color=INK),
        button("BtnMyMen", "My Men", (0, 0), d("btnMyMen_Clicked"), size=(360, 88)),
        button("BtnMyEnemies", "My Enemies", (0, 110), d("btnMyEnemies_Clicked"), size=(360, 88)),
        button("BtnHowToPlay", "How to Play", (0, 220), d("btnHowToPlay_Clicked"), size=(360, 88)),
    ], id="toc")
    # How to play: what the board's markings mean, the tiles on the left page, the rest on the right.
    how_to_left = obj("PgHowToPlayL", [rect(left, page)], [
        label("Title", "How to Play", (0, -225), 40, box=(480, 56), color=INK),
        obj("Rows", [rect((0, -190), (480, 450), pivot=(0.5, 0)),
                     {"type": "LegendRows", "Columns": 1, "First": 0, "Count": 5, "RowHeight": 60, "FontSize": 18}]),
    ], id="howToL", active=False)
    how_to_play = obj("PgHowToPlayR", [rect(right, page)], [
        label("Title", "Banners and Intents", (0, -225), 36, box=(480, 56), color=INK),
        obj("Rows", [rect((0, -190), (480, 450), pivot=(0.5, 0)),
                     {"type": "LegendRows", "Columns": 1, "First": 5, "RowHeight": 50, "FontSize": 18}]),
    ], id="howTo", active=False)
    men_page = obj("PgMyMenL", [rect(left, page)],
                   [label("Title", "My Men", (0, -225), 40, box=(480, 56), color=INK)] + men,
                   id="men", active=False)
    enemies_page = obj("PgMyEnemiesL", [rect(left, page)],
                       [label("Title", "My Enemies", (0, -225), 40, box=(480, 56), color=INK)] + enemies,
                       id="enemies", active=False)
    info = obj("PgUnitInfoR", [rect(right, page),
                               {"type": "UnitInfoPage", "Title": {"ref": "infoTitle"}, "Abilities": {"ref": "infoText"},
                                "DudeImg": {"ref": "infoDude"}, "MovementImg": {"ref": "infoMoves"},
                                "unitSprites": ["Diary/Portraits:%d" % i for i in range(14)],
                                "moveSprites": ["Diary/Moves:%d" % i for i in range(9)]}], [
        obj("Title", [rect((0, -225), (480, 56)), text("", 40, INK)], id="infoTitle"),
        obj("DudeImg", [rect((-110, -85), (150, 176)), image("Diary/Portraits:0")], id="infoDude"),
        obj("MovementImg", [rect((110, -85), (176, 176)), image("Diary/Moves:0")], id="infoMoves"),
        obj("Abilities", [rect((0, 150), (460, 230)), text("", 24, INK, "left")], id="infoText"),
    ], id="info", active=False)
    achievements = obj("PgAchievementsR", [rect(right, page),
                                           {"type": "AchievementPage", "lblStory": {"ref": "lblStory"},
                                            "txtStoryProg": {"ref": "txtStory"},
                                            "lblAdventure": {"ref": "lblAdventure"},
                                            "txtAdventureProg": {"ref": "txtAdventure"},
                                            "txtNextGrade": {"ref": "txtNextGrade"}}], [
        label("Title", "Achievements", (0, -210), 42, box=(480, 60), color=INK),
        obj("LblStory", [rect((0, -115), (460, 44)), text("Story Progress", 32, INK)], id="lblStory"),
        obj("TxtStoryProg", [rect((0, -60), (460, 60)), text("", 48, [0.35, 0.22, 0.1, 1])], id="txtStory"),
        obj("LblAdventure", [rect((0, 20), (460, 44)), text("Best Adventure: 0", 32, INK)], id="lblAdventure"),
        # The big letter says what it is: the grade of the best adventure, and how to better it.
        label("LblGrade", "Adventure Grade", (0, 66), 24, box=(460, 32), color=[0.35, 0.22, 0.1, 1]),
        obj("TxtAdventureProg", [rect((0, 140), (200, 110)), text("D", 96, INK)], id="txtAdventure"),
        obj("TxtNextGrade", [rect((0, 215), (460, 32)), text("", 24, [0.35, 0.22, 0.1, 1])], id="txtNextGrade"),
    ], id="ach")
    book = panel("Book", (0, 20), (1140, 640), [toc, men_page, enemies_page, info, achievements, how_to_left,
                                                 how_to_play],
                 sprite="Diary/Book:0")
    scene("QueensDiary", [
        camera([0.2, 0.13, 0.09, 1]),
        loader("TitleScreen"),
        obj("Diary", [{"type": "DiaryScript", "PgToCL": {"ref": "toc"}, "PgMyMenL": {"ref": "men"},
                       "PgMyEnemiesL": {"ref": "enemies"}, "PgUnitInfoR": {"ref": "info"},
                       "PgAchievementsR": {"ref": "ach"}, "PgHowToPlayL": {"ref": "howToL"},
                       "PgHowToPlayR": {"ref": "howTo"},
                       "levelLoader": {"ref": "loader"},
                       "DudeButtons": [{"ref": "dude%d" % i} for i in range(14)]}], id="diary"),
        obj("Canvas", [{"type": "Canvas"}], [
            book,
            button("BtnBack", "Back", (24, 12), d("btnBack_Clicked"), size=(200, 84), font=30),
        ]),
        music(),
    ])
    # The back button sits at the top left corner.
    data = json.load(open(os.path.join(DATA, "scenes", "QueensDiary.scene.json")))
    back = data["objects"][3]["children"][1]["components"][0]
    back.update({"anchor": [0, 0], "pivot": [0, 0]})
    write_json(os.path.join("scenes", "QueensDiary.scene.json"), data)


# ---------------------------------------------------------------- the installed game's icon

ICON = [
    "................",
    "......aaaa......",
    ".....awwwwa.....",
    ".....wwwwww.....",
    ".....wskskw.....",
    ".....wssssw.....",
    "......ssss......",
    "....bbbbbbbb....",
    "...bbbbbbbbbbw..",
    "...bbccccccbbw..",
    "...bbbbccbbbbw..",
    "...sbbbccbbbsw..",
    "....bbbbbbbb.a..",
    "....kk....kk....",
    "....kk....kk....",
    "................",
]
ICON_COLOURS = {"a": (216, 168, 48), "w": (208, 212, 224), "s": (232, 184, 144), "k": (42, 42, 48),
                "b": (60, 100, 200), "c": (220, 220, 232)}
ICON_BACK = (34, 30, 66)


def icon_pixels(size):
    scale = size // 16
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            ch = ICON[y // scale][x // scale]
            row.append(ICON_COLOURS.get(ch, ICON_BACK) + (255,))
        rows.append(row)
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    h, w = len(rows), len(rows[0])
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + chunk(
        b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def icons():
    base = os.path.join(ROOT, "dist", "icons")
    for size in (32, 64, 128, 256):
        write_png(os.path.join(base, "%dx%d" % (size, size), "io.github.vorlans.Vorlans.png"), icon_pixels(size))
    rects = []
    for y, row in enumerate(ICON):
        for x, ch in enumerate(row):
            r, g, b = ICON_COLOURS.get(ch, ICON_BACK)
            rects.append('<rect x="%d" y="%d" width="1" height="1" fill="#%02x%02x%02x"/>' % (x, y, r, g, b))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="256" height="256" '
           'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")
    path = os.path.join(base, "scalable", "io.github.vorlans.Vorlans.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg)


if __name__ == "__main__":
    templates()
    title_screen()
    game_over()
    credits()
    diary()
    if not SCENES_ONLY:
        icons()

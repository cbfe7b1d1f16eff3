#!/usr/bin/env python3
"""Writes the front of the game: resources/Scenes/Splash.json, Scenes/MainMenu.json,
Scenes/Loading.json and the exit confirmation popup Popups/ExitPopup.json.

The splash holds the manager host's initializer, the title and a small drawn scope; the main
menu its buttons and the shared top bar; the loading screen two full-screen backgrounds and its
label. Every object a component field references is named after that field. `--check` writes
nothing and fails when a committed file differs.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (ACCENT, BUTTON, FIRE, GOLD, GREY, PANEL, WHITE,  # noqa: E402
                       SceneBuilder, button, component, label, node, rect, stretch, top_bar,
                       write_or_check)

SCRIPT = "scripts/make-front-scenes.py"
NIGHT = [0.06, 0.08, 0.12, 1]
DUSK = [0.32, 0.16, 0.2, 1]
DAWN = [0.14, 0.3, 0.34, 1]


def initializer(builder):
    return node(builder.ids, "Initializer", [component("Initializer")])


def canvas(builder, name, colour, children, extra=()):
    return node(builder.ids, name, [stretch(), component("Image", {"color": colour})] +
                list(extra), children)


def splash():
    b = SceneBuilder()
    ids = b.ids
    # A scope drawn from circles and two bars: the game's picture before anything loads.
    scope = node(ids, "ScopePicture", [rect(pos=(0, -90), size=(260, 260)),
                                       component("Image", {"color": GREY, "sprite": "Circle"})], [
        node(ids, "ScopeGlass", [rect(size=(236, 236)),
                                 component("Image", {"color": DAWN, "sprite": "Circle"})]),
        node(ids, "ScopeBarAcross", [rect(size=(236, 4)),
                                     component("Image", {"color": NIGHT})]),
        node(ids, "ScopeBarDown", [rect(size=(4, 236)), component("Image", {"color": NIGHT})]),
        node(ids, "ScopeDot", [rect(size=(14, 14)),
                               component("Image", {"color": FIRE, "sprite": "Circle"})]),
    ])
    screen = canvas(b, "SplashCanvas", NIGHT, [
        label(ids, "TitleText", "Longshot", 96, "game_title", GOLD,
              placement=rect(pos=(0, 170), size=(800, 120))),
        scope,
    ], [component("SplashController")])
    return b.finish([initializer(b), screen])


MENU_BUTTONS = [
    # name, text, word, operation, position, size
    ("PlayBtn", "Play", "play", "WeaponScreenBtnClicked", (0, 120), (320, 80)),
    ("SettingsBtn", "Settings", "settings", "OpenSettingsPopup", (-180, 20), (240, 64)),
    ("StoreBtn", "Store", "store", "OpenStorePopup", (180, 20), (240, 64)),
    ("WatchVideoBtn", "Watch video", "watch_video", "WatchVideoClicked", (-180, -60), (240, 64)),
    ("ShareBtn", "Share", "share", "Share", (180, -60), (240, 64)),
    ("RateBtn", "Rate", "rate", "RateUsClick", (-180, -140), (240, 64)),
    ("MoreGamesBtn", "More games", "more_games", "MoreGame", (180, -140), (240, 64)),
    ("FacebookBtn", "Follow us", "follow_us", "Facebook", (-180, -220), (240, 64)),
    ("TwitterBtn", "News", "news", "Twitter", (180, -220), (240, 64)),
    ("ExitBtn", "Exit", "exit", "Exit", (0, -300), (240, 56)),
]


def main_menu():
    b = SceneBuilder()
    menu = b.id("MainMenuCanvas")
    buttons = [button(b.ids, name, text, word, rect(pos=pos, size=size),
                      [(menu, "MainMenuController", operation)],
                      color=ACCENT if name == "PlayBtn" else BUTTON,
                      size=36 if name == "PlayBtn" else 26)
               for name, text, word, operation, pos, size in MENU_BUTTONS]
    controller = component("MainMenuController", {
        "winExit": "Popups/ExitPopup", "SettingsPopup": "Popups/SettingsPopup",
        "StorePopup": "Popups/StorePopup", "BackBtn": b.id("BackBtn")})
    screen = canvas(b, "MainMenuCanvas", NIGHT, [
        label(b.ids, "MenuTitle", "Longshot", 64, "game_title", GOLD,
              placement=rect(pos=(0, 220), size=(800, 90))),
    ] + buttons + [top_bar(b)], [controller])
    return b.finish([initializer(b), screen])


def loading():
    b = SceneBuilder()
    ids = b.ids

    def picture(name, colour, caption, word):
        return node(ids, name, [stretch(), component("Image", {"color": colour})], [
            label(ids, name + "Caption", caption, 30, word, GREY,
                  placement=rect(pos=(0, 120), size=(900, 60))),
        ], active=False)

    screen = canvas(b, "LoadingCanvas", NIGHT, [
        picture("LoadingPicture0", DUSK, "Every city hides a target.", "loading_tip_city"),
        picture("LoadingPicture1", DAWN, "Breathe out, then squeeze.", "loading_tip_wind"),
        label(ids, "LoadingText", "Loading…", 40, "loading", WHITE,
              placement=rect((0.5, 0), (0, 90), (600, 70))),
    ], [component("Loading", {"imgs": [b.id("LoadingPicture0"), b.id("LoadingPicture1")]})])
    return b.finish([initializer(b), screen])



def exit_popup():
    b = SceneBuilder()
    ids = b.ids
    popup = b.id("ExitPopup")
    root = node(ids, "ExitPopup", [stretch(), component("Image", {"color": [0, 0, 0, 0.6]}),
                                   component("ExitPopupController")], [
        node(ids, "Panel", [rect(size=(560, 320)), component("Image", {"color": PANEL})], [
            label(ids, "ExitTitle", "Exit", 36, "exit", GOLD,
                  placement=rect((0.5, 1), (0, -45), (500, 56))),
            label(ids, "ExitQuestion", "Do you really want to quit?", 26, "exit_question",
                  placement=rect(pos=(0, 10), size=(500, 80))),
            button(ids, "YesBtn", "Yes", "yes", rect(pos=(-120, -100), size=(200, 64)),
                   [(popup, "ExitPopupController", "YesExit")], color=FIRE),
            button(ids, "CloseBtn", "Close", "close", rect(pos=(120, -100), size=(200, 64)),
                   [(popup, "ExitPopupController", "DisposePopup")], color=ACCENT),
        ]),
    ])
    return b.finish([root])


FILES = [
    ("Scenes/Splash.json", splash),
    ("Scenes/MainMenu.json", main_menu),
    ("Scenes/Loading.json", loading),
    ("Popups/ExitPopup.json", exit_popup),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed file differs")
    args = parser.parse_args()
    status = 0
    for path, build in FILES:
        status |= write_or_check(path, build(), args.check, SCRIPT)
    return status


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the economy popups under resources/Popups/: settings, store, exchange, energy
purchase and the daily-reward window.

Each popup is a full-screen dimmer carrying its controller, with a centred panel holding its
widgets; every object a field references is named after that field and every fixed text
carries a word id. `--check` writes nothing and fails when a committed popup differs.
"""

import argparse
import sys
import os

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (ACCENT, BUTTON, GOLD, GREY, PANEL, SceneBuilder, button,  # noqa: E402
                       component, label, node, rect, stretch, write_or_check)

DIM = [0, 0, 0, 0.6]
TRACK = [0.1, 0.12, 0.16, 1]

# The store's video offers: (button, operation, argument, label, word).
STORE_OFFERS = [
    ("CoinVideoBtn", "WatchAdForCash", "200", "Watch a video: 200 coins", "video_for_coins"),
    ("DiamondVideoBtn", "WatchAdForDiamond", "5", "Watch a video: 5 diamonds",
     "video_for_diamonds"),
]


def popup(builder, name, controller, panel_size, children, title, word):
    """The dimmer named `name` with its controller, a panel with a title and a close button
    bound to the controller's `DisposePopup`."""
    ids = builder.ids
    root = builder.id(name)
    close = button(ids, "CloseBtn", "Close", "close",
                   rect((1, 1), (-70, -36), (120, 48)),
                   [(root, controller[0]["type"], "DisposePopup")], size=22)
    panel = node(ids, "Panel", [rect(size=panel_size), component("Image", {"color": PANEL})],
                 [label(ids, "TitleText", title, 34, word, color=GOLD,
                        placement=rect((0.5, 1), (0, -40), (panel_size[0] - 280, 56))),
                  close] + children)
    return node(ids, name, [stretch(), component("Image", {"color": DIM})] + controller,
                [panel])


def slider(ids, name, y, value, whole=False):
    fields = {"minValue": 0, "maxValue": 1, "value": value}
    if whole:
        fields["wholeNumbers"] = True
    return node(ids, name, [rect((0.5, 0.5), (90, y), (300, 24)),
                            component("Image", {"color": TRACK}),
                            component("Slider", fields)])


def row_label(ids, name, text, word, y):
    return label(ids, name, text, 26, word, color=GREY, align="MiddleLeft",
                 placement=rect((0.5, 0.5), (-190, y), (200, 44)))


def settings_popup():
    b = SceneBuilder()
    ids = b.ids
    controller = component("SettingsPopupController", {
        "MusicVolumeObject": b.id("MusicVolumeObject"),
        "SoundVolumeObject": b.id("SoundVolumeObject"),
        "BloodSlider": b.id("BloodSlider")})
    language = node(ids, "LanguageDropdown", [
        rect((0.5, 0.5), (90, -150), (300, 50)), component("Image", {"color": BUTTON}),
        component("Dropdown"), component("LanguageDropdown",
                                         {"dropdown": b.id("LanguageDropdown")})])
    rows = [row_label(ids, "MusicLabel", "Music", "music", 90),
            slider(ids, "MusicVolumeObject", 90, 1),
            row_label(ids, "SoundLabel", "Sound", "sound", 20),
            slider(ids, "SoundVolumeObject", 20, 1),
            row_label(ids, "BloodLabel", "Blood", "blood", -50),
            slider(ids, "BloodSlider", -50, 1, whole=True),
            row_label(ids, "LanguageLabel", "Language", "language", -150),
            language]
    return b.finish([popup(b, "SettingsPopup", [controller], [720, 480], rows, "Settings",
                           "settings")])


def store_popup():
    b = SceneBuilder()
    ids = b.ids
    root = b.id("StorePopup")
    controller = component("StorePopupController", {"winFree": b.id("winFree"),
                                                     "Exchange": "Popups/ExchangePopup"})
    offers = []
    for i, (name, operation, argument, text, word) in enumerate(STORE_OFFERS):
        offer = button(ids, name, text, word, rect((0.5, 1), (0, -50 - 80 * i), (460, 64)),
                       [(root, "StorePopupController", operation)], color=ACCENT, size=24)
        offer["components"][-1]["fields"]["bindings"][0]["argument"] = argument
        offers.append(offer)
    win_free = node(ids, "winFree", [rect((0.5, 0.5), (0, 10), (560, 180))], offers,
                    active=False)
    exchange = button(ids, "ExchangeBtn", "Exchange diamonds", "exchange_diamonds",
                      rect((0.5, 0), (0, 60), (460, 64)),
                      [(root, "StorePopupController", "GoExchange")], size=24)
    return b.finish([popup(b, "StorePopup", [controller], [720, 440], [win_free, exchange],
                           "Store", "store")])


def exchange_popup():
    b = SceneBuilder()
    ids = b.ids
    root = b.id("ExchangePopup")
    controller = component("ExchangePopup", {"CoinText": b.id("CoinText"),
                                             "DiamondIF": b.id("DiamondIF")})
    field = node(ids, "DiamondIF", [rect((0.5, 0.5), (-110, 20), (200, 56)),
                                    component("Image", {"color": TRACK}),
                                    component("InputField", {"digitsOnly": True,
                                                             "characterLimit": 9})])
    widgets = [
        label(ids, "RateText", "1 diamond = 20 coins", 22, "exchange_rate", color=GREY,
              placement=rect((0.5, 0.5), (0, 100), (560, 40))),
        field,
        label(ids, "ArrowText", "=", 30, placement=rect((0.5, 0.5), (0, 20), (40, 56))),
        label(ids, "CoinText", "0", 30, color=GOLD,
              placement=rect((0.5, 0.5), (110, 20), (200, 56))),
        button(ids, "ExchangeBtn", "Exchange", "exchange", rect((0.5, 0), (0, 60), (260, 64)),
               [(root, "ExchangePopup", "Exchange")], color=ACCENT),
    ]
    return b.finish([popup(b, "ExchangePopup", [controller], [640, 400], widgets, "Exchange",
                           "exchange")])


def energy_popup():
    b = SceneBuilder()
    ids = b.ids
    root = b.id("EnergyBuyPopup")
    controller = component("EnergyBuyPopupController", {"StorePopup": "Popups/StorePopup"})
    widgets = [
        label(ids, "MessageText", "Out of energy", 26, "not_enough_energy", color=GREY,
              placement=rect((0.5, 0.5), (0, 70), (560, 60))),
        button(ids, "BuyEnergyBtn", "Refill for 15 diamonds", "refill_energy",
               rect((0.5, 0.5), (0, -10), (460, 64)),
               [(root, "EnergyBuyPopupController", "BuyEnergyClicked")], color=ACCENT, size=24),
        button(ids, "WatchVideoBtn", "Watch a video: 1 energy", "video_for_energy",
               rect((0.5, 0.5), (0, -90), (460, 64)),
               [(root, "EnergyBuyPopupController", "WatchVideoClicked")], size=24),
    ]
    return b.finish([popup(b, "EnergyBuyPopup", [controller], [640, 400], widgets, "Energy",
                           "energy")])


def daily_reward_popup():
    b = SceneBuilder()
    ids = b.ids
    root = b.id("DailyRewardPopup")
    window = component("TimedRewardWindow", {
        "Schedule": "daily_rewards", "SaveKey": "DailyReward",
        "MessageText": b.id("MessageText"), "StatusText": b.id("StatusText"),
        "ClaimBtn": b.id("ClaimBtn")})
    # The controller takes the window beside it on the root.
    controller = component("DailyRewardController")
    widgets = [
        label(ids, "StatusText", "", 28, color=GOLD,
              placement=rect((0.5, 0.5), (0, 90), (560, 50))),
        label(ids, "MessageText", "", 26, color=GREY,
              placement=rect((0.5, 0.5), (0, 30), (560, 50))),
        button(ids, "ClaimBtn", "Claim", "claim", rect((0.5, 0.5), (-130, -70), (240, 64)),
               [(root, "TimedRewardWindow", "Claim")], color=ACCENT),
        button(ids, "DoubleRewardBtn", "Double it", "double_reward",
               rect((0.5, 0.5), (130, -70), (240, 64)),
               [(root, "DailyRewardController", "DoubleReward")]),
    ]
    return b.finish([popup(b, "DailyRewardPopup", [controller, window], [680, 420], widgets,
                           "Daily reward", "daily_reward")])


POPUPS = {
    "Popups/SettingsPopup.json": settings_popup,
    "Popups/StorePopup.json": store_popup,
    "Popups/ExchangePopup.json": exchange_popup,
    "Popups/EnergyBuyPopup.json": energy_popup,
    "Popups/DailyRewardPopup.json": daily_reward_popup,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed popup differs")
    args = parser.parse_args()
    status = 0
    for path, build in POPUPS.items():
        status |= write_or_check(path, build(), args.check, "scripts/make-economy-popups.py")
    return status


if __name__ == "__main__":
    sys.exit(main())

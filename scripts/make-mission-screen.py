#!/usr/bin/env python3
"""Writes the mission screen resources/Scenes/MissionScreen.json, one city map
resources/Maps/<city name>.json per city of the catalogue and the weak-weapon popup
resources/Popups/DamageAlertPopup.json.

The screen holds the manager host's initializer, the city steps over the map layer, the
mission detail panel (mission steps, briefing, energy cost, reward, completed mark), the
start button with its lock, the weak-weapon warning and the shared top bar, whose back button
leaves for the weapons screen. A map is a drawn plan of the city: a district per mission
group, each with a button that picks its group. `--check` writes nothing and fails when a
committed file differs.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (ACCENT, BUTTON, FIRE, GOLD, GREY, PANEL, RESOURCES,  # noqa: E402
                       SceneBuilder, button, component, label, node, rect, stretch, top_bar,
                       write_or_check)

SCRIPT = "scripts/make-mission-screen.py"
SCENE = "Scenes/MissionScreen.json"
POPUP = "Popups/DamageAlertPopup.json"
CONTROLLER = "MissionScreenController"

GREEN = [0.45, 0.85, 0.45, 1]
BACKGROUND = [0.07, 0.08, 0.1, 1]
SEA = [0.16, 0.3, 0.42, 1]
DISTRICTS = [[0.55, 0.5, 0.38, 1], [0.42, 0.52, 0.36, 1], [0.5, 0.4, 0.46, 1],
             [0.38, 0.46, 0.56, 1]]
# Where a city's districts lie on its map, as (centre, size) in the map's pixels; cities take
# turns so neighbours look different.
PLANS = [
    [((-200, 60), (300, 260)), ((170, -70), (330, 240))],
    [((-180, -60), (340, 230)), ((190, 90), (300, 220))],
    [((-190, 100), (320, 200)), ((160, -90), (360, 220))],
]


def as_int(value):
    return int(str(value))


def catalogue():
    with open(os.path.join(RESOURCES, "levels-en.json"), encoding="utf-8") as f:
        return json.load(f)["Cities"]


class MissionScreen(SceneBuilder):
    def build(self):
        screen = self.id(CONTROLLER)
        objects = [
            node(self.ids, "Initializer", [component("Initializer")]),
            node(self.ids, CONTROLLER, [
                stretch(), component("Image", {"color": BACKGROUND}),
                component(CONTROLLER, self.fields())],
                [self.city_steps(screen),
                 node(self.ids, "MapLayer", [rect((0, 1), (410, -420), (780, 520)),
                                             component("Image", {"color": SEA})]),
                 *self.map_frame(),
                 self.detail(screen), self.start_row(screen),
                 top_bar(self, [(screen, CONTROLLER, "BackClicked")])]),
        ]
        return self.finish(objects)

    # Widgets are not clipped: during a slide the maps reach past the layer, so the screen's
    # colour covers either side of it.
    def map_frame(self):
        cover = component("Image", {"color": BACKGROUND})
        return [node(self.ids, "MapFrameLeft", [rect((0, 1), (10, -420), (20, 520)), cover]),
                node(self.ids, "MapFrameRight", [rect((0, 1), (1040, -420), (480, 520)),
                                                 cover])]

    def fields(self):
        names = ["CityBack", "CityNext", "LevelBack", "LevelNext", "StartBtn",
                 "DamageRecommendedBtn", "CitySelect", "LevelHeader", "LevelNumberText",
                 "MissionDescription", "MissionGoal", "EnergyConsumeText", "RewardCoinText",
                 "CompletedText", "LockedMark", "MapLayer", "MissionDetail"]
        fields = {name: self.id(name) for name in names}
        fields["EnergyBuyPopup"] = "Popups/EnergyBuyPopup"
        fields["DamageAlertPopup"] = "Popups/DamageAlertPopup"
        return fields

    def city_steps(self, screen):
        return node(self.ids, "CitySteps", [rect((0, 1), (410, -125), (780, 56))], [
            button(self.ids, "CityBack", "<", None, rect((0, 0.5), (35, 0), (70, 56)),
                   [(screen, CONTROLLER, "PreviousCity")], size=30),
            label(self.ids, "CitySelect", "", 32, color=GOLD,
                  placement=rect((0.5, 0.5), (0, 0), (560, 56))),
            button(self.ids, "CityNext", ">", None, rect((1, 0.5), (-35, 0), (70, 56)),
                   [(screen, CONTROLLER, "NextCity")], size=30),
        ])

    def detail(self, screen):
        def row(name, word, text, value, y):
            return [label(self.ids, name, text, 20, word, color=GREY, align="MiddleLeft",
                          placement=rect((0.5, 1), (-95, y), (210, 36))),
                    label(self.ids, value, "0", 22, color=GOLD, align="MiddleRight",
                          placement=rect((0.5, 1), (115, y), (170, 36)))]

        return node(self.ids, "MissionDetail", [rect((1, 1), (-240, -330), (440, 460)),
                                                component("Image", {"color": PANEL})], [
            button(self.ids, "LevelBack", "<", None, rect((0.5, 1), (-170, -40), (60, 50)),
                   [(screen, CONTROLLER, "PreviousMission")], size=28),
            label(self.ids, "MissionWord", "Mission", 18, "mission", color=GREY,
                  placement=rect((0.5, 1), (0, -25), (160, 24))),
            label(self.ids, "LevelNumberText", "", 24,
                  placement=rect((0.5, 1), (0, -52), (160, 30))),
            button(self.ids, "LevelNext", ">", None, rect((0.5, 1), (170, -40), (60, 50)),
                   [(screen, CONTROLLER, "NextMission")], size=28),
            label(self.ids, "LevelHeader", "", 28, color=GOLD,
                  placement=rect((0.5, 1), (0, -100), (420, 40))),
            label(self.ids, "MissionGoal", "", 18, color=ACCENT,
                  placement=rect((0.5, 1), (0, -145), (420, 44))),
            self.wrapped(label(self.ids, "MissionDescription", "", 17, color=GREY,
                               align="UpperLeft",
                               placement=rect((0.5, 1), (0, -245), (410, 150)))),
            *row("EnergyCostLabel", "energy_cost", "Energy cost", "EnergyConsumeText", -345),
            *row("RewardLabel", "reward", "Reward", "RewardCoinText", -385),
            label(self.ids, "CompletedText", "Completed", 22, "completed", color=GREEN,
                  placement=rect((0.5, 1), (0, -430), (300, 36))),
        ])

    @staticmethod
    def wrapped(text_node):
        for comp in text_node["components"]:
            if comp["type"] == "Text":
                comp["fields"]["wrap"] = True
        return text_node

    def start_row(self, screen):
        return node(self.ids, "StartRow", [rect((1, 0), (-240, 85), (440, 130))], [
            button(self.ids, "DamageRecommendedBtn", "Your weapon is too weak for this mission",
                   "weapon_too_weak", rect((0.5, 1), (0, -20), (440, 40)),
                   [(screen, CONTROLLER, "DamageRecommendedBtnClicked")], color=FIRE, size=17),
            button(self.ids, "StartBtn", "Start", "start", rect((0.5, 0), (-70, 35), (260, 64)),
                   [(screen, CONTROLLER, "StartGame")], color=ACCENT, size=32),
            label(self.ids, "LockedMark", "Locked", 22, "locked", color=[0.95, 0.35, 0.3, 1],
                  placement=rect((0.5, 0), (140, 35), (150, 64))),
        ])


def group_button(ids, map_ref, group_id, number, at):
    binding = {"target": map_ref, "component": "MapController",
               "operation": "ChangeMissionGroup", "argument": str(group_id)}
    name = "MissionGroup%dBtn" % group_id
    return node(ids, name, [rect((0.5, 0.5), at, (64, 64)),
                            component("Image", {"color": ACCENT, "sprite": "Circle"}),
                            component("Button", {"bindings": [binding]})],
                [label(ids, name + "Label", str(number), 28)])


class CityMap(SceneBuilder):
    def __init__(self, city, plan):
        super().__init__()
        self.city = city
        self.plan = plan

    def build(self):
        root = "Map" + self.city["Name"].replace(" ", "")
        districts = []
        groups = self.city["MissionGroups"]
        for index, group in enumerate(groups):
            centre, size = self.plan[index % len(self.plan)]
            colour = DISTRICTS[(as_int(self.city["Id"]) + index) % len(DISTRICTS)]
            gid = as_int(group["Id"])
            districts.append(node(self.ids, "District%d" % gid, [
                rect((0.5, 0.5), centre, size), component("Image", {"color": colour})]))
            districts.append(group_button(self.ids, self.id(root), gid, index + 1, centre))
        streets = [node(self.ids, "Street%d" % i, [rect((0.5, 0.5), at, size),
                                                   component("Image", {"color": GREY})])
                   for i, (at, size) in enumerate([((0, 0), (760, 10)), ((0, 0), (10, 500))])]
        return self.finish([node(self.ids, root, [
            stretch(), component("Image", {"color": SEA}), component("MapController")],
            streets + districts)])


class DamageAlertPopup(SceneBuilder):
    def build(self):
        root = self.id("DamageAlertPopup")
        script = "DamageAlertPopupScript"
        return self.finish([node(self.ids, "DamageAlertPopup", [
            stretch(), component("Image", {"color": [0, 0, 0, 0.6]}), component(script)], [
            node(self.ids, "Panel", [rect((0.5, 0.5), (0, 0), (560, 300)),
                                     component("Image", {"color": PANEL})], [
                self_wrapped(label(self.ids, "MessageText",
                                   "Your weapon is too weak for this mission", 26,
                                   "weapon_too_weak",
                                   placement=rect((0.5, 1), (0, -80), (500, 110)))),
                button(self.ids, "GoToArsenalBtn", "Weapons", "weapons",
                       rect((0.5, 0), (-120, 60), (220, 64)), [(root, script, "GoToArsenal")],
                       color=ACCENT),
                button(self.ids, "CloseBtn", "Close", "close",
                       rect((0.5, 0), (120, 60), (220, 64)), [(root, script, "DisposePopup")]),
            ])])])


def self_wrapped(text_node):
    return MissionScreen.wrapped(text_node)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed file differs")
    args = parser.parse_args()
    status = write_or_check(SCENE, MissionScreen().build(), args.check, SCRIPT)
    status |= write_or_check(POPUP, DamageAlertPopup().build(), args.check, SCRIPT)
    for index, city in enumerate(catalogue()):
        document = CityMap(city, PLANS[index % len(PLANS)]).build()
        status |= write_or_check("Maps/%s.json" % city["Name"], document, args.check, SCRIPT)
    return status


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the mission scene resources/Scenes/MainScene1.json.

The scene holds what every mission shares: the manager host's initializer, the mission
controller with one layout per group id and mission id of the catalogue, the sniper set-up
and its materials, the play screen, the player rig (look, zoom camera, shot, weapon view),
the intro and bullet cameras, and the screen: briefing window, play controls, scope overlay,
rate-us window and the result panels. Every object a component field references is named
after that field. `--check` writes nothing and fails when the committed scene differs.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (ACCENT, BUTTON, FIRE, GOLD, GREY, PANEL, RESOURCES,  # noqa: E402
                       SceneBuilder, button, component, label, node, rect, stretch,
                       write_or_check)

SCENE = "Scenes/MainScene1.json"

LAYER_VIEW_MODEL = 10

MATERIALS = [
    ("Coat Red", [0.75, 0.12, 0.12, 1]),
    ("Navy Jacket", [0.1, 0.15, 0.4, 1]),
    ("Olive Drab", [0.4, 0.42, 0.2, 1]),
    ("Mustard Yellow", [0.85, 0.68, 0.15, 1]),
    ("Charcoal Grey", [0.22, 0.22, 0.24, 1]),
    ("Sky Blue", [0.45, 0.65, 0.9, 1]),
    ("Plum Purple", [0.45, 0.18, 0.4, 1]),
    ("Camel Brown", [0.65, 0.48, 0.3, 1]),
]


def box(ids, name, size, at, colour):
    return node(ids, name,
                [component("MeshRenderer", {"shape": "Box", "size": size, "center": [0, 0, 0],
                                            "material": {"Name": name, "Color": colour}})],
                position=at, layer=LAYER_VIEW_MODEL)


def as_int(value):
    return int(str(value))


def layout_ids():
    """Every group id and mission id the catalogue can make active: the layout table is
    indexed by them, whatever the city."""
    with open(os.path.join(RESOURCES, "levels-en.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    missions_of = {}
    for city in catalogue["Cities"]:
        for group in city["MissionGroups"]:
            ids = missions_of.setdefault(as_int(group["Id"]), set())
            ids.update(as_int(m["Id"]) for m in group["Missions"])
    top_group = max(missions_of)
    top_mission = max(max(ids) for ids in missions_of.values())
    return top_group + 1, top_mission + 1


class Scene(SceneBuilder):
    def build(self):
        groups, missions = layout_ids()
        objects = [
            self.initializer(),
            self.mission_controller(groups, missions),
            self.set_up(),
            self.play_screen(),
            self.player(),
            self.intro_camera(),
            self.bullet_camera(),
            self.bullet_script(),
            self.screen(),
        ]
        return self.finish(objects)

    def initializer(self):
        return node(self.ids, "Initializer", [component("Initializer")])

    def mission_controller(self, groups, missions):
        layouts = []
        table = []
        for g in range(groups):
            row = []
            for m in range(missions):
                suffix = "%d_%d" % (g, m)
                # The intro starts high over the city centre; the set-up's target anchor is
                # where it ends.
                layouts.append(node(self.ids, "levelObj" + suffix, children=[
                    node(self.ids, "startPos" + suffix, position=[0, 40, -95],
                         rotation=[30, 0, 0]),
                    node(self.ids, "startCam" + suffix, position=[0, 14, -30],
                         rotation=[12, 0, 0]),
                ]))
                row.append({"levelObj": self.id("levelObj" + suffix),
                            "startPos": self.id("startPos" + suffix), "totalTarget": 1,
                            "startCam": self.id("startCam" + suffix)})
            table.append({"Missions": row})
        fields = {
            "missionGroups": table,
            "headShotScore": 50,
            "bodyShotScore": 20,
            "player": self.id("Player"),
            "winControls": self.id("winControls"),
            "winMain": self.id("winMain"),
            "winRateUs": self.id("winRateUs"),
            "winPause": "Popups/PausePopup",
            "winLevelFail": "Popups/LevelFailPopup",
            "winLevelComplete": "Popups/LevelCompletePopup",
            "winInstruction": self.id("winInstruction"),
            "missionNoText": self.id("missionNoText"),
            "missionTitleText": self.id("missionTitleText"),
            "missionDetailText": self.id("missionDetailText"),
            "lerpCam": self.id("lerpCam"),
            "lerpSpeed": 1.5,
            "txtTarget": self.id("txtTarget"),
        }
        return node(self.ids, "GamePlay", [component("GamePlay", fields)],
                    [node(self.ids, "Layouts", children=layouts)])

    def set_up(self):
        materials = [{"Name": n, "Color": c} for n, c in MATERIALS]
        return node(self.ids, "GameController",
                    [component("GameController", {"Materials": materials})])

    def play_screen(self):
        fields = {"EnergyBuyPopup": "Popups/EnergyBuyPopup",
                  "PlyrShooting": self.id("MainCamera"), "BulletCam": self.id("BulletCam"),
                  "PlyrLook": self.id("Player")}
        return node(self.ids, "PlayScreenController",
                    [component("PlayScreenController", fields)], tag="PlayScreenController")

    def player(self):
        weapon = node(self.ids, "Weapon", children=[
            box(self.ids, "Receiver", [0.06, 0.075, 0.34], [0, 0, 0], [0.16, 0.17, 0.15, 1]),
            box(self.ids, "Barrel", [0.022, 0.022, 0.5], [0, 0.012, 0.42],
                [0.1, 0.1, 0.1, 1]),
            box(self.ids, "ScopeTube", [0.045, 0.045, 0.24], [0, 0.075, 0.02],
                [0.06, 0.06, 0.07, 1]),
            box(self.ids, "Stock", [0.05, 0.1, 0.22], [0, -0.02, -0.26],
                [0.36, 0.27, 0.17, 1]),
            box(self.ids, "Magazine", [0.04, 0.09, 0.07], [0, -0.075, 0.03],
                [0.12, 0.12, 0.12, 1]),
        ], tag="Weapon", layer=LAYER_VIEW_MODEL, position=[0, 0, 0])
        sway = node(self.ids, "WeaponSway", [component("WeaponStability")], [weapon],
                    position=[0.23, -0.19, 0.55])
        shooting = {"PlayScreenCtrl": self.id("PlayScreenController"),
                    "PlayerAnimController": self.id("Player"),
                    "Bullet": "Ui/BulletIcon", "BulletHolder": self.id("BulletHolder"),
                    "Blood": "Effects/Blood"}
        zoom = {"ZoomSlider": self.id("ZoomSlider"), "ScopeCamera": self.id("MainCamera"),
                "BaseFieldOfView": 60, "ScopeOverlay": self.id("ScopeOverlay"),
                "WeaponView": self.id("WeaponSway"), "BulletCam": self.id("BulletCam")}
        camera = node(self.ids, "MainCamera", [
            component("Camera", {"fieldOfView": 60, "nearClipPlane": 0.05,
                                 "farClipPlane": 2000, "depth": 0}),
            component("ScopeZoom", zoom),
            component("PlayerShooting", shooting),
        ], [sway])
        look = {"PlayScreenCtrl": self.id("PlayScreenController"),
                "ZoomSlider": self.id("ZoomSlider")}
        return node(self.ids, "Player",
                    [component("PlayerLook", look), component("PlayerAnimations")], [camera],
                    tag="Player")

    def intro_camera(self):
        return node(self.ids, "lerpCam", [
            component("Camera", {"fieldOfView": 55, "nearClipPlane": 0.1,
                                 "farClipPlane": 2000, "depth": 2})])

    def bullet_camera(self):
        return node(self.ids, "BulletCam", [
            component("Camera", {"fieldOfView": 75, "nearClipPlane": 0.02,
                                 "farClipPlane": 2000, "depth": 3}, enabled=False)],
                    tag="BulletCam")

    def bullet_script(self):
        return node(self.ids, "BulletScript", [
            component("CreateBullet", {"PlayScreenCtrl": self.id("PlayScreenController")})],
                    tag="BulletScript")

    # The screen, drawn in this order: scope overlay under everything else.
    def screen(self):
        children = [
            self.scope_overlay(),
            self.briefing(),
            self.main_hud(),
            self.controls(),
            self.rate_us(),
            self.success_panel(),
            self.fail_panel(),
        ]
        panels = {"PlayScreenCtrl": self.id("PlayScreenController"),
                  "SuccessPanel": self.id("SuccessPanel"), "FailPanel": self.id("FailPanel"),
                  "Controls": [self.id("winControls"), self.id("winMain")]}
        return node(self.ids, "PlayHud", [stretch(), component("MissionPanels", panels)],
                    children)

    def scope_overlay(self):
        return node(self.ids, "ScopeOverlay",
                    [stretch(), component("Image", {"color": [0, 0, 0, 1], "sprite": "Scope"})],
                    active=False)

    def briefing(self):
        play = self.id("PlayScreenController")
        start = button(self.ids, "StartBtn", "Start", "start",
                       rect((0.5, 0), (0, 45), (240, 60)),
                       [(self.id("GamePlay"), "GamePlay", "StartGame"),
                        (play, "PlayScreenController", "StartGame")], color=ACCENT, size=30)
        hud = {"SumText": self.id("missionTitleText"),
               "DescriptionText": self.id("missionDetailText"),
               "MainHeader": self.id("MainHeader")}
        # Low on the screen, so the target the intro flew to stays in sight above it.
        return node(self.ids, "winInstruction", [
            rect((0.5, 0), (0, 190), (900, 340)),
            component("Image", {"color": PANEL}),
            component("BeforeGameInfoHud", hud),
        ], [
            label(self.ids, "missionNoText", "Mission", 22, color=GOLD, align="UpperCenter",
                  placement=rect((0.5, 1), (0, -30), (840, 36))),
            label(self.ids, "MainHeader", "", 34, align="UpperCenter",
                  placement=rect((0.5, 1), (0, -70), (840, 46))),
            label(self.ids, "missionTitleText", "", 24, color=GOLD, align="UpperCenter",
                  placement=rect((0.5, 1), (0, -122), (840, 40))),
            label(self.ids, "missionDetailText", "", 20, color=GREY, align="UpperLeft",
                  placement=rect((0.5, 1), (0, -200), (820, 100))),
            start,
        ])

    def main_hud(self):
        play = self.id("PlayScreenController")
        pause = button(self.ids, "PauseBtn", "Pause", "pause",
                       rect((1, 1), (-90, -50), (150, 56)),
                       [(play, "PlayScreenController", "PauseMenu"),
                        (self.id("GamePlay"), "GamePlay", "BtnPause")])
        return node(self.ids, "winMain", [stretch()], [
            pause,
            node(self.ids, "BulletHolder", [rect((0, 1), (40, -50), (300, 56), pivot=(0, 0.5))]),
            label(self.ids, "txtTarget", "", 26, align="MiddleCenter",
                  placement=rect((0.5, 1), (0, -50), (200, 50))),
        ], active=False)

    def controls(self):
        play = self.id("PlayScreenController")
        fire = button(self.ids, "FireBtn", "Fire", "fire", rect((1, 0), (-130, 140), (170, 170)),
                      [(play, "PlayScreenController", "AttemptShoot")], color=FIRE, size=30)
        # The zoom control lies inside the left fifth of the screen, where a finger never
        # turns the view.
        slider = node(self.ids, "ZoomSlider", [
            rect((0, 0), (130, 120), (200, 48)),
            component("Image", {"color": [0.1, 0.12, 0.16, 0.8]}),
            component("Slider", {"minValue": 1, "maxValue": 4, "value": 1}),
        ], [label(self.ids, "ZoomLabel", "Zoom", 20, "zoom",
                  placement=rect((0.5, 1), (0, 22), (200, 30)))])
        return node(self.ids, "winControls", [stretch()], [fire, slider], active=False)

    def rate_us(self):
        game = self.id("GamePlay")
        return node(self.ids, "winRateUs", [
            rect((0.5, 0.5), (0, 0), (560, 300)), component("Image", {"color": PANEL})], [
            label(self.ids, "RateQuestion", "Enjoying the hunt? Rate us!", 28, "rate_question",
                  placement=rect((0.5, 1), (0, -80), (500, 90))),
            button(self.ids, "RateYesBtn", "Rate", "rate", rect((0.5, 0), (-120, 60), (200, 64)),
                   [(game, "GamePlay", "RateYes")], color=ACCENT),
            button(self.ids, "RateNoBtn", "Later", "later", rect((0.5, 0), (120, 60), (200, 64)),
                   [(game, "GamePlay", "RateNo")]),
        ], active=False)

    def leave_buttons(self, prefix, y):
        play = self.id("PlayScreenController")
        return [
            button(self.ids, prefix + "RestartBtn", "Restart", "restart",
                   rect((0.5, 0), (-230, y), (200, 64)),
                   [(play, "PlayScreenController", "RestartMissions")], color=ACCENT),
            button(self.ids, prefix + "MissionsBtn", "Missions", "missions",
                   rect((0.5, 0), (0, y), (200, 64)),
                   [(play, "PlayScreenController", "GoToMissionsScreen")]),
            button(self.ids, prefix + "WeaponsBtn", "Weapons", "weapons",
                   rect((0.5, 0), (230, y), (200, 64)),
                   [(play, "PlayScreenController", "GoToWeaponsScreen")]),
        ]

    def reward_row(self, name, word, text, field, y):
        return [
            label(self.ids, name + "Label", text, 24, word, color=GREY, align="MiddleLeft",
                  placement=rect((0.5, 1), (-120, y), (300, 40))),
            label(self.ids, field, "0", 26, color=GOLD, align="MiddleRight",
                  placement=rect((0.5, 1), (170, y), (160, 40))),
        ]

    def success_panel(self):
        hud = {"SuccessMessage": self.id("SuccessMessage"), "RewardText": self.id("RewardText"),
               "HeadShotRewardText": self.id("HeadShotRewardText"),
               "TotalRewardText": self.id("TotalRewardText")}
        rows = (self.reward_row("Reward", "reward", "Reward", "RewardText", -200)
                + self.reward_row("HeadShot", "headshot", "Head shot", "HeadShotRewardText",
                                  -245)
                + self.reward_row("Total", "total", "Total", "TotalRewardText", -290))
        return node(self.ids, "SuccessPanel", [
            rect((0.5, 0.5), (0, 0), (780, 500)), component("Image", {"color": PANEL}),
            component("SuccessHud", hud)], [
            label(self.ids, "SuccessTitle", "Mission complete", 38, "mission_complete",
                  color=GOLD, placement=rect((0.5, 1), (0, -45), (700, 56))),
            label(self.ids, "SuccessMessage", "", 22, color=GREY, align="UpperCenter",
                  placement=rect((0.5, 1), (0, -125), (700, 90))),
        ] + rows + self.leave_buttons("Success", 50), active=False)

    def fail_panel(self):
        hud = {"FailMessage": self.id("FailMessage"), "FailReasonText": self.id("FailReasonText")}
        return node(self.ids, "FailPanel", [
            rect((0.5, 0.5), (0, 0), (780, 440)), component("Image", {"color": PANEL}),
            component("FailHud", hud)], [
            label(self.ids, "FailTitle", "Mission failed", 38, "mission_failed",
                  color=[0.95, 0.35, 0.3, 1], placement=rect((0.5, 1), (0, -45), (700, 56))),
            label(self.ids, "FailReasonText", "The contract is off.", 24, "contract_off",
                  color=GOLD, placement=rect((0.5, 1), (0, -110), (700, 40))),
            label(self.ids, "FailMessage", "", 22, color=GREY, align="UpperCenter",
                  placement=rect((0.5, 1), (0, -215), (700, 120))),
        ] + self.leave_buttons("Fail", 50), active=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if the committed scene differs")
    args = parser.parse_args()
    return write_or_check(SCENE, Scene().build(), args.check, "scripts/make-mission-scene.py")


if __name__ == "__main__":
    sys.exit(main())

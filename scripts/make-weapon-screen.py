#!/usr/bin/env python3
"""Writes the weapons screen resources/Scenes/WeaponScreen.json and one preview model
resources/WeaponScreenWeapons/<name>.json per weapon of resources/weapons.json.

The scene holds the manager host's initializer, the preview camera over a light floor, the
shared top bar, the stat panel, the bottom menu, the upgrade panel with its six kind buttons
and the weapon list with one entry per catalogue weapon. A preview model is a handful of boxes
around its centre; its six named parts are where the camera looks when an upgrade kind is
chosen. Every object a component field references is named after that field, except the stat
panel's overlays and labels, which it finds by name under each bar. `--check` writes nothing
and fails when a committed file differs.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (ACCENT, BUTTON, GOLD, GREY, PANEL, RESOURCES,  # noqa: E402
                       TOP_BAR_HEIGHT, SceneBuilder, component, label, node, rect, stretch,
                       top_bar, write_or_check)

SCENE = "Scenes/WeaponScreen.json"
MODELS = "WeaponScreenWeapons/"
SCRIPT = "scripts/make-weapon-screen.py"

SCREEN = "WeaponsScreenController"
LIST = "WeaponListController"
UPGRADES = "UpgradeMenuControler"

# The kinds in the order their values run; the buttons call ShowUpgradeInfo with the value.
KINDS = ["Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"]

# Stat groups: bar prefix, title word, English title, the bar's maximum. The maxima sit above
# what the best weapon reaches fully upgraded.
STATS = [
    ("Damage", "damage", "Damage", 300),
    ("Range", "range", "Range", 3000),
    ("Stability", "stability", "Stability", 100),
    ("MaxZoom", "zoom", "Zoom", 16),
    ("ClipSize", "clip_size", "Clip size", 12),
    ("Reload", "reload_time", "Reload time", 4),
]
BAR_WIDTH = 190  # the overlay's full length
FLOOR = [0.86, 0.85, 0.8, 1]
CAMERA_HOME = [0, 0, -1000]
# The models stand a little right of the centre, between the stat panel and the weapon list,
# and small enough for the longest to fit between them.
MODEL_AT = [60, 0, 0]
MODEL_SCALE = 0.8

# Per-weapon look: metal, trim and the proportions of body, barrel and scope.
LOOKS = [
    ([0.22, 0.24, 0.2, 1], [0.45, 0.42, 0.3, 1], 1.0, 1.0, 1.0),
    ([0.15, 0.16, 0.18, 1], [0.55, 0.35, 0.2, 1], 1.1, 1.2, 0.9),
    ([0.3, 0.28, 0.24, 1], [0.2, 0.3, 0.22, 1], 0.9, 1.35, 1.1),
    ([0.12, 0.13, 0.16, 1], [0.6, 0.6, 0.62, 1], 1.2, 1.1, 1.25),
    ([0.35, 0.3, 0.22, 1], [0.16, 0.16, 0.16, 1], 1.05, 1.5, 1.0),
    ([0.18, 0.2, 0.24, 1], [0.7, 0.5, 0.15, 1], 1.3, 1.6, 1.35),
]


def load_weapons():
    with open(os.path.join(RESOURCES, "weapons.json"), encoding="utf-8") as f:
        return json.load(f)["Weapons"]


def box(ids, name, size, at, colour, children=()):
    return node(ids, name,
                [component("MeshRenderer", {"shape": "Box", "size": size, "center": [0, 0, 0],
                                            "material": {"Name": name, "Color": colour}})],
                children, position=at)


def bound_button(ids, name, text, word, placement, bindings, color=BUTTON, size=24,
                 caption=None, active=None):
    """A button whose bindings may carry an argument: (target, component, operation, arg)."""
    binds = [{"target": b[0], "component": b[1], "operation": b[2], "argument": b[3]}
             if len(b) == 4 else {"target": b[0], "component": b[1], "operation": b[2]}
             for b in bindings]
    extra = {} if active is None else {"active": active}
    return node(ids, name,
                [placement, component("Image", {"color": color}),
                 component("Button", {"bindings": binds})],
                [label(ids, caption or name + "Label", text, size, word)], **extra)


def scale_sizes(part):
    for comp in part.get("components", []):
        fields = comp["fields"]
        fields["size"] = [round(v * MODEL_SCALE, 2) for v in fields["size"]]
    for child in part.get("children", []):
        child["position"] = [round(v * MODEL_SCALE, 2) for v in child["position"]]
        scale_sizes(child)


def weapon_model(weapon, index):
    """The preview of one weapon, centred on its body, the barrel towards +x."""
    metal, trim, body_scale, barrel_scale, scope_scale = LOOKS[index % len(LOOKS)]
    ids = SceneBuilder().ids
    body_length = 320 * body_scale
    barrel = 260 * barrel_scale
    front = body_length / 2
    parts = [
        box(ids, "Body", [body_length, 70, 46], [0, 0, 0], metal),
        box(ids, "Barrel", [barrel, 22, 22], [front + barrel / 2, 10, 0], metal),
        box(ids, "Muzzle", [70, 36, 36], [front + barrel + 35, 10, 0], trim),
        box(ids, "Scope", [220 * scope_scale, 44, 44], [20, 78, 0], trim, [
            box(ids, "ScopeLens", [8, 36, 36], [110 * scope_scale + 4, 0, 0],
                [0.3, 0.55, 0.75, 1])]),
        box(ids, "Ammo", [60, 26, 50], [front - 50, 20, 0], [0.8, 0.62, 0.25, 1]),
        box(ids, "Clip", [56, 90, 30], [front - 110, -80, 0], metal),
        box(ids, "Grip", [48, 110, 34], [-front + 90, -85, 0], trim),
        box(ids, "Stock", [200, 80, 40], [-front - 100, -10, 0], trim),
    ]
    for part in parts:
        part["position"] = [round(v * MODEL_SCALE, 2) for v in part["position"]]
        scale_sizes(part)
    obj = node(ids, weapon["Name"], [], parts, position=MODEL_AT)
    builder = SceneBuilder()
    builder.ids = ids
    return builder.finish([obj])


class Scene(SceneBuilder):
    def __init__(self, weapons):
        super().__init__()
        self.weapons = weapons

    def build(self):
        objects = [
            node(self.ids, "Initializer", [component("Initializer")]),
            node(self.ids, "Camera", [
                component("Camera", {"fieldOfView": 60, "nearClipPlane": 1,
                                     "farClipPlane": 6000})], position=CAMERA_HOME),
            box(self.ids, "Floor", [8000, 4, 8000], [0, -220, 0], FLOOR),
            self.canvas(),
        ]
        return self.finish(objects)

    def screen_call(self, operation):
        return [(self.id("WeaponScreen"), SCREEN, operation)]

    def canvas(self):
        fields = {"BottomMenuPanel": self.id("BottomMenuPanel"),
                  "UpgradeMenuPanel": self.id("UpgradeMenuPanel"),
                  "WeaponListPanel": self.id("WeaponListPanel"),
                  "SettingsPopup": "Popups/SettingsPopup", "StorePopup": "Popups/StorePopup",
                  "Camera": self.id("Camera"), "StatController": self.id("StatController"),
                  "BuyUpgradeBtn": self.id("BuyBtn"), "ChangeWeaponBtn": self.id("SelectBtn"),
                  "btnweaponBuy": self.id("btnBuy")}
        return node(self.ids, "WeaponScreen", [stretch(), component(SCREEN, fields)], [
            top_bar(self, self.screen_call("BackClicked")),
            self.stat_panel(),
            label(self.ids, "DragHint", "Drag to turn the weapon", 18, "drag_to_turn",
                  color=GREY, placement=rect((0.5, 1), (160, -TOP_BAR_HEIGHT - 24), (420, 30))),
            self.bottom_menu(),
            self.upgrade_panel(),
            self.weapon_list(),
        ])

    def stat_panel(self):
        groups = [self.stat_group(i, *stat) for i, stat in enumerate(STATS)]
        fields = {prefix + "Slider": self.id(prefix + "Slider") for prefix, *_ in STATS}
        fields["Name"] = self.id("Name")
        return node(self.ids, "StatController", [
            rect((0, 1), (200, -TOP_BAR_HEIGHT - 210), (360, 380)),
            component("Image", {"color": PANEL}),
            component("WeaponStatHudController", fields)], [
            label(self.ids, "Name", "", 30, color=GOLD,
                  placement=rect((0.5, 1), (0, -28), (340, 44))),
        ] + groups)

    def stat_group(self, index, prefix, word, title, maximum):
        bar = node(self.ids, prefix + "Slider", [
            rect((0, 0.5), (10 + BAR_WIDTH / 2, -8), (BAR_WIDTH, 12)),
            component("Slider", {"minValue": 0, "maxValue": maximum, "value": 0})], [
            node(self.ids, "Fill Area", [stretch()], [
                node(self.ids, "Upgrade", [
                    rect((0, 0.5), (0, 0), (0, 6), pivot=(0, 0.5)),
                    component("Image", {"color": ACCENT})])])])
        return node(self.ids, prefix + "Stat", [rect((0.5, 1), (0, -80 - index * 48), (340, 46))], [
            label(self.ids, prefix + "Title", title, 16, word, color=GREY, align="UpperLeft",
                  placement=rect((0, 1), (100, -10), (180, 20))),
            bar,
            label(self.ids, "Value", "", 18, align="MiddleRight",
                  placement=rect((1, 0.5), (-95, -8), (80, 26))),
            label(self.ids, "UpgradeValue", "", 16, color=ACCENT, align="MiddleRight",
                  placement=rect((1, 0.5), (-28, -8), (56, 26))),
        ])

    def bottom_menu(self):
        entries = [("UpgradeBtn", "Upgrade", "upgrade", "OpenUpgradeScreen", ACCENT),
                   ("WeaponsBtn", "Weapons", "weapons", "OpenWeaponBuyScreen", ACCENT),
                   ("SettingsBtn", "Settings", "settings", "OpenSettingsPopup", BUTTON),
                   ("StoreBtn", "Store", "store", "OpenStorePopup", BUTTON),
                   ("RateUsBtn", "Rate", "rate", "RateUsClick", BUTTON)]
        buttons = [bound_button(self.ids, name, text, word,
                                rect((0, 0.5), (110 + i * 200, 0), (180, 64)),
                                self.screen_call(op), color=colour)
                   for i, (name, text, word, op, colour) in enumerate(entries)]
        buttons.append(bound_button(self.ids, "NextBtn", "Next", "next",
                                    rect((1, 0.5), (-120, 0), (200, 72)),
                                    self.screen_call("GoToMissionScreen"), color=GOLD, size=30))
        return node(self.ids, "BottomMenuPanel", [
            rect((0, 0), (0, 50), (0, 100), anchor_max=(1, 0), pivot=(0.5, 0.5)),
            component("Image", {"color": [0.05, 0.06, 0.08, 0.8]})], buttons)

    def upgrade_panel(self):
        panel = self.id("UpgradeMenuPanel")
        fields = {kind + "Btn": self.id(kind + "Btn") for kind in KINDS}
        fields.update({"BuyBtn": self.id("BuyBtn"), "StatController": self.id("StatController"),
                       "WeaponScreenController": self.id("WeaponScreen"),
                       "StorePopup": "Popups/StorePopup"})
        kinds = [bound_button(self.ids, kind + "Btn", kind, "part_" + kind.lower(),
                              rect((0, 0.5), (100 + i * 170, 0), (156, 60)),
                              [(panel, UPGRADES, "ShowUpgradeInfo", str(value))], size=22)
                 for i, (value, kind) in enumerate(enumerate(KINDS))]
        buy = node(self.ids, "BuyBtn", [
            rect((1, 0.5), (-120, 0), (200, 72)), component("Image", {"color": GOLD}),
            component("Button", {"bindings": [{"target": panel, "component": UPGRADES,
                                                "operation": "BuyUpgrade"}]})],
            [label(self.ids, "Text", "0", 30, color=[0.1, 0.08, 0.02, 1])], active=False)
        return node(self.ids, "UpgradeMenuPanel", [
            rect((0, 0), (0, 50), (0, 100), anchor_max=(1, 0), pivot=(0.5, 0.5)),
            component("Image", {"color": [0.05, 0.06, 0.08, 0.8]}),
            component(UPGRADES, fields)], kinds + [buy], active=False)

    def weapon_list(self):
        panel = self.id("WeaponListPanel")
        fields = {"btnBuy": self.id("btnBuy"), "txtBtnCash": self.id("txtBtnCash"),
                  "txtBtnDiamond": self.id("txtBtnDiamond"), "SelectBtn": self.id("SelectBtn"),
                  "WeaponScrnCtrl": self.id("WeaponScreen"), "StorePopup": "Popups/StorePopup"}
        entries = [bound_button(self.ids, "Weapon" + str(i), w["Name"], None,
                                rect((1, 1), (-130, -30 - i * 58), (220, 50)),
                                [(panel, LIST, "WeaponSelected", w["Name"])], size=20)
                   for i, w in enumerate(self.weapons)]
        column = node(self.ids, "WeaponEntries", [
            rect((1, 1), (-130, -TOP_BAR_HEIGHT - 10), (260, 58 * len(self.weapons) + 10),
                 pivot=(0.5, 1)),
            component("Image", {"color": PANEL})], entries)
        cash = bound_button(self.ids, "CashBtn", "0", None, rect((0.5, 0.5), (-120, 0), (220, 64)),
                            [(panel, LIST, "BuySelectedWeaponWithCash")], color=GOLD,
                            caption="txtBtnCash")
        diamond = bound_button(self.ids, "DiamondBtn", "0", None,
                               rect((0.5, 0.5), (120, 0), (220, 64)),
                               [(panel, LIST, "BuyWithDiamonds")], color=[0.45, 0.8, 0.95, 1],
                               caption="txtBtnDiamond")
        buy_group = node(self.ids, "btnBuy", [rect((0.5, 0.5), (0, 0), (480, 70))], [
            label(self.ids, "BuyTitle", "Buy", 22, "buy", color=GREY, align="MiddleRight",
                  placement=rect((0, 0.5), (-70, 0), (120, 40))),
            cash, diamond], active=False)
        select = bound_button(self.ids, "SelectBtn", "Equip", "equip",
                              rect((0.5, 0.5), (0, 0), (240, 64)),
                              [(panel, LIST, "ChangeWeapon")], color=ACCENT, size=28,
                              active=False)
        bar = node(self.ids, "ListBar", [
            rect((0, 0), (0, 50), (0, 100), anchor_max=(1, 0), pivot=(0.5, 0.5)),
            component("Image", {"color": [0.05, 0.06, 0.08, 0.8]})], [buy_group, select])
        return node(self.ids, "WeaponListPanel", [stretch(), component(LIST, fields)],
                    [column, bar], active=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed file differs")
    args = parser.parse_args()
    weapons = load_weapons()
    status = write_or_check(SCENE, Scene(weapons).build(), args.check, SCRIPT)
    for index, weapon in enumerate(weapons):
        status |= write_or_check(MODELS + weapon["Name"] + ".json", weapon_model(weapon, index),
                                 args.check, SCRIPT)
    return status


if __name__ == "__main__":
    sys.exit(main())

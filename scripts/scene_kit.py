"""Building blocks of the scenes and popups the content scripts write: objects, components,
widgets and references by name, resolved to the file's local ids in reading order."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_json import render, write_or_check_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "resources")

PANEL = [0.08, 0.1, 0.13, 0.92]
BUTTON = [0.12, 0.16, 0.22, 0.9]
ACCENT = [0.85, 0.55, 0.15, 0.95]
FIRE = [0.7, 0.12, 0.1, 0.9]
GOLD = [0.98, 0.82, 0.3, 1]
WHITE = [1, 1, 1, 1]
GREY = [0.78, 0.8, 0.84, 1]


class Ids:
    def __init__(self):
        self.last = 0
        self.named = {}

    def take(self, name):
        self.last += 1
        self.named.setdefault(name, self.last)
        return self.last

    def __getitem__(self, name):
        return self.named[name]


def ref(object_id):
    return {"ref": object_id}


def component(type_name, fields=None, enabled=None):
    entry = {"type": type_name}
    if enabled is not None:
        entry["enabled"] = enabled
    if fields:
        entry["fields"] = fields
    return entry


def node(ids, name, components=(), children=(), **extra):
    obj = {"id": ids.take(name), "name": name}
    for key in ("tag", "layer", "active", "position", "rotation"):
        if key in extra:
            obj[key] = extra[key]
    if components:
        obj["components"] = list(components)
    if children:
        obj["children"] = list(children)
    return obj


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), anchor_max=None, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return component("RectTransform", fields)


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def label(ids, name, text, size=24, word=None, color=WHITE, align="MiddleCenter",
          placement=None):
    comps = [placement or stretch(),
             component("Text", {"text": text, "fontSize": size, "color": color,
                                "alignment": align})]
    if word:
        comps.append(component("LanguageItem", {"Id": word}))
    return node(ids, name, comps)


def button(ids, name, text, word, placement, bindings, color=BUTTON, size=26):
    binds = [{"target": target, "component": comp, "operation": op}
             for target, comp, op in bindings]
    return node(ids, name,
                [placement, component("Image", {"color": color}),
                 component("Button", {"bindings": binds})],
                [label(ids, name + "Label", text, size, word)])


class SceneBuilder:
    """Objects are referenced by name (`id`) before they are written; `finish` numbers them in
    reading order and puts in the ids."""

    def __init__(self):
        self.ids = Ids()

    @staticmethod
    def id(name):
        return ("REF", name)

    def finish(self, objects):
        self.renumber(objects)
        return {"objects": self.resolve(objects)}

    def resolve(self, value):
        if isinstance(value, tuple) and len(value) == 2 and value[0] == "REF":
            return ref(self.ids[value[1]])
        if isinstance(value, list):
            return [self.resolve(v) for v in value]
        if isinstance(value, dict):
            return {k: self.resolve(v) for k, v in value.items()}
        return value

    # Children are made before their parents; ids then follow the file's reading order.
    def renumber(self, objects):
        order = {}
        pending = list(reversed(objects))
        while pending:
            obj = pending.pop()
            order[obj["id"]] = len(order) + 1
            pending += reversed(obj.get("children", []))
        for obj in self.walk(objects):
            obj["id"] = order[obj["id"]]
        self.ids.named = {name: order[i] for name, i in self.ids.named.items()}

    @staticmethod
    def walk(objects):
        pending = list(objects)
        while pending:
            obj = pending.pop()
            yield obj
            pending += obj.get("children", [])


def write_or_check(relative_path, document, check, script):
    """Writes `document` at resources/`relative_path`, or with `check` only compares it with
    the committed file; returns the exit status."""
    return write_or_check_files(RESOURCES, {relative_path: render(document) + "\n"}, check,
                                script)


TOP_BAR_HEIGHT = 84


def top_bar(builder, back=None):
    """The menu screens' shared top bar, named `TopBar` with a `TopBarController`: the coin and
    diamond balances (`CoinText`, `DiamondText`), the energy bar (`Energy`), buttons opening
    the energy popup, the store and the daily-reward window, and `BackBtn`, bound to `back`
    (a list of (target, component, operation)) or left without a binding."""
    ids = builder.ids
    bar = builder.id("TopBar")
    fields = {"DiamondText": builder.id("DiamondText"), "CoinText": builder.id("CoinText"),
              "Energy": builder.id("Energy"), "EnergyPopup": "Popups/EnergyBuyPopup",
              "StorePopup": "Popups/StorePopup", "dailyRewardPopup": "Popups/DailyRewardPopup"}

    def balance(name, icon_colour, x, opens, word):
        return node(ids, name + "Box", [rect((0, 1), (x, -42), (230, 56)),
                                        component("Image", {"color": BUTTON})], [
            node(ids, name + "Icon", [rect((0, 0.5), (30, 0), (34, 34)),
                                      component("Image", {"color": icon_colour,
                                                          "sprite": "Circle"})]),
            label(ids, name, "0", 26, align="MiddleRight",
                  placement=rect((0, 0.5), (112, 0), (104, 48))),
            button(ids, name.replace("Text", "") + "PlusBtn", "+", None,
                   rect((1, 0.5), (-26, 0), (40, 40)), [(bar, "TopBarController", opens)],
                   color=ACCENT, size=28),
        ])

    energy = node(ids, "EnergyBox", [rect((0, 1), (790, -42), (300, 56)),
                                     component("Image", {"color": BUTTON})], [
        node(ids, "Energy", [rect((0, 0.5), (165, 0), (130, 20)),
                             component("Image", {"color": [0.1, 0.12, 0.16, 1]}),
                             component("Slider", {"minValue": 0, "maxValue": 5, "value": 0})]),
        label(ids, "EnergyLabel", "Energy", 18, "energy", color=GREY,
              placement=rect((0, 0.5), (52, 0), (84, 40))),
        button(ids, "EnergyPlusBtn", "+", None, rect((1, 0.5), (-26, 0), (40, 40)),
               [(bar, "TopBarController", "OpenEnergyBuyPopup")], color=ACCENT, size=28),
    ])
    back_button = button(ids, "BackBtn", "Back", "back", rect((0, 1), (80, -42), (130, 56)),
                         back or [])
    daily = button(ids, "DailyRewardBtn", "Daily", "daily_reward",
                   rect((1, 1), (-90, -42), (150, 56)),
                   [(bar, "TopBarController", "OpenDailyReward")], color=ACCENT, size=22)
    return node(ids, "TopBar", [
        rect((0, 1), (0, 0), (0, TOP_BAR_HEIGHT), anchor_max=(1, 1), pivot=(0.5, 1)),
        component("Image", {"color": [0.05, 0.06, 0.08, 0.85]}),
        component("TopBarController", fields),
    ], [back_button,
        balance("CoinText", GOLD, 280, "OpenStorePopup", "coins"),
        balance("DiamondText", [0.45, 0.8, 0.95, 1], 520, "OpenStorePopup", "diamonds"),
        energy, daily])

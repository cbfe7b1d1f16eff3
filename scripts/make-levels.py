#!/usr/bin/env python3
"""Writes the sniper mission's packaged templates under resources/:

  Levels/<city>/<group>/<mission>.json  one level per mission of levels-en.json
  Citizen/Enemy1.json                   the walking figure, stored inactive

The output depends on nothing but this file and the catalogue, so a rerun gives the same
bytes. `--check` writes nothing and fails, naming the file, when resources/ differs from what
the script would write. A level whose points sit off the ground, too near a building or out
of reach of the others fails the script with the level and the point.
"""

import argparse
import json
import math
import os
import sys
from collections import deque

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_json import render, write_or_check_files  # noqa: E402
from scene_kit import component, ref  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "resources")

# Figure and navigation sizes shared with the engine's defaults.
FIGURE_HEIGHT = 1.8
FIGURE_RADIUS = 0.35
# What the bake takes off each side of a street: its agent radius (0.4) in whole 0.3 m cells,
# and one cell more where an obstacle's edge falls inside a cell.
NAV_EROSION = 0.9
POINT_MARGIN = 1.0  # plan-view clearance of every authored point from obstacles and edges
MIN_STREET = 3.0

# Route step types, as the game numbers them.
SPAWN, WALK, RUN, WAIT, SPEAK = 0, 1, 2, 3, 4

LAYER_DEFAULT, LAYER_POSSIBLE_TARGET, LAYER_SHOOTABLE = 0, 8, 9

# The mission scene, whose set-up lends the targets its materials.
MISSION_SCENE = "Scenes/MainScene1.json"


class Rng:
    """A small LCG, so the levels never depend on the library's generator."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()

    def index(self, n):
        return min(n - 1, int(self.next() * n))

    def pick(self, items):
        return items[self.index(len(items))]


def num(x):
    """Two decimals, written as an integer when whole."""
    r = round(float(x), 2)
    if r == 0:
        return 0
    return int(r) if r.is_integer() else r


def vec(*xs):
    return [num(x) for x in xs]


def colour(r, g, b, a=1.0):
    return vec(r, g, b, a)


def material(name, rgb):
    return {"Name": name, "Color": colour(*rgb)}


class Ids:
    def __init__(self):
        self.last = 0

    def take(self):
        self.last += 1
        return self.last


def game_object(ids, name, position=None, rotation=None, tag=None, layer=None, active=None,
                components=None, children=None, object_id=None):
    obj = {"id": object_id if object_id is not None else ids.take(), "name": name}
    if tag is not None:
        obj["tag"] = tag
    if layer is not None:
        obj["layer"] = layer
    if active is not None:
        obj["active"] = active
    if position is not None:
        obj["position"] = vec(*position)
    if rotation is not None:
        obj["rotation"] = vec(*rotation)
    if components:
        obj["components"] = components
    if children:
        obj["children"] = children
    return obj


# ---------------------------------------------------------------------------------------------
# The figure


def figure(ids, name, tag, active, position, yaw, look, dest_id=None):
    """One walking figure: the Enemy1 template and every civilian of the levels."""
    root_id, body_id, arrow_id, cam_id = ids.take(), ids.take(), ids.take(), ids.take()
    citizen = {"SMR": ref(body_id), "arrowObj": ref(arrow_id), "targetCamPos": ref(cam_id)}
    if dest_id is not None:
        citizen["Dest"] = ref(dest_id)
    half = FIGURE_HEIGHT / 2
    # Named after the field that references it, as every referenced object is.
    body = game_object(ids, "SMR", layer=LAYER_SHOOTABLE, object_id=body_id, components=[
        component("SkinnedMeshRenderer", {"material": look, "height": FIGURE_HEIGHT}),
        component("MeshCollider", enabled=False),
        component("MeshColliderUpdate", enabled=False),
    ])
    arrow = game_object(ids, "arrowObj", position=(0, 2.3, 0), active=False,
                        object_id=arrow_id, components=[
                            component("MeshRenderer", {
                                "shape": "Capsule", "size": vec(0.18, 0.45, 0.18),
                                "material": material("Marker Red", (0.95, 0.1, 0.1))})])
    # Three metres in front at eye height, looking back down at the chest.
    cam_pitch = math.degrees(math.atan2(1.7 - 1.2, 3.0))
    camera_anchor = game_object(ids, "targetCamPos", position=(0, 1.7, 3),
                                rotation=(cam_pitch, 180, 0), object_id=cam_id)
    return game_object(
        ids, name, position=position, rotation=(0, yaw, 0), tag=tag,
        layer=LAYER_POSSIBLE_TARGET, active=active, object_id=root_id,
        components=[
            component("Citizen", citizen),
            # On the root, beside the agent, so both read under the figure's own name.
            component("Animator"),
            # Stops 0.2 m short: close enough to count as arrived, far enough that crowded
            # agents pushing each other do not orbit a shared point.
            component("NavMeshAgent", {
                "speed": 1.5, "acceleration": 8, "angularSpeed": 360, "stoppingDistance": 0.2,
                "radius": FIGURE_RADIUS, "height": FIGURE_HEIGHT}),
            component("CapsuleCollider", {
                "radius": FIGURE_RADIUS, "height": FIGURE_HEIGHT, "direction": 1,
                "center": vec(0, half, 0)}),
            component("OutlineTrigger", {"showWithin": 0.05}, enabled=False),
            component("OutlineEffect", {"color": colour(1, 0.2, 0.1), "width": 2}, enabled=False),
        ],
        children=[body, arrow, camera_anchor])


def enemy_template():
    ids = Ids()
    look = material("Plain Grey", (0.55, 0.55, 0.55))
    return {"objects": [figure(ids, "Enemy1", "Untagged", False, (0, 0, 0), 0, look)]}


# ---------------------------------------------------------------------------------------------
# Places

CITY_STYLE = {
    # streets, block sizes along x and z, building heights
    "Saltmere": {"streets": (4, 6), "block_x": (9, 14), "block_z": (8, 12), "height": (4, 10)},
    "Kessling": {"streets": (5, 8), "block_x": (18, 28), "block_z": (8, 12), "height": (6, 13)},
    "Orvanne": {"streets": (6, 9), "block_x": (12, 18), "block_z": (12, 18), "height": (12, 40)},
}

# Each group is a place: its ground, buildings, props, vantage and palette.
PLACES = {
    ("Saltmere", "Dockside"): {
        "ground": ("Quayside Cobbles", (0.42, 0.4, 0.37)),
        "buildings": ["Warehouse", "Net Loft", "Customs House", "Boathouse", "Grain Silo",
                      "Ice House"],
        "props": [("Crate Stack", (2.4, 2.0, 2.4)), ("Bollard Row", (4.0, 0.8, 0.8)),
                  ("Fish Crates", (2.0, 1.2, 1.6)), ("Rope Coils", (1.6, 0.8, 1.6))],
        "vantage": "Harbour Crane",
        "palette": [("Weathered Brick", (0.55, 0.27, 0.2)), ("Tarred Timber", (0.22, 0.18, 0.14)),
                    ("Harbour Stone", (0.5, 0.5, 0.47)), ("Whitewash", (0.88, 0.87, 0.82)),
                    ("Silo Concrete", (0.68, 0.66, 0.6)), ("Rusted Tin", (0.55, 0.33, 0.18))],
        "prop_palette": [("Crate Pine", (0.7, 0.55, 0.32)), ("Iron Black", (0.1, 0.1, 0.1))],
        "water": "north",
    },
    ("Saltmere", "Lantern Row"): {
        "ground": ("Market Cobbles", (0.45, 0.41, 0.36)),
        "buildings": ["Tea Room", "Fish Market Hall", "Chandlery", "Lantern Shop", "Tavern",
                      "Pawn Shop"],
        "props": [("Market Stall", (3.0, 2.4, 2.0)), ("Handcart", (1.8, 1.0, 1.0)),
                  ("Lamp Post", (0.4, 4.0, 0.4)), ("Fish Barrels", (1.6, 1.2, 1.6))],
        "vantage": "Bell Tower",
        "palette": [("Ochre Plaster", (0.8, 0.62, 0.32)), ("Sea Green Paint", (0.3, 0.55, 0.5)),
                    ("Red Brick", (0.6, 0.25, 0.18)), ("Slate Grey", (0.35, 0.37, 0.4)),
                    ("Lime Wash", (0.9, 0.88, 0.76)), ("Oak Beams", (0.4, 0.28, 0.16))],
        "prop_palette": [("Canvas Stripe", (0.85, 0.3, 0.25)), ("Cart Wood", (0.5, 0.36, 0.2))],
        "water": "north",
    },
    ("Kessling", "Foundry Quarter"): {
        "ground": ("Cinder Yard", (0.3, 0.29, 0.28)),
        "buildings": ["Foundry Hall", "Casting Shed", "Pattern Shop", "Boiler House",
                      "Scrap Office", "Forge"],
        "props": [("Chimney", (2.5, 24.0, 2.5)), ("Scrap Heap", (4.0, 2.5, 3.0)),
                  ("Ingot Stack", (2.0, 1.2, 1.2)), ("Slag Cart", (2.4, 1.5, 1.4))],
        "vantage": "Chimney Gantry",
        "palette": [("Soot Brick", (0.35, 0.18, 0.14)), ("Corrugated Iron", (0.48, 0.5, 0.52)),
                    ("Furnace Orange", (0.8, 0.42, 0.12)), ("Oil Black", (0.12, 0.12, 0.13)),
                    ("Factory Green", (0.24, 0.36, 0.28)), ("Ash Concrete", (0.55, 0.53, 0.5))],
        "prop_palette": [("Rust", (0.5, 0.25, 0.1)), ("Scrap Steel", (0.42, 0.42, 0.44))],
    },
    ("Kessling", "Rail Yards"): {
        "ground": ("Ballast Gravel", (0.38, 0.36, 0.33)),
        "buildings": ["Goods Shed", "Engine Shed", "Signal Box", "Loading Dock", "Carriage Shed",
                      "Yard Office"],
        "props": [("Wagon", (12.0, 3.2, 2.8)), ("Flat Wagon", (10.0, 1.4, 2.8)),
                  ("Buffer Stop", (2.8, 1.2, 1.0)), ("Sleeper Stack", (3.0, 1.0, 1.6))],
        "vantage": "Water Tower",
        "palette": [("Shed Red", (0.5, 0.16, 0.12)), ("Sheet Metal", (0.55, 0.57, 0.58)),
                    ("Signal Cream", (0.86, 0.8, 0.62)), ("Creosote", (0.2, 0.15, 0.1)),
                    ("Depot Blue", (0.2, 0.3, 0.45)), ("Grimy Brick", (0.42, 0.26, 0.2))],
        "prop_palette": [("Wagon Brown", (0.36, 0.2, 0.12)), ("Freight Grey", (0.4, 0.42, 0.4))],
    },
    ("Orvanne", "Glass District"): {
        "ground": ("Plaza Granite", (0.7, 0.7, 0.68)),
        "buildings": ["Glass Tower", "Meridian Tower", "City Hall", "Office Block", "Arcade",
                      "Bank Tower"],
        "props": [("Planter", (2.0, 0.9, 2.0)), ("Kiosk", (2.6, 2.6, 2.6)),
                  ("Fountain", (5.0, 1.2, 5.0)), ("Bench", (2.0, 0.5, 0.6))],
        "vantage": "Tower Terrace",
        "palette": [("Blue Glass", (0.35, 0.55, 0.75)), ("Smoked Glass", (0.22, 0.26, 0.3)),
                    ("White Marble", (0.92, 0.92, 0.9)), ("Steel Frame", (0.6, 0.62, 0.65)),
                    ("Sand Stone", (0.82, 0.74, 0.58)), ("Copper Cladding", (0.7, 0.42, 0.28))],
        "prop_palette": [("Hedge Green", (0.2, 0.45, 0.2)), ("Brushed Steel", (0.7, 0.7, 0.72))],
    },
    ("Orvanne", "The Summit"): {
        "ground": ("Summit Terrace", (0.6, 0.58, 0.55)),
        "buildings": ["Observatory", "Penthouse Block", "Terrace Tower", "Hotel", "Sky Lounge",
                      "Embassy"],
        "props": [("Roof Vent", (1.6, 1.4, 1.6)), ("Water Tank", (3.0, 3.0, 3.0)),
                  ("Aerial Mast", (0.6, 8.0, 0.6)), ("Skylight", (3.0, 0.8, 2.0))],
        "vantage": "Antenna Platform",
        "palette": [("Night Glass", (0.15, 0.2, 0.28)), ("Dome White", (0.94, 0.94, 0.96)),
                    ("Graphite Panel", (0.3, 0.3, 0.32)), ("Bronze Glass", (0.55, 0.42, 0.25)),
                    ("Pale Concrete", (0.75, 0.74, 0.7)), ("Teal Glass", (0.25, 0.5, 0.52))],
        "prop_palette": [("Vent Grey", (0.5, 0.5, 0.5)), ("Tank Blue", (0.3, 0.4, 0.55))],
    },
}

# Clothes of the civilians authored in the levels (targets wear the scene's materials).
CIVILIAN_LOOKS = [("Fisher Yellow", (0.9, 0.75, 0.15)), ("Worker Blue", (0.2, 0.3, 0.6)),
                  ("Shawl Brown", (0.45, 0.3, 0.2)), ("Apron White", (0.9, 0.9, 0.88)),
                  ("Overall Orange", (0.9, 0.45, 0.1)), ("Suit Grey", (0.4, 0.4, 0.42)),
                  ("Scarf Teal", (0.15, 0.5, 0.5)), ("Jacket Maroon", (0.45, 0.1, 0.15))]

# The people each mission is about (the catalogue's goals), in catalogue order.
TARGET_NAMES = [
    ["Lookout"], ["Harbour Master Pell"], ["Foreman Ruske"],
    ["Collector Harrow"], ["Bookkeeper Holloway"], ["Brann Oake", "Tide Captain"],
    ["Chimney Spotter", "Yard Spotter"], ["Gunsmith Brandt", "Apprentice"],
    ["Greta Vell", "Shift Boss"],
    ["Switchman", "Yard Guard"], ["Captain Talley", "Escort"], ["Marek Sollen", "Courier"],
    ["Chief Oduya", "Gate Guard"], ["Banker Marchetti", "Bodyguard", "Driver"],
    ["Councillor Danek", "Aide", "Bodyguard"],
    ["Roof Guard North", "Roof Guard East", "Roof Guard West"],
    ["Viktor Laine", "Convoy Guard", "Captain"], ["The Cartographer", "Bodyguard", "Right Guard"],
]

# Missions whose target stops to talk until a shot breaks it up.
SPEAKERS = {5, 14, 17}


def street_cuts(rng, size, streets, blocks):
    """Alternating streets and blocks across [-size/2, size/2], starting and ending with a
    street so the map's rim is always walkable. Returns (streets, blocks) as (lo, hi) pairs."""
    street_mean, block_mean = sum(streets) / 2, sum(blocks) / 2
    count = max(2, round((size - street_mean) / (block_mean + street_mean)))
    street_widths = [round(rng.uniform(*streets)) for _ in range(count + 1)]
    block_widths = [rng.uniform(*blocks) for _ in range(count)]
    # the blocks take up what the streets leave, so no rim street grows into a wasteland
    scale = (size - sum(street_widths)) / sum(block_widths)
    block_widths = [round(w * scale, 1) for w in block_widths]
    block_widths[-1] = round(size - sum(street_widths) - sum(block_widths[:-1]), 1)
    street_list, block_list = [], []
    pos = -size / 2
    for i in range(count):
        street_list.append((pos, pos + street_widths[i]))
        pos += street_widths[i]
        block_list.append((pos, pos + block_widths[i]))
        pos += block_widths[i]
    street_list.append((pos, size / 2))
    return street_list, block_list


class Box:
    def __init__(self, name, x, z, sx, sy, sz, look, kind):
        self.name, self.x, self.z = name, x, z
        self.sx, self.sy, self.sz = sx, sy, sz
        self.look, self.kind = look, kind

    def plan_distance(self, px, pz):
        dx = max(abs(px - self.x) - self.sx / 2, 0)
        dz = max(abs(pz - self.z) - self.sz / 2, 0)
        return math.hypot(dx, dz)

    def segment_blocks(self, a, b):
        """Whether the segment a→b passes through this box (slab test)."""
        lo = (self.x - self.sx / 2, 0.0, self.z - self.sz / 2)
        hi = (self.x + self.sx / 2, self.sy, self.z + self.sz / 2)
        t0, t1 = 0.0, 1.0
        for i in range(3):
            d = b[i] - a[i]
            if abs(d) < 1e-9:
                if a[i] < lo[i] or a[i] > hi[i]:
                    return False
                continue
            ta, tb = (lo[i] - a[i]) / d, (hi[i] - a[i]) / d
            t0, t1 = max(t0, min(ta, tb)), min(t1, max(ta, tb))
            if t0 > t1:
                return False
        return True

    def to_object(self, ids):
        size = vec(self.sx, self.sy, self.sz)
        center = vec(0, self.sy / 2, 0)
        children = None
        if self.name.startswith("Observatory"):
            across = min(self.sx, self.sz) * 0.8
            children = [game_object(ids, "Dome", position=(0, self.sy, 0), components=[
                component("MeshRenderer", {
                    "shape": "Sphere", "size": vec(across, across, across),
                    "material": material("Dome White", (0.94, 0.94, 0.96))})])]
        return game_object(ids, self.name, position=(self.x, 0, self.z), children=children,
                           components=[
            component("BoxCollider", {"size": size, "center": center}),
            component("MeshRenderer", {"shape": "Box", "size": size, "center": center,
                                       "material": material(*self.look)}),
            component("NavMeshSource", {"walkable": False, "size": size, "center": center}),
        ])


class Level:
    """One mission's place, built from the catalogue position and its difficulty."""

    def __init__(self, city, group, mission, order, count, materials):
        self.city, self.group, self.mission = city, group, mission
        self.materials = materials
        self.label = "Levels/%d/%d/%d" % (city["Id"], group["Id"], mission["Id"])
        self.t = order / max(count - 1, 1)  # 0 at the first mission, 1 at the last
        self.order = order
        self.rng = Rng(1000 + order * 7919)
        self.place = PLACES[(city["Name"], group["Name"])]
        self.style = CITY_STYLE[city["Name"]]
        self.size = 2 * round((60 + 40 * self.t) / 2)
        # the shooter looks in from the south, somewhat to one side or the other
        angle = math.radians(-25 + 50 * ((order * 37) % 11) / 10.0)
        self.player_side = (math.sin(angle), -math.cos(angle))
        self.boxes = []
        self.open_blocks = []
        self.candidates = []

    # -- layout ---------------------------------------------------------------------------

    def lay_out(self):
        rng, style = self.rng, self.style
        xs_streets, xs_blocks = street_cuts(rng, self.size, style["streets"], style["block_x"])
        zs_streets, zs_blocks = street_cuts(rng, self.size, style["streets"], style["block_z"])
        self.streets = (xs_streets, zs_streets)
        blocks = [(bx, bz) for bz in zs_blocks for bx in xs_blocks]
        water_row = zs_blocks[-1] if self.place.get("water") == "north" else None
        centre = min(blocks, key=lambda b: abs(sum(b[0]) / 2) + abs(sum(b[1]) / 2))
        names = self.place["buildings"]
        palette = self.place["palette"]
        built = 0
        for i, (bx, bz) in enumerate(blocks):
            opened = bz == water_row or (bx, bz) == centre or rng.next() < 0.1
            if opened:
                self.open_blocks.append((bx, bz))
                continue
            for part in self.split_block(bx, bz):
                name = "%s %d" % (names[built % len(names)], built // len(names) + 1)
                look = palette[(built * 5 + self.order) % len(palette)]
                height = rng.uniform(*style["height"])
                self.boxes.append(Box(name, part[0], part[1], part[2], height, part[3], look,
                                      "building"))
                built += 1
        self.furnish_open_blocks()

    def split_block(self, bx, bz):
        """One or two buildings in a block, with an alley of at least MIN_STREET between."""
        rng = self.rng
        set_back = 0.5
        x0, x1 = bx[0] + set_back, bx[1] - set_back
        z0, z1 = bz[0] + set_back, bz[1] - set_back
        alley = MIN_STREET + 0.5
        if x1 - x0 > 2 * 4 + alley and rng.next() < 0.6:
            cut = rng.uniform(x0 + 4, x1 - 4 - alley)
            return [((x0 + cut) / 2, (z0 + z1) / 2, cut - x0, z1 - z0),
                    ((cut + alley + x1) / 2, (z0 + z1) / 2, x1 - cut - alley, z1 - z0)]
        return [((x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0)]

    def furnish_open_blocks(self):
        """Props at the corners of the open blocks, leaving their middles free to walk."""
        rng = self.rng
        props = self.place["props"]
        looks = self.place["prop_palette"]
        made = 0
        for bx, bz in self.open_blocks:
            corners = [(bx[0], bz[0], 1, 1), (bx[1], bz[1], -1, -1), (bx[0], bz[1], 1, -1),
                       (bx[1], bz[0], -1, 1)]
            for cx, cz, ux, uz in corners[:2]:
                if len(self.boxes) >= 29 or rng.next() < 0.3:
                    continue
                name, (sx, sy, sz) = props[(made + self.order) % len(props)]
                if sx > (bx[1] - bx[0]) - 4 or sz > (bz[1] - bz[0]) - 4:
                    sx, sz = sz, sx  # turn it to fit
                if sx > (bx[1] - bx[0]) - 4 or sz > (bz[1] - bz[0]) - 4:
                    continue
                x = cx + ux * (0.8 + sx / 2)
                z = cz + uz * (0.8 + sz / 2)
                self.boxes.append(Box("%s %d" % (name, made + 1), x, z, sx, sy, sz,
                                      looks[made % len(looks)], "prop"))
                made += 1

    def collect_candidates(self):
        """Points to stand on: every 3 m along the streets' middles, and over open blocks."""
        xs_streets, zs_streets = self.streets
        half = self.size / 2
        steps = [-half + 1.5 + 3 * i for i in range(int((self.size - 3) / 3) + 1)]
        points = [(sum(s) / 2, z) for s in xs_streets for z in steps]
        points += [(x, sum(s) / 2) for s in zs_streets for x in steps]
        for bx, bz in self.open_blocks:
            points += [(x, z) for x in steps if bx[0] + 2 <= x <= bx[1] - 2
                       for z in steps if bz[0] + 2 <= z <= bz[1] - 2]
        unique = sorted(set((num(x), num(z)) for x, z in points))
        self.candidates = [p for p in unique if self.clearance(p) >= POINT_MARGIN + 0.5]

    def clearance(self, p):
        half = self.size / 2
        edge = half - max(abs(p[0]), abs(p[1]))
        return min([edge] + [b.plan_distance(*p) for b in self.boxes])

    # -- people ---------------------------------------------------------------------------

    def near(self, p, distance, exclude=(), within=None):
        """The free candidate whose distance from p is closest to `distance`."""
        best = None
        for c in self.candidates:
            if c in exclude:
                continue
            d = math.dist(c, p)
            if within and not within[0] <= d <= within[1]:
                continue
            score = abs(d - distance)
            if best is None or score < best[0]:
                best = (score, c)
        return best[1] if best else None

    def plan_routes(self):
        rng, t = self.rng, self.t
        names = TARGET_NAMES[self.order]
        half = self.size / 2
        used = set()
        self.routes = []
        wait_base = 9 - 6 * t
        # early targets work close to the shooter's side of the map, later ones further in
        centre = (0.0, half * (-0.1 + 0.3 * t))
        for k, name in enumerate(names):
            steps = 4 + (self.order + k) % 3 + (1 if t > 0.5 else 0)
            angle = rng.uniform(0, 2 * math.pi)
            start = self.near((centre[0] + math.cos(angle) * half * 0.4,
                               centre[1] + math.sin(angle) * half * 0.4), 0, used)
            route = [(start, SPAWN, 0.0, True)]
            used.add(start)
            here = start
            for i in range(1, steps):
                kind = self.step_kind(i, steps, k, route[-1][1])
                if kind in (WAIT, SPEAK):
                    point = here  # a target waits or talks where it stands
                elif i == steps - 1:
                    point = self.exit_point(start, used)
                else:
                    toward = (centre[0] + rng.uniform(-0.35, 0.35) * half,
                              centre[1] + rng.uniform(-0.35, 0.35) * half)
                    free = [c for c in self.candidates
                            if c not in used and 8 <= math.dist(c, here) <= 30]
                    point = min(free, key=lambda c: (math.dist(c, toward), c))
                wait = round(max(1.5, wait_base + rng.uniform(-1, 1)), 1) if kind == WAIT else 0
                route.append((point, kind, wait, True))
                used.add(point)
                here = point
            self.routes.append((name, route))
        self.used = used

    def step_kind(self, i, steps, k, previous):
        """Later missions run more and wait less; the last step is always the way out."""
        t, roll = self.t, self.rng.next()
        run_chance = 0.1 + 0.55 * t
        if i == steps - 1:
            return RUN if roll < run_chance else WALK
        if self.order in SPEAKERS and k == 0 and i == steps - 2:
            return SPEAK
        wait_chance = 0.4 - 0.15 * t
        if previous not in (WAIT, SPEAK) and (i == 2 or roll < wait_chance):
            return WAIT
        if self.rng.next() < run_chance:
            return RUN
        return WALK

    def exit_point(self, start, used):
        """The way out: a point on the rim, away from the shooter's side and the start."""
        half = self.size / 2
        side = self.player_side
        rim = [c for c in self.candidates if c not in used and
               half - max(abs(c[0]), abs(c[1])) < 6 and
               c[0] * side[0] + c[1] * side[1] < 0.2 * half]
        return max(rim, key=lambda c: (math.dist(c, start) + self.rng.next(), c))

    def place_civilians(self):
        rng, t = self.rng, self.t
        count = 2 + round(4 * t)
        to_target = 14 - 11 * t
        used = set(self.used)
        self.civilians = []
        protected = self.order >= 3
        for i in range(count):
            name, route = self.routes[i % len(self.routes)]
            waits = [j for j, s in enumerate(route) if s[1] in (WAIT, SPEAK)] or [1]
            j = waits[(i // len(self.routes)) % len(waits)]
            anchor = route[j][0]
            start = self.beside_route(anchor, to_target, used)
            used.add(start)
            dest = self.near(start, rng.uniform(28, 55), used | self.inner_candidates(8),
                             within=(25, 60))
            if dest is None:
                raise SystemExit("%s: civilian %d has nowhere 25-60 m away to go" %
                                 (self.label, i + 1))
            self.civilians.append((start, dest))
            guarded = any(not step[3] for step in route)
            if protected and not guarded and route[j][1] == WAIT and \
                    math.dist(start, anchor) < to_target + 3:
                # in the middle of a crowd the target may not be shot
                p, kind, wait, _ = route[j]
                route[j] = (p, kind, wait, False)

    def inner_candidates(self, rim):
        """The candidates further than `rim` from every edge of the map."""
        half = self.size / 2
        return {c for c in self.candidates if half - max(abs(c[0]), abs(c[1])) >= rim}

    def beside_route(self, anchor, distance, exclude):
        """A free point about `distance` from the nearest route point, near `anchor`."""
        route_points = [s[0] for _, r in self.routes for s in r]

        def score(c):
            gap = min(math.dist(c, p) for p in route_points)
            return (round(abs(gap - distance)), math.dist(c, anchor), c)

        return min((c for c in self.candidates if c not in exclude), key=score)

    def plan_points(self, tag, count, far_from):
        points = sorted((c for c in self.candidates if c not in far_from),
                        key=lambda c: (-(abs(c[0]) + abs(c[1])), c))
        chosen = []
        for c in points:
            if all(math.dist(c, o) > self.size * 0.3 for o in chosen):
                chosen.append(c)
            if len(chosen) == count:
                break
        if len(chosen) < count:
            raise SystemExit("%s: room for only %d %s points" % (self.label, len(chosen), tag))
        return chosen

    # -- the shooter ----------------------------------------------------------------------

    def place_vantage(self):
        t = self.t
        half = self.size / 2
        # range and facing are taken to where the targets spend their time, not their exits
        points = [s[0] for _, r in self.routes for s in r[:-1]]
        cx = sum(p[0] for p in points) / len(points)
        cz = sum(p[1] for p in points) / len(points)
        eye = 12 + 18 * t
        distance = 40 + 70 * t
        dx, dz = self.player_side
        footprint = 5.0
        while True:
            px, pz = cx + dx * distance, cz + dz * distance
            if max(abs(px), abs(pz)) - footprint / 2 >= half + 1:
                break
            distance += 1  # keep the vantage off the walkable ground
        self.range = distance
        self.eye = (px, eye, pz)
        self.target_centre = (cx, cz)
        yaw = math.degrees(math.atan2(cx - px, cz - pz))
        pitch = math.degrees(math.atan2(eye - 1.2, math.hypot(cx - px, cz - pz)))
        self.player_rotation = (pitch, yaw, 0)
        self.vantage = Box(self.place["vantage"], px, pz, footprint, eye - 1.6, footprint,
                           ("Vantage Steel", (0.3, 0.32, 0.34)), "vantage")
        self.clear_line_of_sight([s[0] for _, r in self.routes for s in r])

    def clear_line_of_sight(self, points):
        """Lowers a building that hides a route point from the vantage, down to 3 m."""
        for box in self.boxes:
            if box.sx * box.sz < 4:
                continue  # a mast or chimney hides a figure for a moment at most
            for p in points:
                line = (self.eye, (p[0], 1.2, p[1]))
                while box.sy > 3 and box.segment_blocks(*line):
                    box.sy = max(3.0, box.sy - 1.0)

    # -- checks ---------------------------------------------------------------------------

    def check(self):
        if not 10 <= len(self.boxes) <= 30:
            raise SystemExit("%s: %d buildings and props, want 10-30" %
                             (self.label, len(self.boxes)))
        named = [("route of %s, step %d" % (n, i), s[0])
                 for n, r in self.routes for i, s in enumerate(r)]
        named += [("spawn point %d" % (i + 1), p) for i, p in enumerate(self.spawns)]
        named += [("initial spawn %d" % (i + 1), p) for i, p in enumerate(self.initial)]
        for i, (start, dest) in enumerate(self.civilians):
            named += [("civilian %d" % (i + 1), start), ("civilian %d's destination" %
                                                        (i + 1), dest)]
        for what, p in named:
            if self.clearance(p) < POINT_MARGIN:
                raise SystemExit("%s: %s at (%.1f, %.1f) is off the ground or within %.0f m "
                                 "of a building" % (self.label, what, p[0], p[1], POINT_MARGIN))
        reach = self.reachable(self.spawns[0])
        for what, p in named:
            if not reach(p):
                raise SystemExit("%s: %s at (%.1f, %.1f) cannot be walked to from spawn "
                                 "point 1" % (self.label, what, p[0], p[1]))
        self.check_look_limits()
        for k, (name, route) in enumerate(self.routes):
            if route[0][1] != SPAWN:
                raise SystemExit("%s: route of %s must start with Spawn" % (self.label, name))

    def look_limits(self):
        side = round(70 - 30 * self.t)
        return {"left": side, "right": side, "up": 20, "down": 35}

    def check_look_limits(self):
        """Every route point must be in view from the vantage without passing the limits."""
        limits = self.look_limits()
        pitch0, yaw0, _ = self.player_rotation
        ex, ey, ez = self.eye
        for name, route in self.routes:
            for i, (p, _, _, _) in enumerate(route):
                yaw = math.degrees(math.atan2(p[0] - ex, p[1] - ez)) - yaw0
                yaw = (yaw + 180) % 360 - 180
                down = math.degrees(math.atan2(ey - 1.2, math.hypot(p[0] - ex, p[1] - ez)))
                # in view whether the pitch limits count from the vantage's own tilt or from
                # the horizon
                pitch = max(down, down - pitch0)
                if not (-limits["left"] <= yaw <= limits["right"] and
                        -limits["up"] <= down - pitch0 and pitch <= limits["down"]):
                    raise SystemExit("%s: route of %s, step %d is outside the player's look "
                                     "limits (%.0f degrees across, %.0f down)" %
                                     (self.label, name, i, yaw, pitch))

    def reachable(self, origin):
        """Flood fill over a half-metre grid of the ground, obstacles grown by the bake's
        erosion."""
        cell = 0.5
        half = self.size / 2
        n = int(self.size / cell)
        blocked = bytearray(n * n)
        grow = NAV_EROSION
        for b in self.boxes:
            lo_x = int(math.floor((b.x - b.sx / 2 - grow + half) / cell))
            hi_x = int(math.ceil((b.x + b.sx / 2 + grow + half) / cell))
            lo_z = int(math.floor((b.z - b.sz / 2 - grow + half) / cell))
            hi_z = int(math.ceil((b.z + b.sz / 2 + grow + half) / cell))
            for iz in range(max(lo_z, 0), min(hi_z, n)):
                row = iz * n
                for ix in range(max(lo_x, 0), min(hi_x, n)):
                    blocked[row + ix] = 1

        def index(p):
            return int((p[1] + half) / cell) * n + int((p[0] + half) / cell)

        seen = bytearray(n * n)
        start = index(origin)
        if blocked[start]:
            return lambda p: False
        seen[start] = 1
        queue = deque([start])
        while queue:
            i = queue.popleft()
            x, z = i % n, i // n
            for nx, nz in ((x + 1, z), (x - 1, z), (x, z + 1), (x, z - 1)):
                if 0 <= nx < n and 0 <= nz < n:
                    j = nz * n + nx
                    if not seen[j] and not blocked[j]:
                        seen[j] = 1
                        queue.append(j)
        return lambda p: bool(seen[index(p)])

    # -- output ---------------------------------------------------------------------------

    def build(self):
        self.lay_out()
        self.collect_candidates()
        self.plan_routes()
        self.place_civilians()
        taken = set(self.used) | {c for pair in self.civilians for c in pair}
        self.spawns = self.plan_points("Spawn", 4 if self.t > 0.5 else 3, taken)
        self.initial = self.plan_points("InitialS", 3 if self.t > 0.5 else 2,
                                        taken | set(self.spawns))
        self.place_vantage()
        self.check()
        return self.template()

    def template(self):
        ids = Ids()
        half = self.size / 2
        children = [self.ground(ids)]
        if self.place.get("water") == "north":
            children.append(game_object(ids, "Harbour Water", position=(0, -0.6, half + 30),
                                        components=[component("MeshRenderer", {
                                            "shape": "Plane", "size": vec(self.size + 80, 0, 60),
                                            "material": material("Harbour Water",
                                                                 (0.12, 0.25, 0.32))})]))
        children += [b.to_object(ids) for b in self.boxes]
        children.append(self.vantage.to_object(ids))
        children.append(self.player_position(ids))
        for i, p in enumerate(self.spawns):
            children.append(game_object(ids, "Spawn%d" % (i + 1), position=(p[0], 0, p[1]),
                                        tag="Spawn"))
        for i, p in enumerate(self.initial):
            children.append(game_object(ids, "InitialS%d" % (i + 1), position=(p[0], 0, p[1]),
                                        tag="InitialS"))
        for k, (name, route) in enumerate(self.routes):
            children.append(self.target_definition(ids, k, name, route))
        for i, (start, dest) in enumerate(self.civilians):
            dest_id = ids.take()
            yaw = math.degrees(math.atan2(dest[0] - start[0], dest[1] - start[1]))
            look = material(*CIVILIAN_LOOKS[(i + self.order) % len(CIVILIAN_LOOKS)])
            children.append(figure(ids, "Civilian%d" % (i + 1), "Citizen", True,
                                   (start[0], 0, start[1]), yaw, look, dest_id))
            children.append(game_object(ids, "CitizenDest%d" % (i + 1),
                                        position=(dest[0], 0, dest[1]), object_id=dest_id))
        root = game_object(ids, "Level", components=[component("NavMeshSurface")],
                           children=children, object_id=0)
        return {"objects": [root]}

    def ground(self, ids):
        name, rgb = self.place["ground"]
        size = vec(self.size, 0.2, self.size)
        center = vec(0, -0.1, 0)
        return game_object(ids, name, components=[
            component("BoxCollider", {"size": size, "center": center}),
            component("MeshRenderer", {"shape": "Box", "size": size, "center": center,
                                       "material": material(name, rgb)}),
            component("NavMeshSource", {"walkable": True, "size": size, "center": center}),
        ])

    def player_position(self, ids):
        return game_object(ids, "PlayerPos", position=self.eye, rotation=self.player_rotation,
                           tag="PlayerPos",
                           components=[component("PlayerLookLimit", self.look_limits())])

    def target_definition(self, ids, k, name, route):
        def_id = ids.take()
        steps = []
        kinds = {SPAWN: "Spawn", WALK: "Walk", RUN: "Run", WAIT: "Wait", SPEAK: "Speak"}
        for i, (p, kind, wait, can_die) in enumerate(route):
            # One word each, so the driver can name them; the target's own name stays below.
            steps.append(game_object(ids, "TargetData%dStep%d%s" % (k + 1, i + 1, kinds[kind]),
                                     position=(p[0], 0, p[1]), components=[
                                         component("TargetActionData", {
                                             "Time": num(wait), "Type": kind, "CanDie": can_die})]))
        # distinct per definition, spread over the scene's materials by mission
        index = (self.order * 3 + k * 3) % self.materials
        return game_object(ids, "TargetData%d" % (k + 1), tag="TargetData", object_id=def_id,
                           components=[component("TargetScript", {
                               "Route": [ref(s["id"]) for s in steps], "MaterialIndex": index})],
                           children=steps)


# ---------------------------------------------------------------------------------------------
# Output


def scene_material_count():
    """How many materials the mission scene's GameController holds; the script fails without
    them, since every target index must stay below that count."""
    with open(os.path.join(RESOURCES, MISSION_SCENE), encoding="utf-8") as f:
        scene = json.load(f)
    pending = list(scene["objects"])
    while pending:
        obj = pending.pop()
        pending += obj.get("children", [])
        for entry in obj.get("components", []):
            if entry.get("type") == "GameController":
                return len(entry.get("fields", {}).get("Materials", []))
    raise SystemExit("resources/%s has no GameController" % MISSION_SCENE)


def as_int(value):
    return int(str(value))


def generate():
    """Every file this script owns, by path under resources/."""
    with open(os.path.join(RESOURCES, "levels-en.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    missions = []
    for city in catalogue["Cities"]:
        city = dict(city, Id=as_int(city["Id"]))
        for group in city["MissionGroups"]:
            group = dict(group, Id=as_int(group["Id"]))
            for mission in group["Missions"]:
                missions.append((city, group, dict(mission, Id=as_int(mission["Id"]))))
    if len(missions) != len(TARGET_NAMES):
        raise SystemExit("the catalogue has %d missions, the script knows %d" %
                         (len(missions), len(TARGET_NAMES)))
    materials = scene_material_count()
    most_targets = max(len(names) for names in TARGET_NAMES)
    if materials < most_targets + 3:
        raise SystemExit("resources/%s: %d materials; the targets need %d and leave 3 for "
                         "passers-by" % (MISSION_SCENE, materials, most_targets + 3))
    files = {"Citizen/Enemy1.json": render(enemy_template()) + "\n"}
    for order, (city, group, mission) in enumerate(missions):
        level = Level(city, group, mission, order, len(missions), materials)
        files[level.label + ".json"] = render(level.build()) + "\n"
    return files


def owned_on_disk():
    found = set()
    levels = os.path.join(RESOURCES, "Levels")
    for folder, _, names in os.walk(levels):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), RESOURCES)
            found.add(path.replace(os.sep, "/"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if resources/ differs from the output")
    args = parser.parse_args()
    files = generate()
    strays = owned_on_disk() - set(files) if args.check else ()
    return write_or_check_files(RESOURCES, files, args.check, "scripts/make-levels.py", strays)


if __name__ == "__main__":
    sys.exit(main())

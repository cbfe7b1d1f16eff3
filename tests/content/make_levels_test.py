"""The level generator refuses geometry the game could not play."""

import importlib.machinery
import os
import sys
import types
import unittest

sys.dont_write_bytecode = True  # leave no cache beside the script in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "make-levels.py")


def load_generator():
    loader = importlib.machinery.SourceFileLoader("make_levels", SCRIPT)
    module = types.ModuleType(loader.name)
    module.__file__ = SCRIPT
    loader.exec_module(module)
    return module


ml = load_generator()


def first_level():
    city = {"Id": 0, "Name": "Saltmere"}
    group = {"Id": 0, "Name": "Dockside"}
    level = ml.Level(city, group, {"Id": 0}, 0, 18, 8)
    level.build()
    return level


def move_first_step(level, point):
    name, route = level.routes[0]
    _, kind, wait, can_die = route[0]
    route[0] = (point, kind, wait, can_die)


class BadGeometryTest(unittest.TestCase):
    def assert_refused(self, level, *words):
        with self.assertRaises(SystemExit) as caught:
            level.check()
        message = str(caught.exception.code)
        for word in ("Levels/0/0/0",) + words:
            self.assertIn(word, message)

    def test_points_off_the_ground_or_at_a_wall_are_refused(self):
        building = next(b for b in first_level().boxes if b.kind == "building")
        half = first_level().size / 2
        cases = [
            ("inside a building", (building.x, building.z)),
            ("half a metre from its wall", (building.x + building.sx / 2 + 0.5, building.z)),
            ("off the ground", (half + 2, 0.0)),
            ("on the ground's rim", (half - 0.5, 0.0)),
        ]
        for what, point in cases:
            with self.subTest(what):
                level = first_level()
                move_first_step(level, point)
                self.assert_refused(level, "route of Lookout, step 0", "of a building")

    def test_a_point_walled_in_is_unreachable(self):
        level = first_level()
        name, route = level.routes[0]
        px, pz = route[1][0]
        # four walls around the step, clear of it by more than the margin
        for dx, dz, sx, sz in ((0, 3, 7, 1), (0, -3, 7, 1), (3, 0, 1, 7), (-3, 0, 1, 7)):
            level.boxes.append(ml.Box("Wall", px + dx, pz + dz, sx, 2, sz, ("Grey", (0.5,) * 3),
                                      "prop"))
        self.assert_refused(level, "route of Lookout, step 1", "cannot be walked to")

    def test_a_route_not_starting_with_spawn_is_refused(self):
        level = first_level()
        name, route = level.routes[0]
        point, _, wait, can_die = route[0]
        route[0] = (point, ml.WALK, wait, can_die)
        self.assert_refused(level, "must start with Spawn")

    def test_a_route_point_behind_the_player_is_refused(self):
        level = first_level()
        ex, _, ez = level.eye
        cx, cz = level.target_centre
        # the same distance on the far side of the vantage, mirrored through it
        behind = (ex + (ex - cx) * 0.2, ez + (ez - cz) * 0.2)
        level.routes[0][1][0] = (behind,) + level.routes[0][1][0][1:]
        with self.assertRaises(SystemExit) as caught:
            level.check_look_limits()
        self.assertIn("outside the player's look limits", str(caught.exception.code))


if __name__ == "__main__":
    unittest.main()

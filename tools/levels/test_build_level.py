#!/usr/bin/env python3
"""The layout tool's rules on small layouts: python3 tools/levels/test_build_level.py"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import build_level  # noqa: E402
import pngio  # noqa: E402

HEADER = "LevelName = Test\ntimer = 60\n"
GROUND = "#" * 40


def layout(rows, settings=""):
    return HEADER + settings + "map:\n" + "\n".join(rows) + "\n"


class LayoutRules(unittest.TestCase):
    def render(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "level.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return build_level.render(path, os.path.join(folder, "level.tmj"))[0]

    def fails(self, text, *parts):
        with self.assertRaises(build_level.LayoutError) as caught:
            self.render(text)
        for part in parts:
            self.assertIn(part, str(caught.exception))

    def test_a_plain_level_builds(self):
        self.assertIn('"LevelName"', self.render(layout(["P.C.......C.....F", "#" * 17])))

    def test_rules_that_fail_the_build(self):
        cases = [
            # (what, rows, settings, parts of the message)
            ("hole wider than the weakest jump", ["P.C...................C....F", "#" * 12 + "." * 5 + "#" * 11], "",
             ["columns 13..17 is 5 wide (at most 4", "PlayerGunner jumps 4.8 units"]),
            ("lava pit counts as a hole, the rock under it is no footing",
             ["P.C...................C....F", "#" * 12 + "L" * 5 + "#" * 11, "#" * 28], "tileset = world2\n",
             ["columns 13..17 is 5 wide"]),
            ("a ceiling is no footing", ["#" * 17, "P.C.......C.....F", "#" * 5 + "." * 6 + "#" * 6], "",
             ["columns 6..11 is 6 wide"]),
            ("no finish and no boss", ["P.C.......C......", "#" * 17], "", ["no finish flag"]),
            ("checkpoints too far apart", ["P.C" + "." * 45 + "C.F", "#" * 51], "", ["more than 40 apart"]),
            ("unknown tileset", ["P.C.......C.....F", "#" * 17], "tileset = nowhere\n",
             ["unknown tileset 'nowhere'", "world1"]),
            ("lava in a world without it", ["P.C.......C.....F", "#" * 8 + "L" + "#" * 8], "", ["has no lava"]),
            ("bad tint", ["P.C.......C.....F", "#" * 17], "tint = dark\n", ["tint needs a colour"]),
        ]
        for what, rows, settings, parts in cases:
            with self.subTest(what):
                self.fails(layout(rows, settings), *parts)

    def test_lava_is_a_deadly_trigger_layer_and_fills_under_what_lives_in_it(self):
        tmj = json.loads(self.render(layout(["P.C.......C.....F", "#" * 7 + "LqL" + "#" * 7, "#" * 17],
                                             "tileset = world2\n")))
        lava = next(layer for layer in tmj["layers"] if layer["name"] == "Lava")
        properties = {p["name"]: p["value"] for p in lava["properties"]}
        self.assertEqual(properties["collision"], "trigger")
        self.assertIn("KillPlayerOnTouch", properties["components"])
        row = lava["data"][17:34]
        self.assertEqual(row[7:10], [33, 33, 33], "the fireball's cell shows lava too")
        self.assertEqual(row[6] + row[10], 0)

    def test_unknown_template_is_named(self):
        original = dict(build_level.PLACED)
        build_level.PLACED["H"] = ("NoSuchThing", "centre")
        try:
            self.fails(layout(["P.C..H....C.....F", "#" * 17]), "'NoSuchThing'", "content/templates")
        finally:
            build_level.PLACED.clear()
            build_level.PLACED.update(original)

    def test_field_settings_and_world_defaults_become_map_properties(self):
        text = self.render(layout(["P.C.......C.....F", "#" * 17],
                                  "tint = #808080\nCamera/Camera.backgroundColor = #1D2B53\n"))
        self.assertIn('"name": "tint",\n   "type": "color",\n   "value": "#808080"', text)
        self.assertIn('"name": "Camera/Camera.backgroundColor",\n   "type": "color"', text)


class WorldLooks(unittest.TestCase):
    def test_the_colour_above_each_worlds_sky_continues_its_top_row(self):
        # A window taller than the sky strip shows the fill above it: a colour other than the strip's top
        # row is a band across the top of the screen.
        with open(os.path.join(build_level.CONTENT, "templates", "LevelBase.json"), encoding="utf-8") as f:
            base = json.load(f)
        sky = next(c for o in base["children"] if o["name"] == "Sky" for c in o["components"]
                   if c["type"] == "RepeatingTexture")
        for name in sorted(n[:-5] for n in os.listdir(build_level.WORLDS) if n.endswith(".json")):
            with self.subTest(world=name):
                world = build_level.World(name, name)
                background = world.settings.get("background", "world1")
                fill = world.settings.get("Sky/RepeatingTexture.fillAbove", sky["fillAbove"]).upper()
                atlas = os.path.join(build_level.CONTENT, "atlases", f"{background}_background")
                with open(atlas + ".json", encoding="utf-8") as f:
                    x, y, w, _ = json.load(f)["sprites"][f"{background}_sky"]["rect"]
                with open(atlas + ".png", "rb") as f:
                    _, _, pixels = pngio.decode(f.read())
                row = ["#%02X%02X%02X" % p[:3] for p in pixels[y][x:x + w]]
                self.assertEqual(fill, max(set(row), key=row.count))

    def test_the_highest_ledges_leave_room_for_a_jump_on_screen(self):
        # The camera stops at the top of the map: under open sky, a character jumping from a ledge with less
        # room above it than its jump, air jump and height leaves the screen (under the HUD). A cave's rock
        # ceiling stops the jump instead.
        with open(os.path.join(build_level.CONTENT, "templates", "Player.json"), encoding="utf-8") as f:
            hero = json.load(f)
        player = next(c for c in hero["components"] if c["type"] == "Player")
        body = next(c for c in hero["components"] if c["type"] == "BoxCollider2D")
        reach = player["maxJumpHeight"] * player["numberOfJumpMax"] + body["size"][1]
        levels = sorted(n for n in os.listdir(os.path.join(build_level.CONTENT, "levels"))
                        if n.startswith("world") and n.endswith(".txt"))
        self.assertEqual(len(levels), 15)
        for name in levels:
            with self.subTest(level=name):
                _, rows = build_level.read_layout(os.path.join(build_level.CONTENT, "levels", name))
                if set(rows[0]) <= build_level.SOLID:
                    continue  # a ceiling
                standable = build_level.SOLID | {"="}
                ledges = [(r, c) for r in range(1, len(rows)) for c in range(1, len(rows[r]) - 1)
                          if rows[r][c] in standable and rows[r - 1][c] in build_level.EMPTY]
                top = min(ledges)
                self.assertGreaterEqual(top[0], reach, f"the ledge at row {top[0]}, column {top[1]}")

if __name__ == "__main__":
    unittest.main()

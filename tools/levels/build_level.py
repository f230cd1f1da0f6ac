#!/usr/bin/env python3
"""Builds a Tiled map (.tmj) from a readable ASCII level layout (.txt).

    python3 tools/levels/build_level.py content/levels/world1-1.txt [-o content/levels/world1-1.tmj]
    python3 tools/levels/build_level.py --check content/levels/*.txt   # the rules, and every .tmj up to date

The layout file: lines starting with ';' are comments; "key = value" lines before the line "map:" are
settings; every line after "map:" is one row of cells, top row first (short rows are padded with '.').
One cell is one 16 px tile, one world unit.

Settings: LevelName, nextLevelName, music, background, base (strings), timer, alarmTimeLess (ints),
isLastLevelOfWorld (true/false), tint (a colour #RRGGBB: the level's light) become map properties; so does
any "Path/Component.field = value" of the level base (a colour, true/false, a number or a string);
platformSpeed, platformWait, platformEase set the moving platforms' PlatformController fields (defaults 3,
0.5, 1). tileset (default world1) picks the world: content/tilesets/<name>.tsj, and the table
tools/levels/worlds/<name>.json that names the tile each cell becomes and the settings (background, tint,
colours) its levels get unless their layout sets them.

Legend:
  .  empty            #  ground            S  stone block (walls)
  /  slope up (45°)   \\  slope down (45°)
  =  one-way wooden platform (layer "Platforms", tag Through in the game)
  decoration, no collision: ,  grass tuft   %  bush   *  red flowers   +  white flowers   f  fence
     r  rock   >  arrow sign   ( - )  cloud (left, middle, right)   ~  water surface   w  water
Ground and planks pick their edge, corner and under-slope tiles from their neighbours
(tile names in tools/art/sources/<world>_tiles.md); the decoration letters are the world table's.
  L  lava (a world with lava only): its top cell shows the surface, below it the fill; a trigger layer
     "Lava" kills the player that touches it (enemies are spared: fireballs and fish live in it)
  P  player start (templates/Player, placed on the top edge of its cell)
  C  checkpoint (templates/CheckPoint, placed like P)
  F  finish flag (templates/GameFinishFlag, placed at the foot of its cell)
  c  coin (templates/Coin, at the centre of its cell)
  M  moving platform: a run of M is the platform (templates/MovingPlatform at the run's centre)
  m  where the platform's left cell travels to (same row, or same column as the run's left cell)
  B  camera reset trigger: a column over the whole map height; once the player enters it the camera
     shows nothing left of it (a ResetBoundCamera component on a trigger box)
Items and blocks (blocks and spikes fill their cell; the others stand on their cell's foot):
  ?  ?-block with a coin (templates/CoinBlock)      !  ?-block with bullets (templates/BulletBlock)
  X  brick that breaks (templates/BrickBlock)       ^  spikes (templates/Spikes)
  s  spring (templates/Spring)                      H  health refill (templates/HealthRefill, centred)
  G  point gem (templates/PointGem, centred)        b  bullet refill (templates/BulletRefill, centred)
  A  gift: a rewarded advertisement with a random prize, shown while one is ready (templates/Gift, centred)
Enemies (standing on their cell's foot, walking left first):
  e  walker (templates/Walker)   g  shooting walker (templates/ShooterWalker)   n  snail (templates/Snail)
  v  bird, hovering at its cell's centre until the player comes near (templates/Bird)
  o  fish that jumps out of the water again and again, 4 units up (templates/JumpingFish)
  l  leaping fish: waits in its pit and leaps once the player comes over it (templates/LeapingFish)
  q  fireball that leaps 5 units out of the lava and sinks back, again and again (templates/LavaFireBall)
  y  flame jet that burns upward from its cell's foot every few seconds (templates/FlameJet)
  a  path-shot spawner: fires a shot from its cell's centre 8 units to the left (templates/PathShotSpawner)
  k  hanging monster: hangs 2.5 units above its cell's foot and drops on its rope when the player passes
     under it (templates/Hanger)
Boss arenas (a level with a boss needs no finish flag: the boss's death finishes it):
  K  the first boss (templates/Boss1, on its cell's foot)   Q  the second boss (templates/Boss2, likewise)
  Y  the third boss with its drift points (templates/Boss3, at its cell's centre)
  T  the fight starts when the player enters this cell's column (a DetectPlayerAndSendMessage trigger from
     the cell up to the top of the map, calling Play on every boss and roaring)
  D  a vertical run of D is where the arena gate (templates/BossGate, as tall as the run) closes; it waits
     just above the run and drops once the player is 3 cells past the run (a CloseGateBoss area there)
Sky Fort traps and ambushes:
  Z  stone chute (templates/SkyStoneSpawner, at its cell's centre): the player passing 10 cells left of it
     starts a volley of chasing stones, each flying at where the player stood when it appeared
  U  monster door (templates/WalkerSpawner, on its cell's foot, the door two cells tall): the player passing
     12 cells left of it starts walkers coming out, one at a time
  R  ambush trigger: a column from this cell up to the top of the map; the hidden monsters right of it (up
     to the next R column) stay hidden until the player enters it (a MonsterTriggerHelper on a trigger box)
  E  hidden walker   V  hidden bird   N  hidden snail (templates Walker, Bird, Snail, placed like e, v, n)
A kill zone (KillPlayerOnTouch on a trigger, layer "Triggers") fills every hole of the bottom row and
reaches three units below the map, so whatever falls in dies.

Checks, which fail the build: one P; a finish flag right of every checkpoint (a level with a boss may have
none); a checkpoint within 10 units of the start and then at least every 40 units; columns with no footing
at any height (holes, lava pits) no wider than 85% of the weakest character's jump (from the four
character templates' moveSpeed, timeToJumpApex and numberOfJumpMax) unless a moving platform's travel
spans them; every template an object names exists in content/templates.
"""

import argparse
import json
import math
import os
import sys

SOLID = {"#", "S", "/", "\\"}
LAVA = "L"
HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
WORLDS = os.path.join(HERE, "worlds")
SIDES = {(False, False): "middle", (True, False): "left", (False, True): "right", (True, True): "single"}
OBJECTS = set("PCFcMmBTD")
BOSSES = {"K": ("Boss1", "foot"), "Q": ("Boss2", "foot"), "Y": ("Boss3", "centre")}
GATE_TRIGGER_DISTANCE = 3
# Cell letter: (template, placement) where placement is "corner" (the cell's lower-left corner), "foot"
# (the middle of its bottom edge) or "centre".
PLACED = {"?": ("CoinBlock", "corner"), "!": ("BulletBlock", "corner"), "X": ("BrickBlock", "corner"),
          "^": ("Spikes", "corner"), "s": ("Spring", "foot"), "H": ("HealthRefill", "centre"),
          "G": ("PointGem", "centre"), "b": ("BulletRefill", "centre"), "e": ("Walker", "foot"),
          "g": ("ShooterWalker", "foot"), "n": ("Snail", "foot"), "v": ("Bird", "centre"),
          "o": ("JumpingFish", "foot"), "l": ("LeapingFish", "foot"), "q": ("LavaFireBall", "centre"),
          "y": ("FlameJet", "foot"), "a": ("PathShotSpawner", "centre"), "k": ("Hanger", "foot"),
          "A": ("Gift", "centre")}
OBJECTS |= set(PLACED) | set(BOSSES)
# Sky Fort traps and ambushes: spawners and the monsters an ambush trigger keeps hidden.
SPAWNERS = {"Z": ("SkyStoneSpawner", "centre"), "U": ("WalkerSpawner", "foot")}
HIDDEN = {"E": ("Walker", "foot"), "V": ("Bird", "centre"), "N": ("Snail", "foot")}
AMBUSH = "R"
OBJECTS |= set(SPAWNERS) | set(HIDDEN) | {AMBUSH}
KILL_DEPTH = 3
EMPTY = set(". ")
STRING_SETTINGS = {"LevelName", "nextLevelName", "music", "background", "base"}
COLOR_SETTINGS = {"tint"}
CHARACTERS = ["Player", "PlayerClimber", "PlayerGunner", "PlayerAcrobat"]
# A jump is planned with this share of the weakest character's reach, for a late take-off.
REACH_MARGIN = 0.85
INT_SETTINGS = {"timer", "alarmTimeLess"}
BOOL_SETTINGS = {"isLastLevelOfWorld"}
PLATFORM_SETTINGS = {"platformSpeed": 3.0, "platformWait": 0.5, "platformEase": 1.0}
MAX_CHECKPOINT_SPACING = 40
TILE = 16


class LayoutError(Exception):
    pass


def read_layout(path):
    settings, rows, in_map = {}, [], False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if in_map:
                rows.append(line)
                continue
            stripped = line.strip()
            if not stripped or stripped.startswith(";"):
                continue
            if stripped == "map:":
                in_map = True
                continue
            if "=" not in stripped:
                raise LayoutError(f"{path}:{number}: expected 'key = value' or 'map:'")
            key, value = (part.strip() for part in stripped.split("=", 1))
            settings[key] = (value, number)
    while rows and not rows[-1].strip():
        rows.pop()
    if not rows:
        raise LayoutError(f"{path}: no 'map:' section with rows")
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    return settings, rows


class World:
    """One world's tiles: which tile of its tileset each layout cell becomes (tools/levels/worlds/<name>.json,
    tile names as the types of content/tilesets/<name>.tsj), and the map settings its levels get unless
    their layout sets them."""

    def __init__(self, name, where):
        table_path = os.path.join(WORLDS, name + ".json")
        self.tileset_path = os.path.join(CONTENT, "tilesets", name + ".tsj")
        if not os.path.exists(table_path):
            known = sorted(f[:-5] for f in os.listdir(WORLDS) if f.endswith(".json"))
            raise LayoutError(f"{where}: unknown tileset '{name}' (known: {', '.join(known)})")
        with open(table_path, encoding="utf-8") as f:
            table = json.load(f)
        try:
            with open(self.tileset_path, encoding="utf-8") as f:
                tileset = json.load(f)
        except OSError as e:
            raise LayoutError(f"{where}: tileset '{name}' has a table but no tileset: {e}")
        index = {t.get("type") or t.get("class"): t["id"] for t in tileset.get("tiles", [])}

        def tile(role, name_):
            if name_ not in index:
                raise LayoutError(f"{table_path}: {role}: no tile '{name_}' in {self.tileset_path}")
            return index[name_]

        def sided(role):
            return {sides: tile(role, table[role][key]) for sides, key in SIDES.items()}

        self.name = name
        self.top, self.fill, self.bottom = sided("ground_top"), sided("ground_fill"), sided("ground_bottom")
        self.platform = sided("platform")
        for role in ("slope_up", "slope_down", "slope_up_under", "slope_down_under", "wall", "wall_top"):
            setattr(self, role, tile(role, table[role]))
        self.decoration = {ch: tile("decoration " + ch, n) for ch, n in table.get("decoration", {}).items()}
        taken = sorted(set(self.decoration) & (OBJECTS | SOLID | EMPTY | {"=", LAVA}))
        if taken:
            raise LayoutError(f"{table_path}: decoration letters {' '.join(taken)} already mean something else "
                              "(see the legend)")
        lava = table.get("lava")
        self.lava = {"surface": tile("lava", lava["surface"]), "fill": tile("lava", lava["fill"])} if lava else None
        self.settings = table.get("settings", {})

    def check_cells(self, path, rows):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == LAVA and not self.lava:
                    raise LayoutError(f"{path}: row {y + 1}, column {x + 1}: tileset '{self.name}' has no lava")
                if ch not in SOLID and ch not in self.decoration and ch not in OBJECTS and ch not in EMPTY and \
                        ch not in ("=", LAVA):
                    raise LayoutError(f"{path}: row {y + 1}, column {x + 1}: unknown cell '{ch}' (see the legend)")


def prop(name, value, kind=None):
    kind = kind or ("bool" if isinstance(value, bool) else "int" if isinstance(value, int) else
                    "float" if isinstance(value, float) else "string")
    return {"name": name, "type": kind, "value": value}


def color_value(where, key, value):
    digits = value[1:]
    if not value.startswith("#") or len(digits) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in digits):
        raise LayoutError(f"{where}: {key} needs a colour #RRGGBB (or #AARRGGBB)")
    return value


def field_value(where, key, value):
    """A "Path/Component.field" setting: a colour, true/false, a number or else a string."""
    if value.startswith("#"):
        return prop(key, color_value(where, key, value), "color")
    if value in ("true", "false"):
        return prop(key, value == "true")
    for kind in (int, float):
        try:
            return prop(key, kind(value))
        except ValueError:
            pass
    return prop(key, value)


def map_properties(path, settings, world):
    props, platform = [], dict(PLATFORM_SETTINGS)
    # The world's own settings, where the layout leaves them out.
    settings = dict(settings)
    for key, value in world.settings.items():
        settings.setdefault(key, (value, f"(tools/levels/worlds/{world.name}.json)"))
    for key, (value, number) in settings.items():
        where = f"{path}:{number}"
        if key == "tileset":
            continue
        if key in COLOR_SETTINGS:
            props.append(prop(key, color_value(where, key, value), "color"))
        elif "." in key and "/" in key:
            props.append(field_value(where, key, value))
        elif key in STRING_SETTINGS:
            props.append(prop(key, value))
        elif key in INT_SETTINGS:
            try:
                props.append(prop(key, int(value)))
            except ValueError:
                raise LayoutError(f"{where}: {key} needs a whole number")
        elif key in BOOL_SETTINGS:
            if value not in ("true", "false"):
                raise LayoutError(f"{where}: {key} needs true or false")
            props.append(prop(key, value == "true"))
        elif key in PLATFORM_SETTINGS:
            try:
                platform[key] = float(value)
            except ValueError:
                raise LayoutError(f"{where}: {key} needs a number")
        else:
            known = sorted(STRING_SETTINGS | INT_SETTINGS | BOOL_SETTINGS | COLOR_SETTINGS | set(PLATFORM_SETTINGS) |
                           {"tileset"})
            raise LayoutError(f"{where}: unknown setting '{key}' (known: {', '.join(known)}, or "
                              "\"Path/Component.field\" of the level base)")
    return props, platform


def tile_layers(rows, world):
    height, width = len(rows), len(rows[0])
    solid_cells = set(SOLID)

    def at(x, y):
        return rows[y][x] if 0 <= x < width and 0 <= y < height else "."

    def open_side(x, y, dx):
        # The map's own edges count as closed, so ground running off the map shows no rim.
        return 0 <= x + dx < width and at(x + dx, y) not in solid_cells

    def filled(x, y):
        # An object's cell inside water or lava (a fish, a fireball) shows what surrounds it on both sides.
        ch = at(x, y)
        if ch in OBJECTS and at(x - 1, y) == at(x + 1, y) and (at(x - 1, y) == LAVA or at(x - 1, y) in world.decoration):
            return at(x - 1, y)
        return ch

    ground, planks, decoration, lava = [], [], [], []
    for y in range(height):
        for x in range(width):
            ch, above = filled(x, y), filled(x, y - 1)
            sides = (open_side(x, y, -1), open_side(x, y, 1))
            g = p = d = hot = 0
            if ch == "#":
                if above == "/":
                    g = 1 + world.slope_up_under
                elif above == "\\":
                    g = 1 + world.slope_down_under
                elif above not in solid_cells:
                    g = 1 + world.top[sides]
                elif y + 1 < height and at(x, y + 1) not in solid_cells:
                    g = 1 + world.bottom[sides]
                else:
                    g = 1 + world.fill[sides]
            elif ch == "S":
                g = 1 + (world.wall if above in solid_cells else world.wall_top)
            elif ch == "/":
                g = 1 + world.slope_up
            elif ch == "\\":
                g = 1 + world.slope_down
            elif ch == "=":
                p = 1 + world.platform[(at(x - 1, y) != "=", at(x + 1, y) != "=")]
            elif ch == LAVA:
                hot = 1 + world.lava["fill" if above == LAVA else "surface"]
            elif ch in world.decoration:
                d = 1 + world.decoration[ch]
            ground.append(g)
            planks.append(p)
            decoration.append(d)
            lava.append(hot)
    return ground, planks, decoration, lava


def runs_of(rows, ch):
    """(x, y, length) of each horizontal run of `ch`, in rows-from-top coordinates."""
    found = []
    for y, row in enumerate(rows):
        x = 0
        while x < len(row):
            if row[x] == ch:
                start = x
                while x < len(row) and row[x] == ch:
                    x += 1
                found.append((start, y, x - start))
            else:
                x += 1
    return found


def build_objects(path, rows, platform):
    height = len(rows)
    objects, next_id = [], [1]

    def add(obj):
        obj.update({"id": next_id[0], "rotation": 0, "visible": True})
        obj.setdefault("width", 0)
        obj.setdefault("height", 0)
        obj.setdefault("name", "")
        next_id[0] += 1
        objects.append(obj)
        return obj

    def point(cls, name, x, y, props=None):
        obj = add({"type": cls, "name": name, "point": True, "x": x, "y": y})
        if props:
            obj["properties"] = props
        return obj

    cells = {ch: [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == ch] for ch in OBJECTS}
    if len(cells["P"]) != 1:
        raise LayoutError(f"{path}: the layout needs exactly one player start 'P' (found {len(cells['P'])})")
    # P and C stand on the cell below: put them on their cell's top edge so a body centred on the point
    # starts clear of the ground; F stands at its cell's foot.
    px, py = cells["P"][0]
    point("Player", "Player", (px + 0.5) * TILE, py * TILE)
    for i, (x, y) in enumerate(sorted(cells["C"]), 1):
        point("CheckPoint", f"CheckPoint {i}", (x + 0.5) * TILE, y * TILE)
    for i, (x, y) in enumerate(sorted(cells["F"]), 1):
        point("GameFinishFlag", "FinishFlag" if len(cells["F"]) == 1 else f"FinishFlag {i}", (x + 0.5) * TILE,
              (y + 1) * TILE)
    for i, (x, y) in enumerate(sorted(cells["c"]), 1):
        point("Coin", f"Coin {i}", (x + 0.5) * TILE, (y + 0.5) * TILE)

    ends = set(cells["m"])
    spans = []
    for i, (x, y, length) in enumerate(runs_of(rows, "M"), 1):
        same_row = sorted((e for e in ends if e[1] == y), key=lambda e: abs(e[0] - x))
        same_col = sorted((e for e in ends if e[0] == x), key=lambda e: abs(e[1] - y))
        target = (same_row or same_col or [None])[0]
        if target is None:
            raise LayoutError(f"{path}: moving platform at row {y + 1}, column {x + 1} has no 'm' in its row or column")
        ends.discard(target)
        dx, dy = (target[0] - x) * TILE, (target[1] - y) * TILE
        add({"type": "MovingPlatform", "name": f"MovingPlatform {i}",
             "x": (x + length / 2) * TILE, "y": (y + 0.5) * TILE,
             "polyline": [{"x": 0, "y": 0}, {"x": dx, "y": dy}],
             "properties": [prop("path", "PlatformController.localWaypoints"),
                            prop("PlatformController.speed", platform["platformSpeed"]),
                            prop("PlatformController.waitTime", platform["platformWait"]),
                            prop("PlatformController.easeAmount", platform["platformEase"])]})
        spans.append((min(x, target[0]), max(x, target[0]) + length))
    if ends:
        x, y = sorted(ends)[0]
        raise LayoutError(f"{path}: path end 'm' at row {y + 1}, column {x + 1} belongs to no moving platform")

    for ch, (template, placement) in sorted(PLACED.items()):
        for i, (x, y) in enumerate(sorted(cells[ch]), 1):
            px = x * TILE if placement == "corner" else (x + 0.5) * TILE
            py = (y + 0.5) * TILE if placement == "centre" else (y + 1) * TILE
            point(template, f"{template} {i}", px, py)

    add_ambushes(rows, cells, point, add)

    # Bosses, their drift points, the trigger that starts the fight and the gate.
    boss_names = []
    for ch, (template, placement) in sorted(BOSSES.items()):
        for i, (x, y) in enumerate(sorted(cells[ch]), 1):
            name = f"{template} {i}"
            py = (y + 0.5) * TILE if placement == "centre" else (y + 1) * TILE
            point(template, name, (x + 0.5) * TILE, py)
            # The third boss's template is the flyer with the points it drifts between.
            boss_names.append(name + "/Flyer" if ch == "Y" else name)
    for i, x in enumerate(sorted({x for x, _ in cells["T"]}), 1):
        bottom = max(y for cx, y in cells["T"] if cx == x)
        if not boss_names:
            raise LayoutError(f"{path}: a fight trigger 'T' but no boss")
        add({"type": "", "name": f"BossTrigger {i}", "x": x * TILE, "y": 0, "width": TILE, "height": (bottom + 1) * TILE,
             "properties": [prop("components", json.dumps([{"type": "DetectPlayerAndSendMessage", "message": "Play",
                                                              "detectSound": "boss_roar",
                                                              "Targets": ["/" + n for n in boss_names]}])),
                            prop("layer", "Triggers")]})
    for i, (x, y, length) in enumerate(runs_of([''.join(r[c] for r in rows) for c in range(len(rows[0]))], "D"), 1):
        # runs_of scans the columns here: x is the row of the run's top and y its column.
        column, top = y, x
        foot = (top + length) * TILE
        gate = f"BossGate {i}"
        add({"type": "BossGate", "name": gate, "point": True, "x": column * TILE, "y": top * TILE})
        add({"type": "", "name": f"GateCloser {i}", "point": True, "x": column * TILE, "y": foot,
             "properties": [prop("components", json.dumps([
                 {"type": "CloseGateBoss", "TheGate": "/" + gate},
                 {"type": "BoxCollider2D", "isTrigger": True, "size": [1, length],
                  "offset": [GATE_TRIGGER_DISTANCE + 1.5, length / 2]}])),
                 prop("layer", "Triggers")]})

    # Kill zones under every hole of the bottom row (water counts as a hole).
    bottom = rows[-1]
    x, zone = 0, 0
    while x < len(bottom):
        if bottom[x] in SOLID:
            x += 1
            continue
        start = x
        while x < len(bottom) and bottom[x] not in SOLID:
            x += 1
        zone += 1
        add({"type": "", "name": f"KillZone {zone}", "x": start * TILE, "y": (height - 1) * TILE,
             "width": (x - start) * TILE, "height": (1 + KILL_DEPTH) * TILE,
             "properties": [prop("components", json.dumps([{"type": "KillPlayerOnTouch", "killEnemies": True}])),
                            prop("layer", "Triggers")]})

    columns = sorted({x for x, _ in cells["B"]})
    for i, x in enumerate(columns, 1):
        add({"type": "", "name": f"CameraReset {i}", "x": x * TILE, "y": 0, "width": TILE, "height": height * TILE,
             "properties": [prop("components", json.dumps([{"type": "ResetBoundCamera"}]))]})
    cells["bosses"] = boss_names
    return objects, next_id[0], cells, spans


def add_ambushes(rows, cells, point, add):
    """Spawners, hidden monsters and the ambush triggers that release them."""
    for ch, (template, placement) in sorted(SPAWNERS.items()):
        for i, (x, y) in enumerate(sorted(cells[ch]), 1):
            py = (y + 0.5) * TILE if placement == "centre" else (y + 1) * TILE
            point(template, f"{template} {i}", (x + 0.5) * TILE, py)
    hidden = []
    for ch, (template, placement) in sorted(HIDDEN.items()):
        for i, (x, y) in enumerate(sorted(cells[ch]), 1):
            name = f"Hidden {template} {i}"
            py = (y + 0.5) * TILE if placement == "centre" else (y + 1) * TILE
            point(template, name, (x + 0.5) * TILE, py)
            hidden.append((x, name))
    columns = sorted({x for x, _ in cells[AMBUSH]})
    for i, x in enumerate(columns):
        end = columns[i + 1] if i + 1 < len(columns) else len(rows[0])
        group = ["/" + name for hx, name in sorted(hidden) if x < hx < end]
        if not group:
            raise LayoutError(f"ambush trigger 'R' at column {x + 1} has no hidden monster (E, V, N) right of it")
        bottom = max(y for cx, y in cells[AMBUSH] if cx == x)
        add({"type": "", "name": f"Ambush {i + 1}", "x": x * TILE, "y": 0, "width": TILE, "height": (bottom + 1) * TILE,
             "properties": [prop("components", json.dumps([{"type": "MonsterTriggerHelper", "Monsters": group}])),
                            prop("layer", "Triggers")]})
    if hidden and (not columns or min(hx for hx, _ in hidden) < columns[0]):
        raise LayoutError("a hidden monster (E, V, N) left of every ambush trigger 'R' would never show")


def player_of(template):
    """The Player component of a character template (its root or a child)."""
    nodes = [template]
    while nodes:
        node = nodes.pop()
        for component in node.get("components", []):
            if component.get("type") == "Player":
                return component
        nodes.extend(node.get("children", []))
    return None


def weakest_reach():
    """(units, character) of the shortest jump across flat ground among the four characters: a jump from
    the ground rises and falls in twice the time to its apex; each air jump taken at the apex adds another
    rise and a fall from twice that height."""
    best = None
    for name in CHARACTERS:
        path = os.path.join(CONTENT, "templates", name + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                player = player_of(json.load(f))
        except (OSError, ValueError) as e:
            raise LayoutError(f"cannot read the character {path}: {e}")
        if not player:
            raise LayoutError(f"{path}: no Player component")
        speed, apex = float(player.get("moveSpeed", 6)), float(player.get("timeToJumpApex", 0.4))
        jumps = int(player.get("numberOfJumpMax", 1))
        reach = speed * apex * (2 + (jumps - 1) * (1 + math.sqrt(2)))
        if best is None or reach < best[0]:
            best = (reach, name)
    return best


def check_templates(path, objects):
    for obj in objects:
        if obj["type"] and not os.path.exists(os.path.join(CONTENT, "templates", obj["type"] + ".json")):
            raise LayoutError(f"{path}: object '{obj['name']}' names the template '{obj['type']}', which "
                              f"content/templates does not have")


def check_level(path, rows, cells, spans):
    width, bottom = len(rows[0]), rows[-1]
    reach, weakest = weakest_reach()
    max_gap = math.floor(reach * REACH_MARGIN)
    start = cells["P"][0][0]
    checkpoints = sorted(x for x, _ in cells["C"])
    problems = []
    if len(checkpoints) < 2:
        problems.append("at least two checkpoints 'C' are needed")
    elif abs(checkpoints[0] - start) > 10:
        problems.append(f"the first checkpoint (column {checkpoints[0] + 1}) is more than 10 cells from the start")
    for a, b in zip(checkpoints, checkpoints[1:]):
        if b - a > MAX_CHECKPOINT_SPACING:
            problems.append(f"checkpoints at columns {a + 1} and {b + 1} are more than {MAX_CHECKPOINT_SPACING} apart")
    flags = sorted(x for x, _ in cells["F"])
    if not flags and not cells["bosses"]:
        problems.append("no finish flag 'F' (nor a boss whose death finishes the level)")
    elif flags and checkpoints and flags[-1] <= checkpoints[-1]:
        problems.append("the finish flag must lie right of every checkpoint")
    # A column gives footing where something solid or a plank has room to stand on above it: not a
    # ceiling's inside, nor the rock under lava.
    def stands(x, y):
        return (rows[y][x] in SOLID or rows[y][x] == "=") and y > 0 and rows[y - 1][x] not in SOLID and \
            rows[y - 1][x] != LAVA

    footing = [any(stands(x, y) for y in range(len(rows))) for x in range(width)]
    x = 0
    while x < width:
        if footing[x]:
            x += 1
            continue
        start_gap = x
        while x < width and not footing[x]:
            x += 1
        gap = x - start_gap
        # A platform spans a hole when what its travel leaves open on either side is a jump's width.
        spanned = any(lo - start_gap <= max_gap and x - hi <= max_gap and lo < x and hi > start_gap
                      for lo, hi in spans)
        if gap > max_gap and not spanned:
            problems.append(f"the hole at columns {start_gap + 1}..{x} is {gap} wide (at most {max_gap} "
                            f"without a moving platform: {weakest} jumps {reach:.1f} units)")
    if problems:
        raise LayoutError(f"{path}: " + "; ".join(problems))


def render(layout_path, out_path):
    """The .tmj text for a layout, after its checks."""
    settings, rows = read_layout(layout_path)
    name, number = settings.get("tileset", ("world1", 0))
    world = World(name, f"{layout_path}:{number}")
    world.check_cells(layout_path, rows)
    tileset_path = world.tileset_path
    props, platform = map_properties(layout_path, settings, world)
    height, width = len(rows), len(rows[0])
    ground, planks, decoration, lava = tile_layers(rows, world)
    objects, next_object, cells, spans = build_objects(layout_path, rows, platform)
    check_templates(layout_path, objects)
    check_level(layout_path, rows, cells, spans)

    def layer(layer_id, name, data, collision):
        entry = {"type": "tilelayer", "id": layer_id, "name": name, "x": 0, "y": 0, "width": width,
                 "height": height, "opacity": 1, "visible": True, "data": data}
        if collision:
            entry["properties"] = [prop("collision", collision)]
        return entry

    source = os.path.relpath(tileset_path, os.path.dirname(os.path.abspath(out_path))).replace(os.sep, "/")
    layers = [layer(1, "Decoration", decoration, None), layer(2, "Ground", ground, "solid"),
              layer(3, "Platforms", planks, "oneway")]
    if any(lava):
        # Lava kills what falls in: trigger tiles whose object kills the player (and enemies).
        hot = layer(5, "Lava", lava, "trigger")
        # Enemies are spared: fireballs and leaping fish live in it.
        hot["properties"].append(prop("components", json.dumps([{"type": "KillPlayerOnTouch"}])))
        layers.append(hot)
    tmj = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": height, "tilewidth": TILE, "tileheight": TILE,
        "infinite": False, "compressionlevel": -1, "nextlayerid": 6 if any(lava) else 5,
        "nextobjectid": next_object, "properties": props,
        "tilesets": [{"firstgid": 1, "source": source}],
        "layers": layers + [
            {"type": "objectgroup", "id": 4, "name": "Objects", "x": 0, "y": 0, "opacity": 1, "visible": True,
             "draworder": "topdown", "objects": objects},
        ],
    }
    # Tile data one map row per line, as Tiled writes it, so that diffs stay readable.
    rows_of = {}
    for entry in tmj["layers"]:
        if "data" in entry:
            token = f"@@data{len(rows_of)}@@"
            data = entry["data"]
            rows_of[token] = "[\n" + ",\n".join(
                ",".join(str(v) for v in data[y * width:(y + 1) * width]) for y in range(height)) + "]"
            entry["data"] = token
    text = json.dumps(tmj, indent=1)
    for token, rows_text in rows_of.items():
        text = text.replace(f'"{token}"', rows_text)
    return text + "\n", (width, height, len(objects))


def main():
    parser = argparse.ArgumentParser(description="Build Tiled maps from ASCII level layouts.")
    parser.add_argument("layouts", nargs="+", help="the .txt layouts")
    parser.add_argument("-o", "--output", help="the .tmj to write for a single layout (default: beside it)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing: fail when a layout breaks a rule or its .tmj is not up to date")
    args = parser.parse_args()
    if args.output and len(args.layouts) != 1:
        print("build_level: -o needs exactly one layout", file=sys.stderr)
        return 2
    failed = 0
    for layout in args.layouts:
        out = args.output or os.path.splitext(layout)[0] + ".tmj"
        try:
            text, (width, height, count) = render(layout, out)
            if args.check:
                with open(out, encoding="utf-8") as f:
                    if f.read() != text:
                        raise LayoutError(f"{out} is not up to date with {layout}: rebuild it")
                continue
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
        except (LayoutError, OSError) as e:
            print(f"build_level: {e}", file=sys.stderr)
            failed += 1
            continue
        print(f"{out}: {width}x{height} tiles, {count} objects")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

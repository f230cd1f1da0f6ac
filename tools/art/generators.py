"""Procedural drawing for large, tileable backgrounds, driven by parameters in the source files.

Every generator is deterministic (its own integer random source) and tiles horizontally: shapes that
cross the right edge wrap to the left, and curves are sums of whole sine periods across the width.
"""
import math

from canvas import Canvas
from palette import TRANSPARENT as TRANSPARENT_CELL

# 4×4 ordered dither thresholds (0..15).
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Random:
    """A small linear congruential source, stable across Python versions."""

    def __init__(self, seed):
        self.state = (int(seed) * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()


def _list(text):
    return [t for t in text.split(",") if t]


def _floats(text):
    return [float(t) for t in _list(text)]


def sky(canvas, args):
    """Vertical bands of `colours` (top to bottom) at `stops` (fractions of the height), blended
    between neighbours by ordered dither over `blend` rows."""
    colours, stops = _list(args["colours"]), _floats(args["stops"])
    blend = int(args.get("blend", "8"))
    h = canvas.height
    for y in range(h):
        for x in range(canvas.width):
            band = 0
            while band + 1 < len(stops) and y >= stops[band + 1] * h:
                band += 1
            ch = colours[band]
            if band + 1 < len(stops):
                edge = stops[band + 1] * h
                t = (y - (edge - blend)) / blend
                if t > 0 and BAYER[y % 4][x % 4] < t * 16:
                    ch = colours[band + 1]
            canvas.set(x, y, ch)


def _blob(canvas, cx, cy, rx, ry, ch, wrap=True):
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                canvas.set(x % canvas.width if wrap else x, y, ch)


def clouds(canvas, args):
    """`count` puffy clouds between rows `top` and `bottom`: body colour `fill`, underside `shade`."""
    rnd = Random(args.get("seed", "1"))
    fill, shade = args.get("fill", "w"), args.get("shade", "l")
    top, bottom = float(args["top"]), float(args["bottom"])
    count = int(args["count"])
    for i in range(count):
        cx = (i + rnd.range(0.1, 0.9)) * canvas.width / count
        cy = rnd.range(top, bottom)
        size = rnd.range(float(args.get("min", "6")), float(args.get("max", "12")))
        puffs = [(cx + dx * size, cy - abs(dx) * size * 0.1 + rnd.range(-1, 1), size * rnd.range(0.55, 0.8))
                 for dx in (-1.1, -0.5, 0.0, 0.6, 1.2)]
        for px, py, r in puffs:  # shade first, then the body a little higher: a lit top, a dark base
            _blob(canvas, px, py + 1.5, r * 1.05, r * 0.6, shade)
        for px, py, r in puffs:
            _blob(canvas, px, py, r, r * 0.6, fill)


def _ridge(args, width, rnd):
    """Height of a ridge above the canvas bottom at each column, as a tileable sum of sines."""
    base = float(args["base"])
    waves = []
    for part in _list(args["waves"]):  # "periods:amplitude"
        k, a = part.split(":")
        waves.append((int(k), float(a), rnd.range(0, 2 * math.pi)))
    return [base + sum(a * math.sin(2 * math.pi * k * x / width + ph) for k, a, ph in waves) for x in range(width)]


def hills(canvas, args):
    """A tileable hill line: body `fill`, a `rim` of `rimWidth` rows on top, dithered into `deep` towards
    the bottom, optional trees (`trees` count, crown `crown`/`crownShade`, trunk `trunk`)."""
    rnd = Random(args.get("seed", "1"))
    w, h = canvas.width, canvas.height
    top = _ridge(args, w, rnd)
    fill, rim, deep = args["fill"], args.get("rim", args["fill"]), args.get("deep", args["fill"])
    rim_width = int(args.get("rimWidth", "2"))
    deep_from = float(args.get("deepFrom", "0.6")) * h
    for x in range(w):
        surface = h - int(round(top[x]))
        for y in range(max(0, surface), h):
            ch = fill
            if y - surface < rim_width and (y - surface == 0 or BAYER[y % 4][x % 4] < 8):
                ch = rim
            elif y > deep_from and BAYER[y % 4][x % 4] < (y - deep_from) / (h - deep_from) * 20:
                ch = deep
            canvas.set(x, y, ch)
    for i in range(int(args.get("trees", "0"))):
        x = int((i + rnd.range(0.15, 0.85)) * w / max(1, int(args["trees"])))
        ground = h - int(round(top[x % w])) + 2
        size = rnd.range(float(args.get("treeMin", "4")), float(args.get("treeMax", "7")))
        trunk_h = int(size * 0.9)
        for y in range(ground - trunk_h, ground + 1):
            canvas.set(x % w, y, args.get("trunk", "p"))
        cy = ground - trunk_h - size * 0.6
        _blob(canvas, x + 0.5 + 0.8, cy + 0.8, size * 0.85, size, args.get("crownShade", "n"))
        _blob(canvas, x + 0.5, cy, size * 0.8, size * 0.95, args.get("crown", "g"))
        _blob(canvas, x - size * 0.3, cy - size * 0.35, size * 0.3, size * 0.3, args.get("crownLight", args.get("crown", "g")))


def _sector_at(x, y, cx, cy, count, top):
    """Index of the wedge a cell centre lies in: wedge `top` is centred straight up, the index rising
    clockwise (y grows downwards on the canvas)."""
    angle = math.degrees(math.atan2(cx - (x + 0.5), cy - (y + 0.5)))  # 0 up, positive to the left
    step = 360 / count
    return int(math.floor((-angle + step / 2) / step + top)) % count


def wheel(canvas, args):
    """A prize wheel filling the canvas: `count` wedges coloured by `colours` (one per wedge, from wedge 0,
    clockwise; wedge `top` straight up), each wedge's outer band lighter in `light` (pairs base:light),
    divider lines `divider`, pegs `peg` at every divider near the rim, a hub of `hub` with ring `hubRing`."""
    count, top = int(args["count"]), int(args.get("top", "0"))
    colours = _list(args["colours"])
    light = dict(p.split(":") for p in _list(args.get("light", "")))
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    divider, peg = args.get("divider", "w"), args.get("peg", "w")
    step = 2 * math.pi / count
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            if d > r:
                continue
            i = _sector_at(x, y, cx, cy, count, top)
            ch = colours[i % len(colours)]
            if d > r * 0.78 and ch in light and BAYER[y % 4][x % 4] < 10:
                ch = light[ch]
            # Divider lines: cells close to a wedge edge (edges at half steps from the centres).
            a = math.atan2(-dx, -dy) + step / 2
            off = (a % step) * d
            if d > r * 0.2 and (off < 0.9 or step * d - off < 0.9):
                ch = divider
            canvas.set(x, y, ch)
    for k in range(count):  # pegs on the edges, near the rim
        a = (k + 0.5) * step
        px, py = cx + math.sin(a) * (r - 4), cy - math.cos(a) * (r - 4)
        canvas.disc(px, py, 1.6, peg)
    canvas.disc(cx, cy, float(args.get("hubRadius", "12")), args.get("hubRing", "k"))
    canvas.disc(cx, cy, float(args.get("hubRadius", "12")) - 2, args.get("hub", "d"))


def wedge(canvas, args):
    """The single wedge straight up of a `count`-wedge wheel filling the canvas, in `fill`, from `inner`
    (fraction of the radius) to the rim."""
    count = int(args["count"])
    w, h = canvas.width, canvas.height
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    inner = float(args.get("inner", "0.2")) * r
    for y in range(h):
        for x in range(w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if inner <= d <= r and _sector_at(x, y, cx, cy, count, 0) == 0:
                canvas.set(x, y, args["fill"])


def _noise(x, y, seed):
    """A stable value in 0..1 for one cell (a hash, so tiles of the same seed repeat exactly)."""
    h = (x * 374761393 + y * 668265263 + int(seed) * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 0xFFFFFFFF


def rock(canvas, args):
    """A cave rock tile: body `fill` speckled with `light` and `dark` and a few `crack` strokes; edges by
    flags top/left/right/bottom=1: a `rim` row with `moss` on an open top (glowing tufts), shade and a rounded
    corner on open sides, hanging drips of `dark` under an open bottom. `seed` picks the texture."""
    seed = args.get("seed", "1")
    fill, light, dark = args["fill"], args.get("light", args["fill"]), args.get("dark", args["fill"])
    rim, moss = args.get("rim", light), args.get("moss", "")
    top, left, right, bottom = (args.get(k, "0") == "1" for k in ("top", "left", "right", "bottom"))
    w, h = canvas.width, canvas.height
    for y in range(h):
        for x in range(w):
            n = _noise(x, y, seed)
            ch = light if n < 0.08 else dark if n > 0.9 else fill
            # Blocky stones: darker seams every few rows, offset per band, so the fill reads as rock.
            band = (y + 2) // 5
            if (y + 2) % 5 == 0 or (x + band * 7 + int(seed)) % 9 == 0 and n < 0.7:
                ch = dark
            canvas.set(x, y, ch)
    if top:
        for x in range(w):
            canvas.set(x, 0, rim)
            canvas.set(x, 1, rim if _noise(x, 1, seed) < 0.7 else fill)
            if moss and _noise(x, 0, seed) < 0.45:
                canvas.set(x, 0, moss)
                if _noise(x, 2, seed) < 0.5:
                    canvas.set(x, 1, moss)
    if left:
        for y in range(h):
            canvas.set(0, y, dark)
            if _noise(1, y, seed) < 0.5:
                canvas.set(1, y, light)
    if right:
        for y in range(h):
            canvas.set(w - 1, y, dark)
            canvas.set(w - 2, y, dark if _noise(w - 2, y, seed) < 0.5 else canvas.get(w - 2, y))
    if bottom:
        for x in range(w):
            canvas.set(x, h - 1, TRANSPARENT_CELL)
            canvas.set(x, h - 2, dark)
            if _noise(x, h, seed) < 0.2 and 1 < x < w - 2:
                canvas.set(x, h - 1, dark)
    corners = [(top and left, 0, 0), (top and right, w - 1, 0), (bottom and left, 0, h - 1), (bottom and right, w - 1, h - 1)]
    for on, cx, cy in corners:
        if on:
            canvas.set(cx, cy, TRANSPARENT_CELL)
    # slope=up rises to the right (rock under the diagonal), slope=down falls; the rim follows the diagonal.
    slope = args.get("slope", "")
    if slope:
        for y in range(h):
            for x in range(w):
                edge = w - 1 - y if slope == "up" else y  # the column where the surface is in this row
                above = x < edge if slope == "up" else x > edge
                depth = (x - edge) if slope == "up" else (edge - x)
                if above:
                    canvas.set(x, y, TRANSPARENT_CELL)
                elif depth < 2:
                    canvas.set(x, y, moss if moss and _noise(x, y, seed) < 0.4 else rim)


def lava(canvas, args):
    """Lava: a wavy surface `surface` rows below the top (0 for the fill below it) whose crest moves one
    `frames`-th of the width per `frame`, a bright `crest`, a `fill` body with `hot` bubbles and `deep`
    dither towards the bottom. Tiles sideways and, for the fill, up and down."""
    w, h = canvas.width, canvas.height
    frame, frames = int(args.get("frame", "0")), int(args.get("frames", "4"))
    surface = int(args.get("surface", "0"))
    crest, fill, hot, deep = args["crest"], args["fill"], args.get("hot", args["fill"]), args.get("deep", args["fill"])
    shift = frame * w / frames
    for x in range(w):
        top = surface + (round(1.2 * math.sin(2 * math.pi * (x + shift) / w)) if surface else 0)
        for y in range(max(0, top), h):
            ch = fill
            if surface and y - top < 1:
                ch = crest
            elif surface and y - top < 2:
                ch = hot
            elif y > h * 0.55 and BAYER[y % 4][x % 4] < 5:
                ch = deep
            canvas.set(x, y, ch)
    # Bubbles drift up a row per frame: each is a small `hot` dot.
    for i in range(int(args.get("bubbles", "3"))):
        bx = int(_noise(i, 7, 3) * (w - 2)) + 1
        by = int((_noise(i, 9, 5) * h - frame * 2)) % h
        if by > surface + 2:
            canvas.set(bx, by, hot)
            canvas.set(bx + 1, by, hot)


def stalactites(canvas, args):
    """`count` tapering spikes of `fill` hanging from the top edge (`min`..`max` long, `widthMin`..
    `widthMax` wide), their tips touched with `tip`, over a ceiling band `ceiling` rows deep; tileable."""
    rnd = Random(args.get("seed", "1"))
    fill, tip = args["fill"], args.get("tip", args["fill"])
    w = canvas.width
    ceiling = int(args.get("ceiling", "4"))
    for x in range(w):
        for y in range(ceiling + int(2 * math.sin(2 * math.pi * 3 * x / w) + 2)):
            canvas.set(x, y, fill)
    for i in range(int(args["count"])):
        cx = (i + rnd.range(0.1, 0.9)) * w / int(args["count"])
        length = rnd.range(float(args.get("min", "8")), float(args.get("max", "30")))
        half = rnd.range(float(args.get("widthMin", "3")), float(args.get("widthMax", "7"))) / 2
        for y in range(int(length)):
            r = half * (1 - y / length)
            for x in range(int(cx - r), int(cx + r) + 1):
                canvas.set(x % w, y + ceiling, tip if y > length - 3 else fill)


def specks(canvas, args):
    """`count` glowing dots of `colour` (each with a `glow` halo when given) between rows `top` and
    `bottom`, only where the canvas is already drawn unless `anywhere=1`."""
    rnd = Random(args.get("seed", "1"))
    colour, glow = args["colour"], args.get("glow", "")
    top, bottom = int(args.get("top", "0")), int(args.get("bottom", str(canvas.height)))
    anywhere = args.get("anywhere", "0") == "1"
    for _ in range(int(args["count"])):
        x, y = int(rnd.range(0, canvas.width)), int(rnd.range(top, bottom))
        if not anywhere and canvas.get(x, y) == TRANSPARENT_CELL:
            continue
        if glow:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                canvas.set((x + dx) % canvas.width, y + dy, glow)
        canvas.set(x, y, colour)


def towers(canvas, args):
    """A tileable skyline of `count` towers standing on the canvas bottom: body `fill` with a lit left
    side `light`, battlements on top, some with a pointed roof of `roof`, lit windows `window`."""
    rnd = Random(args.get("seed", "1"))
    w, h = canvas.width, canvas.height
    fill, light = args["fill"], args.get("light", args["fill"])
    roof, window = args.get("roof", fill), args.get("window", "")
    count = int(args["count"])
    lo, hi = float(args.get("min", "30")), float(args.get("max", "80"))
    for i in range(count):
        x0 = int((i + rnd.range(0.0, 0.5)) * w / count)
        width = int(rnd.range(float(args.get("minWidth", "10")), float(args.get("maxWidth", "18"))))
        top = h - int(rnd.range(lo, hi))
        pointed = rnd.next() < float(args.get("roofs", "0.5"))
        for x in range(x0, x0 + width):
            for y in range(top, h):
                canvas.set(x % w, y, light if x - x0 < 2 else fill)
        if pointed:
            half = width / 2 + 1
            for dy in range(int(half * 1.6)):
                span = half - dy / 1.6
                for x in range(int(x0 + width / 2 - span), int(x0 + width / 2 + span) + 1):
                    canvas.set(x % w, top - 1 - dy, roof)
        else:
            for x in range(x0 - 1, x0 + width + 1):
                if (x - x0) % 4 < 2:
                    for y in range(top - 3, top):
                        canvas.set(x % w, y, fill)
        if window:
            for wy in range(top + 6, h - 6, 12):
                if rnd.next() < 0.6:
                    cx = x0 + width // 2
                    for y in range(wy, wy + 4):
                        canvas.set(cx % w, y, window)
                        canvas.set((cx - 1) % w, y, window)


GENERATORS = {"sky": sky, "clouds": clouds, "hills": hills, "wheel": wheel, "wedge": wedge, "towers": towers,
              "rock": rock, "lava": lava, "stalactites": stalactites, "specks": specks}

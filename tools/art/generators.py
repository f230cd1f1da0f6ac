"""Procedural drawing for large, tileable backgrounds, driven by parameters in the source files.

Every generator is deterministic (its own integer random source) and tiles horizontally: shapes that
cross the right edge wrap to the left, and curves are sums of whole sine periods across the width.
"""
import math

from canvas import Canvas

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


GENERATORS = {"sky": sky, "clouds": clouds, "hills": hills, "wheel": wheel, "wedge": wedge, "towers": towers}

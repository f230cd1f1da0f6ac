"""Reads one sprite source file (tools/art/sources/*.px) into a sheet description.

The format, line by line ('#' starts a comment line, a blank line ends a block of rows):

  @sheet NAME                 writes content/atlases/NAME.png and content/atlases/NAME.json
  @copy PATH                  also writes the PNG at content/PATH (e.g. for a Tiled tileset)
  @width N                    widest the sheet may grow (pixels, default 256); regions fill rows left to right
  @padding N                  empty pixels between regions (default 1; 0 for a tile grid)
  @cell W H                   default frame size            @pivot X Y   default pivot (0..1, y up)
  @outline C | none           default outline colour added around each frame's shapes
  @scale N                    default pixel size (2, 4: interface art at a larger size)
  @legend C RRGGBB [ALPHA]    an extra character: a palette colour, optionally see-through
  @part NAME [W H]            a reusable piece; its rows follow
  @frame NAME [size=WxH] [pivot=X,Y] [outline=C|none] [scale=N] [note="..."]
                              a region; rows (one character per pixel) and/or drawing lines follow:
      + PART X Y [flip]           stamp a part (flip mirrors it)
      = fill C | disc CX CY R C | ring CX CY R T C | rrect X Y W H R C | gen NAME key=value ...
                                  (a gen with at=X,Y,W,H draws into that rectangle only)
  @derive NAME from OTHER [flip] [shift=DX,DY] [map=ab,cd] [pivot=..] [scale=..] [outline=..]
                              a region made from an earlier one (before its scale), then outlined again
  @tiletable PATH             also writes a Markdown table of tile index → region name and note= text
  @variant SHEET FROM TO [map=ab,cd]
                              another sheet with every region renamed FROM… → TO… and recoloured
"""
import shlex

from canvas import Canvas
from generators import GENERATORS
from palette import COLOURS, TRANSPARENT, base_legend, hex_colour


class SourceError(Exception):
    pass


class Frame:
    def __init__(self, name, canvas, pivot, scale, line):
        self.name, self.canvas, self.pivot, self.scale, self.line = name, canvas, pivot, scale, line


class Sheet:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.copies = []
        self.width = 256
        self.padding = 1
        self.cell = (16, 16)
        self.pivot = (0.5, 0.5)
        self.outline = None
        self.scale = 1
        self.legend = base_legend()
        self.parts = {}
        self.frames = []
        self.variants = []  # (sheet name, from prefix, to prefix, mapping)
        self.tile_table = None  # repository path of a generated tile index table

    def frame(self, name):
        for f in self.frames:
            if f.name == name:
                return f
        return None


def _mapping(text):
    pairs = [p for p in text.split(",") if p]
    if any(len(p) != 2 for p in pairs):
        raise SourceError(f"map wants pairs of characters like rg,bn: {text!r}")
    return {p[0]: p[1] for p in pairs}


def _options(words):
    opts, flags = {}, []
    for w in words:
        if "=" in w:
            k, v = w.split("=", 1)
            opts[k] = v
        else:
            flags.append(w)
    return opts, flags


def _pair(text, kind=float):
    a, b = text.replace("x", ",").split(",")
    return kind(a), kind(b)


class _Reader:
    def __init__(self, path, text):
        self.sheet = Sheet(path)
        self.lines = text.splitlines()
        self.path = path

    def fail(self, number, message):
        raise SourceError(f"{self.path}:{number}: {message}")

    def read(self):
        s, i = self.sheet, 0
        while i < len(self.lines):
            number, line = i + 1, self.lines[i].rstrip()
            i += 1
            if not line or line.startswith("#"):
                continue
            if not line.startswith("@"):
                self.fail(number, "expected a directive starting with @")
            try:
                words = shlex.split(line[1:])
            except ValueError as e:
                self.fail(number, str(e))
            kind, args = words[0], words[1:]
            try:
                if kind in ("part", "frame"):
                    block, i = self._block(i)
                    self._shape(kind, args, block, number)
                else:
                    self._setting(kind, args, number)
            except (ValueError, IndexError, KeyError) as e:
                self.fail(number, f"bad @{kind}: {e}")
        if not s.name:
            self.fail(1, "no @sheet")
        return s

    def _block(self, i):
        block = []
        while i < len(self.lines) and self.lines[i].strip() and not self.lines[i].startswith("@"):
            if not self.lines[i].startswith("#"):
                block.append((i + 1, self.lines[i].rstrip()))
            i += 1
        return block, i

    def _setting(self, kind, args, number):
        s = self.sheet
        if kind == "sheet":
            s.name = args[0]
        elif kind == "copy":
            s.copies.append(args[0])
        elif kind == "width":
            s.width = int(args[0])
        elif kind == "padding":
            s.padding = int(args[0])
        elif kind == "cell":
            s.cell = (int(args[0]), int(args[1]))
        elif kind == "pivot":
            s.pivot = (float(args[0]), float(args[1]))
        elif kind == "outline":
            s.outline = None if args[0] == "none" else args[0]
        elif kind == "scale":
            s.scale = int(args[0])
        elif kind == "legend":
            ch, rgb = args[0], hex_colour(args[1])
            if len(ch) != 1 or ch in s.legend:
                self.fail(number, f"legend character {ch!r} is taken or not one character")
            if rgb not in COLOURS:
                self.fail(number, f"#{args[1]} is not one of the 16 palette colours")
            s.legend[ch] = rgb + (int(args[2]) if len(args) > 2 else 255,)
        elif kind == "derive":
            self._derive(args, number)
        elif kind == "tiletable":
            s.tile_table = args[0]
        elif kind == "variant":
            opts, flags = _options(args)
            s.variants.append((flags[0], flags[1], flags[2], _mapping(opts.get("map", ""))))
        else:
            self.fail(number, f"unknown directive @{kind}")

    def _shape(self, kind, args, block, number):
        s = self.sheet
        opts, flags = _options(args)
        name = flags[0]
        rows = [(n, l) for n, l in block if l[0] not in "+="]
        ops = [(n, l) for n, l in block if l[0] in "+="]
        if kind == "part" and len(flags) >= 3:
            size = (int(flags[1]), int(flags[2]))
        elif "size" in opts:
            size = _pair(opts["size"], int)
        elif kind == "part" and rows:
            size = (max(len(l) for _, l in rows), len(rows))
        else:
            size = s.cell
        canvas = Canvas(*size)
        if rows and len(rows) != size[1]:
            self.fail(number, f"{name}: {len(rows)} rows, expected {size[1]}")
        for y, (n, l) in enumerate(rows):
            if len(l) != size[0] and kind == "frame":
                self.fail(n, f"{name}: row of {len(l)} pixels, expected {size[0]}")
            for x, ch in enumerate(l):
                if ch not in s.legend:
                    self.fail(n, f"{name}: {ch!r} is not in the legend")
                canvas.set(x, y, ch)
        for n, l in ops:
            self._op(canvas, l, n)
        if kind == "part":
            if name in s.parts:
                self.fail(number, f"part {name} defined twice")
            s.parts[name] = canvas
            return
        self._add(name, canvas, opts, number)

    def _op(self, canvas, line, number):
        words = line[1:].split()
        if line[0] == "+":
            if words[0] not in self.sheet.parts:
                self.fail(number, f"no part named {words[0]}")
            canvas.stamp(self.sheet.parts[words[0]], int(words[1]), int(words[2]), "flip" in words[3:])
            return
        op, a = words[0], words[1:]
        for ch in (w for w in a if len(w) == 1 and not w.isdigit()):
            if ch not in self.sheet.legend:
                self.fail(number, f"{ch!r} is not in the legend")
        if op == "fill":
            canvas.cells = [[a[0]] * canvas.width for _ in range(canvas.height)]
        elif op == "disc":
            canvas.disc(float(a[0]), float(a[1]), float(a[2]), a[3])
        elif op == "ring":
            canvas.ring(float(a[0]), float(a[1]), float(a[2]), float(a[3]), a[4])
        elif op == "rrect":
            canvas.rrect(int(a[0]), int(a[1]), int(a[2]), int(a[3]), float(a[4]), a[5])
        elif op == "gen":
            if a[0] not in GENERATORS:
                self.fail(number, f"no generator {a[0]} (have {', '.join(sorted(GENERATORS))})")
            opts, _ = _options(a[1:])
            if "at" in opts:
                # at=X,Y,W,H draws the generator into that rectangle only (a rock ledge inside a picture).
                try:
                    x, y, w, h = (int(v) for v in opts.pop("at").split(","))
                except ValueError:
                    self.fail(number, "at= takes X,Y,W,H")
                part = Canvas(w, h)
                GENERATORS[a[0]](part, opts)
                canvas.stamp(part, x, y)
            else:
                GENERATORS[a[0]](canvas, opts)
        else:
            self.fail(number, f"unknown drawing operation {op}")

    def _add(self, name, canvas, opts, number):
        s = self.sheet
        if s.frame(name):
            self.fail(number, f"region {name} defined twice")
        outline = s.outline if "outline" not in opts else (None if opts["outline"] == "none" else opts["outline"])
        base = canvas.copy()
        if outline:
            canvas.outline(outline)
        pivot = _pair(opts["pivot"]) if "pivot" in opts else s.pivot
        f = Frame(name, canvas, pivot, int(opts.get("scale", s.scale)), number)
        f.base = base  # before the outline: what @derive starts from
        f.note = opts.get("note", "")
        s.frames.append(f)

    def _derive(self, args, number):
        opts, flags = _options(args)
        name, source = flags[0], flags[2]
        f = self.sheet.frame(source)
        if not f or flags[1] != "from":
            self.fail(number, f"@derive {name} from {source}: no such region")
        canvas = f.base.copy()
        if "flip" in flags:
            canvas = canvas.flipped()
        if "shift" in opts:
            canvas = canvas.shifted(*_pair(opts["shift"], int))
        if "map" in opts:
            canvas = canvas.mapped(_mapping(opts["map"]))
        opts.setdefault("pivot", f"{f.pivot[0]},{f.pivot[1]}")
        opts.setdefault("scale", str(f.scale))
        self._add(name, canvas, opts, number)


def read_sheet(path):
    with open(path, encoding="utf-8") as fh:
        return _Reader(path, fh.read()).read()


def used_colours_ok(sheet):
    """Legend characters used anywhere, all of which resolve to palette colours (checked on @legend)."""
    used = set()
    for f in sheet.frames:
        used |= f.canvas.used()
    return used - {TRANSPARENT}

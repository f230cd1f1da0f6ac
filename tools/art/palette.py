"""The game's 16 colours and the legend letters every source file uses."""

PALETTE = {
    "k": (0x00, 0x00, 0x00),  # black: outlines
    "n": (0x1D, 0x2B, 0x53),  # navy: dark outlines, deep shade
    "p": (0x7E, 0x25, 0x53),  # plum
    "g": (0x00, 0x87, 0x51),  # dark green
    "b": (0xAB, 0x52, 0x36),  # brown
    "d": (0x5F, 0x57, 0x4F),  # dark grey
    "l": (0xC2, 0xC3, 0xC7),  # light grey
    "w": (0xFF, 0xF1, 0xE8),  # white
    "r": (0xFF, 0x00, 0x4D),  # red
    "o": (0xFF, 0xA3, 0x00),  # orange
    "y": (0xFF, 0xEC, 0x27),  # yellow
    "e": (0x00, 0xE4, 0x36),  # emerald (bright green)
    "c": (0x29, 0xAD, 0xFF),  # sky blue
    "v": (0x83, 0x76, 0x9C),  # violet grey
    "i": (0xFF, 0x77, 0xA8),  # pink
    "s": (0xFF, 0xCC, 0xAA),  # skin (peach)
}
TRANSPARENT = "."
COLOURS = set(PALETTE.values())


def base_legend():
    """Legend character → RGBA; files add their own entries (palette colours with an alpha)."""
    legend = {c: rgb + (255,) for c, rgb in PALETTE.items()}
    legend[TRANSPARENT] = (0, 0, 0, 0)
    return legend


def hex_colour(text):
    text = text.lstrip("#")
    if len(text) != 6:
        raise ValueError(f"expected RRGGBB, found {text!r}")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))

"""A frame being drawn: a grid of legend characters ('.' transparent) and the drawing operations on it."""
from palette import TRANSPARENT


class Canvas:
    def __init__(self, width, height, fill=TRANSPARENT):
        self.width, self.height = width, height
        self.cells = [[fill] * width for _ in range(height)]

    @staticmethod
    def from_rows(rows):
        c = Canvas(len(rows[0]), len(rows))
        c.cells = [list(r) for r in rows]
        return c

    def copy(self):
        return Canvas.from_rows(self.cells)

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.cells[y][x]
        return TRANSPARENT

    def set(self, x, y, ch):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = ch

    def stamp(self, other, ox, oy, flip=False):
        """Draws `other`'s opaque cells with its top-left at (ox, oy); flip mirrors it left to right."""
        for y in range(other.height):
            for x in range(other.width):
                ch = other.cells[y][other.width - 1 - x if flip else x]
                if ch != TRANSPARENT:
                    self.set(ox + x, oy + y, ch)

    def disc(self, cx, cy, r, ch):
        """Fills every cell whose centre lies within r of (cx, cy) (cell centres at +0.5)."""
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, ch)

    def ring(self, cx, cy, r, thickness, ch):
        inner = max(0.0, r - thickness)
        for y in range(self.height):
            for x in range(self.width):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if inner * inner < d <= r * r:
                    self.set(x, y, ch)

    def rrect(self, x0, y0, w, h, radius, ch):
        """A rectangle with corners rounded by `radius` cells."""
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                dx = max(x0 + radius - (x + 0.5), (x + 0.5) - (x0 + w - radius), 0)
                dy = max(y0 + radius - (y + 0.5), (y + 0.5) - (y0 + h - radius), 0)
                if dx * dx + dy * dy <= radius * radius:
                    self.set(x, y, ch)

    def outline(self, ch):
        """Every transparent cell beside (4-neighbour) an opaque one becomes `ch`."""
        edge = [(x, y) for y in range(self.height) for x in range(self.width)
                if self.cells[y][x] == TRANSPARENT and any(
                    self.get(x + dx, y + dy) != TRANSPARENT for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.cells[y][x] = ch

    def flipped(self):
        return Canvas.from_rows([list(reversed(r)) for r in self.cells])

    def shifted(self, dx, dy):
        """Moved by (dx, dy) with wrap-around, for tileable animation frames."""
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            for x in range(self.width):
                out.cells[(y + dy) % self.height][(x + dx) % self.width] = self.cells[y][x]
        return out

    def mapped(self, mapping):
        return Canvas.from_rows([[mapping.get(ch, ch) for ch in r] for r in self.cells])

    def used(self):
        return {ch for r in self.cells for ch in r}

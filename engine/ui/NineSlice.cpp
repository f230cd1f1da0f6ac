#include "engine/ui/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {

// Two borders that must fit in `length`: shrunk together when they do not.
void Fit(float& a, float& b, float length) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    if (a + b > length && a + b > 0) {
        float f = std::max(0.0f, length) / (a + b);
        a *= f;
        b *= f;
    }
}

// Borders that fill the whole sprite leave no middle to stretch; the last line of the first border
// (else the first line of the second) stands in as the middle's source, so the element shows no gap.
void MiddleSource(const float (&s)[4], float destinationMiddle, float& from, float& to) {
    from = s[1];
    to = s[2];
    if (to - from > 0 || destinationMiddle <= 0) return;
    if (s[1] - s[0] >= 1) {
        from = s[1] - 1;
        to = s[1];
    } else if (s[3] - s[2] >= 1) {
        from = s[2];
        to = s[2] + 1;
    }
}

}  // namespace

int SliceNine(const Rect& src, const SliceBorder& border, const Rect& dst, Vector2 pixelScale, SlicePiece out[9]) {
    float sl = border.left, sr = border.right, st = border.top, sb = border.bottom;
    Fit(sl, sr, src.width);
    Fit(st, sb, src.height);
    float dl = sl * pixelScale.x, dr = sr * pixelScale.x, dt = st * pixelScale.y, db = sb * pixelScale.y;
    Fit(dl, dr, dst.width);
    Fit(dt, db, dst.height);
    const float sx[4] = {src.x, src.x + sl, src.x + src.width - sr, src.x + src.width};
    const float sy[4] = {src.y, src.y + st, src.y + src.height - sb, src.y + src.height};
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.width - dr, dst.x + dst.width};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.height - db, dst.y + dst.height};
    float midX[2], midY[2];
    MiddleSource(sx, dx[2] - dx[1], midX[0], midX[1]);
    MiddleSource(sy, dy[2] - dy[1], midY[0], midY[1]);
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float x0 = col == 1 ? midX[0] : sx[col], x1 = col == 1 ? midX[1] : sx[col + 1];
            float y0 = row == 1 ? midY[0] : sy[row], y1 = row == 1 ? midY[1] : sy[row + 1];
            SlicePiece p{{x0, y0, x1 - x0, y1 - y0},
                         {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            if (p.src.width > 0 && p.src.height > 0 && p.dst.width > 0 && p.dst.height > 0) out[n++] = p;
        }
    }
    return n;
}

bool ClipRight(SlicePiece& piece, float limit) {
    if (piece.dst.x >= limit) return false;
    float right = piece.dst.x + piece.dst.width;
    if (right <= limit) return true;
    float keep = (limit - piece.dst.x) / piece.dst.width;
    piece.dst.width *= keep;
    piece.src.width *= keep;
    return piece.dst.width > 0;
}

}  // namespace engine

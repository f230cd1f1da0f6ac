#pragma once
// Scaled copies of textures for SDL's software renderer. Its stretch with blending steps through every
// pixel in generic code (a 16×16 panel centre stretched over 882×522 took 5.5 ms a frame); stretching once
// without blending and blending the copy unscaled costs a fraction, in the screen's channel order.
// Internal to the SDL backend.
#include "engine/core/LruCache.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>

namespace engine {

class ScaledCopies {
public:
    explicit ScaledCopies(size_t budgetBytes) : maxBytes(budgetBytes), copies(kUnbounded, budgetBytes) {}

    /// `source`'s `src` stretched (nearest) to `width`×`height`, blending as the source does; made the
    /// second time it is asked for, the least recently used dropped past the byte budget. Null when there
    /// is none (yet): the caller stretches as usual.
    SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* source, uint32_t sourceId, const SDL_Rect& src, int width,
                     int height);
    void Clear();
    /// Whether a copy of this size is within what Get makes.
    bool Fits(int width, int height) const {
        return width >= 1 && height >= 1 && size_t(width) * size_t(height) * 4 <= maxBytes / 4;
    }

private:
    static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();
    using Key = std::array<int64_t, 7>;  // source, its rectangle, the copy's size
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = 0;
            for (int64_t v : k) h = h * 1000003u ^ std::hash<int64_t>{}(v);
            return h;
        }
    };
    struct DestroyTexture {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    using OwnedTexture = std::unique_ptr<SDL_Texture, DestroyTexture>;

    size_t maxBytes;
    LruCache<OwnedTexture, Key, KeyHash> copies;
    std::set<Key> seenOnce;  // asked for once, not copied yet
};

}  // namespace engine

#pragma once
// Scaled copies of textures for SDL's software renderer. Its stretch with blending steps through every
// pixel in generic code (a 16×16 panel centre stretched over 882×522 took 5.5 ms a frame); stretching once
// without blending and blending the copy unscaled costs a fraction, in the screen's channel order.
// Internal to the SDL backend.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <tuple>

namespace engine {

class ScaledCopies {
public:
    explicit ScaledCopies(size_t budgetBytes) : maxBytes(budgetBytes) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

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
    using Key = std::tuple<uint32_t, int, int, int, int, int, int>;
    struct Entry {
        Key key;
        SDL_Texture* texture;
        size_t bytes;
    };
    size_t maxBytes, bytes = 0;
    std::list<Entry> entries;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index;
    std::set<Key> seenOnce;  // asked for once, not copied yet
};

}  // namespace engine

#pragma once
// Large draws of one colour (a full-screen dim, a stretched flat panel centre) for SDL's software
// renderer. Its blend runs generic per-pixel code (a 1920×1080 dim took 7 ms, a flat 1452×882 panel
// stretched with blending 12 ms). Blending one colour over a pixel gives each channel as a function of that
// channel alone, so SDL is asked once for the 256 results per channel (a ramp blended the same way, same
// formats) and the screen's pixels are then looked up: the same bytes at a fraction of the cost.
// Internal to the SDL backend.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace engine {

class UniformBlend {
public:
    UniformBlend() = default;
    UniformBlend(const UniformBlend&) = delete;
    UniformBlend& operator=(const UniformBlend&) = delete;

    /// The colour (ARGB8888) of every pixel of `src` in `texture` when they are all the same, else none;
    /// found once per texture and rectangle (rectangles over 64K pixels are never looked at).
    std::optional<uint32_t> UniformColor(SDL_Renderer* renderer, SDL_Texture* texture, uint32_t textureId,
                                         const SDL_Rect& src);

    /// Blends over `rect` of `screen` (clipped to it) what SDL_RenderFillRect with `color` and BLEND draws.
    bool Fill(SDL_Surface* screen, const SDL_Rect& rect, SDL_Color color);
    /// Blends over `rect` of `screen` what a copy of a texture (of `textureFormat`) whose every pixel is
    /// `argb` draws, with its blend mode `blend` and colour and alpha mods `mods`; `stretched` when the
    /// copy is scaled (SDL blends those in other code).
    bool Copy(SDL_Surface* screen, const SDL_Rect& rect, uint32_t argb, uint32_t textureFormat, bool stretched,
              SDL_BlendMode blend, SDL_Color mods);

    void Clear();

private:
    struct Tables {
        std::array<std::array<uint8_t, 256>, 4> channel;  // R, G, B, A
        bool keepSpare = true;  // the bits of no channel: kept, or else set to spareBits
        uint32_t spareBits = 0;
    };
    // kind (0 fill, 1 copy, 2 stretched copy), texture format, colour, blend mode, mods; per screen format
    using TableKey = std::tuple<int, uint32_t, uint32_t, int, uint32_t, uint32_t>;
    const Tables* Find(const TableKey& key, SDL_Surface* screen);
    bool Apply(SDL_Surface* screen, const SDL_Rect& rect, const Tables& tables);

    std::map<TableKey, std::optional<Tables>> tables;
    std::map<std::tuple<uint32_t, int, int, int, int>, std::optional<uint32_t>> uniform;
};

}  // namespace engine

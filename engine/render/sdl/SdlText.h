#pragma once
// Text for the SDL renderer: fonts opened once per (file, size), rendered text kept in an LRU cache of
// textures bounded in entries and in texture bytes (a few large titles weigh more than many small
// counters), so that text drawn every frame is rendered only when it changes.
#include "engine/core/LruCache.h"
#include "engine/render/RenderTypes.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    TextTexture() = default;
    TextTexture(SDL_Texture* t, int w, int h) : texture(t), width(w), height(h) {}
    TextTexture(TextTexture&& o) noexcept : texture(std::exchange(o.texture, nullptr)), width(o.width), height(o.height) {}
    TextTexture& operator=(TextTexture&& o) noexcept;
    ~TextTexture();
};

class SdlText {
public:
    static constexpr size_t kCacheEntries = 256;
    static constexpr size_t kCacheBytes = 4u << 20;  // 32-bit pixels of the cached textures
    static constexpr size_t kMaxTextBytes = 4096;

    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// The texture of `text` in `style` (colour alpha excluded: the caller fades with alpha mod); null
    /// for empty text or when no font opens. `rendered` tells whether it was rendered just now.
    const TextTexture* Get(const TextStyle& style, std::string_view text, TextAlign align, bool& rendered);
    size_t CachedEntries() const { return cache.Size(); }
    size_t CachedBytes() const { return cache.Bytes(); }

private:
    TTF_Font* Font(const std::string& path, int size);
    TTF_Font* ResolveFont(const TextStyle& style);
    SDL_Surface* Render(TTF_Font* font, const TextStyle& style, std::string_view text, TextAlign align);

    SDL_Renderer* renderer;
    bool ttfReady = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> failedFonts;
    LruCache<TextTexture> cache{kCacheEntries, kCacheBytes};
    std::string key;  // reused so that cache hits allocate nothing
};

}  // namespace engine

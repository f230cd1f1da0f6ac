#include "engine/render/sdl/ScaledCopies.h"

namespace engine {

void ScaledCopies::Clear() {
    copies.Clear();
    seenOnce.clear();
}

SDL_Texture* ScaledCopies::Get(SDL_Renderer* renderer, SDL_Texture* source, uint32_t sourceId, const SDL_Rect& src,
                               int width, int height) {
    Key key{sourceId, src.x, src.y, src.w, src.h, width, height};
    if (OwnedTexture* kept = copies.Find(key)) return kept->get();
    size_t size = size_t(width) * size_t(height) * 4;
    if (!Fits(width, height)) return nullptr;
    // Only a size asked for twice: an image that grows or shrinks (a popup's tween) asks for a new size
    // every frame, and copies of those would only churn memory.
    if (seenOnce.erase(key) == 0) {
        if (seenOnce.size() >= 256) seenOnce.clear();
        seenOnce.insert(key);
        return nullptr;
    }
    // ARGB: the channel order of a 24-bit window, where the software renderer blends with its fast path.
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(source, &blend);
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    bool ok = SDL_SetRenderTarget(renderer, copy) == 0 && SDL_RenderCopy(renderer, source, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, blend);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return copies.Insert(key, OwnedTexture(copy), size).get();
}

}  // namespace engine

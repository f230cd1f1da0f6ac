#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine {
namespace {

constexpr int kMaxTextureSide = 8192;
constexpr uintmax_t kMaxImageBytes = 64u << 20;

}  // namespace

const SdlRenderer::Texture* SdlRenderer::Find(TextureId id) const {
    if (!id.Valid() || id.value > textures.size()) return nullptr;
    const Texture& t = textures[id.value - 1];
    return t.texture ? &t : nullptr;
}

TextureId SdlRenderer::Add(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    textures.push_back({texture, width, height});
    return TextureId{uint32_t(textures.size())};
}

TextureId SdlRenderer::LoadTexture(const std::string& path) {
    if (auto it = byPath.find(path); it != byPath.end()) return it->second;
    auto fail = [&](const std::string& why) {
        Log::Error("texture {}: {}; drawing a placeholder", Log::Escape(path), why);
        TextureId id = PlaceholderTexture();
        byPath.emplace(path, id);
        return id;
    };
    std::error_code ec;
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (bytes > kMaxImageBytes) return fail("larger than 64 MB");
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return fail(std::string("not a readable image (") + IMG_GetError() + ")");
    if (image->w > kMaxTextureSide || image->h > kMaxTextureSide) {
        SDL_FreeSurface(image);
        return fail("larger than 8192 pixels on a side");
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    int w = image->w, h = image->h;
    SDL_FreeSurface(image);
    if (!texture) return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    TextureId id = Add(texture, w, h);
    byPath.emplace(path, id);
    return id;
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide || !rgba) {
        Log::Error("texture of {}x{} pixels cannot be created", width, height);
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        Log::Error("texture of {}x{} pixels: {}", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    return Add(texture, width, height);
}

Vector2 SdlRenderer::TextureSize(TextureId id) const {
    const Texture* t = Find(id);
    return t ? Vector2{float(t->width), float(t->height)} : Vector2{};
}

TextureId SdlRenderer::PlaceholderTexture() {
    if (!placeholder.Valid()) {
        auto pixels = PlaceholderPixels();
        placeholder = CreateTexture(kPlaceholderSize, kPlaceholderSize, pixels.data());
    }
    return placeholder;
}

bool SdlRenderer::ReadPixelsAs(uint32_t format, std::vector<uint32_t>& out) {
    if (!inWorldLayer) FlushClear();  // read while a frame is drawn
    Vector2 size = ScreenSize();
    int w = int(size.x), h = int(size.y);
    out.assign(size_t(w) * size_t(h), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, format, out.data(), w * 4) != 0) {
        Log::Error("reading the frame's pixels failed ({})", SDL_GetError());
        out.clear();
        return false;
    }
    return true;
}

std::vector<uint32_t> SdlRenderer::ReadPixels() {
    std::vector<uint32_t> pixels;
    ReadPixelsAs(SDL_PIXELFORMAT_RGBA8888, pixels);
    return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    std::vector<uint32_t> pixels;
    if (!ReadPixelsAs(SDL_PIXELFORMAT_RGBA32, pixels)) return false;
    Vector2 size = ScreenSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(size.x), int(size.y), 32,
                                                           int(size.x) * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot {}: cannot write ({})", Log::Escape(path), IMG_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine

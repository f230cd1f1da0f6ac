/*
 * Owns the renderer's textures and reads finished frames back. Ids index a vector that does not
 * shrink, so an id stays usable while the SDL texture behind it comes and goes. A non-empty path
 * marks a file texture, which counts towards the budget and may be unloaded; made textures have no
 * path and stay loaded. LoadTexture and Find both go through TextureFromFile and
 * UnloadIdleTextures, and each load or unload must adjust fileTextureBytes by the same size.
 */
#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine {
namespace {

constexpr int kMaxTextureSide = 8192;
constexpr uintmax_t kMaxImageBytes = 64u << 20;
// Textures from files are a cache: past this many bytes, loading another unloads those not drawn for a
// while (a world's backgrounds once another world plays, the menu's pages during a level). An unloaded
// texture keeps its id and size and is read from its file again when next drawn.
constexpr size_t kFileTextureBudget = 4u << 20;
constexpr uint64_t kIdleMilliseconds = 1000;

// Counts four bytes a pixel whatever format SDL picked, so a load and its later unload cancel out
// exactly.
size_t TextureBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

}  // namespace

// The result points into the textures vector, so it must not be kept across a call that adds a
// texture.
const SdlRenderer::Texture* SdlRenderer::Find(TextureId id) {
    if (!id.Valid() || id.value > textures.size()) return nullptr;
    Texture& t = textures[id.value - 1];
    if (!t.texture && !t.path.empty()) {
        std::string why;
        int w = 0, h = 0;
        // The remembered size lets room be made before the file is read. The entry itself cannot
        // be picked for unloading, as its texture is null here.
        UnloadIdleTextures(TextureBytes(t.width, t.height));
        t.texture = TextureFromFile(t.path, w, h, why);
        // Callers may have laid things out by the old size, so a file whose size changed is
        // refused. Clearing the path stops further attempts, and TextureSize then reports zero.
        if (!t.texture || w != t.width || h != t.height) {
            Log::Error("texture {}: cannot be loaded again ({}); no longer drawn", Log::Escape(t.path),
                       t.texture ? "its size changed" : why);
            if (t.texture) SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
            t.path.clear();
            return nullptr;
        }
        fileTextureBytes += TextureBytes(w, h);
    }
    if (!t.texture) return nullptr;
    if (!t.path.empty()) t.lastDrawn = SDL_GetTicks64();
    return &t;
}

void SdlRenderer::UnloadIdleTextures(size_t incoming) {
    uint64_t now = SDL_GetTicks64();
    // Each pass unloads one texture or returns, so the loop ends. A 1280x720 image takes 3,686,400
    // bytes of the 4,194,304: loading a second one unloads the first if that was last drawn at
    // least a second ago, and otherwise both stay.
    while (fileTextureBytes + incoming > kFileTextureBudget) {
        Texture* oldest = nullptr;
        for (Texture& t : textures)
            if (t.texture && !t.path.empty() && now - t.lastDrawn >= kIdleMilliseconds &&
                (!oldest || t.lastDrawn < oldest->lastDrawn))
                oldest = &t;
        if (!oldest) return;  // everything loaded is in use: the budget gives way
        Log::Info("texture {}: unloaded until it is drawn again", Log::Escape(oldest->path));
        SDL_DestroyTexture(oldest->texture);
        oldest->texture = nullptr;
        fileTextureBytes -= TextureBytes(oldest->width, oldest->height);
    }
}

SDL_Texture* SdlRenderer::TextureFromFile(const std::string& path, int& width, int& height, std::string& why) {
    std::error_code ec;
    // The file's size is checked before decoding, so an oversized file is not read into memory.
    // The error_code form reports a missing file through `ec` instead of throwing.
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    if (bytes > kMaxImageBytes) {
        why = "larger than 64 MB";
        return nullptr;
    }
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        why = std::string("not a readable image (") + IMG_GetError() + ")";
        return nullptr;
    }
    // Dimensions are known only after decoding, so this second limit catches small files that
    // unpack to huge images.
    if (image->w > kMaxTextureSide || image->h > kMaxTextureSide) {
        SDL_FreeSurface(image);
        why = "larger than 8192 pixels on a side";
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    width = image->w;
    height = image->h;
    SDL_FreeSurface(image);
    if (!texture) {
        why = std::string("cannot make a texture (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

TextureId SdlRenderer::Add(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    textures.push_back({texture, width, height});
    // Taken after the push, so the first texture gets id 1 and sits at index 0; lookups subtract
    // one.
    return TextureId{uint32_t(textures.size())};
}

TextureId SdlRenderer::LoadTexture(const std::string& path) {
    if (auto it = byPath.find(path); it != byPath.end()) return it->second;
    auto fail = [&](const std::string& why) {
        Log::Error("texture {}: {}; drawing a placeholder", Log::Escape(path), why);
        TextureId id = PlaceholderTexture();
        // The failed path is mapped to the placeholder, so asking again neither reads the file nor
        // logs until ForgetTexturePaths is called.
        byPath.emplace(path, id);
        return id;
    };
    std::string why;
    int w = 0, h = 0;
    SDL_Texture* texture = TextureFromFile(path, w, h, why);
    if (!texture) return fail(why);
    // Runs before Add, while the new texture is not yet in the vector or in the byte count; its
    // size goes in as `incoming`.
    UnloadIdleTextures(TextureBytes(w, h));
    TextureId id = Add(texture, w, h);
    Texture& t = textures.back();
    t.path = path;
    t.lastDrawn = SDL_GetTicks64();  // just loaded counts as used: the scene being loaded wants it
    fileTextureBytes += TextureBytes(w, h);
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
    // SDL copies the pixels here, so the caller may free `rgba` afterwards. Rows must be tightly
    // packed, width * 4 bytes apart.
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        Log::Error("texture of {}x{} pixels: {}", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    return Add(texture, width, height);
}

Vector2 SdlRenderer::TextureSize(TextureId id) const {
    if (!id.Valid() || id.value > textures.size()) return {};
    const Texture& t = textures[id.value - 1];
    // An unloaded file texture still reports its size, and asking does not load it.
    return t.texture || !t.path.empty() ? Vector2{float(t.width), float(t.height)} : Vector2{};
}

TextureId SdlRenderer::PlaceholderTexture() {
    if (!placeholder.Valid()) {
        auto pixels = PlaceholderPixels();
        placeholder = CreateTexture(kPlaceholderSize, kPlaceholderSize, pixels.data());
    }
    return placeholder;
}

bool SdlRenderer::ReadPixelsAs(uint32_t format, std::vector<uint32_t>& out) {
    // A clear still held back would be missing from the pixels, so it is carried out first.
    if (!inWorldLayer) FlushClear();  // read while a frame is drawn
    Vector2 size = ScreenSize();
    int w = int(size.x), h = int(size.y);
    out.assign(size_t(w) * size_t(h), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, format, out.data(), w * 4) != 0) {
        Log::Error("reading the frame's pixels failed ({})", SDL_GetError());
        // An empty vector is how ReadPixels tells its caller of a failure.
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
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, whereas the RGBA8888 of
    // ReadPixels is packed with red in the highest bits of each word.
    if (!ReadPixelsAs(SDL_PIXELFORMAT_RGBA32, pixels)) return false;
    Vector2 size = ScreenSize();
    // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive it;
    // freeing the surface leaves the pixels alone.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(size.x), int(size.y), 32,
                                                           int(size.x) * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot {}: cannot write ({})", Log::Escape(path), IMG_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine

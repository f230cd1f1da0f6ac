/*
 * Loads atlases, images and tilesets through the content folder and the renderer, caches them by
 * path and hands out raw pointers to what it caches. A slot in the run's context holds the current
 * library: Of reuses or replaces it, Renew replaces it for a reload, and RestoreRenewed undoes
 * that. Replaced libraries move to a retired list instead of being destroyed, which keeps older
 * pointers valid until Release. Resolve and ReferenceOf convert between content references and
 * sprites.
 */
#include "engine/render/AssetLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <vector>

namespace engine {
namespace {

// The run's library, and those it replaced when the run changed renderer or content folder (components
// may still point into those).
struct AssetLibrarySlot {
    std::unique_ptr<AssetLibrary> current;
    // The last element is the newest retired library; RestoreRenewed relies on that order.
    std::vector<std::unique_ptr<AssetLibrary>> retired;
};

// The size test comes first because the subtraction would wrap round for a string shorter than the
// tail.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

AssetLibrary& AssetLibrary::Of(Runtime& runtime) {
    auto& slot = runtime.Ctx().Get<AssetLibrarySlot>();
    if (slot.current && slot.current->madeFor == runtime.renderer && slot.current->contentRoot == runtime.content.Root())
        return *slot.current;
    if (slot.current) slot.retired.push_back(std::move(slot.current));
    slot.current = std::make_unique<AssetLibrary>(runtime, runtime.renderer);
    return *slot.current;
}

// Current and retired libraries go together, so no pointer obtained from them may be used
// afterwards.
void AssetLibrary::Release(Runtime& runtime) { runtime.Ctx().Erase<AssetLibrarySlot>(); }

void AssetLibrary::Renew(Runtime& runtime) {
    auto& slot = runtime.Ctx().Get<AssetLibrarySlot>();
    // A renderer that remembers textures by path, as NullRenderer does, would otherwise answer the
    // fresh library with the texture loaded before the edit.
    if (runtime.renderer) runtime.renderer->ForgetTexturePaths();
    if (slot.current) slot.retired.push_back(std::move(slot.current));
    slot.current = std::make_unique<AssetLibrary>(runtime, runtime.renderer);  // headless: a fresh stand-in
}

void AssetLibrary::RestoreRenewed(Runtime& runtime) {
    auto& slot = runtime.Ctx().Get<AssetLibrarySlot>();
    if (slot.retired.empty()) return;
    // Swapping keeps the fresh library alive in the retired list, since pointers into it may
    // already have been handed out.
    std::swap(slot.current, slot.retired.back());
}

AssetLibrary::AssetLibrary(Runtime& runtime_, Renderer* renderer_)
    : runtime(runtime_), renderer(renderer_), madeFor(renderer_), contentRoot(runtime_.content.Root()) {
    if (!renderer) {
        headless = std::make_unique<NullRenderer>();
        renderer = headless.get();
    }
}

std::string AssetLibrary::AtlasKey(std::string_view path) {
    std::string key(path);
    // Both spellings share one cache entry, and each key is sure to end in the five characters
    // that Atlas and ReferenceOf cut off: "atlases/world1.json" becomes "atlases/world1" again.
    if (!EndsWith(key, ".json")) key += ".json";
    return key;
}

const SpriteAtlas* AssetLibrary::Atlas(std::string_view path) {
    std::string key = AtlasKey(path);
    if (auto it = atlases.find(key); it != atlases.end()) return it->second.get();
    std::unique_ptr<SpriteAtlas> atlas;
    if (auto full = runtime.content.Resolve(key)) {
        if (auto loaded = SpriteAtlas::Load(full.Value(), *renderer))  // logs its own fault
            atlas = std::make_unique<SpriteAtlas>(std::move(loaded).Value());
        if (atlas) atlas->SetReferences(key.substr(0, key.size() - 5));
    } else {
        Log::Error("sprite atlas: {}", full.Error());
    }
    // A null is stored after a failure too, so the next lookup finds the entry and neither loads
    // nor logs again.
    return atlases.emplace(std::move(key), std::move(atlas)).first->second.get();
}

const Sprite* AssetLibrary::FindSprite(std::string_view atlasPath, std::string_view region) {
    const SpriteAtlas* atlas = Atlas(atlasPath);
    if (!atlas) return nullptr;
    const Sprite* sprite = atlas->Find(region);
    if (!sprite) {
        std::string key = AtlasKey(atlasPath) + "#" + std::string(region);
        // The emplace succeeds just the first time for this atlas and region, which keeps a lookup
        // repeated every frame from flooding the log.
        if (reportedMissing.emplace(key, true).second)
            Log::Error("sprite atlas {} has no region \"{}\"", Log::Escape(AtlasKey(atlasPath)), Log::Escape(region, 80));
    }
    return sprite;
}

const Sprite* AssetLibrary::ImageSprite(std::string_view path) {
    if (auto it = images.find(path); it != images.end()) return it->second.get();
    auto full = runtime.content.Resolve(path);
    if (!full) {
        Log::Error("image: {}", full.Error());
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(path);
    sprite->reference = sprite->name;
    sprite->texture = renderer->LoadTexture(full.Value());  // a missing file gives the placeholder, logged there
    // Asked of the renderer after loading, so that the rectangle also fits when the placeholder
    // took the image's place.
    Vector2 size = renderer->TextureSize(sprite->texture);
    sprite->rect = {0, 0, size.x, size.y};
    return images.emplace(std::string(path), std::move(sprite)).first->second.get();
}

Result<const Sprite*> AssetLibrary::Resolve(std::string_view reference) {
    std::string shown = Log::Escape(reference, 120);
    size_t hash = reference.find('#');
    if (hash == std::string_view::npos) {
        if (!EndsWith(reference, ".png"))
            return Failure{"expected \"atlas#region\" or the path of a .png image, not \"" + shown + "\""};
        // Checked here first because ImageSprite reports an unresolved path as null, which would
        // be returned as a successful result.
        if (auto full = runtime.content.Resolve(reference); !full) return Failure{full.Error()};
        return ImageSprite(reference);
    }
    std::string_view atlasPath = reference.substr(0, hash), region = reference.substr(hash + 1);
    // Refuses "#grass", "atlases/world1#" and "a#b#c"; "atlases/world1#grass" splits into atlas
    // "atlases/world1" and region "grass".
    if (atlasPath.empty() || region.empty() || region.find('#') != std::string_view::npos)
        return Failure{"expected \"atlas#region\", not \"" + shown + "\""};
    if (auto full = runtime.content.Resolve(AtlasKey(atlasPath)); !full) return Failure{full.Error()};
    const SpriteAtlas* atlas = Atlas(atlasPath);
    if (!atlas) return Failure{"sprite atlas \"" + Log::Escape(AtlasKey(atlasPath)) + "\" cannot be loaded"};
    const Sprite* sprite = atlas->Find(region);
    if (!sprite)
        return Failure{"sprite atlas \"" + Log::Escape(AtlasKey(atlasPath)) + "\" has no region \"" +
                       Log::Escape(region, 80) + "\""};
    return sprite;
}

std::string AssetLibrary::ReferenceOf(const Sprite* sprite) const {
    if (!sprite) return {};
    for (const auto& [path, image] : images)
        if (image.get() == sprite) return path;
    for (const auto& [path, atlas] : atlases) {
        if (!atlas || atlas->Sprites().empty()) continue;
        // An atlas keeps its sprites in one contiguous array, so an address inside that range
        // identifies the owning atlas without comparing each sprite.
        const Sprite* first = atlas->Sprites().data();
        if (sprite >= first && sprite < first + atlas->Sprites().size())
            return path.substr(0, path.size() - 5) + "#" + sprite->name;
    }
    return {};
}

const Tileset* AssetLibrary::FindTileset(std::string_view path) {
    // Unlike an atlas path, this one is used as written: no extension is added before the lookup.
    if (auto it = tilesets.find(path); it != tilesets.end()) return it->second.get();
    std::unique_ptr<Tileset> set;
    if (auto loaded = Tileset::Load(runtime.content, path, *renderer))
        set = std::make_unique<Tileset>(std::move(loaded).Value());
    else
        Log::Error("tileset {}", loaded.Error());
    return tilesets.emplace(std::string(path), std::move(set)).first->second.get();
}

}  // namespace engine

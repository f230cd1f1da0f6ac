#pragma once
// The drawing assets of one run, by content path, each loaded once: sprite atlases, whole images as
// sprites, and tilesets. What it hands out stays valid for the life of the run, so components may keep
// plain pointers to sprites across scene changes. A failed load is logged once and not retried.
//
// Textures live in the run's renderer; without one (headless runs) a null renderer stands in, which reads
// only image headers. Give the run its renderer before content is loaded: a library is made per run and
// renderer, and one made for another renderer is retired (kept, never used again).
#include "engine/core/Result.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Tileset.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class AssetLibrary {
public:
    /// The library of `runtime` (made on first use).
    static AssetLibrary& Of(Runtime& runtime);
    /// Drops the run's libraries before the run ends (tests that swap the renderer under one run).
    static void Release(Runtime& runtime);
    /// Starts a fresh library that reads every file again (a reload after an edit); the current one is
    /// retired, so what it handed out stays valid.
    static void Renew(Runtime& runtime);
    /// Puts back the library that the last Renew retired (a reload that failed); the fresh one is retired.
    static void RestoreRenewed(Runtime& runtime);

    AssetLibrary(Runtime& runtime, Renderer* renderer);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    /// An atlas by content path ("atlases/world1" or "atlases/world1.json"), or null when it cannot be loaded.
    const SpriteAtlas* Atlas(std::string_view path);
    /// A region of an atlas, or null (an unknown region is logged once per atlas and name).
    const Sprite* FindSprite(std::string_view atlas, std::string_view region);
    /// A whole image ("art/water.png") as one sprite, pivot centred, 16 pixels per unit.
    const Sprite* ImageSprite(std::string_view path);
    /// A sprite reference as content writes it: "atlas#region" or the path of a ".png"; a failure on a
    /// malformed reference or missing asset.
    Result<const Sprite*> Resolve(std::string_view reference);
    /// The reference that Resolve would turn into `sprite` ("" when it did not come from this library).
    std::string ReferenceOf(const Sprite* sprite) const;
    /// A tileset by content path, or null when it cannot be loaded.
    const Tileset* FindTileset(std::string_view path);

    /// The renderer textures are loaded into (the run's, or the stand-in of a headless run).
    Renderer& TextureRenderer() { return *renderer; }

private:
    static std::string AtlasKey(std::string_view path);

    Runtime& runtime;
    Renderer* renderer;
    Renderer* madeFor;  // the run's renderer when this was made (null in headless runs)
    std::string contentRoot;
    std::unique_ptr<NullRenderer> headless;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;  // null: failed
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> images;
    std::map<std::string, std::unique_ptr<Tileset>, std::less<>> tilesets;     // null: failed
    std::map<std::string, bool, std::less<>> reportedMissing;
};

}  // namespace engine

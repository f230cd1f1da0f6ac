#pragma once
// A sprite atlas: one PNG and its named regions, described by a JSON file next to it:
//   { "texture": "player.png", "pixelsPerUnit": 16,
//     "sprites": { "player_run_0": { "rect": [0, 0, 16, 24], "pivot": [0.5, 0], "pixelsPerUnit": 16 } } }
// "rect" is x, y, width, height in image pixels from the image's top-left; "pivot" (default centre) runs
// 0..1 from the sprite's lower-left corner; "pixelsPerUnit" is optional at both levels (default 16).
// Animation frames are regions named with a number at the end ("player_run_0", "player_run_1", ...).
#include "engine/core/Result.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxSprites = 65536;

    /// Loads an atlas file and its texture (a path relative to the file's folder). On an error logs one
    /// line naming the file and the JSON path and returns that line as the failure. A
    /// missing image is not an error here: the renderer draws its placeholder.
    static Result<SpriteAtlas> Load(const std::string& path, Renderer& renderer);
    /// The same from text already read; `sourceName` names it in errors and its folder anchors the texture.
    static Result<SpriteAtlas> Parse(std::string_view json, const std::string& sourceName, Renderer& renderer);

    const Sprite* Find(std::string_view name) const;
    /// The regions named `prefix` followed by a whole number, in numeric order ("run_" → run_0, run_1, ...).
    std::vector<const Sprite*> Frames(std::string_view prefix) const;
    const std::vector<Sprite>& Sprites() const { return sprites; }
    /// Names each sprite as content refers to it: "<atlasPath>#<region>".
    void SetReferences(const std::string& atlasPath);
    TextureId Texture() const { return texture; }
    const std::string& TexturePath() const { return texturePath; }

private:
    TextureId texture;
    std::string texturePath;
    std::vector<Sprite> sprites;
    std::unordered_map<std::string, size_t> byName;
};

}  // namespace engine

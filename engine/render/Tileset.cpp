/*
 * Reads a tileset description from JSON, loads its image, and answers which tile an animation
 * shows at a given time and where a tile lies in the image. Loading checks each number against a
 * range, and the lookups lean on those checks instead of repeating them. Faults found while
 * parsing are thrown inside Load and leave it as one Failure message.
 */
#include "engine/render/Tileset.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Carries a fault from the readers below to the catch in Load: the JSON path where it was found
// and what was expected there.
struct TilesetFault {
    std::string at, what;
};

// The fallback applies only to an absent, optional key. A key that is present with the wrong type
// or out of range is a fault; it is neither clamped nor replaced.
int ReadInt(const nlohmann::json& doc, const char* key, int fallback, int min, int max, bool required,
            const std::string& at = "") {
    auto it = doc.find(key);
    if (it == doc.end()) {
        if (required) throw TilesetFault{at, fmt::format("missing \"{}\"", key)};
        return fallback;
    }
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max)
        throw TilesetFault{at + "/" + key, fmt::format("expected a whole number from {} to {}", min, max)};
    return static_cast<int>(it->get<long long>());
}

std::vector<TileFrame> ReadAnimation(const nlohmann::json& frames, int tileCount, const std::string& at) {
    if (!frames.is_array() || frames.empty() || frames.size() > size_t(Tileset::kMaxFrames))
        throw TilesetFault{at, fmt::format("expected a list of 1 to {} frames", Tileset::kMaxFrames)};
    std::vector<TileFrame> out;
    for (size_t i = 0; i < frames.size(); ++i) {
        const nlohmann::json& f = frames[i];
        std::string here = at + "/" + std::to_string(i);
        if (!f.is_object()) throw TilesetFault{here, "expected a frame {\"tileid\": …, \"duration\": …}"};
        TileFrame frame;
        frame.tile = ReadInt(f, "tileid", 0, 0, tileCount - 1, true, here);
        frame.durationMs = ReadInt(f, "duration", 100, 1, 3600 * 1000, true, here);
        out.push_back(frame);
    }
    return out;
}

}  // namespace

// Wraps the time into one loop, then walks the frames, subtracting each duration. With frames of
// 100 and 200 ms, 0.75 s becomes 750 % 300 = 150, which is past the first frame and 50 ms into the
// second.
int Tileset::FrameAt(int localId, float seconds) const {
    auto it = animations.find(localId);
    if (it == animations.end()) return localId;
    long long total = 0;
    for (const TileFrame& f : it->second) total += f.durationMs;
    long long ms = static_cast<long long>(std::floor(double(seconds) * 1000.0));
    // The total must not be zero; for a loaded set that holds because ReadAnimation refuses empty
    // lists and durations below 1.
    ms %= total;
    // The remainder of a negative time is negative in C++, so it is moved into the loop: -250 ms
    // in a loop of 300 becomes 50.
    if (ms < 0) ms += total;
    for (const TileFrame& f : it->second) {
        if (ms < f.durationMs) return f.tile;
        ms -= f.durationMs;
    }
    return it->second.back().tile;
}

std::string ContentPathNextTo(std::string_view from, std::string_view relative) {
    namespace fs = std::filesystem;
    fs::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name()) return {};
    // The path is worked out as text, without touching the disk. From "tilesets/a.tsj",
    // "../../b.png" gives "../b.png", which still climbs out and is refused below.
    fs::path joined = (fs::path(std::string(from)).parent_path() / rel).lexically_normal();
    std::string out = joined.generic_string();
    if (out.empty() || out == "." || out.rfind("..", 0) == 0) return {};
    return out;
}

Rect Tileset::TileRect(int localId) const {
    // Ids run along a row before going down. With 4 columns, 16-pixel tiles, margin 1 and spacing
    // 2, id 5 is column 1, row 1, so its corner is at 1 + 18 = 19 on both axes.
    int column = localId % columns, row = localId / columns;
    return {float(margin + column * (tileWidth + spacing)), float(margin + row * (tileHeight + spacing)),
            float(tileWidth), float(tileHeight)};
}

Result<Tileset> Tileset::Load(const ContentLibrary& content, std::string_view path, Renderer& renderer) {
    auto read = content.ReadJson(path);
    if (!read) return Failure{read.Error()};
    const nlohmann::json& doc = read.Value();
    Tileset set;
    set.path = std::string(path);
    try {
        if (!doc.is_object()) throw TilesetFault{"", "expected a tileset object"};
        auto image = doc.find("image");
        if (image == doc.end() || !image->is_string() || image->get_ref<const std::string&>().empty())
            throw TilesetFault{"/image", "expected the image's file name (tilesets of separate images are not drawn)"};
        set.imagePath = ContentPathNextTo(path, image->get_ref<const std::string&>());
        if (set.imagePath.empty()) throw TilesetFault{"/image", "must name a file inside the content folder"};
        // TileRect divides by the column count, so it has to be at least 1.
        set.columns = ReadInt(doc, "columns", 1, 1, kMaxColumns, true);
        set.tileWidth = ReadInt(doc, "tilewidth", 16, 1, kMaxTileSize, true);
        set.tileHeight = ReadInt(doc, "tileheight", 16, 1, kMaxTileSize, true);
        set.tileCount = ReadInt(doc, "tilecount", 0, 0, kMaxTiles, true);
        set.margin = ReadInt(doc, "margin", 0, 0, kMaxTileSize, false);
        set.spacing = ReadInt(doc, "spacing", 0, 0, kMaxTileSize, false);
        auto tiles = doc.find("tiles");
        if (tiles != doc.end() && tiles->is_array())
            for (size_t i = 0; i < tiles->size(); ++i) {
                const nlohmann::json& tile = (*tiles)[i];
                if (!tile.is_object() || !tile.contains("animation")) continue;
                std::string at = "/tiles/" + std::to_string(i);
                // Without this check the allowed ids would read as 0 to -1 in the message.
                if (set.tileCount == 0) throw TilesetFault{at, "an animated tile in a set of no tiles"};
                int id = ReadInt(tile, "id", 0, 0, set.tileCount - 1, true, at);
                set.animations[id] = ReadAnimation(tile["animation"], set.tileCount, at + "/animation");
            }
        auto full = content.Resolve(set.imagePath);
        if (!full) throw TilesetFault{"/image", full.Error()};
        // The image is loaded last, so a fault in any earlier field leaves no texture behind in
        // the renderer.
        set.texture = renderer.LoadTexture(full.Value());  // a missing image draws the placeholder
    } catch (const TilesetFault& f) {
        return Failure{ContentErrorLine(Log::Escape(std::string(path)), f.at, f.what)};
    }
    return set;
}

}  // namespace engine

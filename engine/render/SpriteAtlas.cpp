/*
 * Turns a JSON atlas description into sprites that share one texture. Load checks the file's size
 * and reads it; Parse checks the document, has the renderer load the image and then builds the
 * sprites one by one. The content checks throw AtlasError, which Parse catches, logs and returns
 * as a failure, so bad content never yields a half-filled atlas. Sprites live in one vector, and
 * byName maps each name to its index there.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Thrown by the content checks and caught at the end of Parse, so it never reaches a caller.
struct AtlasError {
    std::string where;  // JSON path
    std::string what;
};

// Escapes a key as JSON Pointer does, so a slash inside it is not read as a path step: "a/b"
// becomes "a~1b".
std::string PointerPart(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return Log::Escape(out, 80);
}

// The type test must come first, since get<double>() throws on a value that is not a number.
bool IsFiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

float ReadPixelsPerUnit(const json& v, const std::string& where) {
    // Zero is refused because Sprite::WorldSize divides by this value; 4096 itself passes.
    if (!IsFiniteNumber(v) || v.get<double>() <= 0 || v.get<double>() > 4096)
        throw AtlasError{where, "expected a number of pixels per unit in (0, 4096]"};
    return v.get<float>();
}

// Refusing unknown keys means a misspelt optional key such as "pivto" is reported instead of
// quietly leaving the default in place.
void CheckKeys(const json& object, std::initializer_list<const char*> valid, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(valid.begin(), valid.end(), [&](const char* k) { return it.key() == k; })) {
            std::string names;
            for (const char* k : valid) names += std::string(names.empty() ? "" : ", ") + k;
            throw AtlasError{where + "/" + PointerPart(it.key()), "unknown key (valid: " + names + ")"};
        }
    }
}

// The texture path must stay inside the atlas's folder tree.
bool IsContainedPath(const std::string& relative) {
    std::filesystem::path p(relative);
    // On Windows "C:art.png" has a root name without being absolute, so both tests are needed.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path components: "a/../b.png" is refused although it stays inside, while
    // "a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

Sprite ReadSprite(const std::string& name, const json& v, float defaultPpu, Vector2 textureSize,
                  bool checkBounds, const std::string& where) {
    if (!v.is_object()) throw AtlasError{where, "expected an object with \"rect\""};
    CheckKeys(v, {"rect", "pivot", "pixelsPerUnit"}, where);
    Sprite s;
    s.name = name;
    // The atlas-wide value goes in first and is replaced below if the region has its own.
    s.pixelsPerUnit = defaultPpu;

    auto rect = v.find("rect");
    if (rect == v.end()) throw AtlasError{where, "missing \"rect\""};
    // The array and size tests guard the indexing below, and the element test guards get<float>().
    if (!rect->is_array() || rect->size() != 4 || !std::all_of(rect->begin(), rect->end(), IsFiniteNumber))
        throw AtlasError{where + "/rect", "expected [x, y, width, height] in pixels"};
    s.rect = {(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(), (*rect)[3].get<float>()};
    if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0)
        throw AtlasError{where + "/rect", "x and y must be at least 0, width and height above 0"};
    // In an image 64 wide, x 56 with width 16 reaches 72 and is refused; a region ending exactly
    // at 64 passes.
    if (checkBounds && (s.rect.x + s.rect.width > textureSize.x || s.rect.y + s.rect.height > textureSize.y))
        throw AtlasError{where + "/rect", fmt::format("reaches outside the {}x{} image", textureSize.x, textureSize.y)};

    if (auto pivot = v.find("pivot"); pivot != v.end()) {
        if (!pivot->is_array() || pivot->size() != 2 || !std::all_of(pivot->begin(), pivot->end(), IsFiniteNumber))
            throw AtlasError{where + "/pivot", "expected [x, y], each from 0 to 1"};
        s.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        if (s.pivot.x < 0 || s.pivot.x > 1 || s.pivot.y < 0 || s.pivot.y > 1)
            throw AtlasError{where + "/pivot", "expected [x, y], each from 0 to 1"};
    }
    if (auto ppu = v.find("pixelsPerUnit"); ppu != v.end())
        s.pixelsPerUnit = ReadPixelsPerUnit(*ppu, where + "/pixelsPerUnit");
    return s;
}

// For errors that concern the file as a whole and so have no JSON path; the same line is logged
// and returned.
Failure Fail(const std::string& sourceName, const std::string& message) {
    std::string line = Log::Escape(sourceName) + ": " + message;
    Log::Error("sprite atlas {}", line);
    return Failure{line};
}

}  // namespace

Result<SpriteAtlas> SpriteAtlas::Load(const std::string& path, Renderer& renderer) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing. Asking for
    // the size first means an oversized file is turned away before it is read into memory.
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return Fail(path, "cannot be read (" + ec.message() + ")");
    if (bytes > kMaxFileBytes) return Fail(path, "larger than 4 MB");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes and reaches Parse as empty
    // text.
    if (!in) return Fail(path, "cannot be read");
    return Parse(text.str(), path, renderer);
}

Result<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const std::string& sourceName, Renderer& renderer) {
    // Repeated here because Parse can be called directly, without Load's check.
    if (text.size() > kMaxFileBytes) return Fail(sourceName, "larger than 4 MB");
    auto parsed = ParseJsonText(text, Log::Escape(sourceName));
    if (!parsed) {
        Log::Error("sprite atlas {}", parsed.Error());
        return Failure{parsed.Error()};
    }
    const json& doc = parsed.Value();
    try {
        if (!doc.is_object()) throw AtlasError{"", "expected an object with \"texture\" and \"sprites\""};
        CheckKeys(doc, {"texture", "pixelsPerUnit", "sprites"}, "");
        auto tex = doc.find("texture");
        if (tex == doc.end() || !tex->is_string() || tex->get_ref<const std::string&>().empty())
            throw AtlasError{"/texture", "expected the image's file name"};
        const std::string& relative = tex->get_ref<const std::string&>();
        // Must precede the join below, where an absolute right-hand path would replace the atlas's
        // folder altogether.
        if (!IsContainedPath(relative))
            throw AtlasError{"/texture", "must be a path inside the atlas's folder"};
        float defaultPpu = 16;
        if (auto ppu = doc.find("pixelsPerUnit"); ppu != doc.end())
            defaultPpu = ReadPixelsPerUnit(*ppu, "/pixelsPerUnit");
        auto list = doc.find("sprites");
        if (list == doc.end() || !list->is_object()) throw AtlasError{"/sprites", "expected an object of named regions"};
        if (list->size() > kMaxSprites) throw AtlasError{"/sprites", "more than 65536 regions"};

        SpriteAtlas atlas;
        // "art/player.json" with the texture "player.png" gives "art/player.png".
        atlas.texturePath = (std::filesystem::path(sourceName).parent_path() / relative).string();
        // Loaded before the regions are read, because their bounds are checked against the image's
        // size.
        atlas.texture = renderer.LoadTexture(atlas.texturePath);
        // The placeholder's size says nothing about the intended image, so with a missing image
        // the regions are accepted without a bounds check.
        bool checkBounds = atlas.texture.Valid() && atlas.texture != renderer.PlaceholderTexture();
        Vector2 size = renderer.TextureSize(atlas.texture);
        atlas.sprites.reserve(list->size());
        for (auto it = list->begin(); it != list->end(); ++it) {
            Sprite s = ReadSprite(it.key(), it.value(), defaultPpu, size, checkBounds,
                                  "/sprites/" + PointerPart(it.key()));
            s.texture = atlas.texture;
            // Has to run before the push_back, which moves the name away and raises the size: the
            // first sprite gets index 0. Indices, unlike pointers, also stay right in a copy of
            // the atlas.
            atlas.byName.emplace(s.name, atlas.sprites.size());
            atlas.sprites.push_back(std::move(s));
        }
        return atlas;
    } catch (const AtlasError& e) {
        std::string line = ContentErrorLine(Log::Escape(sourceName), e.where, e.what);
        Log::Error("sprite atlas {}", line);
        return Failure{line};
    }
}

// Gives null for an unknown name. The pointer leads into this atlas's own vector, so it must not
// be used after the atlas is gone.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : &sprites[it->second];
}

// Collects each matching sprite with its number and sorts by that number, so "run_10" follows
// "run_2", which sorting by name would reverse. Gaps in the numbering are closed up, and no match
// gives an empty list.
std::vector<const Sprite*> SpriteAtlas::Frames(std::string_view prefix) const {
    std::vector<std::pair<long, const Sprite*>> found;
    for (const Sprite& s : sprites) {
        // A name equal to the prefix is skipped too, so at least one character is left and stol
        // never gets an empty string, on which it throws.
        if (s.name.size() <= prefix.size() || s.name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view rest = std::string_view(s.name).substr(prefix.size());
        // Nine digits reach at most 999999999, which fits even a 32-bit long, so stol cannot
        // overflow.
        if (rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        found.emplace_back(std::stol(std::string(rest)), &s);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Sprite*> frames;
    for (auto& f : found) frames.push_back(f.second);
    return frames;
}

// Parse leaves the references empty, so this has to run on a parsed atlas before they can be used;
// calling it again replaces them.
void SpriteAtlas::SetReferences(const std::string& atlasPath) {
    for (Sprite& s : sprites) s.reference = atlasPath + "#" + s.name;
}

}  // namespace engine

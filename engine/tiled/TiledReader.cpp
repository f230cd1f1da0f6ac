/*
 * Checked access to JSON members, where each fault ends in Fail and leaves as a TiledError
 * carrying file, path and message. Require and the typed getters first insist that the parent is
 * an object, then look the key up with Find. A fallback stands in only for an absent key: a member
 * that is present with the wrong kind or range still fails.
 */
#include "engine/tiled/TiledReader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

// Never returns, and the getters depend on it: they dereference or convert right after a failed
// check would have thrown.
void TiledReader::Fail(const std::string& at, const std::string& message) const {
    throw TiledError(ContentErrorLine(file, at, message));
}

// The pointer refers into the caller's document and lasts only as long as that does. A member set
// to JSON null counts as present; a parent that is no object gives null, the same as a missing
// key.
const nlohmann::json* TiledReader::Find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json& TiledReader::Require(const nlohmann::json& object, const std::string& at, const char* key) const {
    ExpectObject(object, at);
    const nlohmann::json* v = Find(object, key);
    if (!v) Fail(at, std::string("missing \"") + key + "\"");
    return *v;
}

void TiledReader::ExpectObject(const nlohmann::json& value, const std::string& at) const {
    if (!value.is_object()) Fail(at, "expected an object");
}

int TiledReader::Int(const nlohmann::json& object, const std::string& at, const char* key, int lo, int hi) const {
    const nlohmann::json& v = Require(object, at, key);
    std::string here = at + "/" + key;
    if (!v.is_number()) Fail(here, "expected a whole number");
    // Going through double lets 3.0 count as whole while 3.5 fails.
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) Fail(here, "expected a whole number");
    // Must precede the cast, since converting a double outside int's range is undefined; 1e300
    // passes the whole-number test and is stopped here.
    if (d < lo || d > hi) Fail(here, fmt::format("{} is out of range {}..{}", v.dump(), lo, hi));
    return static_cast<int>(d);
}

int TiledReader::Int(const nlohmann::json& object, const std::string& at, const char* key, int lo, int hi,
                     int fallback) const {
    ExpectObject(object, at);
    // The fallback itself is not held to lo..hi.
    return Find(object, key) ? Int(object, at, key, lo, hi) : fallback;
}

double TiledReader::Number(const nlohmann::json& object, const std::string& at, const char* key, double fallback) const {
    ExpectObject(object, at);
    const nlohmann::json* v = Find(object, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(at + "/" + key, "expected a number");
    double d = v->get<double>();
    // Pixel coordinates beyond this are no level of ours (and would lose all precision as floats).
    if (!std::isfinite(d) || std::fabs(d) > 1e7) Fail(at + "/" + key, "number out of range");
    return d;
}

bool TiledReader::Bool(const nlohmann::json& object, const std::string& at, const char* key, bool fallback) const {
    ExpectObject(object, at);
    const nlohmann::json* v = Find(object, key);
    if (!v) return fallback;
    // 0 and 1 are not taken as booleans.
    if (!v->is_boolean()) Fail(at + "/" + key, "expected true or false");
    return v->get<bool>();
}

std::string TiledReader::String(const nlohmann::json& object, const std::string& at, const char* key,
                                const std::string& fallback, size_t maxLength) const {
    ExpectObject(object, at);
    const nlohmann::json* v = Find(object, key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(at + "/" + key, "expected a string");
    const std::string& s = v->get_ref<const std::string&>();
    // The limit counts bytes, so accented letters in UTF-8 use up more than one each.
    if (s.size() > maxLength) Fail(at + "/" + key, fmt::format("string longer than {} bytes", maxLength));
    return s;
}

// Returns a reference into the document, not a copy. A missing key is a fault, so callers with an
// optional list test it with Find first, as ReadTileset does for "tiles".
const nlohmann::json& TiledReader::Array(const nlohmann::json& object, const std::string& at, const char* key,
                                         size_t maxSize) const {
    const nlohmann::json& v = Require(object, at, key);
    if (!v.is_array()) Fail(at + "/" + key, "expected a list");
    if (v.size() > maxSize) Fail(at + "/" + key, fmt::format("more than {} entries", maxSize));
    return v;
}

}  // namespace engine

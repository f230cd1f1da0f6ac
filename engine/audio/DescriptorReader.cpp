/*
 * Checks and converts single values of a parsed JSON descriptor and keeps at most one error line.
 * Faults go through Fail, which ignores all but the first, and the value readers return their
 * fallback once an error exists. Callers pass an object together with its JSON path, so that the
 * message can name the exact field.
 */
#include "engine/audio/DescriptorReader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine::synth {

void DescriptorReader::Fail(const std::string& path, const std::string& message) {
    if (!error.empty()) return;
    // The path can hold keys taken from the file itself, so it is escaped before it enters the
    // error line. An empty path is the document root.
    error = ContentErrorLine(file, path.empty() ? "/" : Log::Escape(path, 120), message);
}

bool DescriptorReader::ExpectObject(const nlohmann::json& value, const std::string& path) {
    if (value.is_object()) return true;
    Fail(path, "expected an object");
    return false;
}

bool DescriptorReader::ExpectArray(const nlohmann::json& value, const std::string& path, size_t maxSize) {
    if (!value.is_array()) {
        Fail(path, "expected an array");
        return false;
    }
    if (value.size() > maxSize) {
        Fail(path, fmt::format("at most {} entries allowed, found {}", maxSize, value.size()));
        return false;
    }
    return true;
}

void DescriptorReader::CheckKeys(const nlohmann::json& object, const std::string& path,
                                 std::initializer_list<const char*> allowed) {
    // A value of the wrong type is left to ExpectObject to report.
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        if (!known) {
            Fail(Child(path, it.key()), "unknown field");
            return;
        }
    }
}

float DescriptorReader::Number(const nlohmann::json& object, const std::string& path, const char* key,
                               float fallback, float min, float max) {
    auto it = object.find(key);
    if (!Ok() || it == object.end()) return fallback;
    // A value that is not a number becomes NAN, so one test refuses wrong types, infinities and
    // values out of range. Both bounds are allowed, and the comparison is made in double: 0.01f
    // widens to slightly less than 0.01 and 0.99f to slightly more than 0.99, so a JSON 0.01 or
    // 0.99 passes those limits.
    double v = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(v) || v < min || v > max) {
        Fail(Child(path, key), fmt::format("expected a number from {} to {}", min, max));
        return fallback;
    }
    return float(v);
}

bool DescriptorReader::Bool(const nlohmann::json& object, const std::string& path, const char* key,
                            bool fallback) {
    auto it = object.find(key);
    if (!Ok() || it == object.end()) return fallback;
    if (!it->is_boolean()) {
        Fail(Child(path, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string DescriptorReader::String(const nlohmann::json& object, const std::string& path, const char* key,
                                     const std::string& fallback, size_t maxLength) {
    auto it = object.find(key);
    if (!Ok() || it == object.end()) return fallback;
    if (!it->is_string()) {
        Fail(Child(path, key), "expected a string");
        return fallback;
    }
    const auto& s = it->get_ref<const std::string&>();
    // size() counts bytes, so text with non-ASCII characters reaches the limit sooner.
    if (s.size() > maxLength) {
        Fail(Child(path, key), fmt::format("longer than {} characters", maxLength));
        return fallback;
    }
    return s;
}

int DescriptorReader::Choice(const nlohmann::json& object, const std::string& path, const char* key,
                             int fallback, std::initializer_list<const char*> choices) {
    auto it = object.find(key);
    if (!Ok() || it == object.end()) return fallback;
    std::string list;
    int index = 0;
    // The list of choices grows during the search, so a miss has its message ready. A value that
    // is not a string matches nothing and ends in the same message. For square, sawtooth, sine,
    // the text "sine" returns 2.
    for (const char* c : choices) {
        if (it->is_string() && it->get_ref<const std::string&>() == c) return index;
        list += (index++ ? ", " : "") + std::string(c);
    }
    Fail(Child(path, key), "expected one of " + list);
    return fallback;
}

}  // namespace engine::synth

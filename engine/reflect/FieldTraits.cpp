/*
 * Converts JSON values into typed fields, checking kind and range before storing, so bad content
 * stops with an error that carries the path of the value. Plain values are complete once `Read`
 * returns. Object and component references take two passes: `ReadObjectPath` only records the path
 * with the `ReadContext`, and the field is filled later through its `Resolve`, where lists use
 * `SplitIndex` to find the right element. The checks rely on `Fail` and `Expect` throwing, since
 * the code after them assumes a valid value.
 */
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/ListLimit.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

float ReadNumber(const nlohmann::json& j, ReadContext& c) {
    c.Expect(j, j.is_number(), "a number");
    double d = j.get<double>();
    // The bound sits just under the largest float, so the cast below stays finite; a value such as
    // 1e39 fits a double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) c.Fail("number out of range");
    return static_cast<float>(d);
}

// Returns -1 for anything that is not a hexadecimal digit, which the colour reader tests before
// using the value.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

void FieldTraits<bool>::Read(const nlohmann::json& j, bool& v, ReadContext& c) {
    c.Expect(j, j.is_boolean(), "true or false");
    v = j.get<bool>();
}

void FieldTraits<int>::Read(const nlohmann::json& j, int& v, ReadContext& c) {
    // A number written with a fraction, even 3.0, is held as a floating-point value and is
    // refused.
    c.Expect(j, j.is_number_integer(), "an integer");
    // Read into a wider type first, so that 3000000000 is caught by the range check rather than
    // narrowed.
    long long n = j.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) c.Fail("integer out of range");
    v = static_cast<int>(n);
}

void FieldTraits<uint32_t>::Read(const nlohmann::json& j, uint32_t& v, ReadContext& c) {
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        if (n < 0 || n > 0xFFFFFFFFll) c.Fail("layer mask out of range");
        v = static_cast<uint32_t>(n);
        return;
    }
    c.Expect(j, j.is_array(), "a list of layer names");
    const ProjectSettings& project = c.runtime.content.Project();
    // Names are gathered in a local mask, so the field keeps its old value if a later name is
    // unknown. Layers with indices 0 and 3 give 1 | 8 = 9; an empty list gives 0.
    uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        // Adds the entry's index to the path, so an error points at the bad name and not at the
        // whole list.
        ReadContext::Scope scope(c, std::to_string(i));
        c.Expect(j[i], j[i].is_string(), "a layer name");
        int layer = project.LayerIndex(j[i].get<std::string>());
        if (layer < 0) c.Fail("unknown layer \"" + j[i].get<std::string>() + "\"");
        mask |= 1u << layer;
    }
    v = mask;
}

void FieldTraits<float>::Read(const nlohmann::json& j, float& v, ReadContext& c) { v = ReadNumber(j, c); }

void FieldTraits<std::string>::Read(const nlohmann::json& j, std::string& v, ReadContext& c) {
    c.Expect(j, j.is_string(), "a string");
    v = j.get<std::string>();
    if (v.size() > 65536) c.Fail("string too long");
}

void FieldTraits<Vector2>::Read(const nlohmann::json& j, Vector2& v, ReadContext& c) {
    if (j.is_object()) {
        // The object form may name one axis only: the other keeps the field's present value. With
        // v = (5, 7), {"y": 2} gives (5, 2). The array form replaces both.
        Vector2 r = v;
        if (j.contains("x")) { ReadContext::Scope s(c, "x"); r.x = ReadNumber(j["x"], c); }
        if (j.contains("y")) { ReadContext::Scope s(c, "y"); r.y = ReadNumber(j["y"], c); }
        v = r;
        return;
    }
    c.Expect(j, j.is_array() && j.size() == 2, "[x, y]");
    v = {ReadNumber(j[0], c), ReadNumber(j[1], c)};
}

void FieldTraits<Vector3>::Read(const nlohmann::json& j, Vector3& v, ReadContext& c) {
    c.Expect(j, j.is_array() && (j.size() == 2 || j.size() == 3), "[x, y] or [x, y, z]");
    // Two numbers set z to 0; the field's earlier z is not kept.
    v = {ReadNumber(j[0], c), ReadNumber(j[1], c), j.size() == 3 ? ReadNumber(j[2], c) : 0.0f};
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Starting at 1 leaves alpha opaque when the text has only six digits.
        float parts[4] = {1, 1, 1, 1};
        // Each step reads one digit pair after the '#'. "#FF8000" gives 255 / 255 = 1, 128 / 255 ≈
        // 0.502 and 0; i = 6 is reached only by the nine-character form, for alpha.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) c.Fail("bad hexadecimal digit in colour \"" + s + "\"");
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    c.Expect(j, j.is_array() && (j.size() == 3 || j.size() == 4), "[r, g, b] or [r, g, b, a]");
    v = {ReadNumber(j[0], c), ReadNumber(j[1], c), ReadNumber(j[2], c), j.size() == 4 ? ReadNumber(j[3], c) : 1.0f};
}

// The path is not looked up here, because its object may not have been created yet. Callers set
// the field to null first, so a null value or a reference still waiting reads as null.
bool detail::ReadObjectPath(const nlohmann::json& j, ReadContext& c) {
    if (j.is_null()) return false;
    c.Expect(j, j.is_string(), "an object path");
    c.RecordReference(j.get<std::string>());
    return true;
}

// For nested lists the rest goes on to the inner list: "/2/0" gives 2 and "/0", while "/2" gives 2
// and an empty rest.
bool detail::SplitIndex(std::string_view element, size_t& index, std::string_view& rest) {
    if (element.size() < 2 || element[0] != '/') return false;
    size_t end = element.find('/', 1);
    std::string_view digits = element.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    // Nine digits at most keep the index under 1000000000, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 9) return false;
    index = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        index = index * 10 + static_cast<size_t>(ch - '0');
    }
    rest = end == std::string_view::npos ? std::string_view() : element.substr(end);
    return true;
}

// Kept out of line so that the reference templates in the header can report the failure without
// building the message themselves.
void detail::FailMissingComponent(const SceneObject& o, ReadContext& c, const std::string& at) {
    c.FailAt(at, "object \"" + o.Path() + "\" has no component of the referenced type");
}

// Unlike an object reference, a template is loaded during the read itself, so this type needs no
// `Resolve`. A load error is passed on as the message, at this field's path.
void FieldTraits<const Template*>::Read(const nlohmann::json& j, const Template*& v, ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    c.Expect(j, j.is_string(), "a template path");
    auto loaded = c.runtime.content.LoadTemplate(j.get<std::string>());
    if (!loaded) c.Fail(loaded.Error());
    v = loaded.Value();
}

namespace detail {

size_t ReadEnumIndex(const nlohmann::json& j, ReadContext& c, const char* const* names, size_t count) {
    if (j.is_number_integer()) {
        auto n = j.get<long long>();
        if (n < 0 || n >= static_cast<long long>(count)) c.Fail("enum value out of range: " + j.dump());
        return static_cast<size_t>(n);
    }
    c.Expect(j, j.is_string(), "an enum name");
    const std::string& name = j.get_ref<const std::string&>();
    // Collects the names passed over so far; it is complete, and used, only when none of them
    // matched. Matching is exact, including case.
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i]) return i;
        list += (i ? ", " : "") + std::string(names[i]);
    }
    c.Fail("unknown value \"" + name + "\" (valid: " + list + ")");
}

// The size is checked before the caller resizes its vector, so an overlong list fails without that
// allocation. The limit is 4096 × 1024 = 4194304 entries.
size_t ReadListSize(const nlohmann::json& j, ReadContext& c) {
    c.Expect(j, j.is_array(), "a list");
    if (j.size() > MaxListEntries) c.Fail("list too long (more than " + std::to_string(MaxListEntries) + " entries)");
    return j.size();
}

// Indexing needs the full JSON type, which the header only forward-declares, so the list template
// calls this instead.
const nlohmann::json& ListElement(const nlohmann::json& j, size_t index) { return j[index]; }

}  // namespace detail

}  // namespace engine

/*
 * Turns content-relative paths into files and keeps what was read: the project settings and a
 * cache of templates. Each file read goes through Resolve, which refuses paths that climb out of
 * the folder, then ReadJson; faults come back as a Failure instead of an exception from the checks
 * here. The library owns its templates and hands out plain pointers, so forgotten ones are put
 * aside rather than freed.
 */
#include "engine/scene/Content.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

Template::Template(std::string path_, nlohmann::json root_)
    : path(std::move(path_)), root(std::make_unique<nlohmann::json>(std::move(root_))) {}
Template::~Template() = default;

// The shared null value lets callers hold a reference even when no file was loaded.
const nlohmann::json& ProjectSettings::Raw() const {
    static const nlohmann::json none;
    return raw ? *raw : none;
}

// `raw` is a shared pointer: copies of the settings made after it is set see changes made through
// this reference.
nlohmann::json& ProjectSettings::MutableRaw() {
    if (!raw) raw = std::make_shared<nlohmann::json>(nlohmann::json::object());
    return *raw;
}

// Hashes the path alone, so the same path gives the same id in every run. The mask drops the top
// bit to keep the result non-negative: an empty path gives 0x811C9DC5, returned as 0x011C9DC5.
// Different paths can still share an id.
int Template::Id() const {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char ch : path) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffff);
}

// With duplicate names the lowest index wins.
int ProjectSettings::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

ContentLibrary::ContentLibrary(std::string folder) : root(std::move(folder)) {
    project.layers.assign(32, "");
    project.layers[0] = "Default";
    project.tags = {"Untagged"};
}

void ContentLibrary::SetRoot(std::string folder) { root = std::move(folder); }

// Works on the text only and does not check that the file exists.
Result<std::string> ContentLibrary::Resolve(std::string_view relative) const {
    std::string shown = Log::Escape(relative, 120);
    if (relative.empty() || relative.size() > 512)
        return Failure{"bad content path \"" + shown + "\""};
    if (relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return Failure{"content path \"" + shown + "\" must be relative to the content folder"};
    for (unsigned char ch : relative)
        if (ch < 0x20 || ch == 0x7f || ch == ':')
            return Failure{"bad character in content path \"" + shown + "\""};
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes. The `<=` lets a
    // trailing slash end in one last empty part.
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        std::string_view part = relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
            return Failure{"content path \"" + shown + "\" leaves the content folder"};
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return root + "/" + std::string(relative);
}

Result<nlohmann::json> ContentLibrary::ReadJson(std::string_view relative) const {
    auto full = Resolve(relative);
    if (!full) return Failure{full.Error()};
    return ReadJsonFile(full.Value(), relative, MaxFileBytes);
}

// Everything is read into a local `p` and assigned at the very end, so a failure at any point
// leaves the current settings as they were.
Result<void> ContentLibrary::LoadProject() {
    auto read = ReadJson("project.json");
    if (!read) return Failure{read.Error()};
    nlohmann::json& j = read.Value();
    auto fail = [](const std::string& at, const std::string& what) {
        return Failure{ContentErrorLine("project.json", at, what)};
    };
    if (!j.is_object()) return fail("/", "expected an object");
    ProjectSettings p;
    // The list is always 32 long; names missing from the file stay "", which keeps each index
    // equal to its layer number.
    p.layers.assign(32, "");
    if (j.contains("layers")) {
        auto& l = j["layers"];
        if (!l.is_array() || l.size() > 32) return fail("/layers", "expected a list of at most 32 names");
        for (size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_string()) return fail("/layers/" + std::to_string(i), "expected a string");
            p.layers[i] = l[i].get<std::string>();
        }
    }
    if (p.layers[0].empty()) p.layers[0] = "Default";
    auto readNames = [&](const char* key, std::vector<std::string>& into) -> Result<void> {
        if (!j.contains(key)) return {};
        auto& a = j[key];
        if (!a.is_array()) return fail(std::string("/") + key, "expected a list of names");
        for (size_t i = 0; i < a.size(); ++i) {
            if (!a[i].is_string()) return fail(std::string("/") + key + "/" + std::to_string(i), "expected a string");
            into.push_back(a[i].get<std::string>());
        }
        return {};
    };
    if (auto tags = readNames("tags", p.tags); !tags) return tags;
    if (auto sorting = readNames("sortingLayers", p.sortingLayers); !sorting) return sorting;
    // "Untagged" is put first only when the file leaves it out; a file that lists it keeps its own
    // order.
    if (std::find(p.tags.begin(), p.tags.end(), "Untagged") == p.tags.end()) p.tags.insert(p.tags.begin(), "Untagged");
    if (j.contains("scenes")) {
        auto& s = j["scenes"];
        if (!s.is_array()) return fail("/scenes", "expected a list");
        for (size_t i = 0; i < s.size(); ++i) {
            std::string at = "/scenes/" + std::to_string(i);
            if (!s[i].is_object() || !s[i].contains("name") || !s[i]["name"].is_string() || !s[i].contains("path") ||
                !s[i]["path"].is_string())
                return fail(at, "expected {\"name\": …, \"path\": …}");
            p.scenes.push_back({s[i]["name"].get<std::string>(), s[i]["path"].get<std::string>()});
        }
    }
    // Moving `j` empties it, so this has to follow the last read of its sections.
    p.raw = std::make_shared<nlohmann::json>(std::move(j));
    project = std::move(p);
    return {};
}

Result<const Template*> ContentLibrary::LoadTemplate(std::string_view path) {
    std::string key(path);
    // "templates/Coin.json" and "templates/Coin" share the key "templates/Coin". AddTemplate does
    // not strip the ending, so templates made in code need to be registered without it to be found
    // here.
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    if (auto it = templates.find(key); it != templates.end()) return it->second.get();
    auto read = ReadJson(key + ".json");
    if (!read) return Failure{read.Error()};
    if (!read.Value().is_object()) return Failure{ContentErrorLine(key + ".json", "/", "expected an object")};
    return AddTemplate(key, std::move(read).Value());
}

void ContentLibrary::ForgetTemplates() {
    // Moving the map moves only ownership; the Template objects keep their addresses.
    forgotten.push_back(std::move(templates));
    templates.clear();
}

void ContentLibrary::RestoreForgottenTemplates() {
    // The swap leaves the newer templates in `forgotten`, alive for whoever points at them. The
    // entry is not popped, so a second call straight after would swap them back.
    if (!forgotten.empty()) std::swap(templates, forgotten.back());
}

const Template* ContentLibrary::AddTemplate(std::string path, nlohmann::json rootNode) {
    // The path is copied here because it is still needed as the key below, where it is moved.
    auto t = std::make_unique<Template>(path, std::move(rootNode));
    const Template* result = t.get();
    templates[std::move(path)] = std::move(t);
    return result;
}

}  // namespace engine

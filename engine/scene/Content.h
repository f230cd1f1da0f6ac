#pragma once
// The content folder: project settings, scene and template files, read safely (paths stay inside it).
#include "engine/core/Result.h"
#include "engine/scene/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneEntry {
    std::string name;
    std::string path;  ///< relative to the content folder
};

struct ProjectSettings {
    std::vector<std::string> layers;  ///< 32 names by index ("" where unused)
    std::vector<std::string> tags;
    std::vector<std::string> sortingLayers;
    std::vector<SceneEntry> scenes;  ///< the build list: index 0 the first scene
    std::shared_ptr<nlohmann::json> raw;  ///< the whole file, for modules with sections of their own

    /// The whole file (null when there was none).
    const nlohmann::json& Raw() const;
    /// The whole file, made an empty object first when there was none (tests, tools).
    nlohmann::json& MutableRaw();

    /// Index of a layer name, or -1.
    int LayerIndex(std::string_view name) const;
    /// Build index of a scene name, or -1.
    int SceneIndex(std::string_view name) const;
};

class ContentLibrary {
public:
    static constexpr size_t MaxFileBytes = 16u << 20;

    explicit ContentLibrary(std::string root = {});

    const std::string& Root() const { return root; }
    void SetRoot(std::string folder);

    /// The full path of a content-relative path, or a failure when it would leave the folder (absolute,
    /// "..", backslashes, control characters).
    Result<std::string> Resolve(std::string_view relative) const;
    /// Reads and parses a JSON file of the content folder, or one clear message on any fault.
    Result<nlohmann::json> ReadJson(std::string_view relative) const;

    /// Loads content/project.json; without one the defaults stay (layer 0 "Default", no scenes).
    Result<void> LoadProject();
    const ProjectSettings& Project() const { return project; }
    ProjectSettings& MutableProject() { return project; }

    /// A template by content path ("templates/Coin", ".json" optional), loaded once and cached.
    Result<const Template*> LoadTemplate(std::string_view path);
    /// Registers a template made in code (tests, generated content).
    const Template* AddTemplate(std::string path, nlohmann::json root);
    /// Makes the next loads read template files afresh (a reload after an edit). The templates handed out
    /// so far stay valid until the library goes, since objects and kept components point at them.
    void ForgetTemplates();
    /// Takes back the templates of the last ForgetTemplates (a reload that failed); those read since are
    /// set aside, still valid.
    void RestoreForgottenTemplates();

private:
    std::string root;
    ProjectSettings project;
    using TemplateMap = std::map<std::string, std::unique_ptr<Template>, std::less<>>;
    TemplateMap templates;
    std::vector<TemplateMap> forgotten;
};

}  // namespace engine

/*
 * Holds one active scene at all times, runs its phases frame by frame and swaps it for another
 * when a load is ready. A load by name or index only records a request; AdvanceLoad, the last step
 * of each frame, reads the file at one frame end and builds and swaps at the next. LoadSceneNow
 * takes the same read, build and Replace path within one call. A failed read or build leaves the
 * running scene in place.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

Runtime::Runtime(std::string contentRoot) : content(std::move(contentRoot)) {
    active = std::make_unique<Scene>(*this, "Untitled", -1);
    active->Begin();
}

Runtime::~Runtime() {
    // Kept objects end with the run: they get their OnDestroy like every other object.
    if (active) active->DestroyAll();
    // The scene goes while the context's values still exist, so its objects and systems can use
    // them to the end.
    active.reset();
    context.Clear();
    // Comes last so that settings changed by OnDestroy or by a context value's destructor are
    // committed too.
    if (settings) settings->Commit();
}

void Runtime::RegisterSceneFormat(std::string extension, SceneFormat format) { formats[std::move(extension)] = std::move(format); }

Result<nlohmann::json> Runtime::ReadSceneDocument(const SceneEntry& entry) {
    // The extension keeps its dot: "maps/a.tmj" looks up ".tmj", and a path without a registered
    // format is read as JSON.
    size_t dot = entry.path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : entry.path.substr(dot);
    if (auto it = formats.find(extension); it != formats.end()) return it->second(*this, entry.path);
    return content.ReadJson(entry.path);
}

// The index must already be checked against the build list. Only the latest request counts; an
// unfinished earlier one is marked failed for whoever holds it.
std::shared_ptr<SceneLoad> Runtime::Request(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    load->name = content.Project().scenes[static_cast<size_t>(buildIndex)].name;
    if (pending && !pending->isDone) {
        pending->failed = true;
        pending->error = "replaced by a later load";
    }
    pending = load;
    // Back to the reading stage: a document already read for the replaced load is overwritten, not
    // built.
    pendingStage = 0;
    return load;
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(std::string_view name) {
    int index = content.Project().SceneIndex(name);
    if (index < 0) {
        Log::Error("unknown scene \"{}\": it is not in the build list of project.json", Log::Escape(name));
        return nullptr;
    }
    return Request(index);
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(int buildIndex) {
    const auto& scenes = content.Project().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("unknown scene build index {} (the build list has {} scenes)", buildIndex, scenes.size());
        return nullptr;
    }
    return Request(buildIndex);
}

Result<void> Runtime::LoadSceneNow(std::string_view name) {
    int index = content.Project().SceneIndex(name);
    if (index < 0)
        return Failure{"unknown scene \"" + Log::Escape(name) + "\": it is not in the build list of project.json"};
    const SceneEntry& entry = content.Project().scenes[static_cast<size_t>(index)];
    auto document = ReadSceneDocument(entry);
    if (!document) return Failure{document.Error()};
    return LoadSceneFromDocument(document.Value(), entry.path, entry.name, index);
}

Result<void> Runtime::LoadSceneFromDocument(const nlohmann::json& document, const std::string& file,
                                            const std::string& name, int buildIndex) {
    // Built before the old scene is touched, so a failure changes nothing on screen.
    auto next = SceneLoader::BuildScene(*this, document, file, name, buildIndex);
    if (!next) return Failure{next.Error()};
    Replace(std::move(next).Value());
    return {};
}

// The old scene's callbacks run while it is still active, and it is deleted only once `active`
// names the new one. Begin comes last, when the kept objects are in place for the new objects'
// Awake to find.
void Runtime::Replace(std::unique_ptr<Scene> next) {
    auto kept = active->TearDown();
    next->Adopt(std::move(kept));
    std::unique_ptr<Scene> old = std::move(active);
    active = std::move(next);
    old.reset();
    active->Begin();
}

void Runtime::AdvanceLoad() {
    if (!pending) return;
    if (pending->failed) {
        pending.reset();
        return;
    }
    const SceneEntry entry = content.Project().scenes[static_cast<size_t>(pending->buildIndex)];
    if (pendingStage == 0) {
        // First frame end: read the file; the scene is built and swapped in at the next one.
        auto document = ReadSceneDocument(entry);
        if (!document) {
            Log::Error("cannot load scene \"{}\": {}", entry.name, document.Error());
            pending->failed = true;
            pending->error = document.Error();
            pending.reset();
            return;
        }
        pendingDocument = std::make_unique<nlohmann::json>(std::move(document).Value());
        pending->progress = 0.5f;
        pendingStage = 1;
        return;
    }
    auto next = SceneLoader::BuildScene(*this, *pendingDocument, entry.path, entry.name, pending->buildIndex);
    pendingDocument.reset();
    auto load = pending;
    // Cleared before Replace, because an Awake in the new scene may request another load. With
    // `pending` still set, that request would mark this load as replaced, and a later reset would
    // drop the new one.
    pending.reset();
    if (!next) {
        Log::Error("cannot load scene \"{}\": {}", entry.name, next.Error());
        load->failed = true;
        load->error = next.Error();
        return;
    }
    Replace(std::move(next).Value());
    load->progress = 1;
    load->isDone = true;
}

void Runtime::Step(bool draw) {
    clock.Advance();
    mainThread.RunQueued();
    // Taken after the posted callbacks, which may swap the scene. The phases below must not call
    // LoadSceneNow or LoadSceneFromDocument, which delete this scene at once.
    Scene& scene = *active;
    scene.RunStarts();
    scene.FixedStep();
    scene.Update();
    scheduler.RunDue();
    scene.LateUpdate();
    scene.Animate();
    if (draw) {
        if (drawFrame) drawFrame();
        else DrawFrame();
    }
    scene.FlushDestroys();
    if (settings) settings->Commit();
    AdvanceLoad();
}

void Runtime::DrawFrame() {
    if (onBeginDraw) onBeginDraw();
    active->Render();
    if (onRender) onRender();
}

void Runtime::Run(int frames) {
    // Quit lets the current frame finish: asked for in the second of five frames, it leaves two
    // frames run.
    for (int i = 0; i < frames && !quitRequested; ++i) Step();
}

}  // namespace engine

#pragma once
// One run of the game: the clock, the random source, the scheduler, the component registry, the content
// folder, the services, and the active scene with its loading. Step() runs one frame in the design's order:
// posted callbacks (MainThread) → Start of new components → physics → Update → due timed calls and sequences → LateUpdate → animation
// and tweens → render → deferred destroys → stored settings committed → a finished load replaces the scene.
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Content.h"
#include "engine/scene/RunContext.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/DateTimeService.h"
#include "engine/services/MainThread.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioDevice;
class AudioLibrary;
class Device;
class InputState;
class Runtime;
class Renderer;
class Scene;
class StoredSettings;

/// The progress of a scene load: 0 when asked, about 0.5 once read, 1 when the scene is in place.
struct SceneLoad {
    std::string name;
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    std::string error;
};

/// Turns a content file into a scene document (the JSON object tree the loader reads).
using SceneFormat = std::function<Result<nlohmann::json>(Runtime& runtime, const std::string& path)>;

class Runtime {
public:
    explicit Runtime(std::string contentRoot = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock clock;
    Random random;
    Scheduler scheduler{clock};
    Registry registry;
    ContentLibrary content;
    /// The local date-time for everything dated: the wall clock, or pinned (--now) and advancing with frames.
    DateTimeService dateTime{clock};
    /// Callbacks posted from other threads (service stand-ins); run at the start of each frame. Declared
    /// before the run's context, so services kept there can still post while they shut down.
    MainThread mainThread;

    // Services, owned by whoever made the runtime (the application or a test); any may be null.
    StoredSettings* settings = nullptr;
    InputState* input = nullptr;
    Renderer* renderer = nullptr;
    AudioDevice* audio = nullptr;
    const AudioLibrary* audioLibrary = nullptr;  ///< sound clips that content names
    const Device* device = nullptr;
    /// The window lost the focus or was minimised just before this frame (set by the application for the
    /// frame's step): the game pauses.
    bool focusLost = false;

    /// Called in the render phase before the scene systems draw (the frame is begun there).
    std::function<void()> onBeginDraw;
    /// Called in the render phase after the scene systems drew (the interface, overlays, then the frame ends).
    std::function<void()> onRender;
    /// When set, the render phase calls this in place of DrawFrame (the application draws only frames
    /// that changed, through DrawFrame).
    std::function<void()> drawFrame;
    /// The render phase: onBeginDraw, the scene systems' Render, onRender.
    void DrawFrame();

    Scene& ActiveScene() const { return *active; }

    /// Starts loading a scene of the build list by name or index; it replaces the active scene at the end
    /// of a later frame. An unknown scene logs one line and returns null; the current scene stays.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    /// Loads and starts a scene of the build list at once (start-up, tests).
    Result<void> LoadSceneNow(std::string_view name);
    /// Replaces the active scene by one built from a document (tests, tools).
    Result<void> LoadSceneFromDocument(const nlohmann::json& document, const std::string& file,
                                       const std::string& name, int buildIndex = -1);
    /// Scene files with this extension (".tmj") are turned into documents by `format`.
    void RegisterSceneFormat(std::string extension, SceneFormat format);

    /// One frame of fixed step; `draw` = false skips the render phase (catch-up frames of the real-time loop).
    void Step(bool draw = true);
    /// Runs `frames` frames back to back.
    void Run(int frames);

    /// What modules keep for this run, by type (asset and animation libraries, physics orphans, …);
    /// destroyed after the scene when the run ends.
    RunContext& Ctx() { return context; }
    const RunContext& Ctx() const { return context; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    Result<nlohmann::json> ReadSceneDocument(const SceneEntry& entry);
    std::shared_ptr<SceneLoad> Request(int buildIndex);
    void AdvanceLoad();
    void Replace(std::unique_ptr<Scene> next);

    RunContext context;  // before the scene, so it outlives it
    std::unique_ptr<Scene> active;
    std::map<std::string, SceneFormat> formats;
    std::shared_ptr<SceneLoad> pending;
    std::unique_ptr<nlohmann::json> pendingDocument;
    int pendingStage = 0;
    bool quitRequested = false;
};

}  // namespace engine

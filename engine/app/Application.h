#pragma once
// The program around a Runtime: data folder, log file, stored settings, first scene and the frame loop,
// headless (frames back to back) or in a window.
#include "engine/app/AppOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class AudioLibrary;
class Device;
class FileWatcher;
class InputState;
class PresentLog;
class Renderer;
class SdlInput;
class ReplayPlayer;
class ReplayRecorder;
class Registry;
class Runtime;
class StoredSettings;

class AdOverlay;
class AdService;

class Application {
public:
    /// The store a --replay plays on, in the data folder, emptied when the replay starts (unless
    /// --replay-keep-settings: then settings.db).
    static constexpr const char* ReplaySettingsFile = "replay-settings.db";

    explicit Application(AppOptions options);
    ~Application();

    /// Registers the game's component types and scene formats before the first scene loads.
    std::function<void(Runtime&)> setup;
    /// With --watch: the content files saved (paths relative to the content folder), once a save settles;
    /// called between frames, before the next frame's step.
    std::function<void(Runtime&, const std::vector<std::string>&)> onContentSaved;
    /// Draws over the interface on every drawn frame (the watch's status line).
    std::function<void(Renderer&)> drawOverlay;

    /// Runs until the frames are done, the window closes or the game quits; returns the exit code.
    int Run();

    Runtime& GetRuntime() { return *runtime; }

private:
    bool Prepare();
    int RunHeadless();
    int RunWindow();
    /// One pass of the window loop: input, the frames the wall clock owes, the last drawn and presented.
    /// False once the run is over.
    bool RunFrame();
    void SleepToNextFrame();
    /// The render phase of a window: draws and presents only a frame that differs from the last one.
    void DrawChanged();
    /// One frame: input of this frame (events, replay), then the runtime's step, then recording.
    void Frame(bool draw);
    void BeginDraw();
    void EndDraw();
    bool Finish();
    /// The advertising, analytics and deep-link stand-ins, kept in the run's context.
    void StartServices();

    AppOptions options;
    std::unique_ptr<StoredSettings> settings;
    std::unique_ptr<InputState> input;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SdlInput> sdlInput;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<AudioLibrary> audioLibrary;
    std::unique_ptr<Device> device;
    std::unique_ptr<ReplayPlayer> replay;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AdOverlay> adOverlay;
    std::unique_ptr<InputState> withheldInput;  ///< what the game reads while an advertisement covers it
    AdService* ads = nullptr;
    std::unique_ptr<FileWatcher> watcher;
    std::unique_ptr<PresentLog> presentLog;  ///< --present-log
    int64_t passStart = 0;                   ///< when the loop's current pass woke (the present log's clock)
    int keyPressesSincePresent = 0;
    int frameIndex = 0;
    uint64_t frequency = 0, lastPass = 0, lastPresent = 0;
    double owed = 0;        ///< wall-clock time not yet stepped (negative after a frame run early for a press)
    bool pressWoke = false; ///< the last wait ended early for a press
    uint64_t presented = 0;  ///< fingerprint of the frame on screen
    bool screenStill = false;
    long skippedFrames = 0;
    bool screenshotFailed = false;
    bool firstFrameShown = false;  // in a page: told the page once the first frame is drawn
};

}  // namespace engine

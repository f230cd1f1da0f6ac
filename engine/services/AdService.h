#pragma once
// The advertising stand-in. Advertisements load by unit identifier after a simulated latency on a worker
// thread, and some loads fail (the fill rate). A loaded full-screen advertisement, once shown, covers the
// screen until it is closed: the engine draws it (AdOverlay) and feeds it pointer, touch, key and pad
// input; a rewarded one pays once it has run its length. A loaded banner shows as a strip at the bottom
// until it is destroyed. Every event of an advertisement is raised on the worker thread, as a platform's
// advertising library would: listeners move what they do onto the main thread (MainThread::Post).
// Everything but the listeners runs on the main thread.
#include "engine/services/AdTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class AdService;

/// One advertisement: made by AdService::Load, shown at most once.
class Ad {
public:
    enum class State : unsigned char { Loading, Loaded, Failed, Shown, Destroyed };

    Ad(AdFormat adFormat, std::string adUnitId, AdListener adListener)
        : format(adFormat), unitId(std::move(adUnitId)), listener(std::move(adListener)) {}

    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }
    State GetState() const { return state.load(); }
    bool IsLoaded() const { return state.load() == State::Loaded; }

private:
    friend class AdService;
    const AdFormat format;
    const std::string unitId;
    const AdListener listener;  // fixed when made, so the worker may read it freely
    std::atomic<State> state{State::Loading};
};

class AdService {
public:
    explicit AdService(AdSettings settings = {}, uint64_t seed = 1);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    const AdSettings& Settings() const { return settings; }

    /// Starts the service; `done` is called on the worker thread (at once when advertising is off).
    void Initialize(std::function<void()> done);

    /// Starts loading an advertisement; `listener` hears its events. Fails (the listener hears why) for an
    /// empty unit identifier, by the fill rate, and at once when advertising is off.
    std::shared_ptr<Ad> Load(AdFormat format, std::string unitId, AdListener listener);
    /// Puts a loaded full-screen advertisement on screen (opening, impression and paid follow). One that is
    /// not loaded, or any while another covers the screen, fails to show. False when it did not show.
    bool Show(const std::shared_ptr<Ad>& ad);
    /// Takes the advertisement off screen (no close event) and ends its loading or its life.
    void Destroy(const std::shared_ptr<Ad>& ad);

    // The screen.
    /// Advances the advertisement on screen by `seconds` of real time; a rewarded one pays at its length.
    void Advance(double seconds);
    /// The full-screen advertisement on screen, or null.
    const Ad* Showing() const { return showing.get(); }
    /// Seconds left of its countdown (0 once it has run).
    double Remaining() const;
    /// The close button works: always for rewarded and app-open formats (closing a rewarded one early
    /// forfeits its reward), for an interstitial once its countdown has run.
    bool CanClose() const;
    bool RewardEarned() const { return showingEarned; }
    /// Closes the advertisement on screen when it can be closed; true if it closed.
    bool CloseShowing();
    /// The banner on display (the newest loaded one not destroyed), or null.
    const Ad* VisibleBanner() const;
    /// A tap on the banner: it reports opening, then closed (the advertiser's page came and went).
    void TapBanner();
    /// Something covers the screen: a full-screen advertisement or the inspector. The game gets no input.
    bool Covers() const { return showing || inspectorOpen; }

    // The inspector: a panel listing every advertisement and its state.
    struct InspectorLine {
        AdFormat format;
        std::string unitId;
        Ad::State state;
    };
    /// Opens it; `closed` hears "" once it is closed, or the error at once when it cannot open.
    void OpenInspector(std::function<void(const std::string& error)> closed);
    bool InspectorOpen() const { return inspectorOpen; }
    void CloseInspector();
    std::vector<InspectorLine> Inventory() const;

    // The application's state.
    /// `listener(foreground)` hears every change, on the worker thread; the token removes it.
    int AddAppStateListener(std::function<void(bool foreground)> listener);
    void RemoveAppStateListener(int token);
    void SetAppForeground(bool foreground);

    /// Blocks until the worker has raised everything scheduled so far (tests).
    void WaitIdle();

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    void Schedule(double delaySeconds, std::function<void()> task);
    void Raise(const std::shared_ptr<Ad>& ad, AdEvent event, double delaySeconds = 0);
    void WorkerLoop();

    AdSettings settings;
    std::mt19937_64 random;
    std::vector<std::weak_ptr<Ad>> made;
    std::shared_ptr<Ad> showing;
    double showingElapsed = 0;
    bool showingEarned = false;
    bool inspectorOpen = false;
    std::function<void(const std::string&)> inspectorClosed;
    std::map<int, std::function<void(bool)>> appStateListeners;
    int lastAppStateToken = 0;
    bool foreground = true;

    std::mutex mutex;  // guards what follows, shared with the worker
    std::condition_variable wake, idle;
    std::map<std::pair<TimePoint, uint64_t>, std::function<void()>> tasks;
    uint64_t taskSerial = 0;
    bool running = false, stopping = false;
    std::thread worker;
#ifdef __EMSCRIPTEN__
    static void RunDueTasks(void* service);
#endif
};

}  // namespace engine

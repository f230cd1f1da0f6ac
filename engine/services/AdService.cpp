/*
 * Simulates the life of advertisements with a queue of timed tasks, run by a worker thread or, in
 * a browser, by callbacks on the main thread. Load queues the outcome after the latency; Show,
 * Advance and CloseShowing then drive the one full-screen advertisement, and its events go through
 * Raise into the same queue. The mutex guards the queue and its flags, while an advertisement's
 * atomic state settles the race between loading and Destroy. The list of made advertisements holds
 * weak references, so callers decide how long one lives.
 */
#include "engine/services/AdService.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <set>
#endif

namespace engine {
namespace {

bool IsFullScreenFormat(AdFormat f) { return f != AdFormat::Banner; }

// What an impression earns the publisher, in millionths of the currency.
int64_t ImpressionValueMicros(AdFormat f) {
    // Millionths: 18000 stands for 0.018 of the currency unit.
    switch (f) {
        case AdFormat::Banner: return 1200;
        case AdFormat::Interstitial: return 18000;
        case AdFormat::Rewarded: return 35000;
        case AdFormat::RewardedInterstitial: return 30000;
        case AdFormat::AppOpen: return 9000;
    }
    return 0;
}

bool PaysReward(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// A page has no threads: the browser calls back when a task is due, on the main thread. A callback that
// outlives its service finds it gone from here and does nothing.
std::set<AdService*>& LiveServices() {
    static std::set<AdService*> live;
    return live;
}
}  // namespace

void AdService::RunDueTasks(void* service) {
    auto* self = static_cast<AdService*>(service);
    if (!LiveServices().count(self)) return;
    // One callback runs every task that is due, so a later callback may find nothing left to do.
    while (!self->stopping && !self->tasks.empty() &&
           self->tasks.begin()->first.first <= std::chrono::steady_clock::now()) {
        auto task = std::move(self->tasks.begin()->second);
        // The task leaves the queue before it runs, because it may schedule others or destroy the
        // service.
        self->tasks.erase(self->tasks.begin());
        task();
        // Checked before the loop condition reads the service again, as the task may have ended
        // it.
        if (!LiveServices().count(self)) return;
    }
}
#endif

AdService::AdService(AdSettings s, uint64_t seed) : settings(std::move(s)), random(seed) {
#ifdef __EMSCRIPTEN__
    LiveServices().insert(this);
#endif
}

AdService::~AdService() {
#ifdef __EMSCRIPTEN__
    LiveServices().erase(this);
#endif
    {
        std::lock_guard lock(mutex);
        // Set under the lock so that the worker cannot miss it between testing the flag and
        // starting to wait. Tasks still queued are dropped.
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void AdService::Initialize(std::function<void()> done) {
    if (!done) return;
    if (!settings.enabled) done();
    else Schedule(0, std::move(done));
}

void AdService::Schedule(double delaySeconds, std::function<void()> task) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // The serial number orders tasks with the same due time by when they were scheduled, and
        // keeps their keys distinct.
        tasks.emplace(std::make_pair(due, ++taskSerial), std::move(task));
#ifdef __EMSCRIPTEN__
        // Rounded up so that the callback is not requested before the task is due: 0.0005 seconds
        // becomes 1 ms, not 0.
        int delayMs = static_cast<int>(std::ceil(std::max(0.0, delaySeconds) * 1000));
        emscripten_async_call(&AdService::RunDueTasks, this, delayMs);
        return;
#else
        // The thread starts with the first task; a service that schedules nothing has none.
        if (!worker.joinable()) worker = std::thread([this] { WorkerLoop(); });
#endif
    }
    // The new task may be due sooner than the one the worker is sleeping towards.
    wake.notify_all();
}

void AdService::WorkerLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (tasks.empty()) {
            idle.notify_all();
            wake.wait(lock);
            continue;
        }
        auto first = tasks.begin();
        if (first->first.first > std::chrono::steady_clock::now()) {
            // After any wake-up the loop looks at the front again, since an earlier task may have
            // arrived or the service may be stopping.
            wake.wait_until(lock, first->first.first);
            continue;
        }
        auto task = std::move(first->second);
        tasks.erase(first);
        // Tells WaitIdle that a task is still in hand although the queue may already be empty.
        running = true;
        // The task runs unlocked so that a listener can schedule more work without deadlock.
        lock.unlock();
        task();
        lock.lock();
        running = false;
    }
    idle.notify_all();
}

void AdService::WaitIdle() {
    std::unique_lock lock(mutex);
    // Tasks due later count too, so this also sits out a pending load's latency. Stopping ends the
    // wait.
    idle.wait(lock, [this] { return stopping || (tasks.empty() && !running); });
}

void AdService::Raise(const std::shared_ptr<Ad>& ad, AdEvent event, double delaySeconds) {
    // Filled in here, so callers may leave the format out of the event.
    event.format = ad->Format();
    if (!settings.enabled) {  // no worker behind a switched-off service: the caller hears it at once
        if (ad->listener) ad->listener(event);
        return;
    }
    // The captured pointer keeps the advertisement alive until its event has been delivered.
    Schedule(delaySeconds, [ad, event] {
        if (ad->listener) ad->listener(event);
    });
}

std::shared_ptr<Ad> AdService::Load(AdFormat format, std::string unitId, AdListener listener) {
    auto ad = std::make_shared<Ad>(format, std::move(unitId), std::move(listener));
    // Drops entries whose advertisements are gone, so the list does not grow with every load.
    made.erase(std::remove_if(made.begin(), made.end(), [](const auto& w) { return w.expired(); }), made.end());
    made.push_back(ad);
    std::string error;
    if (!settings.enabled) error = "Advertising is switched off.";
    else if (ad->UnitId().empty()) error = "Invalid unit identifier.";
    else if (std::uniform_real_distribution<double>(0, 1)(random) >= settings.fillRate) error = "No fill.";
    if (!error.empty()) {
        if (settings.enabled) {
            // The failure comes after the same latency as a success would.
            Schedule(settings.latency, [ad, error] {
                Ad::State loading = Ad::State::Loading;
                if (!ad->state.compare_exchange_strong(loading, Ad::State::Failed)) return;  // destroyed meanwhile
                if (ad->listener) ad->listener({AdEventType::FailedToLoad, ad->Format(), error});
            });
        } else {
            ad->state = Ad::State::Failed;
            // With the service off the listener runs inside Load, before the caller has the
            // returned pointer.
            Raise(ad, {AdEventType::FailedToLoad, format, error});
        }
        return ad;
    }
    Schedule(settings.latency, [ad] {
        Ad::State loading = Ad::State::Loading;
        // Only a loading advertisement may become loaded; one destroyed during the latency stays
        // so and its listener hears nothing.
        if (!ad->state.compare_exchange_strong(loading, Ad::State::Loaded)) return;
        if (!ad->listener) return;
        ad->listener({AdEventType::Loaded, ad->Format()});
        if (ad->Format() == AdFormat::Banner) {  // a loaded banner is on display at once
            ad->listener({AdEventType::Impression, ad->Format()});
            AdEvent paid{AdEventType::Paid, ad->Format()};
            paid.currency = "USD";
            paid.valueMicros = ImpressionValueMicros(ad->Format());
            ad->listener(paid);
        }
    });
    return ad;
}

bool AdService::Show(const std::shared_ptr<Ad>& ad) {
    if (!ad) return false;
    std::string error;
    // The specific reasons are tested before the general "not ready", which would otherwise hide
    // them.
    if (!IsFullScreenFormat(ad->Format())) error = "A banner is shown by loading it.";
    else if (ad->GetState() == Ad::State::Destroyed) error = "The advertisement was destroyed.";
    else if (ad->GetState() == Ad::State::Shown) error = "The advertisement was already shown.";
    else if (!ad->IsLoaded()) error = "The advertisement is not ready.";
    else if (Covers()) error = "Another advertisement is on screen.";
    if (!error.empty()) {
        Raise(ad, {AdEventType::FailedToShow, ad->Format(), error});
        return false;
    }
    // The state stays Shown after closing, which is what limits an advertisement to one showing.
    ad->state = Ad::State::Shown;
    showing = ad;
    showingElapsed = 0;
    showingEarned = false;
    // The three events carry no delay, and the queue delivers them in this order.
    Raise(ad, {AdEventType::Opening});
    Raise(ad, {AdEventType::Impression});
    AdEvent paid{AdEventType::Paid};
    paid.currency = "USD";
    paid.valueMicros = ImpressionValueMicros(ad->Format());
    Raise(ad, paid);
    return true;
}

void AdService::Destroy(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    // A load still pending finds the state changed and gives up. Events already queued are still
    // delivered.
    ad->state = Ad::State::Destroyed;
    if (showing == ad) showing.reset();
}

// Frame steps add up to a length only within rounding: a millionth of a second left counts as done.
constexpr double CountdownDone = 1e-6;

double AdService::Remaining() const {
    if (!showing) return 0;
    double length = 0;
    if (PaysReward(showing->Format())) length = settings.rewardedLength;
    else if (showing->Format() == AdFormat::Interstitial) length = settings.interstitialLength;
    // With a length of 3 and 2.9999995 elapsed, 0.0000005 is left, which counts as 0. App-open
    // advertisements have length 0 and so nothing to wait for.
    double left = length - showingElapsed;
    return left <= CountdownDone ? 0.0 : left;
}

void AdService::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!showing || !(seconds > 0)) return;
    showingElapsed += seconds;
    // The flag makes the reward pay once, however long the advertisement stays up afterwards.
    if (PaysReward(showing->Format()) && !showingEarned && Remaining() <= 0) {
        showingEarned = true;
        AdEvent earned{AdEventType::EarnedReward};
        earned.amount = settings.rewardAmount;
        earned.rewardType = settings.rewardType;
        Raise(showing, earned);
    }
}

bool AdService::CanClose() const {
    if (!showing) return false;
    return showing->Format() != AdFormat::Interstitial || Remaining() <= 0;
}

bool AdService::CloseShowing() {
    if (!CanClose()) return false;
    // The slot is emptied before the event is raised, so Covers no longer counts this
    // advertisement when the listener hears of the closing.
    auto ad = std::move(showing);
    showing.reset();
    Raise(ad, {AdEventType::Closed});
    return true;
}

const Ad* AdService::VisibleBanner() const {
    // Searches from the newest back. The plain pointer returned does not keep the banner alive;
    // its owner must.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->Format() == AdFormat::Banner && ad->IsLoaded()) return ad.get();
    return nullptr;
}

void AdService::TapBanner() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->Format() == AdFormat::Banner && ad->IsLoaded()) {
            Raise(ad, {AdEventType::Opening});
            Raise(ad, {AdEventType::Closed});
            return;
        }
}

void AdService::OpenInspector(std::function<void(const std::string&)> closed) {
    // Covers includes the inspector itself, so opening it twice reports an error.
    if (!settings.enabled || Covers()) {
        std::string error = !settings.enabled ? "Advertising is switched off." : "Something else is on screen.";
        if (closed) closed(error);
        return;
    }
    inspectorOpen = true;
    inspectorClosed = std::move(closed);
}

void AdService::CloseInspector() {
    if (!inspectorOpen) return;
    inspectorOpen = false;
    auto closed = std::move(inspectorClosed);
    // A moved-from function has no specified content, so it is cleared explicitly.
    inspectorClosed = nullptr;
    if (closed) Schedule(0, [closed] { closed(""); });
}

std::vector<AdService::InspectorLine> AdService::Inventory() const {
    std::vector<InspectorLine> lines;
    for (const auto& w : made)
        if (auto ad = w.lock(); ad && ad->GetState() != Ad::State::Destroyed)
            lines.push_back({ad->Format(), ad->UnitId(), ad->GetState()});
    return lines;
}

int AdService::AddAppStateListener(std::function<void(bool)> listener) {
    // Tokens count up from 1, so a removed one is not handed out again.
    appStateListeners[++lastAppStateToken] = std::move(listener);
    return lastAppStateToken;
}

void AdService::RemoveAppStateListener(int token) { appStateListeners.erase(token); }

void AdService::SetAppForeground(bool now) {
    if (now == foreground) return;
    foreground = now;
    for (const auto& [token, listener] : appStateListeners) {
        // The task gets its own copy, so a listener removed meanwhile can still hear a change
        // already queued.
        auto call = listener;
        if (settings.enabled) Schedule(0, [call, now] { call(now); });
        else call(now);
    }
}

}  // namespace engine

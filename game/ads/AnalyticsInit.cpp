/*
 * Brings the analytics service up in two steps: Start asks for the dependency check, and
 * OnDependencyCheck configures the service on the main thread once the answer is posted there.
 */
#include "game/ads/AnalyticsInit.h"

namespace game {

void AnalyticsInit::Start() {
    auto* service = GetRuntime().Ctx().Find<engine::AnalyticsService>();
    if (!service) {  // a run without services (tools, tests): analytics stays off, nothing is wrong
        Log::Info("Analytics is not part of this run.");
        return;
    }
    app = true;
    if (service->CollectionEnabled()) {  // started by an earlier scene of this run
        serviceReady = true;
        dependencyStatus = engine::DependencyStatus::Available;
        return;
    }
    // The callback holds the main thread's queue and a Ref, not a bare pointer: the component may
    // be destroyed before the answer arrives, and the posted job then does nothing.
    engine::MainThread* main = &GetRuntime().mainThread;
    Ref<AnalyticsInit> self(this);
    service->CheckAndFixDependenciesAsync([main, self](engine::DependencyStatus status) {
        main->Post([self, status] {
            if (AnalyticsInit* init = self.Get()) init->OnDependencyCheck(status);
        });
    });
}

void AnalyticsInit::OnDependencyCheck(engine::DependencyStatus status) {
    dependencyStatus = status;
    auto* service = GetRuntime().Ctx().Find<engine::AnalyticsService>();
    if (status != engine::DependencyStatus::Available || !service) {
        Log::Error("Could not resolve all analytics dependencies: {}", engine::DependencyStatusName(status));
        return;
    }
    Log::Info("Enabling data collection.");
    // Start in a later scene reads this setting to skip the whole check.
    service->SetAnalyticsCollectionEnabled(true);
    Log::Info("Set user properties.");
    service->SetUserProperty(SignUpMethodProperty, ProviderName);
    service->SetUserId(UserId);
    service->SetSessionTimeoutDuration(30 * 60);
    serviceReady = true;
}

}  // namespace game

#pragma once
// Starts the analytics service when the first scene runs: checks its dependencies (the answer comes on
// another thread and is handled on the main thread), then enables collection, sets the user property and
// id and the 30-minute session timeout. Until then, and for the whole run when the check fails, the game
// manager's analytics events go nowhere.
#include "engine/services/AnalyticsService.h"
#include "game/common/EngineTypes.h"

namespace game {

class AnalyticsInit : public Component {
public:
    static constexpr const char* SignUpMethodProperty = "sign_up_method";
    static constexpr const char* ProviderName = "Skipjack";
    static constexpr const char* UserId = "skipjack-player";

    bool app = false;  ///< the service was reached (not read after start-up)
    bool serviceReady = false;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

    void Start() override;
    void Describe(Describer&) override {}

    /// Continues start-up with the check's result (main thread).
    void OnDependencyCheck(engine::DependencyStatus status);
};

}  // namespace game

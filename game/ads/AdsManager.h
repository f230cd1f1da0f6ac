#pragma once
// The older placement path: an interstitial (or, on the alternative network, a rewarded advertisement)
// after every so many game overs and level finishes, and a reward event. A single instance kept across
// scenes; later copies destroy themselves. `AdResult(isSuccess, rewarded)` is raised once a rewarded
// advertisement shown through ShowRewardedAds was watched; listeners join and leave from any thread.
#include "engine/services/ListenerList.h"
#include "game/common/EngineTypes.h"
#include "game/common/GameState.h"

namespace game {

enum class AD_NETWORK : int { AltNetwork = 0, MainNetwork = 1 };

class AdsManager : public Component {
public:
    using GameState = game::GameState;
    using ResultHandler = std::function<void(bool isSuccess, int rewarded)>;

    static inline AdsManager* Instance = nullptr;

    AD_NETWORK rewardedUnit = AD_NETWORK::MainNetwork;
    int rewardedWatchAd = 50;  ///< the coins a reward is worth
    AD_NETWORK adGameFinishUnit = AD_NETWORK::MainNetwork;
    int showAdGameFinishCounter = 1;
    int counter_gameFinish = 0;
    AD_NETWORK adGameOverUnit = AD_NETWORK::MainNetwork;
    int showAdGameOverCounter = 1;
    int counter_gameOver = 0;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    void ShowNormalAd(GameState state);
    void ResetCounter() { counter_gameOver = counter_gameFinish = 0; }
    bool isRewardedAdReady() const;
    void ShowRewardedAds();

    // The event AdResult. Subscribe returns a token for Unsubscribe.
    static int SubscribeAdResult(ResultHandler handler) { return Results().Add(std::move(handler)); }
    static void UnsubscribeAdResult(int token) { Results().Remove(token); }
    /// Calls every listener subscribed now (a listener may unsubscribe itself meanwhile).
    static void AdResult(bool isSuccess, int rewarded) { Results().Raise(isSuccess, rewarded); }
    static bool HasListeners() { return !Results().Empty(); }
    static void ClearListeners() { Results().Clear(); }

private:
    static engine::ListenerList<bool, int>& Results() {
        static engine::ListenerList<bool, int> results;
        return results;
    }
    Sequence ShowNormalAdCo(GameState state, float delay);
    int basicResultToken = 0;
};

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::AD_NETWORK> {
    static constexpr std::array<const char*, 2> names = {"AltNetwork", "MainNetwork"};
};
}  // namespace engine

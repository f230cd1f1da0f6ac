#pragma once
// The reward calendar on the menu: seven day buttons with each day's reward and amount, the current day
// highlighted and the days up to it pressable; the claim button opens when the home scene's countdown
// has run out. A claim pays the day's reward into the stored currencies (a metal or gem reward pays its
// amount in coins as well), plays a coin shower with its sound, stores the claim time and the time one
// day later (the next countdown runs to it) and moves the calendar on one day.
#include "engine/tween/TweenSequence.h"
#include "game/common/EngineTypes.h"
#include "game/rewards/Reward.h"

#include <functional>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class CoinShower;
class RewardsDatabase;

class DailyRewards : public Component {
public:
    static constexpr const char* NextRewardIndexKey = "Next_Reward_Index";
    static constexpr int Days = 7;

    engine::Button* claimButton = nullptr;
    const engine::Sprite* iconSelectedSprite = nullptr;
    const engine::Sprite* iconDeSelectedSprite = nullptr;
    const RewardsDatabase* rewardsDB = nullptr;
    CoinShower* fxMetals = nullptr;
    CoinShower* fxCoins = nullptr;
    CoinShower* fxGems = nullptr;
    std::vector<engine::Image*> dailyRewardImage;
    std::vector<const engine::Sprite*> dailyRewardSprite;
    std::vector<engine::Text*> dailRewardTxt;
    std::vector<engine::Button*> dailyRewardButtons;
    int nextRewardIndex = 0;
    engine::TweenSequence sequence;
    std::vector<SceneObject*> coins = std::vector<SceneObject*>(10, nullptr);
    SceneObject* particalObject = nullptr;
    std::vector<CoinShower*> coinPartical;
    engine::AudioSource* coinSFXSource = nullptr;
    /// Shows the time left to the next claim (the home scene's countdown), or "CLAIM NOW!" once it is open.
    engine::Text* countdownText = nullptr;

    /// Raised by the close handler for whoever listens; returns a token for Unsubscribe.
    static int SubscribeRewardClame(std::function<void()> listener);
    static void UnsubscribeRewardClame(int token);

    void OnEnable() override;
    void Update() override;
    void Describe(Describer& d) override;

    void SetUiForReward();
    void OnClaimButtonClick();
    void PlayCoinFalleffect();
    Sequence PlayCoinFalleffectCo();
    void OnClickCloseBtn();
    /// Shows the panel (the welcome panel's rewards button).
    void Open();
    /// The close button's first binding: hides the panel.
    void Close();

    /// The claim's payout by itself: the reward of day `index` into the stored currencies.
    void Pay(const Reward& reward, int index);

private:
    Sequence ActivateAfterCo();
    void SetClaimActive(bool active);
    void WobbleCoins();
    static std::vector<std::pair<int, std::function<void()>>>& Listeners();
};

}  // namespace game

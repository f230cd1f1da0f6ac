/*
 * Runs the reward calendar panel. Enabling it paints the day buttons, pops them in one after
 * another and, after a short wait, opens or locks the claim button by the home scene's
 * isRewardClamApplicable flag. A claim starts the effects, pays through Pay, advances
 * nextRewardIndex and stores it with the claim times, then clears that flag so the claim stays
 * shut. Update reads the same flag and the stored time for the countdown text. The close listeners
 * are static, so all instances share them.
 */
#include "game/rewards/DailyRewards.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"
#include "game/rewards/CoinShower.h"
#include "game/rewards/GameData.h"
#include "game/rewards/RewardsDatabase.h"
#include "game/rewards/RewardsDatabaseField.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr const char* RewardTypeName(RewardType t) { return engine::EnumNames<RewardType>::names[static_cast<size_t>(t)]; }

// The claim button's shake: 0.5 s, 10 shakes a second, fading out, in reference pixels.
constexpr float ShakeStrength = 8;

void ShakeButton(engine::Button& button) {
    auto* rect = button.GameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    Vector2 home = rect->anchoredPosition;
    // Both offsets shrink with fade, so the button settles as t nears 1. At t = 0.05 the phase is
    // a quarter turn, which puts x about 8 × 0.95 = 7.6 pixels from home.
    engine::Tween::Value(button.GameObject(), 0, 1, 0.5f, [rect, home](float t) {
        float fade = 1 - t;
        float phase = t * 0.5f * 10 * 6.2831853f;
        rect->anchoredPosition = {home.x + std::sin(phase) * ShakeStrength * fade,
                                  home.y + std::cos(phase * 1.3f) * ShakeStrength * 0.5f * fade};
    }).OnComplete([rect, home] { rect->anchoredPosition = home; });
}

}  // namespace

std::vector<std::pair<int, std::function<void()>>>& DailyRewards::Listeners() {
    // A function-local static is built on first use, so subscribing works however early it
    // happens.
    static std::vector<std::pair<int, std::function<void()>>> listeners;
    return listeners;
}

int DailyRewards::SubscribeRewardClame(std::function<void()> listener) {
    static int last = 0;
    // Tokens start at 1 and count up, so 0 can stand for no subscription.
    Listeners().emplace_back(++last, std::move(listener));
    return last;
}

void DailyRewards::UnsubscribeRewardClame(int token) {
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == token) {
            // erase invalidates the iterator, so the loop must end here; an unknown token matches
            // nothing and changes nothing.
            l.erase(it);
            return;
        }
}

void DailyRewards::OnEnable() {
    sequence = engine::Tween::NewSequence(GameObject());
    SetUiForReward();
    // Ends waits left from an earlier enabling; it has to precede StartSequence below, or it would
    // stop the new one too.
    StopAllSequences();
    for (engine::Button* b : dailyRewardButtons)
        if (b) sequence.Append(engine::Tween::Scale(b->GameObject().GetTransform(), 1.0f, 0.18f).SetEase(engine::Ease::OutBounce));
    engine::Button* claim = claimButton;
    sequence.OnComplete([this, claim] {
        if (claim) ShakeButton(*claim);
        sequence = {};
    });
    StartSequence(ActivateAfterCo());
    WobbleCoins();
}

Sequence DailyRewards::ActivateAfterCo() {
    // Until this wait ends the claim button keeps whatever state it had.
    co_await Wait(0.2f);
    MainMenuHomeScene* home = MainMenuHomeScene::Instance;
    if (home && home->isRewardClamApplicable) {
        SetClaimActive(true);
        SetUiForReward();
    } else {
        SetClaimActive(false);
    }
}

void DailyRewards::WobbleCoins() {
    for (SceneObject* c : coins) {
        if (!c) continue;
        c->SetActive(true);
        Transform& t = c->GetTransform();
        // Each loop turns the coin by 1 from its present angle, then Restart snaps it back, which
        // reads as a wobble; -1 repeats without end.
        engine::Tween::LocalRotate(t, t.LocalRotation() + 1, 0.5f).SetLoops(-1, engine::LoopType::Restart);
    }
}

void DailyRewards::SetClaimActive(bool active) {
    if (claimButton) claimButton->interactable = active;
}

void DailyRewards::Update() {
    if (!countdownText) return;
    MainMenuHomeScene* home = MainMenuHomeScene::Instance;
    if (!home) return;
    if (home->isRewardClamApplicable) {
        countdownText->text = "CLAIM NOW!";
        return;
    }
    // The home scene's countdown once it runs; until then (right after a claim) the time to the next one.
    const std::string running = home->txtRewardTimer ? home->txtRewardTimer->text : std::string();
    // A colon marks the home text as a running clock; any other text falls through to the stored
    // time.
    if (running.find(':') != std::string::npos) {
        countdownText->text = "NEXT IN " + running;
        return;
    }
    auto next = engine::LocalDateTime::Parse(Prefs(GetRuntime()).GetString(MainMenuHomeScene::TommorowKey, ""));
    // When Parse yields nothing, left is 0 and, like a time already past, blanks the text.
    double left = next ? *next - GetRuntime().dateTime.Now() : 0;
    countdownText->text = left > 0 ? "NEXT IN " + MainMenuHomeScene::CountdownText(left) : "";
}

void DailyRewards::SetUiForReward() {
    for (int i = 0; i < Days; ++i) {
        auto at = static_cast<size_t>(i);
        // The lists may be shorter than Days or hold nulls; such entries are skipped.
        if (at < dailyRewardImage.size() && dailyRewardImage[at] && at < dailyRewardSprite.size())
            dailyRewardImage[at]->sprite = dailyRewardSprite[at];
        if (at < dailRewardTxt.size() && dailRewardTxt[at] && rewardsDB)
            dailRewardTxt[at]->text = std::to_string(rewardsDB->GetReward(i).Amount);
    }
    int k = nextRewardIndex;
    if (k < 0 || k >= Days) return;  // days past the seventh leave the buttons as they are
    for (size_t i = 0; i < dailyRewardButtons.size(); ++i) {
        engine::Button* b = dailyRewardButtons[i];
        if (!b) continue;
        // With k = 2, buttons 0 to 2 can be pressed and only button 2 gets the selected sprite.
        b->interactable = static_cast<int>(i) <= k;
        if (auto* image = b->GameObject().GetComponent<engine::Image>())
            image->sprite = static_cast<int>(i) == k ? iconSelectedSprite : iconDeSelectedSprite;
    }
}

// index only decides the coin bonus. A metal reward of 50 at index 3 adds 50 metals and 50 coins;
// at index 7 it adds the metals alone.
void DailyRewards::Pay(const Reward& reward, int index) {
    engine::Runtime& rt = GetRuntime();
    switch (reward.Type) {
        case RewardType::Coins:
            GameData::SetCoins(rt, GameData::Coins(rt) + reward.Amount);
            Log::Info("<color=yellow>{} Claimed : </color>+{}", RewardTypeName(reward.Type), reward.Amount);
            Log::Info("Coins is added... {}", GameData::Coins(rt));
            break;
        case RewardType::Metals:
            GameData::SetMetals(rt, GameData::Metals(rt) + reward.Amount);
            Log::Info("<color=white>{} Claimed : </color>+{}", RewardTypeName(reward.Type), reward.Amount);
            Log::Info("Matels is added... {}", GameData::Metals(rt));
            break;
        default:
            GameData::SetGems(rt, GameData::Gems(rt) + reward.Amount);
            Log::Info("<color=green>{} Claimed : </color>+{}", RewardTypeName(reward.Type), reward.Amount);
            Log::Info("Gemes is added... {}", GameData::Gems(rt));
            break;
    }
    // The first week also pays metal and gem rewards in coins. A coin reward is already in the coins
    // (they are one stored value): it pays once.
    if (index >= 0 && index < Days && reward.Type != RewardType::Coins)
        GameData::SetCoins(rt, GameData::Coins(rt) + reward.Amount);
}

void DailyRewards::OnClaimButtonClick() {
    PlayCoinFalleffect();
    if (!rewardsDB) return;
    // Read before the index moves on, so the effect, the payout and the coin bonus all belong to
    // the same day.
    Reward reward = rewardsDB->GetReward(nextRewardIndex);
    CoinShower* fx = reward.Type == RewardType::Coins ? fxCoins : reward.Type == RewardType::Metals ? fxMetals : fxGems;
    if (fx) fx->Play();
    Pay(reward, nextRewardIndex);

    nextRewardIndex += 1;
    // With seven rewards, claiming index 6 gives 7, which wraps to 0.
    if (nextRewardIndex >= rewardsDB->rewardsCount()) nextRewardIndex = 0;
    auto& prefs = Prefs(GetRuntime());
    prefs.SetInt(NextRewardIndexKey, nextRewardIndex);
    // One clock reading serves both stored times, so the next claim is counted from this very
    // claim.
    engine::LocalDateTime now = GetRuntime().dateTime.Now();
    prefs.SetString(MainMenuHomeScene::TodayKey, now.ToIso());
    prefs.SetString(MainMenuHomeScene::TommorowKey, now.AddDays(1).ToIso());

    MainMenuHomeScene::isDailyRewardClamed = true;
    // Clearing the flag matters as well as locking the button: ActivateAfterCo would reopen the
    // claim on the next enabling if it stayed set.
    if (MainMenuHomeScene::Instance) MainMenuHomeScene::Instance->isRewardClamApplicable = false;
    SetClaimActive(false);
}

void DailyRewards::PlayCoinFalleffect() { StartSequence(PlayCoinFalleffectCo()); }

Sequence DailyRewards::PlayCoinFalleffectCo() {
    if (particalObject) particalObject->SetActive(true);
    for (size_t i = 0; i < coinPartical.size() && i < 3; ++i)
        if (coinPartical[i]) coinPartical[i]->Play();
    co_await Wait(1);
    // The setting is inverted: 0, also the default when nothing is stored, means sound on.
    if (Prefs(GetRuntime()).GetInt("IsSoundSFXEnabled", 0) == 0 && coinSFXSource) coinSFXSource->Play();
}

// Only notifies the listeners; hiding the panel is left to Close.
void DailyRewards::OnClickCloseBtn() {
    auto listeners = Listeners();  // a copy: a listener may unsubscribe
    // Because of the copy, a listener removed during the loop is still called this once.
    for (auto& [token, listener] : listeners)
        if (listener) listener();
}

void DailyRewards::Open() { GameObject().SetActive(true); }

void DailyRewards::Close() { GameObject().SetActive(false); }

void DailyRewards::Describe(Describer& d) {
    d.Field("claimButton", claimButton)
        .Field("iconSelectedSprite", iconSelectedSprite)
        .Field("iconDeSelectedSprite", iconDeSelectedSprite)
        .Field("rewardsDB", rewardsDB)
        .Field("fxMetals", fxMetals)
        .Field("fxCoins", fxCoins)
        .Field("fxGems", fxGems)
        .Field("dailyRewardImage", dailyRewardImage)
        .Field("dailyRewardSprite", dailyRewardSprite)
        .Field("dailRewardTxt", dailRewardTxt)
        .Field("dailyRewardButtons", dailyRewardButtons)
        .Field("nextRewardIndex", nextRewardIndex)
        .Field("coins", coins)
        .Field("particalObject", particalObject)
        .Field("coinPartical", coinPartical)
        .Field("coinSFXSource", coinSFXSource)
        .Field("countdownText", countdownText)
        .Method("SetUiForReward", &DailyRewards::SetUiForReward)
        .Method("OnClaimButtonClick", &DailyRewards::OnClaimButtonClick)
        .Method("PlayCoinFalleffect", &DailyRewards::PlayCoinFalleffect)
        .Method("OnClickCloseBtn", &DailyRewards::OnClickCloseBtn)
        .Method("Open", &DailyRewards::Open)
        .Method("Close", &DailyRewards::Close);
}

}  // namespace game

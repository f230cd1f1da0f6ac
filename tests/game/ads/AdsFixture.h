#pragma once
// A scene with the ad controller over a real advertising stand-in (no latency, every load filled unless a
// test says otherwise), stored settings in memory and the date-time pinned.
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdService.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/ads/AdController.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"

#include <gtest/gtest.h>
#include "tests/Succeeded.h"
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include "BuildPaths.h"

namespace adstest {

inline constexpr const char* Morning = "2026-12-24T08:00:00";

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings = engine::StoredSettings::InMemory();
        game::GlobalValue::ResetRunState();
    }

    /// Starts the run with these advertising settings and a scene holding the controller.
    void Start(engine::AdSettings ads = Filled(), const char* extraObjects = "") {
        rt = std::make_unique<engine::Runtime>(SKIPJACK_SOURCE_CONTENT);
        rt->settings = settings.get();
        ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
        game::RegisterGame(*rt);
        service = &rt->Ctx().Emplace<engine::AdService>(ads, 7);
        rt->dateTime.PinTo(*engine::LocalDateTime::Parse(Morning));
        std::string doc = std::string(R"({"objects": [{"name": "Ads", "components": [{"type": "AdController"}]})") +
                          extraObjects + "]}";
        ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(nlohmann::json::parse(doc), "ads.json", "World 1-1")));
        controller = game::AdController::instance;
        ASSERT_NE(controller, nullptr);
        Settle();  // start-up: initialised, banner, interstitial and rewarded loaded
    }

    static engine::AdSettings Filled() {
        engine::AdSettings s;
        s.latency = 0;
        s.rewardedLength = 2;
        s.interstitialLength = 1;
        return s;
    }

    /// Lets the worker raise what is due and the main thread handle it, a few rounds over.
    void Settle(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            service->WaitIdle();
            rt->Step(false);
        }
    }

    /// Shows a rewarded advertisement for `index`; watched to the end or closed at once.
    void WatchRewarded(int index, bool toTheEnd) {
        controller->ShowRewardedAd(index);
        ASSERT_NE(service->Showing(), nullptr) << "the rewarded advertisement is on screen";
        if (toTheEnd) service->Advance(service->Settings().rewardedLength);
        Settle();
        ASSERT_TRUE(service->CloseShowing());
        Settle();
    }

    int LevelsOpen(int world) { return game::Prefs(*rt).GetInt(game::GlobalValue::WorldKey(world), 1); }

    void TearDown() override {
        rt.reset();
        game::GlobalValue::ResetRunState();
        game::AdController::unlockLevel = nullptr;
        game::AdController::unloackCharacter.Clear();
        game::AdsManager::ClearListeners();
    }

    std::unique_ptr<engine::StoredSettings> settings;
    std::unique_ptr<engine::Runtime> rt;
    engine::AdService* service = nullptr;
    game::AdController* controller = nullptr;
};

}  // namespace adstest

/*
 * Tests the fortune wheel on a scene assembled in code, without content files. Build() wires
 * settings, sound, reel, sectors and button together and steps once so that the components start;
 * a test then requests a spin, steps until it is over and compares reel angle, sector, stored
 * coins and reported result. The sector is settled when the spin is requested, and the turning
 * only has to arrive there. Tests that need a certain sector set simulate and simPos before the
 * request.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/Sector.h"
#include "game/rewards/WheelController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace game;

namespace {

/// A wheel of `n` sectors built in code: sector i pays 100 × (i + 1) coins; sector 0 is the big win.
class WheelControllerTest : public ::testing::Test {
protected:
    // Has to be the first call of a test, since the pointers are null until then. It is not in the
    // constructor because tests choose their own number of sectors, including none.
    void Build(int n = 16) {
        // Settings in memory keep coins and switches inside one test. The fixture owns them; the
        // runtime gets only a pointer.
        settings = engine::StoredSettings::InMemory();
        rt.settings = settings.get();
        rt.audio = &audio;
        Scene& scene = rt.ActiveScene();
        SceneObject* root = scene.CreateObject("Wheel");
        source = root->AddComponent<engine::AudioSource>();
        source->clip = &music;
        source->loop = true;
        wheel = root->AddComponent<WheelController>();
        reel = scene.CreateObject("Reel", root);
        wheel->Reel = reel;
        wheel->spinSound = &spin;
        for (int i = 0; i < n; ++i) {
            auto* s = scene.CreateObject("Sector" + std::to_string(i), reel)->AddComponent<Sector>();
            s->coins = 100 * (i + 1);
            s->bigWin = i == 0;
            s->hitSound = &win;
        }
        wheel->spinButton = scene.CreateObject("Spin")->AddComponent<SceneButton>();
        wheel->wonCoins = scene.CreateObject("Won")->AddComponent<engine::Text>();
        wheel->SpinResultEvent = [this](int coins, bool big) { results.push_back({coins, big}); };
        // Comes last, because the wheel must find its reel, sectors and settings in place when it
        // starts.
        rt.Step();  // the components start
    }

    /// Frames until the spin is over; the number of frames.
    int SpinToEnd() {
        int frames = 0;
        // The limit of 600 frames, 10 s at 60 frames a second, turns a spin that never ends into a
        // failed check instead of a hanging test.
        while (wheel->IsSpinning() && frames < 60 * 10) {
            rt.Step();
            ++frames;
        }
        return frames;
    }
    // The angle is not wrapped at 360, so full turns can be counted from it.
    float ReelAngle() const { return reel->GetTransform().LocalRotation(); }

    std::unique_ptr<engine::StoredSettings> settings;
    engine::NullAudioDevice audio;
    engine::Runtime rt;
    engine::AudioClip music{"wheel", std::vector<int16_t>(44100, 0)};
    engine::AudioClip spin{"wheel_spin", std::vector<int16_t>(4410, 0)};
    engine::AudioClip win{"wheel_win", std::vector<int16_t>(4410, 0)};
    WheelController* wheel = nullptr;
    SceneObject* reel = nullptr;
    engine::AudioSource* source = nullptr;
    std::vector<std::pair<int, bool>> results;
};

TEST_F(WheelControllerTest, TurnAnglesForDrawnSectors) {
    Build(16);
    struct Case {
        int sectors, from, to;
        SpinDir dir;
        float angle;
    };
    // With 16 sectors each is 22.5° wide. Counter from 8 to 3 goes 11 sectors forward past the
    // last one, 11 × 22.5 = 247.5. ClockWise covers the other 5 sectors plus a full turn, 112.5 +
    // 360 = 472.5. With 8 sectors of 45°, 7 to 0 is one step across the end.
    const Case cases[] = {
        {16, 8, 3, SpinDir::Counter, 247.5f},  // 11 sectors on
        {16, 3, 8, SpinDir::Counter, 112.5f},
        {16, 8, 8, SpinDir::Counter, 360},     // the sector already under the pointer: a full turn
        {16, 8, 3, SpinDir::ClockWise, 472.5f},
        {8, 7, 0, SpinDir::Counter, 45},
    };
    for (const auto& c : cases) {
        // The count and the angle have to be changed together, since the angle is derived from the
        // count.
        wheel->sectorsCount = c.sectors;
        wheel->sectorAngleDeg = 360.0f / static_cast<float>(c.sectors);
        wheel->spinDir = c.dir;
        EXPECT_FLOAT_EQ(wheel->AngleToSector(c.from, c.to), c.angle) << c.from << " → " << c.to;
    }
}

TEST_F(WheelControllerTest, ASpinStopsOnTheSectorDrawnAtTheRequestAndPaysIt) {
    Build(16);
    GlobalValue::SetSavedCoins(rt, 40);
    // Read before the click, to show that the request uses the sector already drawn.
    int drawn = wheel->rand;
    wheel->spinButton->clickEventAction(*wheel->spinButton);  // the button's click
    EXPECT_EQ(wheel->nextSector, drawn);
    EXPECT_EQ(Prefs(rt).GetInt("IsClampRequest", 0), 1) << "the spin counts as the day's gift";
    EXPECT_FALSE(wheel->spinButton->interactable);
    SpinToEnd();
    // A wheel of 16 starts with sector 8 under the pointer. If 3 is drawn, the reel turns 247.5 +
    // 360 = 607.5°.
    float expected = wheel->AngleToSector(8, drawn) + 360;
    EXPECT_NEAR(ReelAngle(), expected, 0.01f) << "the net turn is the way to the sector plus a full turn";
    EXPECT_EQ(wheel->currSector, drawn);
    ASSERT_EQ(wheel->WinSector, wheel->sectors[static_cast<size_t>(drawn)]);
    // For sector 3 this is 400 coins, and the balance goes from 40 to 440.
    int coins = 100 * (drawn + 1);
    EXPECT_EQ(GlobalValue::SavedCoins(rt), 40 + coins);
    EXPECT_EQ(wheel->wonCoins->text, std::to_string(coins));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(coins, drawn == 0));
    EXPECT_FALSE(wheel->spinButton->interactable) << "one spin per visit";
}

TEST_F(WheelControllerTest, TheSameSectorTwiceMakesTwoFullTurns) {
    Build(16);
    wheel->simulate = true;
    // Sector 8 is where the wheel already stands: AngleToSector gives 360, the usual extra turn
    // makes 720, and the sector pays 100 × 9 = 900.
    wheel->simPos = 8;
    wheel->StartSpin();
    SpinToEnd();
    EXPECT_NEAR(ReelAngle(), 720, 0.01f);
    EXPECT_EQ(results.at(0).first, 900);
}

TEST_F(WheelControllerTest, ASecondRequestDuringASpinOnlyClearsTheResult) {
    Build(16);
    wheel->simulate = true;
    wheel->simPos = 3;
    wheel->StartSpin();
    for (int i = 0; i < 20; ++i) rt.Step();
    // A winner is planted by hand, so that clearing it can be seen; the running spin has not set
    // one yet.
    wheel->WinSector = wheel->sectors[0];
    // If the second request were accepted, nextSector would become 5.
    wheel->simPos = 5;
    wheel->StartSpin();
    EXPECT_EQ(wheel->WinSector, nullptr);
    EXPECT_EQ(wheel->nextSector, 3);
    SpinToEnd();
    EXPECT_EQ(wheel->currSector, 3);
    EXPECT_EQ(results.size(), 1u) << "one spin, one payout";
}

TEST_F(WheelControllerTest, TuningValuesAreClampedBeforeEachSpin) {
    Build(16);
    // These values lie outside their ranges, some above and some below. StartSpin() brings them
    // back before the reel moves, so the fields can be checked right after the call.
    wheel->inRotAngle = 30;
    wheel->inRotTime = -2;
    wheel->outRotAngle = -1;
    wheel->outRotTime = 4;
    wheel->mainRotTime = 0;
    wheel->spinStartDelay = -3;
    wheel->spinSpeedMultiplier = 0;
    wheel->StartSpin();
    EXPECT_EQ(wheel->inRotAngle, 10);
    EXPECT_EQ(wheel->inRotTime, 0);
    EXPECT_EQ(wheel->outRotAngle, 0);
    EXPECT_EQ(wheel->outRotTime, 1);
    EXPECT_FLOAT_EQ(wheel->mainRotTime, 0.1f);
    EXPECT_EQ(wheel->spinStartDelay, 0);
    EXPECT_EQ(wheel->spinSpeedMultiplier, 1);
    SpinToEnd();
    // The tuning changes how the turn is spread over its phases, not where it ends.
    EXPECT_NEAR(ReelAngle(), wheel->AngleToSector(8, wheel->currSector) + 360, 0.01f);
}

TEST_F(WheelControllerTest, TheMusicSwitchSilencesTheWheel) {
    Build(16);
    EXPECT_TRUE(source->IsPlaying()) << "music on: the wheel's own tune plays";
    wheel->StartSpin();
    SpinToEnd();
    EXPECT_EQ(audio.CountPlays("wheel_spin"), 1u);
    EXPECT_EQ(audio.CountPlays("wheel_win"), 1u);

    audio.ClearPlays();
    // The stored value reads the other way round from its key: 1 means silent, as the checks below
    // show.
    Prefs(rt).SetInt("IsMusicSFXEnabled", 1);
    SceneObject& root = wheel->GameObject();
    // Switching the object off and on makes the wheel decide again whether to play its tune, now
    // with the changed setting.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    wheel->spinButton->interactable = true;
    wheel->StartSpin();
    SpinToEnd();
    EXPECT_EQ(audio.CountPlays("wheel_spin"), 0u);
    EXPECT_EQ(audio.CountPlays("wheel_win"), 0u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(WheelControllerTest, AWheelWithoutSectorsTurnsAndPaysNothing) {
    Build(0);
    GlobalValue::SetSavedCoins(rt, 40);
    wheel->StartSpin();
    SpinToEnd();
    EXPECT_EQ(GlobalValue::SavedCoins(rt), 40);
    EXPECT_EQ(wheel->WinSector, nullptr);
    // A result is still reported, with 0 coins and no big win, so a listener hears that the spin
    // has ended.
    EXPECT_EQ(results.at(0), std::make_pair(0, false));
}

TEST(SectorTest, CoinsTextHasThousandsSeparatorsAndNeverANegative) {
    EXPECT_EQ(Sector::CoinsText(1000), "1,000 COINS");
    EXPECT_EQ(Sector::CoinsText(2500), "2,500 COINS");
    EXPECT_EQ(Sector::CoinsText(75), "75 COINS");
    EXPECT_EQ(Sector::CoinsText(1234567), "1,234,567 COINS");
    // A negative amount is shown as 0, not with a minus sign.
    EXPECT_EQ(Sector::CoinsText(-5), "0 COINS");
}

}  // namespace

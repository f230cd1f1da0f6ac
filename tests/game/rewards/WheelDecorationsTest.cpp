/*
 * Steps the wheel's blinking arrow and its ring of lamps through game time and reads alpha values
 * and lit counts at chosen moments. The waits follow from the fade and glow times, so changing
 * those times in the components means working out the waits again.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/rewards/ArrowBeviour.h"
#include "game/rewards/LampsController.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class WheelDecorationsTest : public ::testing::Test {
protected:
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame: 1.3 × 60 can come out just under 78 in float,
        // and the cast alone would give 77.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) rt.Step();
    }
    engine::Runtime rt;
};

TEST_F(WheelDecorationsTest, TheArrowBlinksItsCountOnceAtATimeAndEndsTransparent) {
    SceneObject* o = rt.ActiveScene().CreateObject("Arrow");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    auto* arrow = o->AddComponent<ArrowBeviour>();
    arrow->ease = EaseAnim::EaseLinear;
    // One blink lasts 0.35 + 1.05 = 1.4 s and two last 2.8 s. The checks fall at 0.4 s, 1.4 s and
    // 2.9 s.
    arrow->Show(2, 0.1f);  // each blink: 0.1 + 0.25 in, 0.8 + 0.25 out
    EXPECT_TRUE(arrow->IsBlinking());
    Seconds(0.4f);
    EXPECT_NEAR(sprite->color.a, 1, 0.05f) << "faded in";
    arrow->Show(5, 0);  // ignored while blinking
    Seconds(1.0f);
    EXPECT_NEAR(sprite->color.a, 0, 0.05f) << "the first blink is over";
    Seconds(1.5f);
    EXPECT_FALSE(arrow->IsBlinking()) << "two blinks, not five";
    EXPECT_EQ(sprite->color.a, 0);

    arrow->Show(3, 0);
    // Still inside the 0.25 s fade-in, so CancelTween() has to clear a partly visible arrow.
    Seconds(0.2f);
    arrow->CancelTween();
    EXPECT_EQ(sprite->color.a, 0);
    EXPECT_FALSE(arrow->IsBlinking());
}

TEST_F(WheelDecorationsTest, LampsGetLitTwinsAndEachModeLightsThemItsWay) {
    SceneObject* root = rt.ActiveScene().CreateObject("Lamps");
    auto* lamps = root->AddComponent<LampsController>();
    // Set before the first step, so that the lamps start dark and the lit count begins at 0.
    lamps->lampFlash = LampsFlash::NoneDisabled;
    for (int i = 0; i < 8; ++i) {
        auto* r = rt.ActiveScene().CreateObject("Lamp" + std::to_string(i), root)->AddComponent<engine::SpriteRenderer>();
        r->sortingOrder = 3;
    }
    rt.Step();  // starts
    ASSERT_EQ(lamps->lampsOn.size(), 8u);
    EXPECT_EQ(lamps->lampsOn[2]->GameObject().name, "Lamp2On");
    // The lit twin is drawn one order above its lamp, 3 + 1, so that it covers the lamp.
    EXPECT_EQ(lamps->lampsOn[2]->sortingOrder, 4);
    EXPECT_EQ(lamps->enabledCount, 0);

    lamps->LampOn(1, 1);
    lamps->LampOn(1, 1);   // already lit
    // A lit lamp is not counted twice and an index out of range is ignored, so three calls leave a
    // count of 1.
    lamps->LampOn(99, 1);  // no such lamp
    EXPECT_EQ(lamps->enabledCount, 1);
    Seconds(1.3f);
    EXPECT_EQ(lamps->enabledCount, 0) << "a lamp glows 1.2 s for k = 1";

    lamps->lampFlash = LampsFlash::NoneEnabled;
    Seconds(0.2f);
    EXPECT_EQ(lamps->enabledCount, 8);
    EXPECT_EQ(lamps->lampsOn[5]->color.a, 1);

    lamps->lampFlash = LampsFlash::Sequence;
    // Three frames are enough for the change of mode to be noticed, but too few for the chase to
    // light all eight again.
    Seconds(0.05f);
    EXPECT_LT(lamps->enabledCount, 8) << "a switch of mode puts every lamp out first";
    Seconds(0.4f);
    EXPECT_GT(lamps->enabledCount, 0) << "the chase runs round";

    lamps->lampFlash = LampsFlash::Random;
    Seconds(3);
    EXPECT_LE(lamps->enabledCount, 5);
    // With eight lamps the picks run from 0 to 6, so lamp 7 stays dark in this mode.
    EXPECT_FALSE(lamps->IsLit(7)) << "random picks come from the first count - 1";
}

}  // namespace

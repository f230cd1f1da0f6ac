/*
 * Checks the easing curves and how content selects one. A table pins each listed curve at its
 * start, middle and end, and a sweep over the whole enum looks for jumps and for the symmetry
 * between In and Out. The last test reads a curve through FieldTraits, by name and by number. The
 * sweep and the numeric form both depend on the order of the enum, and EaseNames is indexed in
 * that same order.
 */
#include "engine/tween/Ease.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/EaseField.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The ends allow almost no error: an exponential curve that started at 2^-10, about 0.001, instead
// of 0 would fail.
TEST_P(EaseValues, StartsAtZeroEndsAtOneAndPassesTheHalfwayValue) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-4f);
}

// The middle value tells the families apart: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 =
// 0.75. Back and Elastic leave the range 0 to 1 on purpose. The list is written by hand, so a new
// curve needs its own entry. The names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f}, EaseCase{Ease::OutSine, 0.707107f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.133975f},
                      EaseCase{Ease::OutCirc, 0.866025f}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                      EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& c) { return std::string(EaseNames[static_cast<size_t>(c.param.ease)]); });

// Out is In turned by half a circle, Out(t) = 1 - In(1 - t): for Quad at 0.3 that is 1 - 0.49 =
// 0.51.
TEST(Ease, EveryCurveIsContinuousAndOutMirrorsIn) {
    for (int i = 0; i < EaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        float previous = 0;
        for (int k = 1; k <= 1000; ++k) {
            float v = Evaluate(e, static_cast<float>(k) / 1000);
            // One step is 1/1000, so the limit leaves room for slopes up to 50 yet catches a break
            // where a piecewise curve changes formula.
            EXPECT_LT(std::fabs(v - previous), 0.05f) << EaseNames[static_cast<size_t>(i)] << " at " << k;
            previous = v;
        }
    }
    // Each family is laid out In, Out, InOut after Linear.
    for (int in = 1; in < EaseCount; in += 3)
        for (float t : {0.1f, 0.3f, 0.7f})
            EXPECT_NEAR(Evaluate(static_cast<Ease>(in + 1), t), 1 - Evaluate(static_cast<Ease>(in), 1 - t), 1e-5f)
                << EaseNames[static_cast<size_t>(in)];
}

TEST(Ease, FractionsOutsideTheRangeAreClamped) {
    // The fraction is clamped, not the result, since OutBack itself rises above 1 within the
    // range.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -1), 0);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, 2), 1);
}

TEST(Ease, ContentNamesACurve) {
    Runtime rt;
    ReadContext context(rt, rt.ActiveScene(), "scenes/Wheel.json");
    Ease e = Ease::Linear;
    FieldTraits<Ease>::Read(nlohmann::json("OutBounce"), e, context);
    EXPECT_EQ(e, Ease::OutBounce);
    // A number is taken as the enum's index: Linear is 0 and eight families of three fill 1 to 24,
    // which makes InElastic 25.
    FieldTraits<Ease>::Read(nlohmann::json(25), e, context);
    EXPECT_EQ(e, Ease::InElastic);
    try {
        FieldTraits<Ease>::Read(nlohmann::json("OutBonce"), e, context);
        ADD_FAILURE() << "a misspelt curve must be refused";
    } catch (const ContentError& error) {
        // The misspelt input does not contain InOutBounce, so finding it shows that the message
        // offers valid names.
        EXPECT_NE(std::string(error.what()).find("InOutBounce"), std::string::npos) << error.what();
    }
}

}  // namespace

/*
 * Steps shake and punch tweens at 60 frames per second and checks the shape of the motion instead
 * of exact positions. Thresholds bound how far the target strays early, late and overall, and the
 * final comparisons require it to be back at its start when a run ends. Most of this goes through
 * the fixture's object; the seed comparison builds a fresh runtime per run, so that the seed is
 * what differs between them.
 */
#include "TweenTestUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using tweentest::TweenFixture;

namespace {

class ShakeTest : public TweenFixture {
protected:
    /// Distance from `start` of every frame of a run of `frames`.
    std::vector<float> Record(int frames, Vector3 start) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            Vector3 p = T().LocalPosition();
            // Leaves z out, so a drift in depth would not show here; the caller has to compare the
            // whole position for that.
            out.push_back(std::hypot(p.x - start.x, p.y - start.y));
        }
        return out;
    }
};

TEST_F(ShakeTest, PositionShakeFadesOutAndReturnsToTheStart) {
    Vector3 start{3, 4, 2};
    T().SetLocalPosition(start);
    int completed = 0;
    Tween::ShakePosition(T(), 1, 1, 10, 90, true).OnComplete([&] { ++completed; });
    std::vector<float> d = Record(60, start);
    // Compares the first quarter second with frames 46 to 59. The last frame is dropped because
    // the shake is already back at the start there.
    float early = *std::max_element(d.begin(), d.begin() + 15);
    float late = *std::max_element(d.begin() + 45, d.end() - 1);
    EXPECT_GT(early, 0.5f);
    EXPECT_LE(*std::max_element(d.begin(), d.end()), 1.0f + 1e-4f);
    EXPECT_LT(late, early * 0.5f);
    EXPECT_EQ(T().LocalPosition(), start);
    EXPECT_EQ(completed, 1);
}

TEST_F(ShakeTest, WithoutFadeOutTheShakeKeepsItsStrength) {
    T().SetLocalPosition({0, 0, 0});
    Tween::ShakePosition(T(), 1, 1, 10, 20, false);
    std::vector<float> d = Record(60, {});
    // Takes in frames 41 to 57 and leaves out the last three, where the return to the start may
    // pull the distance down.
    EXPECT_GT(*std::max_element(d.begin() + 40, d.end() - 3), 0.8f);
    EXPECT_FLOAT_EQ(d.back(), 0);
}

TEST_F(ShakeTest, EndlessRotationShakeComesBackToTheStartAtEachLoop) {
    T().SetLocalRotation(15);
    Tween::ShakeRotation(T(), 0.5f, 360, 10, 90, true).SetLoops(-1).SetEase(Ease::InOutQuint);
    float widest = 0;
    // A loop of 0.5 s is 30 frames, so 29 steps stay just short of its end.
    for (int i = 0; i < 29; ++i) {
        rt.Step();
        widest = std::max(widest, std::fabs(T().LocalRotation() - 15));
    }
    EXPECT_GT(widest, 30);
    rt.Step();  // the end of the first loop
    EXPECT_NEAR(T().LocalRotation(), 15, 1e-3f);
    Frames(30);
    EXPECT_NEAR(T().LocalRotation(), 15, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(*object), 1);
}

TEST_F(ShakeTest, SameSeedSameShake) {
    auto shake = [](uint64_t seed) {
        Runtime run;
        // Seeds before the tween is made, so that whatever it draws from the generator comes from
        // this seed.
        run.random.Seed(seed);
        auto* o = run.ActiveScene().CreateObject("S");
        Tween::ShakePosition(o->GetTransform(), 0.5f, 1);
        std::vector<float> xs;
        for (int i = 0; i < 20; ++i) {
            run.Step();
            xs.push_back(o->GetTransform().LocalPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(shake(7), shake(7));
    EXPECT_NE(shake(7), shake(8));
}

TEST_F(ShakeTest, PunchScaleSwingsOutAndSettlesBack) {
    T().SetLocalScale({1, 1, 1});
    Tween::PunchScale(T(), {0.5f, 0.5f, 0}, 0.5f, 4, 1);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        rt.Step();
        widest = std::max(widest, T().LocalScale().x - 1);
        // The punch has no z part, so z has to hold at 1 on every frame, not just at the end.
        EXPECT_FLOAT_EQ(T().LocalScale().z, 1);
    }
    EXPECT_GT(widest, 0.3f);
    EXPECT_EQ(T().LocalScale(), (Vector3{1, 1, 1}));
}

}  // namespace

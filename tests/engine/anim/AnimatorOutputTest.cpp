/*
 * Checks what an animator shows: sprite frames, and property tracks for position, scale, rotation
 * and alpha. The fixture writes a small atlas to a temporary content folder and installs an output
 * that looks sprites up in the real asset library and records what it is told to show. Tests play
 * a state, step the runtime, and compare the animator, the object's transform and the recorded
 * output with values worked out from the clip.
 */
#include "AnimTestUtil.h"

#include "engine/anim/AnimationOutput.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Sprite.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Sprites from the run's asset library; what the animator shows is recorded.
class RecordingOutput : public AnimationOutput {
public:
    explicit RecordingOutput(Runtime& runtime_) : runtime(runtime_) {}
    const Sprite* FindSprite(std::string_view atlas, std::string_view region) override {
        return AssetLibrary::Of(runtime).FindSprite(atlas, region);
    }
    // Keeps the name of each sprite in order of arrival, so a repeated call for an unchanged
    // sprite would show up as an extra entry.
    void ShowSprite(SceneObject&, const Sprite* s) override { sprites.push_back(s->name); }
    void ShowAlpha(SceneObject&, float a) override { alpha = a; }

    Runtime& runtime;
    std::vector<std::string> sprites;
    // Starts outside the 0 to 1 range of the clip's alpha track, so a later value in that range
    // proves that the output was called.
    float alpha = -1;
};

class AnimatorOutputTest : public animtest::AnimatorFixture {
protected:
    // The atlas file, the content root and the output are all in place before a test calls Make,
    // because Make loads the controller straight away.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("skipjack-animout-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art");
        std::ofstream(root / "art/hero.atlas.json") << R"({ "texture": "hero.png", "sprites": {
            "hero_run_0": { "rect": [0, 0, 16, 16] }, "hero_run_1": { "rect": [16, 0, 16, 16] },
            "hero_run_2": { "rect": [32, 0, 16, 16] }, "hero_idle": { "rect": [48, 0, 16, 16] } } })";
        rt.content.SetRoot(root.string());
        // Stored under the interface type, which is how the animation code can find it without
        // knowing the recording class. Output() casts back to the concrete type created here.
        output = &rt.Ctx().Emplace<AnimationOutput, RecordingOutput>(rt);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    RecordingOutput& Output() { return static_cast<RecordingOutput&>(*output); }
    // There are no transitions, so a state changes only when a test calls Play. Run gives no
    // length: its three frames at 10 a second make a pass of 0.3 s.
    static nlohmann::json SpriteMachine() {
        return nlohmann::json::parse(R"({
          "clips": {
            "Idle": { "atlas": "art/hero.atlas.json", "frames": ["hero_idle"] },
            "Run": { "atlas": "art/hero.atlas.json", "frames": { "prefix": "hero_run_", "count": 3 }, "frameRate": 10 },
            "Pop": { "loop": false, "tracks": {
                "position": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [2, 4] } ],
                "scale":    [ { "time": 0, "value": [1, 1] }, { "time": 0.5, "value": [3, 3] } ],
                "rotation": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ],
                "alpha":    [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] } } },
          "states": { "Idle": { "clip": "Idle" }, "Run": { "clip": "Run" }, "Pop": { "clip": "Pop" } },
          "defaultState": "Idle" })");
    }
    std::filesystem::path root;
    AnimationOutput* output = nullptr;
};

TEST_F(AnimatorOutputTest, SpriteFramesFollowTheFrameRate) {
    Animator* a = Make(SpriteMachine(), "animations/sprites.json");
    rt.Step();
    ASSERT_NE(a->CurrentSprite(), nullptr);
    EXPECT_EQ(a->CurrentSprite()->name, "hero_idle");
    a->Play("Run");
    // No step lies between Play and this check, so Play itself must put the first frame in place.
    EXPECT_EQ(a->CurrentSprite()->name, "hero_run_0");
    // A step is 1/60 s. The frame index is time times rate, rounded down: 0.117 s gives 1.17, so
    // frame 1, and 0.217 s gives 2.17, so frame 2. At 0.317 s the second pass is 0.017 s old,
    // which is frame 0 again.
    Frames(7);  // 0.117 s at 10 frames a second
    EXPECT_EQ(a->CurrentSprite()->name, "hero_run_1");
    Frames(6);  // 0.217 s
    EXPECT_EQ(a->CurrentSprite()->name, "hero_run_2");
    Frames(6);  // 0.317 s: the loop came round
    EXPECT_EQ(a->CurrentSprite()->name, "hero_run_0");
    // The sink hears each change once, not every frame.
    EXPECT_EQ(Output().sprites, (std::vector<std::string>{"hero_idle", "hero_run_0", "hero_run_1", "hero_run_2", "hero_run_0"}));
}

TEST_F(AnimatorOutputTest, MissingRegionsAreReportedOnce) {
    auto doc = SpriteMachine();
    // The atlas has hero_run_0 to hero_run_2, so a count of 5 asks for two regions it lacks,
    // hero_run_3 and hero_run_4.
    doc["clips"]["Run"]["frames"]["count"] = 5;
    LogCapture log;
    Animator* a = Make(doc, "animations/missing.json");
    a->Play("Run");
    // Half a second is a full pass of five frames at 10 a second, so the missing frames come due
    // as well without a second report.
    Frames(30);
    EXPECT_EQ(log.Count("2 of 5 frames are not in atlas"), 1u);
}

TEST_F(AnimatorOutputTest, PropertyTracksInterpolateLinearlyAndHoldAtTheEnd) {
    // A reference, so the checks below read the value as it stands after the latest frames.
    const float& alpha = Output().alpha;
    Animator* a = Make(SpriteMachine(), "animations/tracks.json");
    // The x and y values must be replaced by the track, while the z value must survive it.
    object->GetTransform().SetLocalPosition({5, 5, 7});
    a->Play("Pop");
    Frames(15);  // 0.25 s
    Transform& t = object->GetTransform();
    // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1). The scale track ends at 0.5 s, so it
    // is half done and gives 1 + 2 * 0.5 = 2. Rotation gives 90 * 0.25 = 22.5 and alpha gives 1 -
    // 0.25 = 0.75.
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.LocalPosition().z, 7);  // depth is not animated
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t.LocalRotation(), 22.5f, 1e-2f);
    EXPECT_NEAR(alpha, 0.75f, 1e-3f);
    EXPECT_NEAR(a->CurrentAlpha(), 0.75f, 1e-3f);
    // Now 2.25 s in, well past the last key of each track, so the final values must hold.
    Frames(120);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 3);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 1);
    EXPECT_FLOAT_EQ(alpha, 0);
}

}  // namespace

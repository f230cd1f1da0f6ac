/*
 * Checks scenery effects frame by frame: parallax layers and themes, scrolling water, rotation,
 * the screen fade and the rising texts. Tests build a small scene from JSON or instantiate a
 * content template, step the runtime at 60 frames per second, and compare offsets, angles, colours
 * or draw records with values worked out by hand. The fixtures share the runtime and recording
 * renderer of their base class, whose SetUp() has to run before anything is loaded. Background
 * tests step once before moving anything, since scroll is measured from where the target stood at
 * the start.
 */
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RepeatingTexture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/BackGroundController.h"
#include "game/level/CameraFadeInEffect.h"
#include "game/level/FloatingText.h"
#include "game/level/RotateAround.h"
#include "game/level/WaterScrollingEffect.h"
#include "tests/game/level/SceneryScene.h"

using namespace game;
using engine::RepeatingTexture;

namespace {

class BackgroundTest : public scenery::SceneryScene {
protected:
    // Builds a camera, three textured layers and a Background object whose component is the given
    // JSON text. The text is pasted in as it is, so it must be one complete component object, and
    // its layer references must use the names Sky, Far and Near.
    void LoadLayers(const std::string& controller, float cameraX = 5) {
        Load(R"([
          {"name": "Camera", "tag": "MainCamera", "position": [)" + std::to_string(cameraX) + R"(, 0, -10],
           "components": [{"type": "Camera"}]},
          {"name": "Sky", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_sky"}]},
          {"name": "Far", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_far"}]},
          {"name": "Near", "components": [{"type": "RepeatingTexture", "texture": "atlases/world1_background#world1_hills_near"}]},
          {"name": "Background", "components": [)" + controller + R"(]}])");
    }
    // Dereferences both lookups unchecked, so the named object must exist and carry a
    // RepeatingTexture.
    RepeatingTexture& Layer(const char* name) { return *Find(name)->GetComponent<RepeatingTexture>(); }
    engine::Transform& Camera() { return Find("Camera")->GetTransform(); }
};

TEST_F(BackgroundTest, EachLayerScrollsByTheCameraTravelSinceStartTimesItsSpeed) {
    LoadLayers(R"({"type": "BackGroundController", "Background": "Sky", "speedBG": 0.01,
                   "Midground": "Far", "speedMG": 0.1, "Forceground": "Near", "speedFG": 0.25})");
    // The first frame lets the controller pick its target and record the starting x. Moving the
    // camera before it would shift the origin that the cases below are measured from.
    rt.Step();
    auto* c = Find("Background")->GetComponent<BackGroundController>();
    EXPECT_EQ(c->target, Find("Camera")) << "the main camera when unset";
    EXPECT_FLOAT_EQ(c->startPosX, 5);
    // Offsets are travel times speed with whole texture widths dropped and the sign kept. For
    // cameraX = -7 the travel is -12: sky is -0.12, far is -1.2 and wraps to -0.2, near is -3.0
    // and wraps to zero.
    struct Case {
        float cameraX;
        float sky, far, near;
    } cases[] = {
        {5, 0, 0, 0},
        {7, 0.02f, 0.2f, 0.5f},
        {15, 0.1f, 0.0f, 0.5f},      // 10 units: far 1.0 and near 2.5 wrap
        {2, -0.03f, -0.3f, -0.75f},  // left of the start: the other way, in (-1, 0]
        {-7, -0.12f, -0.2f, -0.0f},
    };
    // The cases run in sequence on one scene, yet each expectation is worked out from the starting
    // x of 5, so an offset accumulated from frame to frame would have to agree with the total
    // travel.
    for (const Case& k : cases) {
        Camera().SetPosition({k.cameraX, 0, -10});
        rt.Step();
        SCOPED_TRACE(k.cameraX);
        EXPECT_NEAR(Layer("Sky").offset.x, k.sky, 1e-4f);
        EXPECT_NEAR(Layer("Far").offset.x, k.far, 1e-4f);
        EXPECT_NEAR(Layer("Near").offset.x, k.near, 1e-4f);
        EXPECT_GT(Layer("Far").offset.x, -1);
        EXPECT_LT(Layer("Far").offset.x, 1);
    }
}

TEST_F(BackgroundTest, AnUnsetLayerIsSkippedAndTheOthersKeepTheirY) {
    LoadLayers(R"({"type": "BackGroundController", "Background": "Sky", "speedBG": 0.5,
                   "Forceground": "Near", "speedFG": 0.125})");
    Layer("Near").offset.y = 0.3f;
    rt.Step();
    // One unit of travel from x = 5, so the expected offsets equal the speeds, 0.5 and 0.125.
    Camera().SetPosition({6, 0, -10});
    rt.Step();
    EXPECT_NEAR(Layer("Sky").offset.x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Layer("Far").offset.x, 0) << "no midground: nothing drives it";
    EXPECT_NEAR(Layer("Near").offset.x, 0.125f, 1e-5f);
    EXPECT_FLOAT_EQ(Layer("Near").offset.y, 0.3f);
}

TEST_F(BackgroundTest, AnAuthorSetTargetDrivesTheScroll) {
    Load(R"([
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Cart", "position": [-4, 0]},
      {"name": "Sky", "components": [{"type": "RepeatingTexture"}]},
      {"name": "Background", "components": [{"type": "BackGroundController", "Background": "Sky", "speedBG": 0.1,
                                             "target": "Cart"}]}])");
    rt.Step();
    Find("Cart")->GetTransform().SetPosition({-1, 0, 0});
    // The camera moves as a decoy. The cart travels from -4 to -1, giving 3 * 0.1 = 0.3, whereas
    // following the camera would give 50 * 0.1 = 5, which wraps to 0.
    Find("Camera")->GetTransform().SetPosition({50, 0, -10});
    rt.Step();
    EXPECT_NEAR(Find("Sky")->GetComponent<RepeatingTexture>()->offset.x, 0.3f, 1e-5f);
}

// With neither a target nor a main camera there is nothing to measure travel from, so the
// controller has to get through its frames without touching the layer.
TEST_F(BackgroundTest, ATargetlessSceneDoesNothing) {
    Load(R"([{"name": "Sky", "components": [{"type": "RepeatingTexture"}]},
             {"name": "Background", "components": [{"type": "BackGroundController", "Background": "Sky", "speedBG": 1}]}])");
    Steps(3);
    EXPECT_FLOAT_EQ(Find("Sky")->GetComponent<RepeatingTexture>()->offset.x, 0);
}

// The layers start without a texture, so whatever they hold after the first frame came from the
// theme. ReferenceOf() turns the texture pointer back into its content reference, which names both
// the atlas and the region. Midground is left unset and must not get in the way.
TEST_F(BackgroundTest, AThemeSwapsTheTexturesOfTheLayersItHas) {
    Load(R"([
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Sky", "components": [{"type": "RepeatingTexture"}]},
      {"name": "Near", "components": [{"type": "RepeatingTexture"}]},
      {"name": "Background", "components": [{"type": "BackGroundController", "Background": "Sky",
                                             "Forceground": "Near", "theme": "world1"}]}])");
    rt.Step();
    auto& assets = engine::AssetLibrary::Of(rt);
    EXPECT_EQ(assets.ReferenceOf(Find("Sky")->GetComponent<RepeatingTexture>()->texture),
              "atlases/world1_background#world1_sky");
    EXPECT_EQ(assets.ReferenceOf(Find("Near")->GetComponent<RepeatingTexture>()->texture),
              "atlases/world1_background#world1_hills_near");
}

TEST_F(BackgroundTest, AnUnknownThemeKeepsTheTexturesAndSaysSo) {
    LoadLayers(R"({"type": "BackGroundController", "Background": "Sky", "theme": "moon"})");
    const engine::Sprite* before = Layer("Sky").texture;
    // The capture has to exist before the frame in which the theme is looked up, or the message
    // would be missed.
    engine::LogCapture log;
    rt.Step();
    EXPECT_EQ(Layer("Sky").texture, before);
    EXPECT_TRUE(log.Contains("background \"moon\" has no region moon_sky")) << (log.Lines().empty() ? "" : log.Lines().back());
}

using SceneryTest = scenery::SceneryScene;

TEST_F(SceneryTest, WaterScrollsItsSpeedInTextureWidthsPerSecondOfGameTime) {
    Load(R"([{"name": "Water", "components": [{"type": "RepeatingTexture", "offset": [0, 0.4]},
                                               {"type": "WaterScrollingEffect", "speed": 0.25}]},
             {"name": "Back", "components": [{"type": "RepeatingTexture"},
                                              {"type": "WaterScrollingEffect", "speed": -0.75}]}])");
    auto* water = Find("Water")->GetComponent<RepeatingTexture>();
    auto* back = Find("Back")->GetComponent<RepeatingTexture>();
    // Frames add up across the cases: 60, 120 and 300 in total, or 1, 2 and 5 seconds. After 5 s
    // the water has moved 1.25 widths and wraps to 0.25, while the back layer has moved -3.75 and
    // wraps to -0.75.
    struct Case {
        int frames;
        float water, back;
    } cases[] = {{60, 0.25f, -0.75f}, {60, 0.5f, -0.5f}, {180, 0.25f, -0.75f}};
    for (const Case& k : cases) {
        Steps(k.frames);
        SCOPED_TRACE(rt.clock.time);
        EXPECT_NEAR(water->offset.x, k.water, 1e-3f);
        EXPECT_NEAR(back->offset.x, k.back, 1e-3f) << "a negative speed stays negative";
    }
    EXPECT_FLOAT_EQ(water->offset.y, 0.4f);
    // Frames still run at a time scale of 0, but game time stands still, so an offset that counted
    // frames would keep moving here.
    rt.clock.timeScale = 0;
    float frozen = water->offset.x;
    Steps(10);
    EXPECT_FLOAT_EQ(water->offset.x, frozen) << "paused game time holds the water";
}

// The amount is per frame, not per second. Ten frames at 2 degrees make 20, negative for Clk
// although its speed is already -2, while CClk at 3 makes +30.
TEST_F(SceneryTest, RotateAroundTurnsBySpeedDegreesEveryFrame) {
    Load(R"([{"name": "Clk", "components": [{"type": "RotateAround", "speed": -2, "rotateType": "Clk"}]},
             {"name": "CClk", "components": [{"type": "RotateAround", "speed": 3, "rotateType": "CClk"}]},
             {"name": "Default", "components": [{"type": "RotateAround"}]}])");
    Steps(10);
    EXPECT_NEAR(Find("Clk")->GetTransform().Rotation(), -20, 1e-3) << "clockwise, the sign of speed ignored";
    EXPECT_NEAR(Find("CClk")->GetTransform().Rotation(), 30, 1e-3);
    EXPECT_NEAR(Find("Default")->GetTransform().Rotation(), -5, 1e-3) << "Clk at 0.5 by default";
    Steps(170);
    // 180 frames at 2 degrees make 360. Adding 720 keeps the operand of fmod positive: -360
    // becomes 360, whose remainder is 0.
    EXPECT_NEAR(std::fmod(Find("Clk")->GetTransform().Rotation() + 720, 360.0f), 0, 1e-2) << "a full turn after 180 frames";
}

// Puts a copy of the fade template into an otherwise empty scene. SetUp() steps no frame, so a
// test can still change the effect's fields before its first update.
class FadeTest : public scenery::SceneryScene {
protected:
    void SetUp() override {
        SceneryScene::SetUp();
        Load("[]");
        auto t = rt.content.LoadTemplate("templates/CameraFadeIn");
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use the fade
        // pointer without checking it.
        ASSERT_TRUE(t) << t.Error();
        auto copy = engine::SceneLoader::Instantiate(Scene(), *t.Value(), {}, 0);
        ASSERT_TRUE(copy) << copy.Error();
        fade = copy.Value();
    }
    /// The overlay of the last drawn frame: a fill over the whole screen.
    const engine::DrawRecord* Overlay() {
        // The size is that of the renderer's screen, so smaller fills do not match. With no match
        // the result is null, which one test accepts as a clear screen.
        for (const auto& d : renderer.LastFrame())
            if (d.kind == engine::DrawKind::Fill && d.dst.width == 1920 && d.dst.height == 1080) return &d;
        return nullptr;
    }
    engine::SceneObject* fade = nullptr;
};

TEST_F(FadeTest, AnOpaqueBlackFadeClearsInItsTimeAndThenRemovesItself) {
    rt.Step();
    ASSERT_NE(Overlay(), nullptr) << "the screen starts covered";
    // One frame of the one-second fade may already have passed, lowering alpha by 1/60, about
    // 0.017; the tolerance of 0.02 allows for that.
    EXPECT_NEAR(Overlay()->color.a, 1, 0.02f);
    EXPECT_EQ(Overlay()->color.r, 0);
    Steps(29);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_NEAR(Overlay()->color.a, 0.5f, 0.01f) << "half way through, half clear";
    // Compares addresses within the recorded frame: the overlay has to be the very last record,
    // not merely one of the same size.
    EXPECT_EQ(&renderer.LastFrame().back(), Overlay()) << "drawn over everything else";
    Steps(30);
    // The raw fade pointer cannot tell whether the object still exists, so a Ref is taken while it
    // is alive, after 60 frames, and read again after 62.
    engine::Ref<engine::SceneObject> held(fade);
    EXPECT_TRUE(held) << "lives for its time";
    EXPECT_TRUE(!Overlay() || Overlay()->color.a < 0.01f) << "clear after one second";
    Steps(2);
    EXPECT_FALSE(held) << "and then it is gone";
}

TEST_F(FadeTest, TheFadeBlendsTowardsTransparentBlackAndLetsPointersThrough) {
    auto* effect = fade->GetComponent<CameraFadeInEffect>();
    effect->color = {1, 0.5f, 0, 0.8f};
    effect->time = 2;
    // Start() is called by hand once the new colour and time are set. Thirty frames are 0.5 s, a
    // quarter of the 2 s, so each channel keeps three quarters: 1 becomes 0.75, 0.5 becomes 0.375
    // and 0.8 becomes 0.6.
    effect->Start();
    Steps(30);
    EXPECT_NEAR(effect->colorLerp.r, 0.75f, 1e-3);
    EXPECT_NEAR(effect->colorLerp.g, 0.375f, 1e-3);
    EXPECT_NEAR(effect->colorLerp.a, 0.6f, 1e-3);
    EXPECT_FALSE(effect->raycastTarget);
}

// Covers the edge case where there is no duration to divide the progress by: the effect must still
// finish and remove its object within two frames.
TEST_F(FadeTest, AZeroTimeIsClearAtOnce) {
    auto* effect = fade->GetComponent<CameraFadeInEffect>();
    effect->time = 0;
    engine::Ref<engine::SceneObject> held(fade);
    Steps(2);
    EXPECT_FALSE(held);
}

// Places one copy of the text template under a canvas, with a camera at (10, 2), and keeps
// pointers to its parts. Centre() reads whichever object copy points to at that moment, so a test
// may swap copy and go on using it.
class FloatingTextTest : public scenery::SceneryScene {
protected:
    void SetUp() override {
        SceneryScene::SetUp();
        Load(R"([{"name": "Camera", "tag": "MainCamera", "position": [10, 2, -10], "components": [{"type": "Camera"}]},
                 {"name": "Interface", "components": [{"type": "Canvas"}]}])");
        rt.Step();
        auto t = rt.content.LoadTemplate("templates/FloatingText");
        ASSERT_TRUE(t) << t.Error();
        auto made = engine::SceneLoader::Instantiate(Scene(), *t.Value(), {3, 4, 0}, 0);
        ASSERT_TRUE(made) << made.Error();
        copy = made.Value();
        copy->GetTransform().SetParent(&Find("Interface")->GetTransform(), false);
        floating = copy->GetComponent<FloatingText>();
        ASSERT_NE(floating, nullptr);
        label = copy->GetComponent<engine::Text>();
    }
    Vector2 Centre() {
        Rect r = copy->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::SceneObject* copy = nullptr;
    FloatingText* floating = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(FloatingTextTest, SetTextColoursAndWritesTheTemplatesLabel) {
    // SetText() is checked through label, which proves something only if the component writes to
    // that same object.
    ASSERT_EQ(floating->floatingText, label) << "the template points at its own label";
    floating->SetText("+100", {1, 0, 0, 1});
    EXPECT_EQ(label->text, "+100");
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    rt.Step();
    EXPECT_EQ(renderer.LastFrameTexts(), std::vector<std::string>{"+100"});
}

TEST_F(FloatingTextTest, ItSitsAtTheScreenPointOfItsWorldPosition) {
    // The point lies 2 units right of the camera and 3 above it, so it must land right of and
    // above the screen's middle, (960, 540).
    Vector2 screen = FloatingText::ScreenPointOf(Scene(), {12, 5});
    auto* camera = engine::Camera::Main(Scene());
    Vector3 expected = camera->WorldToScreenPoint({12, 5, 0});
    EXPECT_FLOAT_EQ(screen.x, expected.x);
    EXPECT_FLOAT_EQ(screen.y, expected.y);
    EXPECT_GT(screen.x, 960) << "right of the camera";
    EXPECT_LT(screen.y, 540) << "above it, with y down on screen";
    floating->PlaceAt(screen);
    // PlaceAt() takes screen pixels while the canvas lays out in its own units. At a scale of 1.5,
    // 150 pixels are 100 canvas units, so a missing conversion would show here.
    EXPECT_NEAR(Centre().x, screen.x, 0.01f) << "on a 1920x1080 screen, canvas scale 1.5";
    EXPECT_NEAR(Centre().y, screen.y, 0.01f);
}

TEST_F(FloatingTextTest, PlacementHoldsUnderANestedScaledElement) {
    // Replaces the scene made in SetUp(), so copy is reassigned below, while floating and label
    // still refer to the earlier text and are left alone. The panel's offset and doubled scale
    // must both be undone for the text to land on the requested pixel.
    Load(R"([{"name": "Interface", "components": [{"type": "Canvas"}], "children": [
               {"name": "Panel", "scale": [2, 2, 1], "components": [{"type": "RectTransform", "anchoredPosition": [100, -50],
                                                                     "sizeDelta": [300, 200]}]}]}])");
    copy = engine::SceneLoader::Instantiate(Scene(), *rt.content.LoadTemplate("templates/FloatingText").Value(), {}, 0).Value();
    copy->GetTransform().SetParent(&Find("Interface/Panel")->GetTransform(), false);
    copy->GetComponent<FloatingText>()->PlaceAt({700, 300});
    EXPECT_NEAR(Centre().x, 700, 0.01f);
    EXPECT_NEAR(Centre().y, 300, 0.01f);
}

TEST_F(FloatingTextTest, TextsStartingAtOnePointStackIntoSeparateLines) {
    const engine::Template* t = rt.content.LoadTemplate("templates/FloatingText").Value();
    floating->PlaceAt({960, 540});
    std::vector<engine::RectTransform*> rects{copy->GetComponent<engine::RectTransform>()};
    for (int i = 0; i < 3; ++i) {
        auto* another = engine::SceneLoader::Instantiate(Scene(), *t, {}, 0).Value();
        another->GetTransform().SetParent(&Find("Interface")->GetTransform(), false);
        // The three extra texts start at x = 960, 970 and 980, close enough to the first for them
        // to overlap if they were not stacked.
        another->GetComponent<FloatingText>()->PlaceAt({960 + 10.0f * i, 540});
        rects.push_back(another->GetComponent<engine::RectTransform>());
    }
    // Compares the six pairs among the four texts. Centres must be at least 0.8 of a text's height
    // apart, with 0.01 allowed for rounding.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            Rect a = rects[i]->ScreenRect(), b = rects[j]->ScreenRect();
            float apart = std::fabs((a.y + a.height / 2) - (b.y + b.height / 2));
            EXPECT_GE(apart, 0.8f * a.height - 0.01f) << i << " and " << j << " a line apart";
        }
    // Placed while the stack is still there but 660 pixels to its left, so stacking must depend on
    // closeness and not just on how many texts exist.
    auto* far = engine::SceneLoader::Instantiate(Scene(), *t, {}, 0).Value();
    far->GetTransform().SetParent(&Find("Interface")->GetTransform(), false);
    far->GetComponent<FloatingText>()->PlaceAt({300, 540});
    EXPECT_NEAR(far->GetComponent<engine::RectTransform>()->ScreenRect().Center().y, 540, 0.01f)
        << "a text elsewhere stays where it starts";
}

TEST_F(FloatingTextTest, TheTemplateRisesFadesAndRemovesItself) {
    floating->PlaceAt({960, 540});
    floating->SetText("+5", {1, 1, 0, 1});
    engine::Ref<engine::SceneObject> held(copy);
    Steps(30);
    // Screen y grows downwards, so rising by more than 40 pixels means a centre below 500 in
    // value.
    EXPECT_LT(Centre().y, 540 - 40) << "risen on screen";
    EXPECT_GT(label->color.a, 0.3f);
    EXPECT_LT(label->color.a, 0.7f) << "half faded";
    // 30 + 32 frames are 1.03 s, just past the text's lifetime. From here copy and label may point
    // to a destroyed object, so only the Ref is read.
    Steps(32);
    EXPECT_FALSE(held) << "gone after its second";
}

}  // namespace

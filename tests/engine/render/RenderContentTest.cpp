/*
 * Loads small scene documents and checks that component fields, sprite references and images
 * arrive as the content states them. The fixture writes its image and atlas files to the scratch
 * folder, Load() wraps a component list in a scene with a camera, and Thing() fetches a component
 * from the loaded object. The tests then compare fields, drawn pixels or error text. Sprites are
 * compared by address, because equal references must give the same shared sprite.
 */
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RepeatingTexture.h"
#include "engine/render/SpriteField.h"
#include "engine/anim/AnimationOutput.h"
#include "tests/engine/render/SceneRenderTestUtil.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

// Content with an atlas of two 8×16 regions of one image (red, then blue) and a plain image.
class RenderContentTest : public RenderScene {
protected:
    // The base fixture has already made the scratch folder and the runtime that reads from it, so
    // the files only need to exist before a test's first Load().
    RenderContentTest() {
        WritePng(scratch.File("atlases/pair.png"), 16, 16, [](int x, int) { return x < 8 ? kRed : kBlue; });
        WritePng(scratch.File("art/water.png"), 4, 2, [](int, int) { return kBlue; });
        WriteText(scratch.path / "atlases/pair.json",
                  R"({"texture": "pair.png", "sprites": {"red": {"rect": [0, 0, 8, 16], "pivot": [0.5, 0]},
                                                         "blue": {"rect": [8, 0, 8, 16]}}})");
    }

    // Returns the load error, which is empty on success. The camera has the fixture's usual scale
    // of 16 screen pixels per unit.
    std::string Load(const nlohmann::json& components) {
        nlohmann::json doc = {
            {"objects",
             {{{"name", "Camera"}, {"tag", "MainCamera"},
               {"components", {{{"type", "Camera"}, {"orthographicSize", 5.625}, {"backgroundColor", "#000000"}}}}},
              {{"name", "Thing"}, {"components", components}}}}};
        return rt.LoadSceneFromDocument(doc, "scenes/Case.json", "Case").Error();
    }
    // Needs a successful Load() first, since the found object is used without a null check.
    template <class T> T* Thing() { return S().Find("Thing")->GetComponent<T>(); }
};

TEST_F(RenderContentTest, SpriteRenderersReadTheirFieldsFromContent) {
    ASSERT_EQ(Load({{{"type", "SpriteRenderer"}, {"sprite", "atlases/pair#red"}, {"color", "#FFFFFF80"},
                     {"flipY", true}, {"sortingLayer", "Player"}, {"sortingOrder", 3}}}),
              "");
    auto* r = Thing<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->name, "red");
    EXPECT_EQ(r->sprite->pivot, Vector2(0.5f, 0));
    // The last two hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(r->flipY);
    // The index is the layer's place in the project's list: Background 0, Default 1, Player 2.
    EXPECT_EQ(r->SortingLayerIndex(), 2);
    EXPECT_EQ(r->sortingOrder, 3);
    // The same reference, with or without ".json", is the same sprite: loaded once per run.
    EXPECT_EQ(AssetLibrary::Of(rt).Resolve("atlases/pair.json#red").ValueOr(nullptr), r->sprite);
    // Writing gives the short form, without ".json", whichever form was used to look the sprite
    // up.
    EXPECT_EQ(FieldTraits<const Sprite*>::Write(r->sprite), "atlases/pair#red");
    // Drawn from the atlas image, 8 px wide; its pivot is at the bottom, so flipped it hangs below.
    Pixels p = Frame();
    uint32_t half = p.At(157, 96);  // red at half alpha over black
    EXPECT_NEAR(int(half >> 24), 128, 2);
    // Red is in the top byte; the mask selects green and blue, which must both be zero.
    EXPECT_EQ(half & 0x00FFFF00u, 0u);
    EXPECT_EQ(p.At(155, 96), kBlack);
    EXPECT_EQ(p.At(157, 80), kBlack);
}

TEST_F(RenderContentTest, ImagesAndOtherComponentsReadFromContent) {
    ASSERT_EQ(Load({{{"type", "RepeatingTexture"}, {"texture", "art/water.png"}, {"size", {4, 1}},
                     {"scrollSpeed", {0.5, 0}}, {"parallax", {0.5, 1}}},
                    {{"type", "ParticleSystem"}, {"burstCount", 4}, {"loop", false}, {"gravity", {0, -9.8}},
                     {"sprite", "atlases/pair#blue"}, {"sortingLayer", "Background"}}}),
              "");
    auto* water = Thing<RepeatingTexture>();
    ASSERT_NE(water->texture, nullptr);
    EXPECT_EQ(water->texture->rect.width, 4);
    // The image is 4×2 pixels at 16 pixels per unit, so one repeat is 4/16 by 2/16 units.
    EXPECT_EQ(water->RepeatSize(), Vector2(0.25f, 0.125f));
    EXPECT_EQ(water->parallax, Vector2(0.5f, 1));
    auto* sparks = Thing<ParticleSystem>();
    EXPECT_EQ(sparks->settings.gravity, Vector2(0, -9.8f));
    EXPECT_EQ(sparks->ParticleCount(), 4);  // played on awake, once
    // Without looping, the burst is made at once and no steady emission follows it.
    EXPECT_FALSE(sparks->Emitter().emitting);
    EXPECT_EQ(sparks->Emitter().sprite, AssetLibrary::Of(rt).FindSprite("atlases/pair", "blue"));
}

TEST_F(RenderContentTest, BadSpriteReferencesFailTheLoadWithTheField) {
    // The cases cover an unknown region, an absent atlas, a path with neither region nor .png
    // ending, an empty region name, a path that climbs out of the content folder and a value of
    // the wrong type.
    struct Case {
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"atlases/pair#green", "has no region \"green\""},
        {"atlases/none#red", "\"atlases/none.json\" cannot be loaded"},
        {"atlases/pair", "expected \"atlas#region\" or the path of a .png image"},
        {"atlases/pair#", "expected \"atlas#region\""},
        {"../pair#red", "leaves the content folder"},
        {42, "a sprite"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string error = Load({{{"type", "SpriteRenderer"}, {"sprite", c.value}}});
        EXPECT_NE(error.find(c.message), std::string::npos) << c.value << ": " << error;
        // Besides the reason, the message must say which field and which scene file to mend.
        EXPECT_NE(error.find("/sprite"), std::string::npos) << error;
        EXPECT_NE(error.find("scenes/Case.json"), std::string::npos) << error;
    }
}

TEST_F(RenderContentTest, AnimatorFramesAndAlphaReachTheSpriteRenderer) {
    ASSERT_EQ(Load({{{"type", "SpriteRenderer"}}}), "");
    auto* r = Thing<SpriteRenderer>();
    const Sprite* blue = AssetLibrary::Of(rt).FindSprite("atlases/pair.json", "blue");
    ASSERT_NE(blue, nullptr);
    AnimationOutput* output = rt.Ctx().Find<AnimationOutput>();
    ASSERT_NE(output, nullptr);
    // The output takes the scene object and changes the sprite renderer on it, so animation code
    // needs no renderer pointer.
    output->ShowSprite(r->GameObject(), blue);
    output->ShowAlpha(r->GameObject(), 0.25f);
    EXPECT_EQ(r->sprite, blue);
    EXPECT_EQ(r->color.a, 0.25f);
    // The animation system looks sprites up in the same library, so leaving out ".json" still
    // gives the same address.
    EXPECT_EQ(S().GetSystem<AnimationSystem>().FindSprite("atlases/pair", "blue"), blue);
}

}  // namespace
}  // namespace engine::test

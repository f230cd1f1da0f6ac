/*
 * Renders small scenes and checks the pixels, draw counts and visibility flags that result. A test
 * places a camera and sprites through the fixture, calls Frame, then reads the returned pixels or
 * the components' state; after a change, another frame has to run before visibility is read. The
 * screen is 320 × 180 and shows 20 × 11.25 units, so a unit is 16 px and, with the camera at the
 * origin, world (x, y) lands on screen (160 + 16x, 90 - 16y).
 */
#include "engine/core/Log.h"
#include "tests/engine/render/SceneRenderTestUtil.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace engine::test {
namespace {

using SpriteRendererTest = RenderScene;

TEST_F(SpriteRendererTest, DrawsASpriteWhereItsObjectIsWithYUp) {
    MakeCamera();
    Place(Solid(kRed), {1, 1});  // 16 px square centred on world (1, 1) = screen (176, 74)
    Pixels p = Frame();
    EXPECT_EQ(p.At(176, 74), kRed);
    EXPECT_EQ(p.At(168, 66), kRed);
    EXPECT_EQ(p.At(183, 81), kRed);
    // The square covers x 168..183 and y 66..81, so these are the first pixels outside it. The
    // total of 256 = 16 × 16 rules out stray or missing pixels elsewhere.
    EXPECT_EQ(p.At(167, 74), kBlack);
    EXPECT_EQ(p.At(184, 74), kBlack);
    EXPECT_EQ(p.At(176, 65), kBlack);
    EXPECT_EQ(p.Count(kRed), 256);
}

TEST_F(SpriteRendererTest, SortsByLayerThenOrderThenCreation) {
    MakeCamera();
    // Three overlapping pairs, each at its own x; the second of each pair must win.
    Place(Solid(kRed), {-4, 0}, "Player", 0);
    Place(Solid(kGreen), {-4, 0}, "Background", 9);  // lower layer loses despite its order and later creation
    Place(Solid(kGreen), {0, 0}, "Default", 5);
    Place(Solid(kRed), {0, 0}, "Default", 2);          // lower order loses
    Place(Solid(kGreen), {4, 0}, "Default", 1);
    Place(Solid(kBlue), {4, 0}, "Default", 1);          // equal keys: the later one draws on top
    Pixels p = Frame();
    EXPECT_EQ(p.At(160 - 64, 90), kRed);
    EXPECT_EQ(p.At(160, 90), kGreen);
    EXPECT_EQ(p.At(160 + 64, 90), kBlue);
}

TEST_F(SpriteRendererTest, AnUnknownSortingLayerIsReportedOnceAndDrawsAsDefault) {
    LogCapture log;
    MakeCamera();
    Place(Solid(kRed), {0, 0}, "Default", 0);
    // Ranked as Default, green's order 1 beats red's 0, and blue stays behind in Background
    // despite its order 7. A rank below Default would leave red on top.
    Place(Solid(kGreen), {0, 0}, "Nowhere", 1);
    Place(Solid(kBlue), {0, 0}, "Background", 7);
    // Drawn twice, since a report made on each frame would then be counted twice.
    Frame();
    Pixels p = Frame();
    EXPECT_EQ(p.At(160, 90), kGreen);
    EXPECT_EQ(log.Count("unknown sorting layer \"Nowhere\""), 1u);
}

TEST_F(SpriteRendererTest, NegativeScaleAndFlipsMirrorAboutThePivot) {
    MakeCamera();
    // Left half red, right half blue; pivot at the left edge.
    const Sprite* halves =
        MakeSprite(Texture(16, 16, [](int x, int) { return x < 8 ? kRed : kBlue; }), {16, 16}, {0, 0.5f});
    SpriteRenderer* facingLeft = Place(halves, {-4, 2});
    // With the pivot on its left edge the sprite would cover screen x 96..111; a negative x scale
    // turns it over to 80..95, blue at 80..87 and red at 88..95.
    facingLeft->GetTransform().SetLocalScale({-1, 1, 1});
    SpriteRenderer* flipped = Place(halves, {-4, -2});
    flipped->flipX = true;
    SpriteRenderer* both = Place(halves, {4, 0});
    both->flipX = true;
    both->GetTransform().SetLocalScale({-1, 1, 1});
    Pixels p = Frame();
    // Mirrored about x = -4 (screen 96): it now reaches left, red still next to the pivot.
    for (int y : {58, 122}) {
        EXPECT_EQ(p.At(96 - 4, y), kRed) << y;
        EXPECT_EQ(p.At(96 - 12, y), kBlue) << y;
        EXPECT_EQ(p.At(96 + 4, y), kBlack) << y;
    }
    // Mirrored twice: as drawn unmirrored, right of its pivot at screen 224.
    EXPECT_EQ(p.At(224 + 4, 90), kRed);
    EXPECT_EQ(p.At(224 + 12, 90), kBlue);
}

TEST_F(SpriteRendererTest, TintsWithItsColourAndSkipsInvisibleAlpha) {
    MakeCamera();
    SpriteRenderer* tinted = Place(Solid(PackRgba(255, 255, 255)), {-2, 0});
    tinted->color = {1, 0, 0, 1};
    SpriteRenderer* hidden = Place(Solid(kGreen), {2, 0});
    hidden->color.a = 0;
    Pixels p = Frame();
    EXPECT_EQ(p.At(128, 90), kRed);
    EXPECT_EQ(p.At(192, 90), kBlack);
    // The sprite with zero alpha isn't sent to the renderer at all, so only the tinted one is
    // counted.
    EXPECT_EQ(renderer->LastFrameStats().sprites, 1);
    EXPECT_TRUE(hidden->IsVisible());  // in view, though transparent
}

TEST_F(SpriteRendererTest, CullsWhatIsOutsideTheViewAndTracksVisibility) {
    Camera* camera = MakeCamera();
    SpriteRenderer* near = Place(Solid(kRed), {0, 0});
    SpriteRenderer* edge = Place(Solid(kRed), {10.4f, 0});  // the view spans x -10..10: partly inside
    SpriteRenderer* far = Place(Solid(kRed), {40, 0});
    SpriteRenderer* inactive = Place(Solid(kRed), {1, 1});
    inactive->GameObject().SetActive(false);
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().sprites, 2);
    const RenderStats& stats = S().GetSystem<RenderSystem>().Stats();
    EXPECT_EQ(stats.drawn, 2);
    // Only the far sprite counts as culled; the inactive one is left out of both totals.
    EXPECT_EQ(stats.culled, 1);
    EXPECT_TRUE(near->IsVisible());
    EXPECT_TRUE(edge->IsVisible());
    EXPECT_FALSE(far->IsVisible());
    EXPECT_FALSE(inactive->IsVisible());

    // The view now spans x 30..50, which takes in the far sprite and leaves out the two drawn
    // before.
    camera->GetTransform().SetPosition({40, 0, -10});
    Frame();
    EXPECT_FALSE(near->IsVisible());
    EXPECT_TRUE(far->IsVisible());
    EXPECT_EQ(renderer->LastFrameStats().sprites, 1);
}

TEST_F(SpriteRendererTest, RotatedSpritesAreCulledByTheirTurnedBounds) {
    MakeCamera();
    // A long thin bar left of the view; turned upright its end no longer reaches in.
    const Sprite* bar = Solid(kRed, 160, 2);  // 10 × 0.125 units
    // It spans x -19.5..-9.5, so half a unit lies inside the view's left edge at -10. Turned by 90
    // degrees it spans only about -14.56..-14.44.
    SpriteRenderer* r = Place(bar, {-14.5f, 0});
    Frame();
    EXPECT_TRUE(r->IsVisible());
    r->GetTransform().SetRotation(90);
    Frame();
    EXPECT_FALSE(r->IsVisible());
    Rect b = r->Bounds();
    EXPECT_NEAR(b.width, 0.125f, 1e-4f);
    EXPECT_NEAR(b.height, 10, 1e-4f);
}

TEST_F(SpriteRendererTest, VisibilityIsWorkedOutOnFramesThatAreNotDrawnAndWithoutARenderer) {
    UseRenderer(rt, nullptr);
    MakeCamera();
    SpriteRenderer* near = Place(Solid(kRed), {0, 0});
    SpriteRenderer* far = Place(Solid(kRed), {60, 0});  // the headless screen is 1280×720: x -10..10
    // Step(false) is the frame that isn't drawn, and the plain Step further down has no renderer
    // to draw with. Both must still refresh the flags.
    rt.Step(false);
    EXPECT_TRUE(near->IsVisible());
    EXPECT_FALSE(far->IsVisible());
    far->GetTransform().SetPosition({5, 0, 0});
    rt.Step();
    EXPECT_TRUE(far->IsVisible());
}

TEST_F(SpriteRendererTest, ObjectsKeptAcrossAChangeOfSceneAreDrawnInTheNextOne) {
    MakeCamera();
    SpriteRenderer* kept = Place(Solid(kRed), {0, 0});
    kept->GameObject().DontDestroyOnLoad();
    Frame();
    // The next scene holds only a camera with a black background, so red at the centre can come
    // only from the kept object.
    nlohmann::json doc = {{"objects", {{{"name", "Camera"}, {"tag", "MainCamera"},
                                        {"components", {{{"type", "Camera"}, {"orthographicSize", 5.625},
                                                         {"backgroundColor", "#000000"}}}}}}}};
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "scenes/Next.json", "Next")));
    Frame();
    Pixels p = Frame();
    EXPECT_EQ(p.At(160, 90), kRed);
    EXPECT_TRUE(kept->IsVisible());
}

TEST_F(SpriteRendererTest, FramesClearWithTheMainCamerasBackground) {
    Pixels none = Frame();
    EXPECT_EQ(none.At(0, 0), PackRgba(Camera::kDefaultBackground));
    // With no camera tagged MainCamera, an untagged one supplies the background. A tagged one is
    // preferred even though it is created later, and disabling it hands the role back.
    Camera* other = MakeCamera({}, "Untagged");
    other->backgroundColor = {0, 1, 0, 1};
    EXPECT_EQ(Frame().At(5, 5), kGreen);
    Camera* main = MakeCamera({}, "MainCamera");
    main->backgroundColor = {0, 0, 1, 1};
    EXPECT_EQ(Camera::Main(S()), main);
    EXPECT_EQ(Frame().At(319, 179), kBlue);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(S()), other);
}

TEST_F(SpriteRendererTest, SavesScreenshotsOfTheLastFrame) {
    MakeCamera();
    Place(Solid(kRed), {0, 0});
    Frame();
    std::string path = scratch.File("shot.png");
    ASSERT_TRUE(SaveScreenshot(rt, path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    LogCapture log;
    UseRenderer(rt, nullptr);
    EXPECT_FALSE(SaveScreenshot(rt, scratch.File("none.png")));
    EXPECT_TRUE(log.Contains("cannot save a screenshot"));
}

TEST_F(SpriteRendererTest, TheCameraMapsWorldAndScreenPointsFromItsObject) {
    Camera* camera = MakeCamera({2, 1});
    EXPECT_FLOAT_EQ(camera->Aspect(), 320.0f / 180.0f);
    // Half the height is 5.625 and half the width 5.625 × 320 / 180 = 10, so around (2, 1) the
    // view runs from x -8 to 12 and y -4.625 to 6.625. The rectangle's y is its lower edge, as
    // world y points up.
    Rect view = camera->ViewRect();
    EXPECT_FLOAT_EQ(view.x, -8);
    EXPECT_FLOAT_EQ(view.y, 1 - 5.625f);
    EXPECT_FLOAT_EQ(view.width, 20);
    EXPECT_FLOAT_EQ(view.height, 11.25f);
    Vector3 screen = camera->WorldToScreenPoint({3, 2, 4});
    EXPECT_FLOAT_EQ(screen.x, 176);
    EXPECT_FLOAT_EQ(screen.y, 74);
    EXPECT_FLOAT_EQ(screen.z, 4);
    // Screen y points down, so (0, 180) is the bottom left corner and maps to the lower left of
    // the view rectangle.
    Vector3 world = camera->ScreenToWorldPoint({0, 180, 0});
    EXPECT_FLOAT_EQ(world.x, -8);
    EXPECT_FLOAT_EQ(world.y, 1 - 5.625f);

    camera->GetTransform().SetPosition({0, 0, -10});
    // No frame runs after the move, so the mapping has to follow the camera's transform at the
    // time of the call.
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, 0}).x, 160);
    // Pixel perfect: 180 px over 15 units asked would be 12 px per unit, below one art pixel per pixel,
    // so the scale stays exact; at 720 px 7.5 gives 48 = 3 × 16.
    camera->orthographicSize = 7.5f;
    EXPECT_FLOAT_EQ(camera->ViewRect().height, 15);
}

}  // namespace
}  // namespace engine::test

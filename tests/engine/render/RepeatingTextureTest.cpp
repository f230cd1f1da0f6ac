#include "engine/render/RepeatingTexture.h"
#include "tests/engine/render/SceneRenderTestUtil.h"

namespace engine::test {
namespace {

// A 16×16 pattern: red on its left half, blue on its right; or red on top, blue below.
class RepeatingTextureTest : public RenderScene {
protected:
    // By default a repeat is centred on world x 0.5: it spans screen x 160..176.
    RepeatingTexture* Make(bool splitTopBottom, Vector2 at = {0.5f, 0}) {
        const Sprite* pattern = MakeSprite(Texture(16, 16, [&](int x, int y) {
            return (splitTopBottom ? y < 8 : x < 8) ? kRed : kBlue;
        }), {16, 16});
        SceneObject* o = S().CreateObject("Pattern");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<RepeatingTexture>();
        r->texture = pattern;
        return r;
    }
};

TEST_F(RepeatingTextureTest, AnEndlessAreaFillsTheViewWithRepeatsCentredOnTheAnchor) {
    MakeCamera();
    Make(false);
    Pixels p = Frame();
    for (int x = 0; x < 320; x += 4)
        EXPECT_EQ(p.At(x, 10), ((x - 160) % 16 + 16) % 16 < 8 ? kRed : kBlue) << x;
    EXPECT_EQ(p.At(164, 179), kRed);
}

TEST_F(RepeatingTextureTest, OffsetAndScrollSpeedMoveThePattern) {
    MakeCamera();
    RepeatingTexture* r = Make(false);
    r->offset.x = 0.5f;  // half a repeat to the left
    EXPECT_EQ(Frame().At(164, 90), kBlue);
    r->offset.x = 0;
    r->scrollSpeed.x = 7.5f;  // an eighth of a repeat per frame
    for (int i = 0; i < 3; ++i) rt.Step();
    Pixels p = Frame();
    EXPECT_NEAR(r->offset.x, 0.5f, 1e-4f);
    EXPECT_EQ(p.At(164, 90), kBlue);
    EXPECT_EQ(p.At(172, 90), kRed);
    for (int i = 0; i < 8; ++i) rt.Step();
    EXPECT_GE(r->offset.x, 0);  // kept within one repeat
    EXPECT_LT(r->offset.x, 1);
}

TEST_F(RepeatingTextureTest, VerticalOffsetMovesThePictureDown) {
    MakeCamera();
    RepeatingTexture* r = Make(true, {0, 0.5f});
    r->size = {1, 1};  // exactly one repeat: world 0..1 square, screen x 152..168, y 74..90
    Pixels p = Frame();
    EXPECT_EQ(p.At(160, 76), kRed);
    EXPECT_EQ(p.At(160, 88), kBlue);
    EXPECT_EQ(p.At(160, 72), kBlack);
    EXPECT_EQ(p.At(150, 80), kBlack);
    r->offset.y = 0.5f;
    p = Frame();
    EXPECT_EQ(p.At(160, 76), kBlue);
    EXPECT_EQ(p.At(160, 88), kRed);
}

TEST_F(RepeatingTextureTest, AStripCarriesOnInItsFillColoursToTheEdgesOfTheView) {
    Camera* camera = MakeCamera();
    RepeatingTexture* r = Make(true, {0.5f, 0});
    r->size = {0, 1};  // world y -0.5..0.5: screen rows 82..97
    r->fillBelow = {0, 1, 0, 1};
    r->fillAbove = {0, 0, 1, 1};
    for (float cameraY : {0.0f, 4.0f, -4.0f, 40.0f, -40.0f}) {
        SCOPED_TRACE(testing::Message() << "camera y " << cameraY);
        camera->GetTransform().SetPosition({0, cameraY, -10});
        Pixels p = Frame();
        int stripTop = 82 + int(cameraY * 16), stripBottom = 98 + int(cameraY * 16);
        for (int y = 0; y < 180; ++y) {
            uint32_t expected = y < stripTop ? kBlue : (y >= stripBottom ? kGreen : (y < stripTop + 8 ? kRed : kBlue));
            ASSERT_EQ(p.At(100, y), expected) << "row " << y;
        }
    }
    // Without fills the strip alone is drawn.
    r->fillBelow = r->fillAbove = Color::Clear();
    camera->GetTransform().SetPosition({0, 0, -10});
    Pixels p = Frame();
    EXPECT_EQ(p.At(100, 20), kBlack);
    EXPECT_EQ(p.At(100, 150), kBlack);
    EXPECT_EQ(p.At(100, 84), kRed);
}

TEST_F(RepeatingTextureTest, ParallaxSetsHowFarThePatternMovesWithTheCamera) {
    Camera* camera = MakeCamera();
    RepeatingTexture* r = Make(false);
    struct Case {
        float parallax;
        uint32_t atPixel164;  // once the camera moved half a unit (8 px) right
    } cases[] = {{1, kBlue}, {0, kRed}, {0.5f, kBlue}};
    for (const Case& c : cases) {
        r->parallax = {c.parallax, c.parallax};
        camera->GetTransform().SetPosition({0, 0, -10});
        EXPECT_EQ(Frame().At(164, 90), kRed) << c.parallax;
        camera->GetTransform().SetPosition({0.5f, 0, -10});
        Pixels p = Frame();
        EXPECT_EQ(p.At(164, 90), c.atPixel164) << c.parallax;
        if (c.parallax == 0.5f) {  // moved 4 px left on screen: red over 156..163, blue before it
            EXPECT_EQ(p.At(158, 90), kRed);
            EXPECT_EQ(p.At(154, 90), kBlue);
        }
    }
}

}  // namespace
}  // namespace engine::test

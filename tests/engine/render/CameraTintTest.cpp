// The camera's tint lights the world pass: every colour drawn, the clear colour too, is multiplied by it,
// and what draws after the pass (the interface) is not.
#include "tests/engine/render/SceneRenderTestUtil.h"

namespace engine::test {
namespace {

class CameraTintTest : public RenderScene {};

// Channels within one step of rounding.
void ExpectNearColour(uint32_t got, uint32_t want) {
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 1) << std::hex << got << " vs " << want;
}

TEST_F(CameraTintTest, MultipliesTheWorldAndItsClearColourOnly) {
    Camera* camera = MakeCamera();
    camera->backgroundColor = {0, 0, 1, 1};
    camera->tint = {0.5f, 1, 0.25f, 1};
    Place(Solid(PackRgba(255, 200, 0)), {0, 0});
    bool drewAfter = false;
    auto drawWorld = rt.onRender;
    rt.onRender = [&] {
        // The interface's turn: the pass has given the tint back.
        drewAfter = renderer->Tint() == Color::White();
        renderer->FillRect({0, 0, 4, 4}, Color{1, 1, 1, 1});
        drawWorld();
    };
    Pixels p = Frame();
    EXPECT_TRUE(drewAfter);
    ExpectNearColour(p.At(160, 90), PackRgba(128, 200, 0));
    ExpectNearColour(p.At(300, 170), PackRgba(0, 0, 64));
    EXPECT_EQ(p.At(1, 1), PackRgba(255, 255, 255));
}

}  // namespace
}  // namespace engine::test

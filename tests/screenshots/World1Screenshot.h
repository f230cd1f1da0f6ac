#pragma once
// A level (World 1-1 unless SceneName says otherwise) drawn offscreen at 1280×720 (the world only: no interface), stepped headless until the frame
// that is drawn. Set SKIPJACK_SCREENSHOT_DIR to keep the pictures.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/render/AssetLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/level/RegisterScenery.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "BuildPaths.h"
#include "tests/Succeeded.h"
#include "tests/screenshots/OffscreenLevel.h"

namespace screenshots {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(Rgb o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

constexpr int kWidth = 1280, kHeight = 720;

class World1Screenshot : public OffscreenLevel<::testing::Test> {
protected:
    void SetUp() override { LoadLevel(SceneName(), kWidth, kHeight); }

    virtual std::string SceneName() const { return "World 1-1"; }
    engine::Scene& Scene() { return rt->ActiveScene(); }
    engine::Camera& MainCamera() { return *engine::Camera::Main(Scene()); }

    /// Steps `frames` without drawing, then draws one frame.
    void StepThenDraw(int frames) {
        for (int i = 0; i < frames; ++i) rt->Step(false);
        rt->Step(true);
        pixels = renderer->ReadPixels();
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight);
    }
    Rgb Pixel(int x, int y) const {
        uint32_t p = pixels.at(size_t(y) * kWidth + size_t(x));
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }
    /// Where a world point is drawn, in whole pixels.
    std::pair<int, int> ScreenOf(engine::Vector2 world) {
        engine::Vector3 s = MainCamera().WorldToScreenPoint({world.x, world.y, 0});
        return {int(s.x), int(s.y)};
    }
    /// Pixels in a box around a screen point that match `pred` (the box clipped to the screen).
    template <class Pred> int CountAround(int cx, int cy, int half, Pred pred) const {
        int n = 0;
        for (int y = std::max(0, cy - half); y <= std::min(kHeight - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(kWidth - 1, cx + half); ++x) n += pred(Pixel(x, y));
        return n;
    }
    void Save(const std::string& name) {
        const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
        std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-world-shots").string();
        std::filesystem::create_directories(folder);
        std::string level;  // "World 1-1" -> "world1-1"
        for (char ch : SceneName())
            if (ch != ' ') level += char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/" + level + "-" + name + ".png"));
    }

    std::vector<uint32_t> pixels;
};

}  // namespace screenshots

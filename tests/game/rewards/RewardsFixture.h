#pragma once
// The menu fixture with the way into the fortune wheel scene and back, and pictures of both.
#include "tests/game/menu/MenuHomeFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Camera2D.h"
#include "game/rewards/WheelController.h"

#include <cstdlib>
#include <filesystem>

namespace rewards {

class RewardsFixture : public menuhome::MenuHomeFixture {
protected:
    /// From the menu to the wheel through its button's handler; the wheel once it runs.
    game::WheelController* OpenWheel() {
        home->OnClickWheel();
        int frames = StepUntil([this] { return Wheel() != nullptr; }, 30);
        EXPECT_GT(frames, 0) << "the wheel scene (build index 1) loads";
        Frame();  // its components start
        return Wheel();
    }
    game::WheelController* Wheel() const { return rt->ActiveScene().FindObjectOfType<game::WheelController>(); }
    engine::SceneObject* InWheelScene(const std::string& path) const { return rt->ActiveScene().Find(path); }
    /// Frames until the running spin is over (at most `limit` seconds).
    void SpinToEnd(float limit = 12) {
        StepUntil([this] { return !Wheel()->IsSpinning(); }, static_cast<int>(limit * 60));
    }
    /// The screen point of a world object, through the scene's main camera.
    engine::Vector2 ScreenOf(const std::string& path) {
        engine::Camera* cam = engine::Camera::Main(rt->ActiveScene());
        EXPECT_NE(cam, nullptr);
        engine::Vector3 p = InWheelScene(path)->GetTransform().Position();
        return cam->View().WorldToScreen({p.x, p.y});
    }
    void Save(const std::string& name) {
        const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
        std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-reward-shots").string();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/" + name + ".png"));
    }
};

}  // namespace rewards

// skipjack_autopilot: plays a level headlessly with a simple steering policy and records the run as a
// replay, so every shipped level has a recorded run that finishes it. Level authors run it after editing
// a level; the replay it writes is checked into tests/replays/.
//
//   skipjack_autopilot --scene "World 1-1" --out tests/replays/world1-1.replay [--seconds 300]
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

using engine::Key;
using engine::Vector2;

namespace {

class Pilot {
public:
    Pilot(engine::Runtime& rt, engine::InputState& in) : runtime(rt), input(in) {}

    void Drive(game::Player& player) {
        auto& world = engine::PhysicsWorld::Of(runtime.ActiveScene());
        solid = engine::LayerMask::GetMask({"Ground", "Platform"});
        Vector2 feet = player.GetTransform().Position().XY();
        bool grounded = player.controller && player.controller->collisions.below;
        bool wallAhead = static_cast<bool>(world.Raycast(feet + Vector2(0, 0.4f), {1, 0}, 0.9f, solid)) ||
                         static_cast<bool>(world.Raycast(feet + Vector2(0, 1.2f), {1, 0}, 0.9f, solid));
        Ground ahead = GroundAt(world, feet, 1.0f);
        // The nearest fixed ground across a gap, and a moving platform within reach.
        float landing = -1;
        for (float d = 1.5f; d <= 5.5f && landing < 0; d += 0.5f)
            if (Ground g = GroundAt(world, feet, d); g.found && !g.moving) landing = d;
        float mover = -1;
        for (float d = 0.5f; d <= 3.0f && mover < 0; d += 0.25f)
            if (Ground g = GroundAt(world, feet, d); g.found && g.moving) mover = d;
        Ground under = GroundAt(world, feet, 0);

        bool wantRight = true;
        bool wantJump = false;
        if (grounded) {
            usedAirJump = false;
            if (wallAhead) wantJump = true;
            if (!ahead.found) {
                if (landing > 0) wantJump = true;
                else if (mover > 0 && mover < 2.5f) wantJump = true;  // the platform has come close: hop on
                else wantRight = false;                                 // wait at the edge for it
            }
            if (under.moving && landing < 0 && !ahead.found) wantRight = false;  // ride until land is near
            if (under.moving && ahead.moving) wantRight = false;
            if (stuckFrames > 40) wantJump = true;
        } else {
            Ground below = GroundAt(world, feet, 0, 4.0f);
            if (player.velocity.y < -1 && !below.found && !usedAirJump) {
                wantJump = true;
                usedAirJump = true;
            }
        }

        if (std::fabs(feet.x - lastX) < 0.01f && wantRight) ++stuckFrames;
        else stuckFrames = 0;
        lastX = feet.x;

        SetKey(Key::D, wantRight);
        if (jumpHold > 0) {
            if (--jumpHold == 0) SetKey(Key::Space, false);
        } else if (wantJump && !keyDown[static_cast<int>(Key::Space)]) {
            SetKey(Key::Space, true);
            jumpHold = 14;
        }
    }

private:
    struct Ground {
        bool found = false;
        bool moving = false;
    };
    /// Ground under the point `dx` ahead of the feet, looking down `depth` from half a unit above them.
    Ground GroundAt(engine::PhysicsWorld& world, Vector2 feet, float dx, float depth = 3.0f) const {
        auto hit = world.Raycast(feet + Vector2(dx, 0.5f), {0, -1}, depth, solid);
        if (!hit) return {};
        return {true, hit.collider && hit.collider->GameObject().name == "MovingPlatform"};
    }
    void SetKey(Key k, bool down) {
        if (keyDown[static_cast<int>(k)] == down) return;
        keyDown[static_cast<int>(k)] = down;
        input.SetKey(k, down);
    }
    engine::Runtime& runtime;
    engine::InputState& input;
    bool keyDown[512] = {};
    int jumpHold = 0;
    bool usedAirJump = false;
    int stuckFrames = 0;
    float lastX = -1e9f;
    uint32_t solid = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays a level with a simple steering policy and records the run."};
    std::string scene = "World 1-1", out, content = SKIPJACK_SOURCE_CONTENT;
    float seconds = 300;
    uint64_t seed = 1;
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print the player's position twice a second");
    app.add_option("--scene", scene, "Level to play");
    app.add_option("--out", out, "Replay file to write")->required();
    app.add_option("--content", content, "The content folder");
    app.add_option("--seconds", seconds, "Give up after this much game time");
    app.add_option("--seed", seed, "Seed of the random source");
    CLI11_PARSE(app, argc, argv);

    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime runtime(content);
    runtime.settings = settings.get();
    runtime.input = &input;
    runtime.random.Seed(seed);
    std::string error;
    if (!runtime.content.LoadProject(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    game::RegisterGame(runtime);
    if (!runtime.LoadSceneNow(scene, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::ReplayRecorder recorder(seed, scene);
    recorder.Attach(input);
    Pilot pilot(runtime, input);
    int frames = static_cast<int>(seconds * 60);
    bool finished = false;
    float furthest = 0;
    for (int f = 0; f < frames; ++f) {
        input.BeginFrame();
        auto* gm = game::GameManager::Instance;
        if (gm && gm->State() == game::GameState::Playing && gm->Player) {
            pilot.Drive(*gm->Player);
            furthest = std::max(furthest, gm->Player->GetTransform().Position().x);
            if (verbose && f % 30 == 0) {
                auto p = gm->Player->GetTransform().Position();
                std::fprintf(stderr, "frame %d: x %.2f y %.2f grounded %d\n", f, p.x, p.y,
                             gm->Player->controller->collisions.below ? 1 : 0);
            }
        }
        runtime.Step();
        recorder.EndFrame();
        if (gm && gm->State() == game::GameState::Finish) {
            finished = true;
            // A few more frames so the replay also shows the level-complete hand-over.
            for (int k = 0; k < 150; ++k) {
                input.BeginFrame();
                runtime.Step();
                recorder.EndFrame();
            }
            break;
        }
        if (gm && gm->State() == game::GameState::Dead) {
            std::fprintf(stderr, "the pilot died at x = %.1f (frame %d)\n", gm->Player->GetTransform().Position().x, f);
            break;
        }
    }
    engine::ReplayRecorder::Detach(input);
    if (!finished) {
        std::fprintf(stderr, "the pilot did not finish %s; furthest x = %.1f\n", scene.c_str(), furthest);
        return 2;
    }
    if (!recorder.Save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("finished %s in %d frames; replay written to %s\n", scene.c_str(), recorder.FrameCount(), out.c_str());
    return 0;
}

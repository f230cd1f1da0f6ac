/*
 * Turns a level into one large picture with its objects and recorded path marked on it. The level
 * and the picture's size are checked first, so a bad request fails before anything large is made.
 * The recorded run is then played in a session of its own, and only afterwards does a second
 * session load the level for drawing. That session settles for a few undrawn frames, has its
 * camera stretched over the whole map and draws one frame, during which the marks are added in
 * screen pixels. A missing or unreadable recording costs only the path, while other failures end
 * the work with a reason.
 */
#include "game/authoring/LevelPicture.h"

#include "engine/core/Log.h"
#include "engine/input/Replay.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledMap.h"
#include "game/authoring/LevelCheck.h"
#include "game/authoring/LevelRun.h"
#include "game/authoring/LevelSession.h"
#include "game/common/ICanTakeDamage.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameFinishFlag.h"
#include "game/enemies/PathedProjectile.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/level/Block.h"
#include "game/level/Coin.h"
#include "game/level/GiveBullet.h"
#include "game/level/GiveHealth.h"
#include "game/level/ItemAddPoint.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Longest side in pixels. At 16 pixels per tile this allows 1024 tiles at scale 1 (1024 * 16 =
// 16384) and 128 tiles at scale 8.
constexpr int MaxSide = 16384;
// Frames before the picture: the player stands at the first checkpoint, animations show their first frame.
constexpr int SettleFrames = 12;

// Brings 0 to 255 channels into the 0 to 1 range with full opacity: 0xFF gives 1, 0x77 (119) gives
// about 0.47.
constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
constexpr Color EnemyColour = Rgb(0xFF, 0x00, 0x4D), ItemColour = Rgb(0xFF, 0xEC, 0x27),
                CheckpointColour = Rgb(0x00, 0xE4, 0x36), FlagColour = Rgb(0xFF, 0xF1, 0xE8),
                StartColour = Rgb(0x29, 0xAD, 0xFF), PathColour = Rgb(0xFF, 0x77, 0xA8);

// Draws marks given in world units as screen pixels, with line widths that grow with the picture's
// scale. It keeps references to the renderer and camera, so both must outlive it; the camera must
// already frame the map when marks are drawn.
class Overlay {
public:
    Overlay(engine::Renderer& r, const engine::Camera& c, int s, float top) : renderer(r), camera(c), scale(s), mapTop(top) {}

    // World y grows upwards and screen y downwards. With the whole map in view, a tile covers 16 *
    // scale pixels: on a map 20 tiles high at scale 2, world (3, 20) becomes screen (96, 0) and
    // world (3, 0) becomes (96, 640).
    Vector2 Screen(Vector2 world) const {
        engine::Vector3 p = camera.WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    /// The object's collider box, else a one-unit box standing on its position.
    void Box(const engine::Component& c, Color colour) {
        Rect world;
        if (const auto* collider = c.GameObject().GetComponent<engine::Collider>()) world = collider->Bounds();
        else world = {c.GetTransform().Position().x - 0.5f, c.GetTransform().Position().y, 1, 1};
        // The world's upper left corner becomes the screen's top left one, so y + height belongs
        // to the first point. Swapping the two would give the outline a negative height.
        Vector2 a = Screen({world.x, world.y + world.height}), b = Screen({world.x + world.width, world.y});
        renderer.DrawRectOutline({a.x, a.y, b.x - a.x, b.y - a.y}, colour, static_cast<float>(scale));
    }
    /// A line from the map's top to the object's foot.
    void Post(const engine::Component& c, Color colour) {
        Vector2 foot = c.GetTransform().Position().XY();
        Vector2 from = Screen({foot.x, mapTop}), to = Screen(foot);
        // The bar reaches `scale` pixels to each side of the foot's x, so it is 6 pixels wide at
        // scale 3.
        renderer.FillRect({from.x - scale, from.y, 2.0f * scale, to.y - from.y}, colour);
    }
    // Joins neighbouring points, so a piece with fewer than two points draws nothing. The points
    // are the player's feet; raising them half a tile keeps the line off the ground's edge.
    void Path(const std::vector<Vector2>& points) {
        for (size_t i = 1; i < points.size(); ++i) {
            Vector2 a = Screen(points[i - 1] + Vector2(0, 0.5f)), b = Screen(points[i] + Vector2(0, 0.5f));
            // Thickens the line by repeating it at each offset of a scale by scale square: once at
            // scale 1, nine times at scale 3.
            for (int dx = 0; dx < scale; ++dx)
                for (int dy = 0; dy < scale; ++dy)
                    renderer.DrawLine(a + Vector2(dx, dy), b + Vector2(dx, dy), PathColour);
        }
    }

private:
    engine::Renderer& renderer;
    const engine::Camera& camera;
    int scale;
    float mapTop;
};

// T must derive from engine::Component, since Box() needs its object and transform.
template <class T> void BoxAll(engine::Scene& scene, Overlay& overlay, Color colour) {
    for (const T* c : scene.FindObjectsOfType<T>()) overlay.Box(*c, colour);
}

// Order matters for an object that belongs to two groups: its box is outlined twice in the same
// place and the later colour stays visible.
void DrawObjects(engine::Scene& scene, Overlay& overlay) {
    for (ICanTakeDamage* target : scene.FindObjectsOfType<ICanTakeDamage>()) {
        // ICanTakeDamage is an interface apart from Component, so the cast goes across to the
        // component that implements it. The player is left out because it gets its own colour
        // later, and the projectiles because they are not placed enemies.
        auto* c = dynamic_cast<engine::Component*>(target);
        if (!c || dynamic_cast<Player*>(target) || dynamic_cast<SimpleProjectile*>(target) ||
            dynamic_cast<PathedProjectile*>(target))
            continue;
        overlay.Box(*c, EnemyColour);
    }
    BoxAll<Coin>(scene, overlay, ItemColour);
    BoxAll<GiveHealth>(scene, overlay, ItemColour);
    BoxAll<GiveBullet>(scene, overlay, ItemColour);
    BoxAll<ItemAddPoint>(scene, overlay, ItemColour);
    BoxAll<Block>(scene, overlay, ItemColour);
    for (const CheckPoint* c : scene.FindObjectsOfType<CheckPoint>()) overlay.Post(*c, CheckpointColour);
    for (const GameFinishFlag* f : scene.FindObjectsOfType<GameFinishFlag>()) overlay.Post(*f, FlagColour);
}

// Gives no value whenever the run cannot be had, which the caller takes as "draw no path" rather
// than as a failure. The recording is found by the map's file name without folder and extension:
// "maps/Cave.tmx" leads to "Cave.replay" in replaysDir.
std::optional<LevelRunOutcome> ReplayRun(const LevelPictureRequest& request, const engine::SceneEntry& level) {
    std::string path = request.replaysDir + "/" + std::filesystem::path(level.path).stem().string() + ".replay";
    // With an error code, exists() reports a file system error as "not there" instead of throwing.
    std::error_code ec;
    if (request.replaysDir.empty() || !std::filesystem::exists(path, ec)) {
        engine::Log::Info("render-level: no recorded run {}; the picture shows no path", path);
        return std::nullopt;
    }
    auto replay = engine::ReplayPlayer::Load(path);
    if (!replay) {
        engine::Log::Warning("render-level: {}; the picture shows no path", replay.Error());
        return std::nullopt;
    }
    auto run = RunLevelReplay(request.contentRoot, level.name, replay.Value());
    if (!run) return std::nullopt;
    return std::move(run).Value();
}

}  // namespace

engine::Result<LevelPicture> RenderLevelPicture(const LevelPictureRequest& request) {
    engine::ContentLibrary content(request.contentRoot);
    if (auto project = content.LoadProject(); !project)
        return engine::Failure{"cannot read the project settings: " + project.Error()};
    std::optional<engine::SceneEntry> level;
    // Only Tiled levels of the build list can match. The entry is copied, so it stays valid after
    // the list is gone.
    for (const engine::SceneEntry& e : BuildListLevels(content.Project()))
        if (e.name == request.scene) level = e;
    if (!level) return engine::Failure{"\"" + engine::Log::Escape(request.scene) + "\" is no Tiled level of the build list"};
    auto map = engine::ReadTiledMap(content, level->path);
    if (!map) return engine::Failure{map.Error()};
    // Out-of-range scales are pulled in rather than refused: 0 becomes 1 and 20 becomes 8.
    int scale = std::clamp(request.scale, 1, 8);
    // A map of 100 by 20 tiles at scale 2 gives 3200 by 640 pixels.
    int width = map.Value().width * 16 * scale, height = map.Value().height * 16 * scale;
    if (width > MaxSide || height > MaxSide)
        return engine::Failure{"the picture would be " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels, more than " + std::to_string(MaxSide) + " on a side: use a smaller --scale"};

    // This must finish before the drawing session opens. Closing a session resets the run state
    // shared by the process, so overlapping sessions would disturb each other.
    std::optional<LevelRunOutcome> run = ReplayRun(request, *level);

    // Declared before the session so that it is destroyed after it: the session's runtime holds a
    // plain pointer to this renderer.
    auto renderer = engine::CreateOffscreenRenderer(width, height);
    if (!renderer) return engine::Failure{"cannot make an offscreen picture of that size"};
    // The fixed seed starts the random numbers the same way for every picture.
    auto session = LevelSession::Open(request.contentRoot, 1, renderer.get());
    if (!session) return engine::Failure{session.Error()};
    engine::Runtime& rt = session.Value()->GetRuntime();
    if (auto loaded = rt.LoadSceneNow(level->name); !loaded) return engine::Failure{loaded.Error()};
    for (int i = 0; i < SettleFrames; ++i) rt.Step(false);

    engine::Scene& scene = rt.ActiveScene();
    // A follower still enabled could move the camera back to the player during the drawn step. It
    // is switched off only after the settling frames.
    for (CameraFollow* follow : scene.FindObjectsOfType<CameraFollow>()) follow->SetEnabled(false);
    engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return engine::Failure{"the level has no camera"};
    // Units are map tiles: the map spans (0, 0) to (width, height) in the world.
    float mapWidth = static_cast<float>(map.Value().width), mapHeight = static_cast<float>(map.Value().height);
    camera->GetTransform().SetPosition({mapWidth / 2, mapHeight / 2, camera->GetTransform().Position().z});
    // Half the visible height in world units, so a map 20 tiles high needs 10. The width then fits
    // by itself, because the picture has the map's proportions.
    camera->orthographicSize = mapHeight / 2;
    camera->pixelPerfect = true;

    // The callback captures local variables by reference, so it may not stay set after this
    // function; it is cleared right after the one drawn step. The player's box comes last and lies
    // over the path.
    rt.onRender = [&] {
        Overlay overlay(*renderer, *camera, scale, mapHeight);
        DrawObjects(scene, overlay);
        if (run)
            for (const auto& piece : run->path) overlay.Path(piece);
        if (const Player* player = scene.FindObjectOfType<Player>()) overlay.Box(*player, StartColour);
        engine::EndWorldFrame(rt);
    };
    rt.Step(true);
    rt.onRender = nullptr;
    if (!renderer->SaveScreenshot(request.output)) return engine::Failure{"cannot write " + request.output};
    return LevelPicture{width, height, renderer->ReadPixels()};
}

}  // namespace game

/*
 * Reloads the level being played when one of its files is saved, and puts the player back into the
 * run. A batch of saved paths is filtered down to those that matter and leads to at most one
 * reload. The reload records the run's progress, sets the content caches aside, points the
 * character holder at fresh templates and loads the scene again. On success it steps the new level
 * until play begins and restores position and counters; on failure it puts the caches back and
 * keeps the error as a status line drawn across the top of the screen.
 */
#include "game/authoring/LevelHotReload.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/common/GameState.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/player/CameraFollow.h"
#include "game/player/CharacterHolder.h"
#include "game/player/Player.h"

#include <algorithm>
#include <optional>

namespace game {
namespace {

using engine::Vector2;

// A level takes about two seconds from its load to play (the start screen); a reload runs those frames
// at once so the player is back under control in the frame after the save.
constexpr int MaxStartFrames = 600;
// Matched against the start of the path; the closing slash keeps a name like "artwork.png" from
// counting as part of "art/".
constexpr const char* DependencyFolders[] = {"tilesets/", "templates/", "animations/", "atlases/", "art/"};

bool StartsWith(const std::string& s, const char* lead) { return s.rfind(lead, 0) == 0; }

/// What decides whether the player can stay where it is: the checkpoints and the size of the level.
struct Layout {
    // Kept sorted by x, then y, so two loads compare equal whatever order the scene lists them in.
    std::vector<Vector2> checkpoints;
    engine::Rect bounds;
    bool operator==(const Layout& o) const {
        return checkpoints == o.checkpoints && bounds.x == o.bounds.x && bounds.y == o.bounds.y &&
               bounds.width == o.bounds.width && bounds.height == o.bounds.height;
    }
};

Layout LayoutOf(engine::Scene& scene) {
    Layout layout;
    for (const CheckPoint* c : scene.FindObjectsOfType<CheckPoint>()) layout.checkpoints.push_back(c->GetTransform().Position().XY());
    std::sort(layout.checkpoints.begin(), layout.checkpoints.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // A level without a camera bound keeps the default rectangle, so only the checkpoints tell
    // such layouts apart.
    if (const CameraFollow* follow = scene.FindObjectOfType<CameraFollow>())
        if (follow->Bounds) layout.bounds = follow->Bounds->Bounds();
    return layout;
}

/// The run of the level being played, to carry over a reload.
struct Progress {
    Layout layout;
    int checkpoint = -1;
    Vector2 position;
    engine::Vector3 velocity;
    float facing = 1;
    int coins = 0, points = 0, bullets = 0, timeLeft = 0;
    // The counters as they stood at the last checkpoint, kept apart from the live ones because a
    // continue goes back to these.
    int savedCoins = 0, savedPoints = 0, savedBullets = 0, savedTime = 0;
};

std::optional<Progress> ProgressOf(engine::Scene& scene) {
    GameManager* gm = GameManager::Instance;
    LevelManager* lm = LevelManager::Instance;
    // Outside of play there is no run to carry over, and the reloaded level then simply starts
    // from its beginning.
    if (!gm || !lm || !gm->Player || gm->State() != GameState::Playing) return std::nullopt;
    Progress p;
    p.layout = LayoutOf(scene);
    p.checkpoint = lm->CurrentCheckpointIndex();
    p.position = gm->Player->GetTransform().Position().XY();
    p.velocity = gm->Player->velocity;
    p.facing = gm->Player->GetTransform().LocalScale().x;
    p.coins = gm->Coin, p.points = gm->Point, p.bullets = gm->Bullet, p.timeLeft = lm->currentTimer;
    p.savedCoins = gm->saveCoinCheckPoint, p.savedPoints = gm->savePointCheckPoint;
    p.savedBullets = gm->saveBulletCheckPoint, p.savedTime = lm->saveTimerCheckPoint;
    return p;
}

void Resume(engine::Runtime& rt, const Progress& before) {
    for (int i = 0; i < MaxStartFrames; ++i) {
        GameManager* gm = GameManager::Instance;
        // Looked up anew on each pass, since the step below may be the one that creates the
        // manager or its player.
        if (gm && gm->State() == GameState::Playing && gm->Player) break;
        rt.Step(false);
    }
    GameManager* gm = GameManager::Instance;
    LevelManager* lm = LevelManager::Instance;
    // If play has not begun within the frame limit, the level is left as loaded and nothing is
    // restored.
    if (!gm || !lm || !gm->Player || gm->State() != GameState::Playing) return;
    Player& player = *gm->Player;
    // Has to wait until the start-up frames are done, and compares exactly: a checkpoint moved by
    // any amount counts as a changed level.
    bool same = LayoutOf(rt.ActiveScene()) == before.layout;
    if (same) {
        engine::Vector3 scale = player.GetTransform().LocalScale();
        // Depth comes from the new player, so an edit to it survives the reload; x and y come from
        // the old run.
        player.GetTransform().SetPosition({before.position.x, before.position.y, player.GetTransform().Position().z});
        player.GetTransform().SetLocalScale({before.facing, scale.y, scale.z});
        player.velocity = before.velocity;
        gm->Coin = before.coins, gm->Point = before.points, gm->Bullet = before.bullets;
        lm->currentTimer = before.timeLeft;
    } else {
        const auto& points = lm->CheckPoints();
        // At index 0 or -1 the player stays at the level's start. A higher index is held to the
        // last checkpoint there is: 4 in a level now with three becomes 2.
        if (!points.empty() && before.checkpoint > 0)
            points[static_cast<size_t>(std::min<int>(before.checkpoint, static_cast<int>(points.size()) - 1))]->SpawnPlayer(&player);
        // As after a continue: the counters of the checkpoint.
        gm->Coin = before.savedCoins, gm->Point = before.savedPoints, gm->Bullet = before.savedBullets;
        lm->currentTimer = before.savedTime;
    }
    // Written in both cases and after the respawn, so that a later continue falls back to the
    // counters from before the reload.
    gm->saveCoinCheckPoint = before.savedCoins, gm->savePointCheckPoint = before.savedPoints;
    gm->saveBulletCheckPoint = before.savedBullets, lm->saveTimerCheckPoint = before.savedTime;
    if (same) engine::Log::Info("Reload: the player stays where it was");
    else engine::Log::Info("Reload: the level changed; the player continues at checkpoint {}", before.checkpoint);
}

/// The content caches, set aside for a reload and put back if it fails.
class CacheSwap {
public:
    // Copies what it is about to drop before dropping it, so that the load that follows reads the
    // files afresh. Nothing is put back automatically: there is no destructor for it, and a failed
    // reload has to call Restore.
    explicit CacheSwap(engine::Runtime& rt) : runtime(rt) {
        auto& animations = engine::AnimationLibrary::Of(rt);
        savedAnimations = animations;
        animations.Clear();
        rt.content.ForgetTemplates();
        engine::AssetLibrary::Renew(rt);
        if (CharacterHolder* holder = CharacterHolder::Instance) {
            holder_ = holder;
            characters = holder->Characters;
            picked = holder->CharacterPicked;
        }
    }
    /// The kept character holder copies characters from the templates as they are now.
    engine::Result<void> RefreshCharacters() {
        if (!holder_) return {};
        for (const engine::Template*& t : holder_->Characters) {
            if (!t) continue;
            auto fresh = runtime.content.LoadTemplate(t->path);
            if (!fresh) return engine::Failure{fresh.Error()};
            // The picked character is matched by its old pointer, so this has to come before the
            // entry itself is replaced on the next line.
            if (picked == t) holder_->CharacterPicked = fresh.Value();
            t = fresh.Value();
        }
        return {};
    }
    // Also undoes a refresh that stopped halfway, since the whole character list is put back and
    // not just single entries.
    void Restore() {
        engine::AnimationLibrary::Of(runtime) = savedAnimations;
        runtime.content.RestoreForgottenTemplates();
        engine::AssetLibrary::RestoreRenewed(runtime);
        // The load may have removed or replaced the holder, so the remembered pointer is used only
        // while it is still the current one.
        if (holder_ && CharacterHolder::Instance == holder_) {
            holder_->Characters = characters;
            holder_->CharacterPicked = picked;
        }
    }

private:
    engine::Runtime& runtime;
    engine::AnimationLibrary savedAnimations;
    CharacterHolder* holder_ = nullptr;
    // Pointers to templates that are not owned here; they go back to the holder only after the
    // template cache has been restored.
    std::vector<const engine::Template*> characters;
    const engine::Template* picked = nullptr;
};

}  // namespace

bool LevelHotReload::Concerns(const engine::Runtime& runtime, const std::string& path) {
    // Editors' own files: hidden ones, backups and swap files.
    std::string name = path.substr(path.rfind('/') + 1);
    auto endsWith = [&](const char* tail) {
        size_t n = std::char_traits<char>::length(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    if (name.empty() || name.front() == '.' || endsWith("~") || endsWith(".swp") || endsWith(".swx") || endsWith(".tmp"))
        return false;
    // A level's file counts only while that level is the active scene; saving another level of the
    // build list causes no reload.
    const engine::Scene& scene = runtime.ActiveScene();
    for (const engine::SceneEntry& e : runtime.content.Project().scenes)
        if (e.name == scene.Name() && e.path == path) return true;
    return std::any_of(std::begin(DependencyFolders), std::end(DependencyFolders),
                       [&](const char* folder) { return StartsWith(path, folder); });
}

void LevelHotReload::OnContentSaved(engine::Runtime& runtime, const std::vector<std::string>& saved) {
    // Stops at the first path that matters, so saving ten tilesets at once still gives a single
    // reload, and the log names just that one.
    auto it = std::find_if(saved.begin(), saved.end(), [&](const std::string& p) { return Concerns(runtime, p); });
    if (it == saved.end()) return;
    engine::Log::Info("Saved {}: reloading \"{}\"", *it, runtime.ActiveScene().Name());
    Reload(runtime);
}

bool LevelHotReload::Reload(engine::Runtime& runtime) {
    // Name and progress are both copied out before the load, because it replaces the scene and the
    // objects they are read from.
    std::string name = runtime.ActiveScene().Name();
    std::optional<Progress> before = ProgressOf(runtime.ActiveScene());
    CacheSwap caches(runtime);
    std::string error;
    bool loaded = false;
    // The characters have to be refreshed before the scene loads, so that the level starts with
    // the new templates; if that fails, the load is not tried.
    if (auto characters = caches.RefreshCharacters(); !characters) error = characters.Error();
    else if (auto scene = runtime.LoadSceneNow(name); !scene) error = scene.Error();
    else loaded = true;
    if (!loaded) {
        caches.Restore();
        status = "reload failed: " + error;
        engine::Log::Error("{}", status);
        return false;
    }
    // Clears the message of an earlier failure, which takes the bar off the screen.
    status.clear();
    if (before) Resume(runtime, *before);
    engine::Log::Info("Reloaded \"{}\"", name);
    return true;
}

void LevelHotReload::DrawStatus(engine::Renderer& renderer) const {
    if (status.empty()) return;
    Vector2 screen = renderer.ScreenSize();
    engine::TextStyle style;
    // A fortieth of the screen height but at least 14: a height of 1080 gives 27, and 480 would
    // give 12 and is raised to 14.
    style.size = std::max(14, static_cast<int>(screen.y / 40));
    style.outlineWidth = 1;
    std::string line = engine::Log::Escape(status, 160);
    Vector2 size = renderer.MeasureText(style, line);
    // The bar is 8 higher than the measured text, which is drawn 4 down, leaving an even margin
    // above and below.
    renderer.FillRect({0, 0, screen.x, size.y + 8}, {0.11f, 0.17f, 0.33f, 0.9f});
    renderer.DrawText(style, line, {8, 4});
}

}  // namespace game

#include "game/options/GhostRunner.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/Prefs.h"
#include "game/options/GameOptions.h"
#include "game/player/CharacterHolder.h"
#include "game/player/Player.h"

#include <cstdio>
#include <vector>

namespace game {

void GhostRunner::Describe(Describer& d) { d.Field("opacity", opacity); }

void GhostRunner::Update() {
    // From the second frame: the live character is in place by then and found first by whoever looks.
    if (!begun && GetRuntime().clock.frameCount > 1) {
        begun = true;
        Begin();
    }
}

void GhostRunner::Begin() {
    auto& prefs = Prefs(GetRuntime());
    const std::string level = GetScene().Name();
    std::string tape = prefs.GetString(BestRunPrefix + level, "");
    const CharacterHolder* holder = CharacterHolder::Instance;
    // The picked character, or the first one (the character of a level when none was ever picked).
    const Template* character = !holder ? nullptr
                                : holder->CharacterPicked ? holder->CharacterPicked
                                : holder->Characters.empty() ? nullptr : holder->Characters.front();
    if (!GameOptions(prefs).Ghost() || tape.empty() || !character) return;
    auto parsed = engine::ReplayPlayer::Parse(tape, BestRunPrefix + level);
    if (!parsed) {
        Log::Warning("the stored best run of {} does not read ({}); no ghost", level, parsed.Error());
        return;
    }
    replay.emplace(std::move(parsed).Value());
    float x = 0, y = 0;
    std::sscanf(prefs.GetString(BestRunStartPrefix + level, "0 0").c_str(), "%f %f", &x, &y);

    SceneObject* copy = GetScene().Spawn(character, Vector3(x, y, 0));
    if (!copy || !(ghost = copy->GetComponent<Player>())) return;
    copy->GetTransform().SetPosition(Vector3(x, y, 0));  // the player places itself at the origin when enabled
    copy->name = "Ghost";
    copy->tag = "Untagged";
    copy->layer = 0;
    std::vector<engine::BoxCollider2D*> boxes;
    copy->GetComponents(boxes);
    for (auto* b : boxes) b->SetEnabled(false);
    std::vector<engine::CircleCollider2D*> circles;
    copy->GetComponents(circles);
    for (auto* c : circles) c->SetEnabled(false);
    ghost->inputSource = &ghostInput;
    ghost->GodMode = true;
    ghost->allowMeleeAttack = ghost->allowRangeAttack = false;
    ghost->JumpEffect = ghost->HurtEffect = nullptr;
    ghost->jumpSound = ghost->landSound = ghost->wallSlideSound = ghost->hurtSound = ghost->deadSound = nullptr;
    std::vector<engine::SpriteRenderer*> sprites;
    copy->GetComponentsInChildren(sprites, true);
    for (auto* s : sprites) s->color.a = opacity;
}

void GhostRunner::LateUpdate() {
    if (!replay) return;
    ghostInput.BeginFrame();
    const GameManager* game = GameManager::Instance;
    if (!game || game->State() != GameState::Playing || Time().deltaTime <= 0) return;
    // Read by the ghost's next update: the ghost runs one frame behind the run it replays.
    if (frame < replay->FrameCount()) replay->ApplyFrame(frame, ghostInput);
    ++frame;
}

}  // namespace game

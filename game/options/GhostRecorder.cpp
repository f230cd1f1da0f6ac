#include "game/options/GhostRecorder.h"

#include "engine/scene/Runtime.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Key;

void GhostRecorder::Update() {
    GameManager* game = GameManager::Instance;
    if (!game || !game->Player) return;
    // Until play begins the character is placed and settles: the run starts where it stands then.
    if (player && game->State() != GameState::Playing && !recorder->FrameCount())
        start = player->GetTransform().Position().XY();
    if (player) return;
    player = game->Player;
    start = player->GetTransform().Position().XY();
    recorder = std::make_unique<engine::ReplayRecorder>(0, GetScene().Name());
    // The character may outlive this component while the scene is torn down: the callback checks first.
    player->onCommand = [this, alive = alive](Player::Command c) {
        if (*alive) asked.push_back(c);
    };
}

void GhostRecorder::OnDestroy() { *alive = false; }

void GhostRecorder::Set(Key key, bool down) {
    auto k = static_cast<size_t>(key);
    if (held[k] == down) return;
    held[k] = down;
    recorder->Record(engine::InputEvent::KeyChange(key, down));
}

void GhostRecorder::LateUpdate() {
    const GameManager* game = GameManager::Instance;
    bool playing = recorder && game && game->State() == GameState::Playing && Time().deltaTime > 0;
    if (!playing) {
        asked.clear();
        return;
    }
    // Last frame's shot and strike were one-frame presses.
    Set(Key::F, false);
    Set(Key::X, false);
    Set(Key::A, player->input.x < 0);
    Set(Key::D, player->input.x > 0);
    Set(Key::S, player->input.y < 0);
    for (Player::Command c : asked) {
        switch (c) {
            case Player::Command::Jump: Set(Key::Space, true); break;
            case Player::Command::JumpOff: Set(Key::Space, false); break;
            case Player::Command::Fire: Set(Key::F, true); break;
            case Player::Command::Strike: Set(Key::X, true); break;
        }
    }
    asked.clear();
    recorder->EndFrame();
}

}  // namespace game

/*
 * Runs a level from its start through death and respawn. Awake sorts the checkpoints by x; Start
 * finds the player and camera, hands respawn listeners to their checkpoints and places the player
 * a moment later. Update moves the checkpoint index forward as the player passes, saving the timer
 * and the counters, while a chain of one-second sequences counts the time down. GotoCheckPoint
 * reads that saved timer back, so the index and the saved timer have to change together.
 */
#include "game/core/LevelManager.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/common/IPlayerRespawnListener.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"

#include <algorithm>

namespace game {
namespace {
float X(const Component& c) { return c.GetTransform().Position().x; }
}  // namespace

void LevelManager::Awake() {
    Instance = this;
    currentTimer = timer;
    // A respawn before a further checkpoint is reached gets the full time again.
    saveTimerCheckPoint = timer;
    _checkpoints = GetScene().FindObjectsOfType<CheckPoint>();
    // Update and AssignRespawnListeners both rely on this order. Being stable, the sort leaves
    // checkpoints with equal x in the order they were found.
    std::stable_sort(_checkpoints.begin(), _checkpoints.end(),
                     [](const CheckPoint* a, const CheckPoint* b) { return X(*a) < X(*b); });
    _currentCheckpointIndex = _checkpoints.empty() ? -1 : 0;
}

void LevelManager::Start() {
    Player = FindObjectOfType<game::Player>();
    Camera = FindObjectOfType<CameraFollow>();
    if (Player) levelStartPosition = Player->GetTransform().Position().XY();
    AssignRespawnListeners();
    StartSequence(BeginGameAfterCo(0.1f));
}

void LevelManager::OnDestroy() {
    // Another manager may have taken Instance in its own Awake, so only the current holder clears
    // it.
    if (Instance == this) Instance = nullptr;
}

void LevelManager::AssignRespawnListeners() {
    for (IPlayerRespawnListener* listener : GetScene().FindObjectsOfType<IPlayerRespawnListener>()) {
        auto* component = dynamic_cast<Component*>(listener);
        if (!component) continue;
        float x = X(*component);
        // The rightmost checkpoint at or left of the listener; one left of every checkpoint belongs to none.
        for (auto it = _checkpoints.rbegin(); it != _checkpoints.rend(); ++it) {
            // With checkpoints at x 0, 10 and 20, a listener at 15 passes over 20 and stops at 10.
            if (X(**it) <= x) {
                (*it)->AssignOnjectToCheckPoint(listener);
                break;
            }
        }
    }
}

Sequence LevelManager::BeginGameAfterCo(float delay) {
    co_await Wait(delay);
    if (_currentCheckpointIndex != -1 && Player) _checkpoints[static_cast<size_t>(_currentCheckpointIndex)]->SpawnPlayer(Player);
}

void LevelManager::Update() {
    if (!Player) return;
    size_t next = static_cast<size_t>(_currentCheckpointIndex + 1);
    // Without checkpoints the index is -1 and this reads 0 >= 0, so the empty vector is not
    // indexed.
    if (_currentCheckpointIndex + 1 >= static_cast<int>(_checkpoints.size())) return;
    if (!(X(*_checkpoints[next]) < X(*Player))) return;
    // One checkpoint is taken per update, so a player thrown past two of them gets the second one
    // on the next update.
    _currentCheckpointIndex += 1;
    saveTimerCheckPoint = currentTimer;
    SoundManager::PlaySfx(soundCheckpoint, soundCheckpointVolume);
    if (auto* gm = GameManager::Instance) gm->SaveCheckPoint();
}

// The number goes up at the call itself, not at the first tick, so a tick still waiting in the
// older chain finds a different number and ends.
Sequence LevelManager::CountDownTimer() { return CountDownTick(++countdownChain); }

Sequence LevelManager::CountDownTick(unsigned chain) {
    co_await Wait(1);
    if (chain != countdownChain) co_return;  // a later chain took over
    auto* gm = GameManager::Instance;
    // Leaving Playing ends this chain for good; the countdown goes on only when CountDownTimer is
    // started again, as GotoCheckPoint does.
    if (!gm || gm->State() != GameState::Playing) co_return;
    currentTimer -= 1;
    if (currentTimer == alarmTimeLess) {
        SoundManager::PlaySfx(soundTimeLess, soundTimeLessVolume);
    } else if (currentTimer <= 0) {
        SoundManager::PlaySfx(soundTimeUp, soundTimeUpVolume);
        KillPlayer();
    }
    // Passing the same chain number on keeps the next tick part of this countdown; a raised number
    // would mark it as a new one.
    if (currentTimer >= 1) StartSequence(CountDownTick(chain));
}

void LevelManager::KillPlayer() {
    if (Player) Player->Kill();
    if (Camera) Camera->isFollowing = false;
    if (auto* gm = GameManager::Instance) gm->GameOver();
}

void LevelManager::GotoCheckPoint() {
    if (_currentCheckpointIndex != -1) {
        _checkpoints[static_cast<size_t>(_currentCheckpointIndex)]->SpawnPlayer(Player);
    } else if (Player) {
        // Levels are made with a first checkpoint at the start; without one the player goes back to where
        // it stood when the level began.
        Log::Info("This level has no checkpoint: the player continues where the level began");
        Player->RespawnAt(levelStartPosition);
    }
    if (Camera) Camera->isFollowing = true;
    currentTimer = saveTimerCheckPoint;
    StartSequence(CountDownTimer());
}

void LevelManager::Describe(Describer& d) {
    d.Field("isLastLevelOfWorld", isLastLevelOfWorld)
        .Field("LevelName", LevelName)
        .Field("nextLevelName", nextLevelName)
        .Field("timer", timer)
        .Field("alarmTimeLess", alarmTimeLess)
        .Field("soundCheckpoint", soundCheckpoint)
        .Field("soundCheckpointVolume", soundCheckpointVolume)
        .Field("soundTimeLess", soundTimeLess)
        .Field("soundTimeLessVolume", soundTimeLessVolume)
        .Field("soundTimeUp", soundTimeUp)
        .Field("soundTimeUpVolume", soundTimeUpVolume)
        .Method("KillPlayer", &LevelManager::KillPlayer)
        .Method("GotoCheckPoint", &LevelManager::GotoCheckPoint);
}

}  // namespace game

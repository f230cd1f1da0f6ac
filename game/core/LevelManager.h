#pragma once
// The per-level manager: the checkpoints in x order, the player's placement at level start and after a
// death, the countdown with its low-time alarm, and the single kill path of the player.
#include "game/common/EngineTypes.h"

#include <string>
#include <vector>

namespace engine { class AudioClip; }

namespace game {

class CameraFollow;
class CheckPoint;
class Player;

class LevelManager : public Component {
public:
    static inline LevelManager* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// One one-second tick of a new countdown chain; the caller starts it on this component. A new chain
    /// ends the one before it, so the countdown never runs twice as fast after a quick respawn.
    Sequence CountDownTimer();
    /// Respawns the player at the current checkpoint, following on, timer from the checkpoint, countdown on.
    void GotoCheckPoint();
    /// Every kill path ends here: the player dies, the camera stops, the game is over.
    void KillPlayer();

    /// The checkpoints in x order, and the index of the last one reached (−1 without checkpoints).
    const std::vector<CheckPoint*>& CheckPoints() const { return _checkpoints; }
    int CurrentCheckpointIndex() const { return _currentCheckpointIndex; }

    game::Player* Player = nullptr;
    CameraFollow* Camera = nullptr;
    bool isLastLevelOfWorld = false;
    std::string LevelName = "World 01-01";
    std::string nextLevelName;
    int timer = 120;
    int currentTimer = 0;
    int saveTimerCheckPoint = 0;
    int alarmTimeLess = 60;
    const engine::AudioClip* soundCheckpoint = nullptr;
    float soundCheckpointVolume = 0.5f;
    const engine::AudioClip* soundTimeLess = nullptr;
    float soundTimeLessVolume = 0.5f;
    const engine::AudioClip* soundTimeUp = nullptr;
    float soundTimeUpVolume = 0.5f;

private:
    void AssignRespawnListeners();
    Sequence BeginGameAfterCo(float delay);
    Sequence CountDownTick(unsigned chain);

    std::vector<CheckPoint*> _checkpoints;
    int _currentCheckpointIndex = -1;
    unsigned countdownChain = 0;
    Vector2 levelStartPosition;
};

}  // namespace game

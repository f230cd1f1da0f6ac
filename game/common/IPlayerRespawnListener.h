#pragma once

namespace game {

class CheckPoint;
class Player;

/// Objects registered with a checkpoint return to their start state each time the player is placed there.
class IPlayerRespawnListener {
public:
    virtual ~IPlayerRespawnListener() = default;
    virtual void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) = 0;
};

}  // namespace game

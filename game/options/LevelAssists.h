#pragma once
// Applies the assists in a level while it is played: the game speed (the time scale of play; the
// screens around it run at full speed), invincibility through the player's GodMode and one extra air
// jump; and says on the pause screen which are on. They follow the settings at once, so a change made
// from the pause screen counts when play resumes.
#include "game/common/EngineTypes.h"

namespace engine {
class Text;
}

namespace game {

class Player;

class LevelAssists : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    /// The pause screen's line naming the assists that are on; hidden when none is.
    engine::Text* pauseLabel = nullptr;

private:
    void Apply(Player& player);

    Player* player = nullptr;
    bool authoredGodMode = false;
    int authoredJumps = 1;
};

}  // namespace game

// A walker from the shipped content walking into the shipped character in World 1-1: with the character's
// invulnerable second after a hit the walker takes one health point at a time; without it (0, the
// component's default) every frame of contact may hit, and the three points go at once.
#include "tests/game/ui/LevelInterfaceFixture.h"

#include "engine/scene/SceneLoader.h"
#include "game/player/Player.h"

namespace uiscreens {
namespace {

class WalkerContact : public LevelFixture {
protected:
    /// Puts a walker just ahead of the standing character, facing it; returns the character's health
    /// after each of `frames` frames.
    std::vector<int> WalkInto(game::Player& player, int frames) {
        auto walker = rt->content.LoadTemplate("templates/Walker");
        std::vector<int> health;
        EXPECT_TRUE(walker.Ok()) << (walker.Ok() ? "" : walker.Error());
        if (!walker.Ok()) return health;
        engine::Vector3 at = player.GetTransform().Position() + engine::Vector3(0.6f, 0, 0);
        auto made = engine::SceneLoader::Instantiate(rt->ActiveScene(), *walker.Value(), at, 0);
        EXPECT_TRUE(made.Ok()) << (made.Ok() ? "" : made.Error());
        for (int i = 0; i < frames; ++i) {
            Frame();
            health.push_back(player.Health);
        }
        return health;
    }
};

// A walker that keeps touching the character hits it every half second or so: without the invulnerable
// period all three points are gone in well under a second.
TEST_F(WalkerContact, TheShippedCharacterSurvivesAWalkerThatKeepsTouchingIt) {
    struct Case {
        float invulnerableTime;  // < 0: the template's own value
        int healthAfter;
    };
    for (Case c : {Case{-1, 2}, Case{0, 0}}) {
        Load();
        ASSERT_GT(StepUntil([&] { return Visible("GUI"); }, 200), 0);
        Frames(20);
        game::Player& player = *Game().Player;
        ASSERT_EQ(player.Health, 3);
        if (c.invulnerableTime < 0) EXPECT_EQ(player.invulnerableTime, 1) << "the template's value";
        else player.invulnerableTime = c.invulnerableTime;
        std::vector<int> health = WalkInto(player, 55);
        EXPECT_EQ(health.front(), 2) << "the first touch hits";
        EXPECT_EQ(health.back(), c.healthAfter) << "invulnerable for " << player.invulnerableTime << " s";
        TearDown();
    }
}

}  // namespace
}  // namespace uiscreens

#pragma once
// A tile the player hits with its head from below. Each hit bumps the player back down, may pop out one
// random treasure, kills the enemies standing on top and fires the "hit" trigger; after the last hit a
// Destroyable block breaks (effect, points, hidden) and a Rocky one shows its used-up picture and stays
// solid and inert. A respawn at its checkpoint brings it back intact.
//
// Expected on the block object: a trigger collider the player's head reaches (on a layer the player's
// rays do not see), a solid box collider (this object or a child on "Ground"; its bounds give the bottom
// corners), a sprite renderer and an animation state machine with a "hit" trigger.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class BoxCollider2D;
class Collider;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class Block : public Component, public IPlayerRespawnListener {
public:
    enum class BlockTyle : int { Destroyable = 0, Rocky = 1 };

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    /// Every enemy within sizeDetectEnemies of spawnPoint takes fatal damage pushing it up.
    void CheckEnemiesOnTop();

    BlockTyle blockTyle = BlockTyle::Destroyable;
    int maxHit = 1;  ///< below 1 counts as 1
    float pushEnemyUp = 7;
    float sizeDetectEnemies = 0.25f;
    int pointToAdd = 100;
    const Template* DestroyEffect = nullptr;
    std::vector<const Template*> Treasure;
    SceneObject* spawnPoint = nullptr;  ///< required: on top of the block; own position when missing
    const engine::Sprite* imageBlockStatic = nullptr;
    const engine::AudioClip* soundDestroy = nullptr;
    float soundDestroyVolume = 0.5f;
    const engine::AudioClip* soundSpawn = nullptr;
    float soundSpawnVolume = 0.5f;
    engine::Animator* anim = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    const engine::Sprite* oldSprite = nullptr;
    int currentHitLeft = 1;

    /// Hits a block takes: maxHit, at least 1.
    int HitsWhenIntact() const { return maxHit > 1 ? maxHit : 1; }

private:
    /// Is the player directly below: rays 0.5 straight down onto the "Player" layer from the block's
    /// position and the bottom corners of its box.
    bool PlayerBelow() const;
    Vector3 SpawnPosition() const;
    engine::BoxCollider2D* SolidBox() const;
};

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::Block::BlockTyle> {
    static constexpr std::array<const char*, 2> names = {"Destroyable", "Rocky"};
};
}  // namespace engine

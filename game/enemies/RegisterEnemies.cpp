/*
 * Gives the registry the component classes of the enemies, their shots and the health bars,
 * pairing each with a text name.
 */
#include "game/enemies/RegisterEnemies.h"

#include "engine/reflect/Registry.h"
#include "game/enemies/BirdAI.h"
#include "game/enemies/BirdDetectPlayerHelper.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/FishAI.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/HealthBarEnemy.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "game/enemies/MonsterSnail.h"
#include "game/enemies/PathedProjectile.h"
#include "game/enemies/PathedProjectileSpawner.h"
#include "game/enemies/SimpleProjectile.h"

namespace game {

// A new component of this group needs its own line here. The base class Projectile is not in the
// list: its constructor is protected, so it serves through derived shots such as SimpleProjectile.
// The names are separate strings, so renaming a class leaves its registered name unchanged.
void RegisterEnemies(engine::Registry& r) {
    r.Register<EnemyAI>("EnemyAI");
    r.Register<MonsterSimpleAI>("MonsterSimpleAI");
    r.Register<MonsterSnail>("MonsterSnail");
    r.Register<BirdAI>("BirdAI");
    r.Register<BirdDetectPlayerHelper>("BirdDetectPlayerHelper");
    r.Register<FishAI>("FishAI");
    r.Register<SimpleProjectile>("SimpleProjectile");
    r.Register<PathedProjectile>("PathedProjectile");
    r.Register<PathedProjectileSpawner>("PathedProjectileSpawner");
    r.Register<HealthBarEnemy>("HealthBarEnemy");
    r.Register<HealthBar>("HealthBar");
}

}  // namespace game

#include "engine/render/RegisterRender.h"

#include "engine/scene/Runtime.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/reflect/Registry.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RepeatingTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RegisterRender(Registry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<TilemapRenderer>("TilemapRenderer");
    registry.Register<RepeatingTexture>("RepeatingTexture");
    registry.Register<ParticleSystem>("ParticleSystem");

    // One library per run, so the sprites an animator shows are the ones content fields name.
    AnimationSystem::SetSpriteLookup([](Runtime& runtime, std::string_view atlas, std::string_view region) {
        return AssetLibrary::Of(runtime).FindSprite(atlas, region);
    });
    AnimationSystem::SetSpriteSink([](SceneObject& object, const Sprite* sprite) {
        if (auto* r = object.GetComponent<SpriteRenderer>()) r->sprite = sprite;
    });
    AnimationSystem::SetAlphaSink([](SceneObject& object, float alpha) {
        if (auto* r = object.GetComponent<SpriteRenderer>()) r->color.a = alpha;
    });
    Runtime::AddEndOfRunHook(&AssetLibrary::Release);
}

}  // namespace engine

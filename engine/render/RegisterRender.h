#pragma once

namespace engine {
class Registry;
/// The world drawing component types: Camera, SpriteRenderer, TilemapRenderer, RepeatingTexture,
/// ParticleSystem. Also routes animation output to sprite renderers: an Animator's sprite frames and alpha
/// go to the SpriteRenderer on its object, and clip atlases come from the run's AssetLibrary.
void RegisterRender(Registry& registry);
}  // namespace engine

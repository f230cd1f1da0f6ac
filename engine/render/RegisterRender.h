#pragma once

namespace engine {
class Runtime;
/// The world drawing component types: Camera, SpriteRenderer, TilemapRenderer, RepeatingTexture,
/// ParticleSystem. Also places a SpriteAnimationOutput in the run's context, so an Animator's sprite frames
/// and alpha go to the SpriteRenderer on its object and clip atlases come from the run's AssetLibrary.
void RegisterRender(Runtime& runtime);
}  // namespace engine

/*
 * Gives a parallax effect by shifting the textures of three layers in proportion to how far the
 * target has moved sideways. Start() settles the target, notes its starting x and sets the themed
 * textures. LateUpdate() then derives each offset from the total travel, so no error builds up
 * from frame to frame.
 */
#include "game/level/BackGroundController.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RepeatingTexture.h"

#include <cmath>

namespace game {

// Whole repeats look the same, so only the fraction is kept: travel 30 at speed 0.05 gives 1.5,
// hence 0.5, and travel -30 gives -0.5.
float BackGroundController::ScrollOffset(float travel, float speed) { return std::fmod(travel * speed, 1.0f); }

void BackGroundController::Start() {
    // The main camera is only a fallback; a target set beforehand wins.
    if (!target)
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) target = &camera->GameObject();
    // Replaces a startPosX loaded through Describe(), so the offsets begin at 0 where the target
    // stands now.
    if (target) startPosX = target->GetTransform().Position().x;
    ApplyTheme();
}

void BackGroundController::LateUpdate() {
    if (!target || target->IsDestroyed()) return;
    float travel = target->GetTransform().Position().x - startPosX;
    // Camera travel is in world units; offsets are in repeats (fmod keeps the sign of the travel).
    if (Background) Background->offset.x = ScrollOffset(travel, speedBG);
    if (Midground) Midground->offset.x = ScrollOffset(travel, speedMG);
    if (Forceground) Forceground->offset.x = ScrollOffset(travel, speedFG);
}

void BackGroundController::ApplyTheme() {
    if (theme.empty()) return;
    auto& assets = engine::AssetLibrary::Of(GetScene().GetRuntime());
    std::string atlas = "atlases/" + theme + "_background";
    struct Layer {
        engine::RepeatingTexture* layer;
        const char* suffix;
    };
    for (const Layer& l : {Layer{Background, "_sky"}, Layer{Midground, "_hills_far"}, Layer{Forceground, "_hills_near"}}) {
        if (!l.layer) continue;
        // For a theme named forest, the sky layer looks for region forest_sky in
        // atlases/forest_background. If the region is not found, the layer keeps the texture it
        // had.
        if (const engine::Sprite* sprite = assets.FindSprite(atlas, theme + l.suffix)) l.layer->texture = sprite;
        else Log::Warning("background \"{}\" has no region {}{} in {}", Log::Escape(theme), Log::Escape(theme), l.suffix,
                          Log::Escape(atlas));
    }
}

void BackGroundController::Describe(Describer& d) {
    d.Field("Background", Background)
        .Field("speedBG", speedBG)
        .Field("Midground", Midground)
        .Field("speedMG", speedMG)
        .Field("Forceground", Forceground)
        .Field("speedFG", speedFG)
        .Field("target", target)
        .Field("startPosX", startPosX)
        .Field("theme", theme);
}

}  // namespace game

#pragma once
// The loading overlay shown while a scene loads in the background: it covers the screen (and takes every
// pointer) until the new scene replaces this one. Its optional bar follows the load it was told about,
// and creeps forward on its own otherwise so that it never looks stuck; its optional label shows the bar
// as a whole percentage.
#include "game/common/EngineTypes.h"

#include <memory>

namespace engine {
class Slider;
class Text;
struct SceneLoad;
}  // namespace engine

namespace game {

class LoadingSreen : public Component {
public:
    static inline LoadingSreen* Instance = nullptr;

    /// Registers itself and hides its own object at once, ready for Show().
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Shows the overlay of the current scene, if it has one. It is never hidden again by code: the scene
    /// change removes it.
    static void Show();
    /// Lets the bar of the live overlay show a load's progress. A load that could not start (null: an
    /// unknown scene) hides the overlay again, so that it does not cover a scene that stays.
    static void Follow(std::shared_ptr<const engine::SceneLoad> load);

    engine::Slider* bar = nullptr;
    engine::Text* progressText = nullptr;
    /// Bar fill per second while no load is followed (never past 0.9 that way).
    float creepSpeed = 0.6f;

private:
    std::shared_ptr<const engine::SceneLoad> load;
};

}  // namespace game

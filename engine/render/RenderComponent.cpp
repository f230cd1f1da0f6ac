/*
 * Ties a component to the render system of its scene and resolves its sorting layer name to an
 * index. Membership is a serial number that the system stamps on the component in Add; a mismatch
 * means it has not joined that system. Enabling joins at once, LateUpdate catches a move to
 * another scene, and IsVisible compares pass numbers only when the serials agree.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t nextCreation = 1;

}  // namespace

RenderComponent::RenderComponent() : creation(nextCreation++) {}

void RenderComponent::Join() {
    RenderSystem& system = GetScene().GetSystem<RenderSystem>();
    if (system.Serial() != systemSerial) system.Add(*this);
}

void RenderComponent::OnEnable() { Join(); }

// An object kept across a scene change moves to the new scene without being enabled again.
void RenderComponent::LateUpdate() {
    RenderSystem* system = GetScene().FindSystem<RenderSystem>();
    if (!system || system->Serial() != systemSerial) Join();
}

// Nothing has to reset the flag: a component seen in pass 7 stops being visible once pass 8 has
// run without finding it.
bool RenderComponent::IsVisible() const {
    RenderSystem* system = GetScene().FindSystem<RenderSystem>();
    return system && system->Serial() == systemSerial && visiblePass == system->VisibilityPass();
}

int RenderComponent::SortingLayerIndex() {
    // The cached index holds as long as the name is unchanged, which spares the search per frame.
    // A new name is looked up at the next call.
    if (layerIndex >= 0 && resolvedLayer == sortingLayer) return layerIndex;
    const auto& layers = GetRuntime().content.Project().sortingLayers;
    auto find = [&](std::string_view name) {
        auto it = std::find(layers.begin(), layers.end(), name);
        return it == layers.end() ? -1 : int(it - layers.begin());
    };
    std::string_view wanted = sortingLayer.empty() ? std::string_view("Default") : std::string_view(sortingLayer);
    int index = find(wanted);
    if (index < 0) {
        // Projects without a list of sorting layers have only the default one: nothing to report.
        if (!layers.empty())
            Log::Warning("{} on \"{}\": unknown sorting layer \"{}\"; drawn in \"Default\"", TypeName(),
                         Log::Escape(GameObject().Path()), Log::Escape(sortingLayer, 80));
        // With the layers Back, Default, Front an unknown name gives 1. Without a "Default", or
        // with an empty list, it gives 0.
        index = std::max(find("Default"), 0);
    }
    // Stores the name that was asked for, not the fallback. Otherwise an unknown name would miss
    // the cache and be logged again at each call.
    resolvedLayer = sortingLayer;
    layerIndex = index;
    return index;
}

void RenderComponent::DescribeSorting(Describer& d) {
    d.Field("sortingLayer", sortingLayer).Field("sortingOrder", sortingOrder);
}

}  // namespace engine

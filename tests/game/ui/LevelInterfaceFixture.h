#pragma once
// World 1-1 with the level interface: a run with content, stored settings in memory, input, and (when
// asked) an offscreen renderer that draws the world and the interface. The level base is read from
// content with its "Interface" child made an instance of templates/LevelInterface, so the tests see the
// interface whether or not the base already names it.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdService.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelManager.h"
#include "game/core/Prefs.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RegisterInterfaceScreens.h"
#include "tests/game/ui/InterfaceRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include "BuildPaths.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace uiscreens {

inline constexpr const char* InterfaceTemplate = "templates/LevelInterface";

/// The fire button, which the level's ControllerInput hides while no bullet is left.
inline constexpr const char* FireButtonPath = "Interface/GUI/Controls/Fire";

/// Makes the content's level base carry the level interface (replacing its "Interface" child) and lets
/// its controls know the fire button, unless the base names one already.
inline engine::Result<void> UseLevelInterface(engine::Runtime& rt) {
    auto read = rt.content.ReadJson("templates/LevelBase.json");
    if (!read) return engine::Failure{read.Error()};
    nlohmann::json base = std::move(read).Value();
    for (auto& child : base["children"]) {
        if (child.value("name", "") == "Interface") child = {{"name", "Interface"}, {"template", InterfaceTemplate}};
        // Components of the base that this build does not know yet (being written elsewhere) are left out.
        if (!child.contains("components")) continue;
        auto& components = child["components"];
        for (auto& c : components)
            if (c.value("type", "") == "ControllerInput" && !c.contains("rangeAttack")) c["rangeAttack"] = FireButtonPath;
        for (size_t i = components.size(); i-- > 0;)
            if (!rt.registry.Has(components[i].value("type", ""))) components.erase(i);
    }
    rt.content.AddTemplate("templates/LevelBase", base);
    return {};
}

class LevelFixture : public interfacerun::InterfaceRunFixture {
protected:
    LevelFixture() : InterfaceRunFixture("Level/Interface/") {}

    /// Loads World 1-1; `draw` gives the run an offscreen renderer of the given size.
    void Load(bool draw = false, int width = 1280, int height = 720, const char* scene = "World 1-1") {
        rt.reset();  // a run commits its store when it ends: end it before its store goes
        settings = engine::StoredSettings::InMemory();
        NewRuntime();
        ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
        game::RegisterGame(*rt);
        game::RegisterInterfaceScreens(rt->registry);
        game::GlobalValue::ResetRunState();
        ASSERT_TRUE(Succeeded(UseLevelInterface(*rt)));
        if (draw) {
            ASSERT_NO_FATAL_FAILURE(DrawOffscreen(width, height));
        }
        if (adSettings) ads = &rt->Ctx().Emplace<engine::AdService>(*adSettings, 1);
        ASSERT_TRUE(Succeeded(rt->LoadSceneNow(scene)));
        menu = game::MenuManager::Instance;
        ASSERT_NE(menu, nullptr);
    }

    void TearDown() override {
        if (rt) rt->clock.timeScale = 1;
        InterfaceRunFixture::TearDown();
    }

    game::GameManager& Game() const { return *game::GameManager::Instance; }
    game::LevelManager& Level() const { return *game::LevelManager::Instance; }

    /// When set before Load, the run has an advertising stand-in with these settings (else advertising is off).
    std::optional<engine::AdSettings> adSettings;
    engine::AdService* ads = nullptr;
    game::MenuManager* menu = nullptr;
};

}  // namespace uiscreens

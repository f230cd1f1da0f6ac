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

class LevelFixture : public ::testing::Test {
protected:
    /// Loads World 1-1; `draw` gives the run an offscreen renderer of the given size.
    void Load(bool draw = false, int width = 1280, int height = 720, const char* scene = "World 1-1") {
        settings = engine::StoredSettings::InMemory();
        rt = std::make_unique<engine::Runtime>(SKIPJACK_SOURCE_CONTENT);
        rt->settings = settings.get();
        rt->input = &input;
        ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
        game::RegisterGame(*rt);
        game::RegisterInterfaceScreens(rt->registry);
        game::GlobalValue::ResetRunState();
        ASSERT_TRUE(Succeeded(UseLevelInterface(*rt)));
        if (draw) {
            renderer = engine::CreateOffscreenRenderer(width, height);
            ASSERT_TRUE(renderer);
            engine::UseRenderer(*rt, renderer.get());
            rt->onRender = [this] {
                engine::DrawInterface(rt->ActiveScene());
                engine::EndWorldFrame(*rt);
            };
        }
        if (adSettings) ads = &rt->Ctx().Emplace<engine::AdService>(*adSettings, 1);
        ASSERT_TRUE(Succeeded(rt->LoadSceneNow(scene)));
        menu = game::MenuManager::Instance;
        ASSERT_NE(menu, nullptr);
    }

    void TearDown() override {
        if (rt) rt->clock.timeScale = 1;
        rt.reset();
        game::GlobalValue::ResetRunState();
    }

    /// One frame with the events given; frames are drawn only when asked (drawing costs milliseconds).
    template <class F> void Frame(F&& events, bool draw = false) {
        input.BeginFrame();
        events();
        rt->Step(draw);
    }
    void Frame() { Frame([] {}); }
    void DrawFrame() { Frame([] {}, true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Steps until `done` holds, at most `limit` frames; the number of frames it took, or -1.
    template <class F> int StepUntil(F&& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    engine::SceneObject* Find(const std::string& path) const {
        return rt->ActiveScene().Find("Level/Interface/" + path);
    }
    bool Visible(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    /// A tap (down and up one frame later) at the centre of an element of the interface.
    void Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vector2 at = o->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        Frame([&] { input.PointerDown(1, at); });
        Frame([&] { input.PointerUp(1, at); });
    }
    game::GameManager& Game() const { return *game::GameManager::Instance; }
    game::LevelManager& Level() const { return *game::LevelManager::Instance; }

    std::unique_ptr<engine::StoredSettings> settings;
    engine::InputState input;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Runtime> rt;
    /// When set before Load, the run has an advertising stand-in with these settings (else advertising is off).
    std::optional<engine::AdSettings> adSettings;
    engine::AdService* ads = nullptr;
    game::MenuManager* menu = nullptr;
};

}  // namespace uiscreens

#pragma once
// A small run for the scenery components: the game's registry, the source content (atlases and
// templates), and a recording renderer with a screen of a chosen size.
#include "engine/render/AssetLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/RegisterGame.h"
#include "game/core/Prefs.h"
#include "game/level/RegisterScenery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace game::scenery {

class SceneryScene : public ::testing::Test {
protected:
    void SetUp() override {
        settings = engine::StoredSettings::InMemory();
        rt.settings = settings.get();
        rt.renderer = &renderer;
        rt.onBeginDraw = [this] { engine::BeginWorldFrame(rt); };
        rt.onRender = [this] {
            engine::DrawInterface(rt.ActiveScene());
            engine::EndWorldFrame(rt);
        };
        ASSERT_TRUE(Succeeded(rt.content.LoadProject()));
        RegisterGame(rt);
        if (!rt.registry.Has("BackGroundController")) RegisterScenery(rt.registry);
    }
    void TearDown() override {
        engine::AssetLibrary::Release(rt);
    }

    /// Loads a scene from a JSON text of objects.
    void Load(const std::string& objectsJson) {
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse("{\"objects\": " + objectsJson + "}"),
                                             "scenes/Scenery.json", "Scenery")));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    engine::Scene& Scene() { return rt.ActiveScene(); }
    engine::SceneObject* Find(const char* path) { return Scene().Find(path); }

    std::unique_ptr<engine::StoredSettings> settings;
    engine::NullRenderer renderer{{1920, 1080}};
    engine::Runtime rt{SKIPJACK_SOURCE_CONTENT};
};

}  // namespace game::scenery

#pragma once
// A level from content drawn offscreen (the world only: no interface), with stored settings in memory.
#include "engine/render/AssetLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/level/RegisterScenery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace screenshots {

/// Over any test base (plain or with parameters).
template <class TestBase> class OffscreenLevel : public TestBase {
protected:
    /// Loads `scene` into a new run drawn at width × height.
    void LoadLevel(const std::string& scene, int width, int height) {
        settings = engine::StoredSettings::InMemory();
        rt = std::make_unique<engine::Runtime>(SKIPJACK_SOURCE_CONTENT);
        rt->settings = settings.get();
        ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
        game::RegisterGame(*rt);
        if (!rt->registry.Has("BackGroundController")) game::RegisterScenery(rt->registry);
        game::GlobalValue::ResetRunState();
        renderer = engine::CreateOffscreenRenderer(width, height);
        ASSERT_TRUE(renderer);
        // Before the level loads: its textures go to the renderer that draws them.
        engine::UseRenderer(*rt, renderer.get());
        ASSERT_TRUE(Succeeded(rt->LoadSceneNow(scene)));
    }
    void TearDown() override {
        if (rt) engine::AssetLibrary::Release(*rt);
        rt.reset();
    }

    std::unique_ptr<engine::StoredSettings> settings;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace screenshots

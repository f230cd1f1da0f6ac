#pragma once
// The menu's selection pages from content, instanced under one canvas the way the home scene holds them,
// with a sound manager and the character holder: a run with stored settings (in memory unless a file is
// given), input and, when asked, an offscreen renderer.
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/player/CharacterHolder.h"
#include "tests/game/ui/InterfaceRunFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "BuildPaths.h"
#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace menupages {

class MenuPagesFixture : public interfacerun::KeyedRunFixture {
protected:
    MenuPagesFixture() : KeyedRunFixture("Menu/") {}

    /// A scene named "MainMenu" whose canvas "Menu" holds an instance of each page template (by file name
    /// under templates/menu), in drawing order; `store` keeps the settings of an earlier run.
    void Load(const std::vector<std::string>& pages, bool draw = false, int width = 1280, int height = 720,
              std::unique_ptr<engine::StoredSettings> store = nullptr) {
        rt.reset();  // an earlier run goes first: it still uses its settings as it ends
        settings = store ? std::move(store) : engine::StoredSettings::InMemory();
        NewRuntime();
        ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
        game::RegisterGame(*rt);
        game::GlobalValue::ResetRunState();
        if (draw) {
            ASSERT_NO_FATAL_FAILURE(DrawOffscreen(width, height));
        }
        nlohmann::json children = nlohmann::json::array();
        for (const std::string& page : pages) children.push_back({{"name", page}, {"template", "templates/menu/" + page}});
        nlohmann::json document = {{"objects", {
            {{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
             {"components", {{{"type", "Camera"}, {"backgroundColor", "#1D2B53"}}}}},
            {{"name", "SoundManager"}, {"components", {{{"type", "SoundManager"}, {"soundClick", "click"}}}}},
            {{"name", "CharacterHolder"}, {"components", {{{"type", "CharacterHolder"}, {"Characters",
                {"templates/Player", "templates/PlayerClimber", "templates/PlayerGunner", "templates/PlayerAcrobat"}}}}}},
            {{"name", "Menu"}, {"components", {{{"type", "Canvas"}, {"match", 1}}}}, {"children", children}},
        }}};
        ASSERT_TRUE(Succeeded(rt->LoadSceneFromDocument(document, "menu-pages-test", "MainMenu")));
        Frame();
    }

    template <class T> T* Get(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto* t = Get<engine::Text>(path);
        return t ? t->text : "<no label " + path + ">";
    }
    bool Interactable(const std::string& path) const {
        auto* b = Get<engine::Button>(path);
        return b && b->IsInteractable();
    }
    /// The path (under the canvas) of the button the focus shows on, or "".
    std::string FocusedPath() const {
        auto& system = rt->ActiveScene().GetSystem<engine::InterfaceSystem>();
        const engine::Button* b = system.Focus().Focused();
        if (!b) return "";
        std::string path = b->GameObject().Path();
        return path.rfind("Menu/", 0) == 0 ? path.substr(5) : path;
    }
    /// Saves the last drawn frame under SKIPJACK_SCREENSHOT_DIR (docs/screenshots/) or a scratch folder.
    void Save(const std::string& name) {
        const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
        std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-menu-shots").string();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/menu-" + name + ".png"));
    }
};

}  // namespace menupages

#pragma once
// The main menu scene from content, run with stored settings in memory, a silent audio device that records
// what played, input, the date-time pinned to a known moment, and (when asked) an offscreen renderer.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/NullAudioDevice.h"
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
#include "game/ads/AdsManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"
#include "tests/game/menu/FocusPath.h"
#include "tests/game/ui/InterfaceRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include "BuildPaths.h"
#include "tests/Succeeded.h"

namespace menuhome {

/// The moment the tests start at: a Thursday morning.
inline constexpr const char* Morning = "2026-12-24T08:00:00";

class MenuHomeFixture : public interfacerun::KeyedRunFixture {
protected:
    MenuHomeFixture() : KeyedRunFixture("Menu/") {}

    void SetUp() override {
        settings = engine::StoredSettings::InMemory();
        game::GlobalValue::ResetRunState();
        game::MainMenuHomeScene::ResetRunState();
    }

    /// A new run of the program (the run's class-level state starts again; the store stays).
    void NewRun() {
        rt.reset();
        game::GlobalValue::ResetRunState();
        game::MainMenuHomeScene::ResetRunState();
    }

    /// Loads the menu at `now` (in this run, or a new runtime when there is none).
    void Load(const char* now = Morning, bool draw = false) {
        if (!rt) {
            NewRuntime();
            rt->audio = &audio;
            // Short stand-ins for the clips the menu names (synthesising the real ones takes long).
            for (const char* folder : {"/audio/sfx", "/audio/music"})
                for (const auto& file : std::filesystem::directory_iterator(std::string(SKIPJACK_SOURCE_CONTENT) + folder))
                    library.Add(engine::AudioClip{file.path().stem().string(), {1}});
            rt->audioLibrary = &library;
            ASSERT_TRUE(Succeeded(rt->content.LoadProject()));
            game::RegisterGame(*rt);
            if (draw) {
                ASSERT_NO_FATAL_FAILURE(DrawOffscreen(1280, 720));
            }
        }
        rt->dateTime.PinTo(*engine::LocalDateTime::Parse(now));
        ASSERT_TRUE(Succeeded(rt->LoadSceneNow("MainMenu")));
        home = game::MainMenuHomeScene::Instance;
        ASSERT_NE(home, nullptr);
        Frame();  // the components start
    }

    void TearDown() override {
        KeyedRunFixture::TearDown();  // the run ends before the audio and library below go
        game::MainMenuHomeScene::ResetRunState();
        game::AdsManager::ClearListeners();
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    engine::Text* Label(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    engine::Button* ButtonAt(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    /// The focused button's object name ("" while the focus is hidden).
    std::string FocusedName() {
        engine::Button* b = rt->ActiveScene().GetSystem<engine::InterfaceSystem>().Focus().Focused();
        return b ? b->GameObject().name : "";
    }
    /// Presses the arrow keys of the shortest way, as the focus moves, from the focused button to the one at
    /// `path`; false when the focus cannot get there.
    bool FocusOn(const std::string& path) {
        const auto& nav = rt->ActiveScene().GetSystem<engine::InterfaceSystem>().Focus();
        if (!nav.Focused()) Key(engine::Key::DownArrow);  // the first key only shows the focus
        std::vector<engine::Key> keys;
        if (!FocusPath(*rt, Find(path), keys)) return false;
        for (engine::Key k : keys) Key(k);
        return nav.Focused() && &nav.Focused()->GameObject() == Find(path);
    }
    size_t Clicks() const { return audio.CountPlays("click"); }

    /// Closes the welcome panel the way a first-time player does.
    void DismissWelcome() {
        if (Visible("DailyReward")) home->OnClickHome();
        Frame();
    }

    engine::NullAudioDevice audio;
    engine::AudioLibrary library;
    game::MainMenuHomeScene* home = nullptr;
};

}  // namespace menuhome

// The world and level pages: lock states from the stored progress, the paged map's limits and dots, and
// starting a level from its button.
#include "tests/game/menu/MenuPagesFixture.h"

#include "engine/ui/Image.h"
#include "game/menu/MainMenu_Level.h"
#include "game/menu/MainMenu_World.h"
#include "game/menu/MapControllerUI.h"

namespace menupages {
namespace {

// Checks the world and level pages against stored progress, the map's paging, and the way from a
// level button to its scene. Progress lives in the store under WorldReached and, for each world,
// under its number as the key; it has to be written before Load, which takes the store. After that
// the tests look objects up by path, so the helpers' strings must match the names in the page
// templates. Worlds, levels and dots count from 1, map pages from 0.
class SelectionPages : public MenuPagesFixture {
protected:
    std::string Level(int world, int level) const {
        return "LevelsChoose/World" + std::to_string(world) + "/Levels/Level" + std::to_string(level);
    }
    game::MapControllerUI& Map() const { return *Get<game::MapControllerUI>("WorldsChoose/Map"); }
};

// One case: the stored counters and the lock states they must give. The strings are read by
// position, so levels[1][0] is level 1 of world 2.
struct Progress {
    int worldReached;       // 0: never stored
    int levelsOpen[3];      // per world; 0: never stored
    const char* worlds;     // world 1..3: 'o' open, 'x' locked
    const char* levels[3];  // levels 1..5 of each world
};

TEST_F(SelectionPages, LockStatesFollowTheStoredProgress) {
    // A level is open when its world is open and its number is within that world's counter. In the
    // third row, WorldReached 2 with counters 5, 2 and 5 opens all of world 1, levels 1 and 2 of
    // world 2 and nothing in world 3. With nothing stored, world 1 and its first level are open.
    // The last row holds the largest int, where adding one would overflow.
    const Progress table[] = {
        {0, {0, 0, 0}, "oxx", {"oxxxx", "xxxxx", "xxxxx"}},
        {0, {3, 0, 0}, "oxx", {"oooxx", "xxxxx", "xxxxx"}},
        {2, {5, 2, 5}, "oox", {"ooooo", "ooxxx", "xxxxx"}},  // world 3's counter alone opens nothing
        {3, {5, 5, 1}, "ooo", {"ooooo", "ooooo", "oxxxx"}},
        {2147483647, {10000, 10000, 10000}, "ooo", {"ooooo", "ooooo", "ooooo"}},
    };
    for (const Progress& p : table) {
        SCOPED_TRACE(std::string("WorldReached ") + std::to_string(p.worldReached));
        auto store = engine::StoredSettings::InMemory();
        // A 0 leaves the key out, so the page falls back on its default instead of reading a
        // stored zero.
        if (p.worldReached) store->SetInt("WorldReached", p.worldReached);
        for (int w = 0; w < 3; ++w)
            if (p.levelsOpen[w]) store->SetInt(std::to_string(w + 1), p.levelsOpen[w]);
        Load({"WorldsChoose", "LevelsChoose"}, false, 1280, 720, std::move(store));
        // All three level lists are switched on, because a part under a hidden parent would not
        // count as visible.
        for (int w = 1; w <= 3; ++w) Find("LevelsChoose/World" + std::to_string(w))->SetActive(true);
        Frame();
        for (int w = 1; w <= 3; ++w) {
            std::string card = "WorldsChoose/Map/Strip/World" + std::to_string(w);
            bool open = p.worlds[w - 1] == 'o';
            EXPECT_EQ(Visible(card + "/Locked"), !open) << card;
            EXPECT_EQ(Interactable(card), open) << card;
            for (int l = 1; l <= 5; ++l) {
                bool levelOpen = p.levels[w - 1][l - 1] == 'o';
                EXPECT_EQ(Interactable(Level(w, l)), levelOpen) << Level(w, l);
                EXPECT_EQ(Visible(Level(w, l) + "/Lock"), !levelOpen) << Level(w, l);
                EXPECT_EQ(Visible(Level(w, l) + "/Number"), levelOpen) << Level(w, l);
                if (levelOpen) {
                    EXPECT_EQ(TextOf(Level(w, l) + "/Number"), std::to_string(l));
                }
            }
        }
    }
}

TEST_F(SelectionPages, TheMapPagesBetweenItsEndsAndMovesItsDots) {
    // Nothing is stored, so worlds 2 and 3 are locked; paging must still reach them.
    Load({"WorldsChoose"});
    game::MapControllerUI& map = Map();
    auto dotSize = [&](int i) { return Find("WorldsChoose/Map/Dots/Dot" + std::to_string(i))->GetComponent<engine::RectTransform>()->sizeDelta.x; };
    auto yellow = [&](int i) { return Get<engine::Image>("WorldsChoose/Map/Dots/Dot" + std::to_string(i))->color.a == 1; };
    auto strip = [&] { return Get<engine::RectTransform>("WorldsChoose/Map/Strip")->anchoredPosition.x; };
    struct Step { void (game::MapControllerUI::*action)(); int page; bool next, pre; };
    const Step steps[] = {{&game::MapControllerUI::Pre, 0, true, false},  // already on the first page
                          {&game::MapControllerUI::Next, 1, true, true},
                          {&game::MapControllerUI::Next, 2, false, true},
                          {&game::MapControllerUI::Next, 2, false, true},  // the last page stays
                          {&game::MapControllerUI::Pre, 1, true, true}};
    EXPECT_EQ(dotSize(1), 38);
    for (const Step& s : steps) {
        (map.*s.action)();
        SCOPED_TRACE("page " + std::to_string(s.page));
        EXPECT_EQ(map.currentPos, s.page);
        // The strip slides left by one step a page, so page 2 sits at minus two steps.
        EXPECT_FLOAT_EQ(strip(), -map.step * float(s.page));
        EXPECT_EQ(Interactable("WorldsChoose/Map/Next"), s.next);
        EXPECT_EQ(Interactable("WorldsChoose/Map/Prev"), s.pre);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(dotSize(i), i - 1 == s.page ? 38 : 28);
            EXPECT_EQ(yellow(i), i - 1 == s.page);
        }
        // No frame runs between the steps, so paging has to be finished when the call returns.
        EXPECT_TRUE(map.allowPressButton);
    }
    map.SetCurrentWorld(1);
    EXPECT_EQ(map.currentPos, 0);
    EXPECT_FLOAT_EQ(strip(), 0);
    // World 9 would be page 8; it is held to the last page, 2.
    map.SetCurrentWorld(9);
    EXPECT_EQ(map.currentPos, 2) << "a world past the strip shows the last page";
}

TEST_F(SelectionPages, ALevelButtonSetsTheLevelPlayedAndLoadsItsSceneBehindTheOverlay) {
    auto store = engine::StoredSettings::InMemory();
    store->SetInt("1", 2);
    Load({"LevelsChoose", "LoadingScreen"}, false, 1280, 720, std::move(store));
    Tap(Level(1, 2));
    EXPECT_EQ(game::GlobalValue::worldPlaying, 1);
    EXPECT_EQ(game::GlobalValue::levelPlaying, 2);
    EXPECT_TRUE(Visible("LoadingScreen"));
    Frames(3);
    EXPECT_EQ(rt->ActiveScene().Name(), "World 1-2");
}

TEST_F(SelectionPages, ALevelNotYetInTheGameLeavesTheMenuUsable) {
    auto store = engine::StoredSettings::InMemory();
    store->SetInt("1", 5);
    Load({"LevelsChoose", "LoadingScreen"}, false, 1280, 720, std::move(store));
    // Must exist before LoadScene runs to catch its message, which is expected exactly once.
    engine::LogCapture log;
    auto* button = Get<game::MainMenu_Level>(Level(1, 5));
    button->loadscene = "World 1-9";
    button->LoadScene();
    Frames(3);
    EXPECT_EQ(rt->ActiveScene().Name(), "MainMenu");
    EXPECT_FALSE(Visible("LoadingScreen")) << "the overlay does not cover a menu that stays";
    EXPECT_EQ(log.Count("World 1-9"), 1u);
}

TEST_F(SelectionPages, AWorldButtonIsBoundToOpenItsWorld) {
    Load({"WorldsChoose"});
    const auto& bindings = Get<engine::Button>("WorldsChoose/Map/Strip/World2")->onClick.bindings;
    // Stops here on an empty list, as the checks below read the first binding.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].object.Get(), Find("WorldsChoose/Map/Strip/World2"));
    EXPECT_EQ(bindings[0].method, "OpenWorld");
    EXPECT_EQ(Get<game::MainMenu_World>("WorldsChoose/Map/Strip/World2")->worldNumber, 2);
}

}  // namespace
}  // namespace menupages

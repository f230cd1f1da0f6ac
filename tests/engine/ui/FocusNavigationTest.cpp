// Focus navigation: the topmost scope takes the keys, directions pick the nearest button that way,
// submit presses on key down and clicks on key up, back runs the scope's action, pointers hide the focus.
#include "UiFixture.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

#include <deque>
#include <map>

using namespace engine;
using uitest::Calls;
using uitest::UiFixture;

namespace {

using Journal = std::vector<std::string>;
using Dir = FocusNavigator::Direction;

// Lays out screens of named buttons, turns key taps into frames and reads the focus back as a
// name, so a test can say "B1" instead of handling pointers.
class FocusNavigation : public UiFixture {
protected:
    FocusNavigation() { Target(); }
    /// A screen with a scope and a 3 × 2 grid of buttons 200 apart ("A1".."C2", row 1 on top).
    FocusScope* Grid(const char* name = "Screen") {
        // The box covers the full 1280 by 720, so a screen made later lies over the whole of an
        // earlier one.
        SceneObject* screen = &Box(name, {0, 0, 1280, 720})->GameObject();
        auto* scope = screen->AddComponent<FocusScope>();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                // Column gives the letter and row the digit: column 1, row 1 is "B2".
                std::string n = std::string(1, char('A' + col)) + char('1' + row);
                names.push_back(n);
                // y grows upwards here, so row 0 at 400 is above row 1 at 200. "C2" ends up at
                // (600, 200).
                Button* b = MakeButton(names.back().c_str(), {200.0f + 200 * col, 400.0f - 200 * row, 120, 100}, screen);
                // A second grid in the same test would replace these entries, as the names repeat.
                buttons[n] = b;
            }
        return scope;
    }
    // The tests call non-const methods on the navigator, hence the cast.
    FocusNavigator& Focus() { return const_cast<FocusNavigator&>(System().Focus()); }
    // Gives an empty string when no button has the focus, so a test can compare without checking
    // for null.
    std::string Focused() { return Focus().Focused() ? Focus().Focused()->GameObject().name : ""; }
    // Uses one frame for the key going down and one for it coming up, so a whole tap is done on
    // return. The type is written engine::Key because the method's own name hides it in this
    // class.
    void Key(engine::Key k) {
        Frame([&] { input.SetKey(k, true); });
        Frame([&] { input.SetKey(k, false); });
    }
    void Keys(std::initializer_list<engine::Key> keys) {
        for (engine::Key k : keys) Key(k);
    }
    std::map<std::string, Button*> buttons;
    std::deque<std::string> names;  // stable storage for object names
};

TEST_F(FocusNavigation, TheFirstKeyShowsTheFocusOnTheTopLeftButtonThenArrowsMoveIt) {
    Grid();
    Frame();
    EXPECT_EQ(Focused(), "") << "no focus shows before a key";
    struct Step { engine::Key key; const char* expected; };
    // The first key shows the focus on A1 without moving it down. The second Right at C1 and the
    // second Up at B1 find no button that way, and the focus stays instead of wrapping round.
    for (Step s : {Step{Key::DownArrow, "A1"}, {Key::RightArrow, "B1"}, {Key::RightArrow, "C1"},
                   {Key::RightArrow, "C1"}, {Key::DownArrow, "C2"}, {Key::LeftArrow, "B2"}, {Key::UpArrow, "B1"},
                   {Key::UpArrow, "B1"}}) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected) << KeyName(s.key);
    }
}

TEST_F(FocusNavigation, TheScopesFirstSelectedTakesTheFocusFirst) {
    FocusScope* scope = Grid();
    // Without this the focus would start at A1, the top left button.
    scope->firstSelected = buttons["B2"];
    Key(Key::RightArrow);
    EXPECT_EQ(Focused(), "B2");
}

TEST_F(FocusNavigation, NeighboursPreferTheButtonInLineOverACloserOneAside) {
    // From the middle: one button straight right far away, one closer but well above the line.
    SceneObject* screen = &Box("Screen", {0, 0, 1280, 720})->GameObject();
    screen->AddComponent<FocusScope>();
    Button* from = MakeButton("From", {100, 300, 100, 100}, screen);
    Button* inLine = MakeButton("InLine", {700, 300, 100, 100}, screen);
    // Measured between centres, this one is 250 across and 300 up, about 390 away, while the one
    // in line is 600 away. Distance alone would pick the wrong button for Right.
    Button* aside = MakeButton("Aside", {350, 600, 100, 100}, screen);
    std::vector<Button*> all{from, inLine, aside};
    EXPECT_EQ(FocusNavigator::Neighbour(*from, Dir::Right, all), inLine);
    EXPECT_EQ(FocusNavigator::Neighbour(*from, Dir::Up, all), aside);
    // The list contains the starting button too, which must not be returned as its own neighbour.
    EXPECT_EQ(FocusNavigator::Neighbour(*from, Dir::Left, all), nullptr);
    EXPECT_EQ(FocusNavigator::Neighbour(*from, Dir::Down, all), nullptr);
}

TEST_F(FocusNavigation, SubmitPressesOnKeyDownAndClicksOnKeyUp) {
    Grid();
    buttons["A1"]->onPress.Bind("Target", "Left");
    buttons["A1"]->onClick.Bind("Target", "Jump");
    // This tap just brings up the focus on A1, so that Return has a button to act on.
    Key(Key::DownArrow);
    // Down and up get separate frames, so the press can be checked before the click happens.
    Frame([&] { input.SetKey(Key::Return, true); });
    EXPECT_EQ(Calls(), Journal{"Target.Left"});
    EXPECT_TRUE(buttons["A1"]->IsPressed()) << "the pressed look shows while the key is down";
    Frame([&] { input.SetKey(Key::Return, false); });
    EXPECT_EQ(Calls(), (Journal{"Target.Left", "Target.Jump"}));
    EXPECT_FALSE(buttons["A1"]->IsHeld());
}

TEST_F(FocusNavigation, SpaceAndAPadsSouthPressToo) {
    Grid();
    buttons["A1"]->onClick.Bind("Target", "Jump");
    Key(Key::DownArrow);
    // A full tap gives the first Jump; the pad's button going down and up gives the second.
    Key(Key::Space);
    input.ConnectGamepad(0);
    Frame([&] { input.SetGamepadButton(0, GamepadButton::South, true); });
    Frame([&] { input.SetGamepadButton(0, GamepadButton::South, false); });
    EXPECT_EQ(Calls(), (Journal{"Target.Jump", "Target.Jump"}));
}

TEST_F(FocusNavigation, ThePadsDpadAndStickMoveTheFocus) {
    Grid();
    input.ConnectGamepad(0);
    Frame([&] { input.SetGamepadButton(0, GamepadButton::DpadRight, true); });
    Frame([&] { input.SetGamepadButton(0, GamepadButton::DpadRight, false); });
    // As with keys, the first press on the pad shows the focus and does not move it.
    EXPECT_EQ(Focused(), "A1");
    Frame([&] { input.SetGamepadAxis(0, GamepadAxis::LeftX, 0.9f); });
    // The stick stays at 0.9 for a second frame. Moving again on it would reach C1.
    Frame();
    EXPECT_EQ(Focused(), "B1") << "a stick held over moves once";
    // The stick has to come back to the middle before its next push counts as a new move.
    Frame([&] { input.SetGamepadAxis(0, GamepadAxis::LeftX, 0); });
    // A positive y on the stick means down, from B1 to B2.
    Frame([&] { input.SetGamepadAxis(0, GamepadAxis::LeftY, 0.9f); });
    EXPECT_EQ(Focused(), "B2");
}

TEST_F(FocusNavigation, EscapeAndEastRunTheTopScopesBackAction) {
    FocusScope* scope = Grid();
    scope->onBack.Bind("Target", "Right");
    Key(Key::Escape);
    input.ConnectGamepad(0);
    Frame([&] { input.SetGamepadButton(0, GamepadButton::East, true); });
    // The pad button is still held here, so back acts on the press, unlike a click, which waits
    // for the release.
    EXPECT_EQ(Calls(), (Journal{"Target.Right", "Target.Right"}));
}

TEST_F(FocusNavigation, TheTopmostScopeTakesTheKeysAndAScreenWithoutOneTakesNone) {
    Grid("Page");
    // Made after the page and with the same size, so it is drawn over it and its scope comes
    // first.
    SceneObject* popup = &Box("Popup", {0, 0, 1280, 720})->GameObject();
    popup->AddComponent<FocusScope>()->onBack.Bind("Target", "Left");
    MakeButton("Ok", {500, 300, 200, 100}, popup);
    Key(Key::DownArrow);
    EXPECT_EQ(Focused(), "Ok") << "the popup drawn over the page takes the focus";
    // A1 to C2 are still active underneath; a search across all buttons could land on one of them.
    Key(Key::LeftArrow);
    EXPECT_EQ(Focused(), "Ok") << "the page's buttons are out of reach";
    popup->SetActive(false);
    Frame();
    // The focus was showing when the popup closed, so it moves to the page at once, without
    // another key.
    EXPECT_EQ(Focused(), "A1") << "closing it hands a shown focus to the page below";
    // With the popup already closed, this leaves no active scope, and the arrow and Return must
    // have no effect on the focus.
    Scene().Find("Canvas/Page")->SetActive(false);
    Key(Key::DownArrow);
    Key(Key::Return);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(Focus().ActiveScope(), nullptr) << "without a scope the keys stay with the game";
}

TEST_F(FocusNavigation, AScopeInsideAScreenIsOnTopOfItAndAScreenDrawnLaterIsOnTopOfBoth) {
    FocusScope* page = Grid("Page");
    SceneObject* inner = &Box("Inner", {0, 0, 600, 300}, &page->GameObject())->GameObject();
    FocusScope* innerScope = inner->AddComponent<FocusScope>();
    MakeButton("InnerOk", {100, 100, 100, 100}, inner);
    // A frame has to run before the navigator sees the newly added scope.
    Frame();
    EXPECT_EQ(System().Focus().ActiveScope(), innerScope) << "a scope inside another is drawn after it";
    SceneObject* later = &Box("Later", {0, 0, 1280, 720})->GameObject();
    FocusScope* laterScope = later->AddComponent<FocusScope>();
    Frame();
    EXPECT_EQ(System().Focus().ActiveScope(), laterScope) << "a sibling after the page is drawn over all of it";
    // Closing both at once has to bring the choice back to the outermost page.
    later->SetActive(false);
    inner->SetActive(false);
    Frame();
    EXPECT_EQ(System().Focus().ActiveScope(), page);
}

TEST_F(FocusNavigation, ButtonsThatCannotBePressedAreSkipped) {
    Grid();
    buttons["B1"]->interactable = false;
    Key(Key::DownArrow);
    Key(Key::RightArrow);
    // From A1 the nearest button to the right is B1. As it is disabled, the move passes over it to
    // C1.
    EXPECT_EQ(Focused(), "C1");
}

TEST_F(FocusNavigation, APointerHidesTheFocusAndTheNextKeyShowsItWhereItWas) {
    Grid();
    Keys({Key::DownArrow, Key::RightArrow});
    ASSERT_EQ(Focused(), "B1");
    // The point is left of all the buttons, which start at x = 200, so touching anywhere hides the
    // focus, not just pressing a button.
    Frame([&] { input.PointerDown(1, {20, 20}); });
    Frame([&] { input.PointerUp(1, {20, 20}); });
    EXPECT_EQ(Focused(), "");
    // Had this key also moved the focus, it would be on C1.
    Key(Key::RightArrow);
    EXPECT_EQ(Focused(), "B1") << "the first key only shows it again";
}

}  // namespace

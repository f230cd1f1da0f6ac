/*
 * Feeds pointer events to buttons on a canvas and checks which bound methods they call, and in
 * what order. The lambda given to Frame makes that frame's input changes, and the resulting calls
 * land in a shared journal that is read and emptied between steps. Most tests use one button with
 * its three events bound; others add buttons, pointers or sprites. The content tests at the end do
 * without the fixture and load their buttons from JSON, checking both working bindings and the
 * messages for bad ones.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

using namespace engine;
using uitest::Calls;
using uitest::UiFixture;

namespace {

using Journal = std::vector<std::string>;

// Binds each event to a different method, so the journal tells them apart: Left is the press,
// Right the release and Jump the click.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        Target();
        button = MakeButton("Ok", {100, 100, 200, 100});
        // A binding holds names, not pointers; the object and method are looked up in the scene by
        // those names.
        button->onPress.Bind("Target", "Left");
        button->onRelease.Bind("Target", "Right");
        button->onClick.Bind("Target", "Jump");
        centre = Centre(*button);
    }
    // Copies the journal before clearing it, so each check sees just the calls made since the last
    // one.
    Journal Take() {
        Journal j = Calls();
        Calls().clear();
        return j;
    }
    Button* button = nullptr;
    Vector2 centre;
};

TEST_F(ButtonTest, PressReleaseAndClickCallTheBoundMethods) {
    Frame([&] { input.PointerDown(MousePointerId, centre); });
    EXPECT_EQ(Take(), Journal{"Target.Left"});
    EXPECT_TRUE(button->IsHeld());
    EXPECT_TRUE(button->IsPressed());
    Frame();
    EXPECT_TRUE(Take().empty()) << "holding fires nothing more";
    // The button is 200 wide, so a release 20 off its centre is still on it and counts as a click.
    Frame([&] { input.PointerUp(MousePointerId, centre + Vector2{20, 0}); });
    // The release comes before the click, and listeners may rely on that order.
    EXPECT_EQ(Take(), (Journal{"Target.Right", "Target.Jump"}));
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(ButtonTest, DraggingOffCancelsTheClickButStillReleases) {
    Frame([&] { input.PointerDown(1, centre); });
    // The button spans x from 100 to 300, so 900 is well clear of it.
    Frame([&] { input.PointerMove(1, {900, 100}); });
    EXPECT_TRUE(button->IsHeld()) << "still held off the button";
    EXPECT_FALSE(button->IsPressed()) << "the pressed look goes while the finger is off";
    Frame([&] { input.PointerUp(1, {900, 100}); });
    EXPECT_EQ(Take(), (Journal{"Target.Left", "Target.Right"}));

    Frame([&] { input.PointerDown(1, centre); });
    Frame([&] { input.PointerMove(1, {900, 100}); });
    // Leaving the button does not end the hold, so the pointer can come back and the release then
    // clicks.
    Frame([&] { input.PointerMove(1, centre); });
    Frame([&] { input.PointerUp(1, centre); });
    EXPECT_EQ(Take(), (Journal{"Target.Left", "Target.Right", "Target.Jump"})) << "coming back over it clicks";
}

TEST_F(ButtonTest, PointerThatWentDownElsewhereNeverClicks) {
    Frame([&] { input.PointerDown(1, {900, 100}); });
    // A pointer belongs to whatever it went down on. Moving onto the button later must not press
    // it, and so its release cannot click.
    Frame([&] { input.PointerMove(1, centre); });
    Frame([&] { input.PointerUp(1, centre); });
    EXPECT_TRUE(Take().empty());
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameClicks) {
    // By the end of this frame the pointer is up again, so looking at the final state alone would
    // miss the tap. The events have to be handled one by one.
    Frame([&] {
        input.PointerDown(1, centre);
        input.PointerUp(1, centre);
    });
    EXPECT_EQ(Take(), (Journal{"Target.Left", "Target.Right", "Target.Jump"}));
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(ButtonTest, NotInteractableDoesNothingAndShieldsWhatIsBehind) {
    // Has the same rectangle as "Ok", so one point hits both and the order among the children
    // decides which gets the pointer.
    Button* behind = MakeButton("Behind", {100, 100, 200, 100});
    Button* front = button;
    front->GameObject().GetTransform().SetParent(nullptr);  // bring "Ok" above "Behind": last child on top
    front->GameObject().GetTransform().SetParent(&canvasObject->GetTransform(), false);
    // A click that fell through the disabled button would show in the journal as Target.Right.
    behind->onClick.Bind("Target", "Right");
    front->interactable = false;
    Frame([&] { input.PointerDown(1, centre); });
    Frame([&] { input.PointerUp(1, centre); });
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(front->IsHeld());
}

TEST_F(ButtonTest, MadeNotInteractableOrDeactivatedWhileHeldReleasesWithoutClick) {
    Frame([&] { input.PointerDown(1, centre); });
    button->interactable = false;
    // The hold is gone as soon as the flag is cleared, without a frame in between; the release
    // call is checked after the next frame.
    EXPECT_FALSE(button->IsHeld());
    Frame();
    EXPECT_EQ(Take(), (Journal{"Target.Left", "Target.Right"}));
    // The button has already let go, so the real pointer-up must not call anything a second time.
    Frame([&] { input.PointerUp(1, centre); });
    EXPECT_TRUE(Take().empty());

    button->interactable = true;
    Frame([&] { input.PointerDown(2, centre); });
    // Deactivating must act like disabling: one release and no click, even though the pointer
    // comes up later over the same place.
    button->GameObject().SetActive(false);
    Frame();
    Frame([&] { input.PointerUp(2, centre); });
    EXPECT_EQ(Take(), (Journal{"Target.Left", "Target.Right"}));
    button->GameObject().SetActive(true);
    // Switching the button back on must not bring the old hold back.
    EXPECT_FALSE(button->IsHeld());
}

// Reads the on-screen buttons in Update, as the player's controller does.
class ThumbReader : public Component {
public:
    Button* right = nullptr;
    // Gets one entry per update, so the index is the number of frames since it was last cleared.
    std::vector<bool> heldInUpdate;
    void Update() override { heldInUpdate.push_back(right->IsHeld()); }
};

TEST_F(ButtonTest, OneThumbHoldsRightWhileAnotherTapsJump) {
    Button* right = MakeButton("Right", {20, 20, 96, 96});
    Button* jump = MakeButton("Jump", {1164, 20, 96, 96});
    right->onPress.Bind("Target", "Right");
    jump->onClick.Bind("Target", "Jump");
    auto* reader = Scene().CreateObject("Reader")->AddComponent<ThumbReader>();
    // Update dereferences this pointer unchecked, so it has to be set before the first frame runs.
    reader->right = right;
    Frame();
    // Drops the entry from the settling frame, so the history starts with the first press.
    reader->heldInUpdate.clear();

    Frame([&] { input.PointerDown(1, Centre(*right)); });
    Frame([&] { input.PointerDown(2, Centre(*jump)); });
    EXPECT_TRUE(right->IsHeld());
    EXPECT_TRUE(jump->IsHeld());
    EXPECT_EQ(right->HeldBy(), 1);
    EXPECT_EQ(jump->HeldBy(), 2);
    Frame([&] {
        // The button is 96 wide and the thumb rests at its centre, so a shift of 5 and 3 stays on
        // it.
        input.PointerMove(1, Centre(*right) + Vector2{5, -3});  // the thumb wobbles on "right"
        input.PointerUp(2, Centre(*jump));
    });
    EXPECT_EQ(Take(), (Journal{"Target.Right", "Target.Jump"}));
    EXPECT_TRUE(right->IsHeld()) << "the tap did not disturb the held button";

    Frame([&] { input.PointerDown(3, Centre(*right)); });
    EXPECT_EQ(right->HeldBy(), 1) << "a second finger on a held button does not take it over";
    Frame([&] { input.PointerUp(3, Centre(*right)); });
    EXPECT_TRUE(right->IsHeld());
    // The third finger must not fire onPress again, nor release the button that the first finger
    // still holds.
    EXPECT_TRUE(Take().empty());

    Frame([&] { input.PointerDown(2, Centre(*jump)); });
    Frame([&] { input.PointerUp(2, Centre(*jump)); });
    Frame([&] { input.PointerUp(1, Centre(*right)); });
    EXPECT_EQ(Take(), Journal{"Target.Jump"});
    EXPECT_FALSE(right->IsHeld());
    // There are eight frames since the clear: seven with the thumb down, then the one where it
    // lifts. The first true and the last false show that input reaches the buttons before Update
    // runs in the same frame.
    EXPECT_EQ(reader->heldInUpdate, (std::vector<bool>{true, true, true, true, true, true, true, false}))
        << "Update sees the hold from the frame the thumb went down";
}

TEST_F(ButtonTest, PressedLookTintsTheTargetImageAndSwapsItsSprite) {
    Sprite normal, pressed;
    normal.texture = renderer.PlaceholderTexture();
    normal.rect = {0, 0, 96, 96};
    pressed = normal;
    // Differs from the normal sprite just in its rectangle; the checks below compare addresses, so
    // they tell which of the two is in use.
    pressed.rect.x = 97;
    Image* image = button->GameObject().GetComponent<Image>();
    image->sprite = &normal;
    button->pressedSprite = &pressed;
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.25f};
    image->color = {1, 1, 1, 0.8f};  // semi-transparent touch button

    Frame();
    EXPECT_EQ(renderer.LastFrame().back().color, (Color{1, 1, 1, 0.8f}));
    Frame([&] { input.PointerDown(1, centre); });
    // The state's colour is multiplied with the image's own, so the alpha stays at 1 × 0.8 and the
    // button remains see-through.
    EXPECT_EQ(renderer.LastFrame().back().color, (Color{0.5f, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(image->ActiveSprite(), &pressed);
    Frame([&] { input.PointerMove(1, {900, 100}); });
    EXPECT_EQ(image->ActiveSprite(), &normal) << "off the button it looks released";
    Frame([&] { input.PointerUp(1, {900, 100}); });
    button->interactable = false;
    Frame();
    // Disabled alpha 0.25 times the image's 0.8 gives 0.2.
    EXPECT_EQ(renderer.LastFrame().back().color, (Color{1, 1, 1, 0.2f}));
}

TEST_F(ButtonTest, MissingTargetsAndMethodsWarnAndTheRestStillRuns) {
    LogCapture log;
    UiEvent e;
    // The first binding lacks its object and the second its method. Each should log a warning and
    // let the ones after it run, including the listener added in code.
    e.Bind("Nobody", "Jump");
    e.Bind("Target", "Fly");
    e.Bind("Target", "Jump");
    int listened = 0;
    e.AddListener([&] { ++listened; });
    e.Invoke(Scene());
    EXPECT_EQ(Take(), Journal{"Target.Jump"});
    EXPECT_EQ(listened, 1);
    EXPECT_TRUE(log.Contains("no object \"Nobody\""));
    EXPECT_TRUE(log.Contains("object \"Target\" has no method \"Fly\""));
}

TEST(ButtonContent, BindingsLoadFromContentByPathAndName) {
    // The journal is shared between tests and no fixture is used here, so calls from earlier tests
    // are cleared by hand.
    Calls().clear();
    Runtime rt;
    // The document names component types as strings, so they have to be registered before it is
    // loaded.
    RegisterInterface(rt.registry);
    rt.registry.Register<uitest::Receiver>("Receiver");
    InputState input;
    rt.input = &input;
    LogCapture log;
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Menus", "children": [{"name": "Pause", "components": [{"type": "Receiver"}]}]},
      {"name": "Interface", "components": [{"type": "Canvas", "match": 1}], "children": [
        {"name": "Resume", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [96, 96]},
          {"type": "Image", "border": [16, 16, 16, 16], "color": [1, 1, 1, 0.6]},
          {"type": "Button", "onClick": [{"object": "Menus/Pause", "method": "Jump"},
                                         {"object": "Menus/Pause", "method": "Dance"}]}]}]}]})");
    // Loading succeeds although "Dance" does not exist: an unknown method is reported in the log,
    // not treated as an error.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "scenes/Menu.json", "Menu")));
    // The path leads to the second object, its first child, that child's third component and its
    // second onClick entry, all counted from 0.
    EXPECT_TRUE(log.Contains("scenes/Menu.json: /objects/1/children/0/components/2/onClick/1/object: object "
                             "\"Menus/Pause\" has no method \"Dance\""))
        << "a method nobody describes is reported at load";
    auto* image = rt.ActiveScene().Find("Interface/Resume")->GetComponent<Image>();
    EXPECT_EQ(image->border, (SliceBorder{16, 16, 16, 16}));

    // Each frame is driven by hand in the same order: begin the input frame, add the events, then
    // step.
    input.BeginFrame();
    // The button fills 96 by 96 units in the bottom left corner, so its centre is 48 up. Pointer y
    // counts down from the top: 720 - 48 = 672.
    input.PointerDown(1, {48, 672});
    rt.Step();
    input.BeginFrame();
    input.PointerUp(1, {48, 672});
    rt.Step();
    EXPECT_EQ(Calls(), Journal{"Pause.Jump"});
}

TEST(ButtonContent, BadBindingsAreContentErrors) {
    // Pairs a JSON fragment for one binding with a piece of text that the load error must contain.
    struct Case {
        const char* binding;
        const char* message;
    } cases[] = {
        {R"({"object": "Nope", "method": "Jump"})", "/onClick/0/object: broken reference: no object \"Nope\""},
        {R"({"object": "Target"})", "/onClick/0: a binding needs \"method\""},
        {R"({"object": "Target", "method": 3})", "/onClick/0/method: expected a string"},
        {R"({"object": "Target", "method": "Jump", "delay": 1})", "unknown key \"delay\""},
        {R"("Target.Jump")", "/onClick/0: expected a binding"},
    };
    for (const Case& c : cases) {
        // A fresh runtime per case keeps one failed load from affecting the next.
        Runtime rt;
        RegisterInterface(rt.registry);
        rt.registry.Register<uitest::Receiver>("Receiver");
        // The fragment becomes the sole entry of onClick, which is why the expected paths have
        // index 0.
        std::string text = std::string(R"({"objects": [{"name": "Target", "components": [{"type": "Receiver"}]},
            {"name": "B", "components": [{"type": "Button", "onClick": [)") + c.binding + "]}]}]}";
        std::string error = FailureOf(rt.LoadSceneFromDocument(nlohmann::json::parse(text), "scenes/Bad.json", "Bad"));
        EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
        // The file name and the message are looked for separately, so the text between them is
        // free to change.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace

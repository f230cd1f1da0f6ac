#pragma once
// Focus navigation of one scene's interface, run by the interface system after the pointers: finds the
// topmost active FocusScope, keeps a focus on one of its interactable buttons, moves it to the nearest
// button in the direction pressed, presses it on submit (onPress at once, onRelease and onClick when the
// key goes up) and runs the scope's back action. The focus shows only while the player uses keys or a
// pad: a pointer going down hides it, the next direction or submit shows it again where it was. When
// the screen changes under a shown focus, the new screen's first button takes it.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/NavigationInput.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class FocusScope;
class InputState;
class Renderer;
class Scene;

class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    /// One frame: `canvases` in drawing order (the last on top).
    void Update(Scene& scene, const InputState& input, const std::vector<Ref<Canvas>>& canvases);
    /// The ring around the focused button, over everything.
    void Draw(Renderer& renderer) const;

    /// The focused button while the focus shows, else null.
    Button* Focused() const { return shown ? focused.Get() : nullptr; }
    /// The scope that takes the keys now (as of the last update), or null.
    FocusScope* ActiveScope() const { return scope.Get(); }

    /// The topmost active scope of these canvases, or null.
    static FocusScope* TopScope(const std::vector<Ref<Canvas>>& canvases);
    /// The interactable buttons under a scope, in tree order.
    static void CollectButtons(const FocusScope& scope, std::vector<Button*>& out);
    /// The button a step from `from` in `direction` lands on (nearest along the direction, with distance
    /// across it counting double), or null when none lies that way.
    static Button* Neighbour(const Button& from, Direction direction, const std::vector<Button*>& buttons);

private:
    Button* FirstOf(const FocusScope& s) const;
    void ReleaseSubmit(bool click);

    NavigationInput nav;
    Ref<FocusScope> scope;
    Ref<Button> focused;
    Ref<Button> submitted;
    bool shown = false;
    std::vector<Button*> buttons;  // of the active scope, rebuilt each frame
};

}  // namespace engine

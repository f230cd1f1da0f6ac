#pragma once
// Focus navigation of one scene's interface, run by the interface system after the pointers: finds the
// topmost active FocusScope, keeps a focus on one of its interactable buttons, moves it to the nearest
// button in the direction pressed, presses it on submit (onPress at once, onRelease and onClick when the
// key goes up) and runs the scope's back action. The focus shows only while the player uses keys or a
// pad: a pointer going down hides it, the next direction or submit shows it again where it was. When
// the screen changes under a shown focus, the new screen's first button takes it; when the focused button
// alone goes (it stops being interactable, like a next-page button on the last page), the nearest one does.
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

    /// One frame: `canvases` in drawing order (the last on top), the scopes that joined the interface, on a
    /// screen of `screenSize` pixels.
    void Update(Scene& scene, const InputState& input, const std::vector<Ref<Canvas>>& canvases,
                const std::vector<Ref<FocusScope>>& scopes, Vector2 screenSize);
    /// The ring around the focused button, over everything.
    void Draw(Renderer& renderer) const;

    /// The focused button while the focus shows and it can be pressed, else null.
    Button* Focused() const;
    /// The scope that takes the keys now (as of the last update), or null.
    FocusScope* ActiveScope() const { return scope.Get(); }

    /// The active scope drawn last (the later canvas, then later in its tree), or null.
    static FocusScope* TopScope(const std::vector<Ref<Canvas>>& canvases, const std::vector<Ref<FocusScope>>& scopes);
    /// The interactable buttons under a scope that lie at least partly on the screen (the other pages of
    /// a paged strip do not), in tree order.
    static void CollectButtons(const FocusScope& scope, Vector2 screenSize, std::vector<Button*>& out);
    /// The button a step from `from` in `direction` lands on (nearest along the direction, with distance
    /// across it counting double), or null when none lies that way.
    static Button* Neighbour(const Button& from, Direction direction, const std::vector<Button*>& buttons);

private:
    Button* FirstOf(const FocusScope& s) const;
    Button* NearestTo(Vector2 point) const;
    void Focus(Button* b);
    void ReleaseSubmit(bool click);

    NavigationInput nav;
    Ref<FocusScope> scope;
    Ref<Button> focused;
    Ref<Button> submitted;
    bool shown = false;
    Vector2 focusedAt;  // the centre of the focused button when last seen
    std::vector<Button*> buttons;  // of the active scope, rebuilt each frame
};

}  // namespace engine

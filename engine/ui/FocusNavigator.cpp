/*
 * Moves a focus between buttons by key and turns the submit and back commands into button presses
 * and the scope's back action. Update picks the topmost scope, gathers its usable buttons, repairs
 * the focus, ends a finished submit and then handles new commands; later steps rely on the button
 * list made by the earlier ones. A pointer press hides the focus without dropping it, and the next
 * direction or submit press shows it again. The submitted button is kept apart from the focus, so
 * its release reaches it even after the focus has moved on.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Walkable(const SceneObject& o) { return o.ActiveSelf() && !o.IsDestroyed(); }

bool OnScreen(const Rect& r, Vector2 screen) {
    // A button partly on screen counts; one that only touches the edge does not.
    return r.width > 0 && r.height > 0 && r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

// Walks the tree parents first and skips the whole subtree of an inactive or destroyed child. The
// starting object itself is not tested here; TopScope has already checked the scope it belongs to.
void ButtonsIn(SceneObject& object, Vector2 screen, std::vector<Button*>& out) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    for (const auto& c : object.Components())
        if (auto* b = dynamic_cast<Button*>(c.get()); b && rt && b->IsInteractable() && OnScreen(rt->ScreenRect(), screen))
            out.push_back(b);
    for (Transform* child : object.GetTransform().Children())
        if (Walkable(child->Owner())) ButtonsIn(child->Owner(), screen, out);
}

// Needs a RectTransform on the button, which ButtonsIn ensures for each one it collects.
Rect ScreenRectOf(const Button& b) { return b.GetComponent<RectTransform>()->ScreenRect(); }

bool Contains(const std::vector<Button*>& list, const Button* b) {
    return b && std::find(list.begin(), list.end(), b) != list.end();
}

constexpr Color RingColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color RingShade{29 / 255.0f, 43 / 255.0f, 83 / 255.0f, 1};

}  // namespace

Button* FocusNavigator::Focused() const {
    Button* b = shown ? focused.Get() : nullptr;
    // Tested again here because the button may have stopped being interactable since the last
    // Update.
    return b && b->IsInteractable() ? b : nullptr;
}

namespace {

SceneObject* ParentOf(const SceneObject& o) {
    Transform* p = o.GetTransform().Parent();
    return p ? &p->Owner() : nullptr;
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = ParentOf(o); p; p = ParentOf(*p)) ++d;
    return d;
}

size_t SiblingIndex(const SceneObject& o) {
    const SceneObject* parent = ParentOf(o);
    if (!parent) return 0;
    const auto& siblings = parent->GetTransform().Children();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (&siblings[i]->Owner() == &o) return i;
    return 0;
}

/// True when `b` comes after `a` in a pre-order walk of their tree (drawn later, so on top).
bool DrawnAfter(const SceneObject& a, const SceneObject& b) {
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    // The deeper object is first lifted to the other's depth. Meeting the other on the way means
    // that one contains the other, and a parent is drawn before what lies inside it.
    int dx = Depth(*x), dy = Depth(*y);
    for (; dy > dx; --dy) {
        if (ParentOf(*y) == x) return true;  // b lies inside a
        y = ParentOf(*y);
    }
    for (; dx > dy; --dx) {
        if (ParentOf(*x) == y) return false;  // a lies inside b
        x = ParentOf(*x);
    }
    if (x == y) return false;
    while (ParentOf(*x) != ParentOf(*y)) x = ParentOf(*x), y = ParentOf(*y);
    // Both now share a parent, so sibling order decides. For separate roots both indexes are 0 and
    // the answer is false, which leaves TopScope with the scope it found first.
    return SiblingIndex(*y) > SiblingIndex(*x);
}

/// The canvas a scope draws with (its nearest canvas, itself included) and that canvas's place in the order.
int CanvasOrder(const FocusScope& scope, const std::vector<Ref<Canvas>>& canvases) {
    for (const SceneObject* o = &scope.GameObject(); o; o = ParentOf(*o))
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            // A disabled nearest canvas rules the scope out; the search does not go on to an outer
            // canvas.
            if (!c->IsActiveAndEnabled()) return -1;
            for (size_t i = 0; i < canvases.size(); ++i)
                if (canvases[i].Get() == c) return int(i);
            return -1;
        }
    return -1;
}

}  // namespace

FocusScope* FocusNavigator::TopScope(const std::vector<Ref<Canvas>>& canvases, const std::vector<Ref<FocusScope>>& scopes) {
    FocusScope* top = nullptr;
    int topOrder = -1;
    for (const Ref<FocusScope>& ref : scopes) {
        FocusScope* s = ref.Get();
        if (!s || !s->IsActiveAndEnabled() || s->GameObject().IsDestroyed()) continue;
        int order = CanvasOrder(*s, canvases);
        if (order < 0) continue;
        // A later canvas wins; within one canvas, the scope drawn on top wins.
        if (!top || order > topOrder || (order == topOrder && DrawnAfter(top->GameObject(), s->GameObject())))
            top = s, topOrder = order;
    }
    return top;
}

void FocusNavigator::CollectButtons(const FocusScope& s, Vector2 screenSize, std::vector<Button*>& out) {
    out.clear();
    ButtonsIn(s.GameObject(), screenSize, out);
}

Button* FocusNavigator::Neighbour(const Button& from, Direction direction, const std::vector<Button*>& list) {
    static constexpr Vector2 Steps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // screen y points down
    // The table is indexed by the enum value, so its rows must stay in the order of Direction's
    // values.
    Vector2 d = Steps[static_cast<int>(direction)];
    Vector2 origin = ScreenRectOf(from).Center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : list) {
        if (b == &from) continue;
        Vector2 v = ScreenRectOf(*b).Center() - origin;
        float along = v.x * d.x + v.y * d.y;
        // Leaves out buttons that are behind or level with the current one; the next must be more
        // than half a pixel ahead.
        if (along <= 0.5f) continue;
        float across = std::fabs(v.x * d.y - v.y * d.x);
        // Sideways distance costs double, which favours buttons in line. Moving right, an offset
        // of (100, 40) scores 180 and loses to (150, 0) with 150. On a tie the button earlier in
        // the list stays.
        float score = along + 2 * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    return best;
}

Button* FocusNavigator::FirstOf(const FocusScope& s) const {
    // The scope's own choice counts only while it is among the collected buttons.
    if (Contains(buttons, s.firstSelected)) return s.firstSelected;
    Button* first = nullptr;
    Rect firstRect;
    // With tops at y 100 and 103 the buttons share a row, so one at x 50 in the second beats one
    // at x 300 in the first.
    for (Button* b : buttons) {
        Rect r = ScreenRectOf(*b);
        // The top row first (rows within a few pixels count as one), then the leftmost of it.
        if (!first || r.y < firstRect.y - 4 || (std::fabs(r.y - firstRect.y) <= 4 && r.x < firstRect.x))
            first = b, firstRect = r;
    }
    return first;
}

Button* FocusNavigator::NearestTo(Vector2 point) const {
    Button* best = nullptr;
    float bestDistance = 0;
    for (Button* b : buttons) {
        Vector2 v = ScreenRectOf(*b).Center() - point;
        // Squared distance is enough to compare, so no root is taken.
        float d = v.x * v.x + v.y * v.y;
        if (!best || d < bestDistance) best = b, bestDistance = d;
    }
    return best;
}

void FocusNavigator::Focus(Button* b) {
    focused = b;
    // The centre is remembered so that NearestTo still has a point to search from when the button
    // is gone.
    if (b) focusedAt = ScreenRectOf(*b).Center();
}

void FocusNavigator::ReleaseSubmit(bool click) {
    Ref<Button> b = submitted;
    // Cleared before SubmitRelease runs the button's handlers, so the submit is already over for
    // whatever they do.
    submitted.Reset();
    if (Button* button = b.Get()) button->SubmitRelease(click);
}

void FocusNavigator::Update(Scene& scene, const InputState& input, const std::vector<Ref<Canvas>>& canvases,
                            const std::vector<Ref<FocusScope>>& scopes, Vector2 screenSize) {
    nav.Read(input);
    for (const Pointer& p : input.Pointers())
        if (p.pressedThisFrame) shown = false;

    FocusScope* top = TopScope(canvases, scopes);
    // Compared before scope is overwritten below; the result tells a lost button from a change of
    // screen.
    bool sameScope = top && top == scope.Get();
    scope = top;
    if (!top) {
        buttons.clear();
        // With no scope left, a held button gets its release but no click.
        if (submitted) ReleaseSubmit(false);
        focused.Reset();
        return;
    }
    CollectButtons(*top, screenSize, buttons);
    // Also taken when nothing is focused, since Contains is false for null; a visible focus thus
    // finds a button as soon as the scope has one.
    if (!Contains(buttons, focused.Get())) {
        // A button that went away hands the focus to its nearest neighbour; a new screen starts at its first.
        Focus(!shown ? nullptr : sameScope && focused ? NearestTo(focusedAt) : FirstOf(*top));
    } else {
        // Follows a button that moves or scrolls, so the remembered point stays current.
        focusedAt = ScreenRectOf(*focused).Center();
    }

    // Comes before the new press below, which needs submitted to be empty. A button that is no
    // longer interactable is released without a click, even with the key still down.
    if (Button* b = submitted.Get(); b && (!b->IsInteractable() || nav.Released(NavigationInput::Submit)))
        ReleaseSubmit(b->IsInteractable());
    else if (!b)
        submitted.Reset();

    static constexpr struct {
        NavigationInput::Command command;
        Direction direction;
    } Moves[] = {{NavigationInput::Up, Direction::Up},
                 {NavigationInput::Down, Direction::Down},
                 {NavigationInput::Left, Direction::Left},
                 {NavigationInput::Right, Direction::Right}};
    // Directions pressed in the same frame apply one after another, each from where the last one
    // left the focus: Up with Right makes up to two moves.
    for (const auto& m : Moves) {
        if (!nav.Pressed(m.command)) continue;
        if (!shown || !focused) {
            // The first key shows where the focus is; it does not move it yet.
            shown = true;
            if (!focused) Focus(FirstOf(*top));
        } else if (Button* next = Neighbour(*focused, m.direction, buttons)) {
            Focus(next);
        }
    }

    if (nav.Pressed(NavigationInput::Submit)) {
        if (!shown || !focused) {
            shown = true;
            if (!focused) Focus(FirstOf(*top));
        } else if (!submitted) {
            // Set even if SubmitPress refuses because a pointer holds the button; the later
            // SubmitRelease then does nothing, as submitHeld is false.
            submitted = focused;
            focused->SubmitPress();
            // A key that went down and up within one frame is released at once, because the
            // release test above ran before this press. submitted is tested again since the press
            // handlers may have removed the button.
            if (!nav.Held(NavigationInput::Submit) && submitted) ReleaseSubmit(submitted->IsInteractable());
        }
    }
    // The scope may have gone with the press; its back action runs only if it is still up.
    if (nav.Pressed(NavigationInput::Back) && scope && scope->IsActiveAndEnabled()) scope->onBack.Invoke(scene);
}

void FocusNavigator::Draw(Renderer& renderer) const {
    const Button* b = Focused();
    if (!b) return;
    const RectTransform* rt = b->GetComponent<RectTransform>();
    if (!rt) return;
    UiFrame frame = rt->Frame();
    float s = frame.canvasScale;
    Rect r = frame.ScreenRect();
    // Sizes are in reference pixels, so the ring grows with the canvas: at scale 1.5 they become
    // 9, 7.5 and 3 screen pixels.
    float gap = 6 * s, width = 5 * s, edge = 2 * s;
    Rect inner{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
    Rect outer{inner.x - width, inner.y - width, inner.width + 2 * width, inner.height + 2 * width};
    // The bright ring goes between two dark outlines, which keeps it visible on light backgrounds
    // too.
    renderer.DrawRectOutline({outer.x - edge, outer.y - edge, outer.width + 2 * edge, outer.height + 2 * edge}, RingShade, edge);
    renderer.DrawRectOutline(outer, RingColor, width);
    renderer.DrawRectOutline(inner, RingShade, edge);
}

}  // namespace engine

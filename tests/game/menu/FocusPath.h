#pragma once
// The arrow keys that take the shown focus of a scene's interface from the focused button to a target
// button, the way the focus navigator moves it (a breadth-first walk over its neighbours).
#include "engine/input/Key.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InterfaceSystem.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace menuhome {

/// False when no focus shows or the target cannot be reached; `keys` empty when it has the focus already.
inline bool FocusPath(engine::Runtime& rt, engine::SceneObject* target, std::vector<engine::Key>& keys) {
    using engine::FocusNavigator;
    const FocusNavigator& nav = rt.ActiveScene().GetSystem<engine::InterfaceSystem>().Focus();
    engine::Button* from = nav.Focused();
    engine::FocusScope* scope = nav.ActiveScope();
    engine::Button* goal = target ? target->GetComponent<engine::Button>() : nullptr;
    keys.clear();
    if (!from || !scope || !goal) return false;
    std::vector<engine::Button*> buttons;
    FocusNavigator::CollectButtons(*scope, engine::Canvas::ScreenSizeOf(rt), buttons);
    const std::pair<FocusNavigator::Direction, engine::Key> moves[] = {
        {FocusNavigator::Direction::Up, engine::Key::UpArrow},
        {FocusNavigator::Direction::Down, engine::Key::DownArrow},
        {FocusNavigator::Direction::Left, engine::Key::LeftArrow},
        {FocusNavigator::Direction::Right, engine::Key::RightArrow}};
    std::map<engine::Button*, std::pair<engine::Button*, engine::Key>> came{{from, {nullptr, engine::Key::None}}};
    std::deque<engine::Button*> open{from};
    while (!open.empty()) {
        engine::Button* b = open.front();
        open.pop_front();
        for (auto [direction, key] : moves)
            if (engine::Button* n = FocusNavigator::Neighbour(*b, direction, buttons); n && !came.count(n)) {
                came[n] = {b, key};
                open.push_back(n);
            }
    }
    if (!came.count(goal)) return false;
    for (engine::Button* b = goal; came[b].first; b = came[b].first) keys.insert(keys.begin(), came[b].second);
    return true;
}

}  // namespace menuhome

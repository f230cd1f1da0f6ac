/*
 * Works out how far a character can jump from the data of its template, without building the
 * character. The reader walks the template's JSON for a Player component and lays the numbers it
 * finds over the defaults. The reach then turns those into gravity and take-off speeds and
 * simulates the flight frame by frame. Frames aloft times run speed give the distance, so the
 * result grows in steps of one frame's run.
 */
#include "game/authoring/JumpReach.h"

#include "engine/core/Clock.h"
#include "engine/scene/Content.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Bounds the recursion through children and nested templates, so templates that instance each
// other cannot recurse without end.
constexpr int MaxDepth = 16;

// Leaves a field as it was when its key is missing or has the wrong type, so calls can be layered
// and the last one to set a field wins.
void ReadFields(const nlohmann::json& fields, JumpFields& jump) {
    auto number = [&](const char* key, float& out) {
        if (auto it = fields.find(key); it != fields.end() && it->is_number()) out = it->get<float>();
    };
    number("moveSpeed", jump.moveSpeed);
    number("maxJumpHeight", jump.maxJumpHeight);
    number("minJumpHeight", jump.minJumpHeight);
    number("timeToJumpApex", jump.timeToJumpApex);
    if (auto it = fields.find("numberOfJumpMax"); it != fields.end() && it->is_number_integer())
        jump.numberOfJumpMax = it->get<int>();
}

/// The Player fields of a node, following a template it instances and applying its overrides.
bool FindPlayer(engine::ContentLibrary& content, const nlohmann::json& node, JumpFields& jump, int depth) {
    if (!node.is_object() || depth > MaxDepth) return false;
    bool found = false;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        // The base is read first, then the overrides, then the node's own components; this order
        // lets the nearest setting win.
        if (auto base = content.LoadTemplate(t->get<std::string>())) found = FindPlayer(content, *base.Value()->root, jump, depth + 1);
        if (auto o = node.find("overrides"); found && o != node.end() && o->is_object())
            if (auto p = o->find("Player"); p != o->end() && p->is_object()) ReadFields(*p, jump);
    }
    if (auto list = node.find("components"); list != node.end() && list->is_array())
        for (const nlohmann::json& component : *list)
            if (component.is_object() && component.value("type", "") == "Player") {
                ReadFields(component, jump);
                found = true;
            }
    if (found) return true;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (FindPlayer(content, child, jump, depth + 1)) return true;
    return false;
}

struct Flight {
    float gravity, airJumpVelocity, speed;
    float dt = engine::Clock::FixedStep;
    // Frames until the player is back at height 0, from height y rising at vy, with `jumps` air jumps
    // left, each taken at the frame that keeps it in the air longest.
    int Frames(float y, float vy, int jumps, int depth = 0) const {
        int best = 0, frame = 0;
        constexpr int Limit = 60 * 20;
        while (frame < Limit) {
            // Once a frame has passed, tries an air jump from here and keeps the longest total;
            // the depth limit allows two in one flight.
            if (jumps > 0 && frame > 0 && depth < 2) best = std::max(best, frame + Frames(y, airJumpVelocity, jumps - 1, depth + 1));
            vy += gravity * dt;
            y += vy * dt;
            ++frame;
            if (y <= 0 && vy < 0) break;
        }
        return std::max(best, frame);
    }
};

}  // namespace

engine::Result<JumpFields> ReadJumpFields(engine::ContentLibrary& content, const engine::Template& character) {
    JumpFields jump;
    if (!FindPlayer(content, *character.root, jump, 0))
        return engine::Failure{character.path + ": no Player component"};
    return jump;
}

float JumpReach(const JumpFields& jump) {
    float apex = jump.timeToJumpApex;
    // Gravity that peaks at the given height in the given time: the defaults give -2 * 3 / 0.16 =
    // -37.5, a take-off speed of 37.5 * 0.4 = 15 and an air jump of sqrt(2 * 37.5 * 1), about
    // 8.66.
    float gravity = -2 * jump.maxJumpHeight / (apex * apex);
    // An apex time of zero makes the division infinite or NaN; such a character counts as reaching
    // nothing.
    if (!std::isfinite(gravity) || gravity >= 0 || jump.moveSpeed <= 0) return 0;
    float up = std::fabs(gravity) * apex;
    float airUp = std::sqrt(2 * std::fabs(gravity) * std::max(0.0f, jump.minJumpHeight));
    Flight flight{gravity, airUp, jump.moveSpeed};
    int frames = flight.Frames(0, up, std::clamp(jump.numberOfJumpMax - 1, 0, 2));
    return static_cast<float>(frames) * flight.dt * jump.moveSpeed;
}

}  // namespace game

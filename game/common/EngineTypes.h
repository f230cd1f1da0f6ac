#pragma once
// The engine names the game uses everywhere, brought into the game's namespace.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace game {
using engine::Clock;
using engine::Color;
using engine::Component;
using engine::Describer;
using engine::Log;
using engine::Rect;
using engine::Ref;
using engine::Runtime;
using engine::Scene;
using engine::SceneObject;
using engine::Sequence;
using engine::Template;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Wait;
using engine::WaitRealtime;
namespace math = engine::math;
}  // namespace game

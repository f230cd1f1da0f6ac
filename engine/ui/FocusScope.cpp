/*
 * Joins an enabled scope to its scene's interface system, and describes its first selection and
 * back action as content fields.
 */
#include "engine/ui/FocusScope.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/UiEventField.h"

namespace engine {

void FocusScope::OnEnable() { GetScene().GetSystem<InterfaceSystem>().AddScope(*this); }

void FocusScope::Describe(Describer& d) { d.Field("firstSelected", firstSelected).Field("onBack", onBack); }

}  // namespace engine

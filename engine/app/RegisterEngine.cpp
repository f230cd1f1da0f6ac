/*
 * Calls the registration function of each engine module in turn; drawing receives the whole
 * runtime, the others only its registry.
 */
#include "engine/app/RegisterEngine.h"

#include "engine/anim/RegisterAnimation.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RegisterInterface.h"

namespace engine {

void RegisterEngine(Runtime& runtime) {
    RegisterPhysics(runtime.registry);
    RegisterAudio(runtime.registry);
    RegisterAnimation(runtime.registry);
    RegisterRender(runtime);
    RegisterInterface(runtime.registry);
}

}  // namespace engine

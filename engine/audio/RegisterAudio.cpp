/*
 * Makes the AudioSource component known to a registry under the name "AudioSource".
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"

namespace engine {

void RegisterAudio(Registry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace engine

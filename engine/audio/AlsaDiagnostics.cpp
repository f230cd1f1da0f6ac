#include "engine/audio/AlsaDiagnostics.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using AlsaMessageHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaMessageHandler = int (*)(AlsaMessageHandler);

}  // namespace

void SilenceAlsaDiagnostics() {
    // SDL loads the library by this name at audio start; loading it first (and keeping it) lets the handler
    // stay in place for SDL's use of it. The library is not linked: without it there is nothing to silence.
    static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    void* symbol = dlsym(library, "snd_lib_error_set_handler");
    if (!symbol) return;
    reinterpret_cast<SetAlsaMessageHandler>(symbol)(&IgnoreAlsaMessage);
}
#else
void SilenceAlsaDiagnostics() {}
#endif

}  // namespace engine

#include "engine/render/Renderer.h"

namespace engine {

void Renderer::BeginFrame(Color clear) {
    current = {};
    frameTint = Color::White();
    DoBeginFrame(clear);
}

void Renderer::EndFrame() {
    DoEndFrame();
    last = current;
}

}  // namespace engine

/*
 * Keeps a running 64-bit hash of what a frame is asked to draw and brackets the backend's frame
 * hooks. BeginFrame restarts the hash and the draws mix their values in; while probing no hook is
 * called, so a probe and a real frame given the same calls end on the same number.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::BeginFrame(Color clear) {
    fingerprint = 14695981039346656037ull;
    Vector2 screen = ScreenSize();
    Mix(screen), Mix(clear);
    // Must come before the probing return: Tinted feeds the hash, so a tint left from an earlier
    // frame would make a probe differ from the real frame.
    frameTint = Color::White();
    if (probing) return;
    current = {};
    DoBeginFrame(clear);
}

void Renderer::EndFrame() {
    if (probing) return;
    DoEndFrame();
    last = current;
}

void Renderer::MixBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) fingerprint = (fingerprint ^ bytes[i]) * 1099511628211ull;
}

void Renderer::Mix(const TextureDraw& d) {
    Mix(int(d.texture.value)), Mix(d.src), Mix(d.dst), Mix(d.angle), Mix(d.pivot);
    // Both flips share one int: flipX alone gives 1, flipY alone 2, both 3.
    Mix(int(d.flipX) | int(d.flipY) << 1), Mix(Tinted(d.tint));
}

void Renderer::Mix(const TiledDraw& d) {
    Mix(int(d.texture.value) + 0x1000000), Mix(d.src), Mix(d.dst), Mix(d.offset), Mix(d.tileSize), Mix(Tinted(d.tint));
}

void Renderer::Mix(const ShapeDraw& d) {
    Mix(int(d.kind) + 0x2000000), Mix(d.dst), Mix(d.from), Mix(d.to), Mix(d.thickness), Mix(Tinted(d.color));
}

void Renderer::Mix(const TextStyle& style) {
    Mix(std::string_view(style.font)), Mix(style.size), Mix(Tinted(style.color)), Mix(style.outlineWidth);
    Mix(Tinted(style.outlineColor)), Mix(int(style.gradient)), Mix(Tinted(style.gradientTop));
    Mix(Tinted(style.gradientBottom));
}

}  // namespace engine

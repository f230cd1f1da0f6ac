#pragma once
namespace engine {
class Registry;
/// Registers the interface component types: "Canvas", "RectTransform", "Image", "Text", "Button", "Slider",
/// "FocusScope".
void RegisterInterface(Registry& registry);
}  // namespace engine

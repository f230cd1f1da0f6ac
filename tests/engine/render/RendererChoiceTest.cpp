/*
 * Checks that a renderer's reported name is enough to tell software drawing from a graphics card.
 */
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    // No single word decides it: "LLVM" and "Mesa" each occur in names from both groups.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM here compiles shaders for a GPU
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (auto [name, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

}  // namespace
}  // namespace engine

#pragma once
// Helpers for renderer tests: a scratch folder and pixel lookups.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

/// A fresh folder under the system's temporary folder, removed when the test ends.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("skipjack-render-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

struct Pixels {
    std::vector<uint32_t> data;
    int width = 0;
    uint32_t At(int x, int y) const { return data.at(size_t(y) * size_t(width) + size_t(x)); }
    int Count(uint32_t value) const {
        int n = 0;
        for (uint32_t p : data) n += p == value;
        return n;
    }
};

inline Pixels Read(Renderer& r) { return {r.ReadPixels(), int(r.ScreenSize().x)}; }

}  // namespace engine::test

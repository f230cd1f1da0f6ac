// libFuzzer target: any bytes as a Tiled map (levels/fuzz.tmj) of a content folder that also holds the
// shipped and test tilesets. The reader must turn every input into a map or one error line, never a crash.
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/tiled/TiledMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A content folder of this process: levels/ for the input, tilesets/ copied from the tree.
const std::string& ContentFolder() {
    static const std::string root = [] {
        fs::path dir = fs::temp_directory_path() / ("skipjack-fuzz-map-" + std::to_string(getpid()));
        fs::create_directories(dir / "levels");
        fs::create_directories(dir / "tilesets");
        const char* source = std::getenv("SKIPJACK_SOURCE");
        fs::path tree = source ? source : ".";
        for (const fs::path& from : {tree / "content/tilesets", tree / "tests/fixtures/tiled/tilesets"}) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(from, ec))
                fs::copy_file(entry.path(), dir / "tilesets" / entry.path().filename(),
                              fs::copy_options::overwrite_existing, ec);
        }
        engine::Log::SetConsole(false);
        return dir.string();
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = ContentFolder();
    {
        std::ofstream out(root + "/levels/fuzz.tmj", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ContentLibrary content(root);
    auto read = engine::ReadTiledMap(content, "levels/fuzz.tmj");
    if (!read) {
        const std::string& error = read.Error();
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    const engine::TiledMap& map = read.Value();
    // What the reader promises about a map it accepts.
    if (map.width < 1 || map.height < 1 || map.width > engine::TiledMap::MaxWidth ||
        map.height > engine::TiledMap::MaxHeight)
        std::abort();
    for (const engine::TiledLayer& layer : map.layers)
        if (layer.kind == engine::TiledLayer::Kind::Tiles &&
            layer.gids.size() != static_cast<size_t>(map.width) * static_cast<size_t>(map.height))
            std::abort();
    return 0;
}

// Every content reader turns every fault of its JSON text (malformed, a number beyond the range of a
// double, nesting without end) into one line "file: /pointer: message" and goes on; none aborts.
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioDescriptorFile.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Tileset.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "tests/Succeeded.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test case gets a folder of its own under the system's temporary folder. The process id and
// a counter name it, so test processes running side by side and cases within one process don't
// share files. The destructor deletes it, so it must outlive a Runtime that reads from it.
struct ContentFolder {
    ContentFolder() {
        static int counter = 0;
        root = fs::temp_directory_path() / ("skipjack-jsonerrors-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        // Lists scene S so that the scene reader can find it by name. The project reader's cases
        // overwrite this file with their fault.
        Write("project.json", R"({"scenes": [{"name": "S", "path": "scenes/S.json"}]})");
    }
    ~ContentFolder() { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a reader opens it.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

/// A reader of one kind of content file: the file it reads and how it is asked, giving its error.
struct Reader {
    const char* name;
    const char* file;
    std::function<std::string(Runtime&, const ContentFolder&)> read;
};

const Reader kReaders[] = {
    {"Scene", "scenes/S.json",
     [](Runtime& rt, const ContentFolder&) {
         // Scenes are looked up by name in the project, so the project has to load first.
         EXPECT_TRUE(Succeeded(rt.content.LoadProject()));
         return FailureOf(rt.LoadSceneNow("S"));
     }},
    {"Template", "templates/T.json", [](Runtime& rt, const ContentFolder&) { return rt.content.LoadTemplate("templates/T").Error(); }},
    {"Project", "project.json",
     [](Runtime& rt, const ContentFolder&) {
         return FailureOf(rt.content.LoadProject());
     }},
    {"Animation", "animations/a.json",
     [](Runtime& rt, const ContentFolder&) { return AnimationLibrary::Of(rt).Load(rt.content, "animations/a.json").Error(); }},
    {"Atlas", "atlases/a.json",
     [](Runtime&, const ContentFolder& f) {
         NullRenderer renderer;
         // Load is given an absolute path, so its error contains the temporary folder. Cutting at
         // the relative name lets one expected text serve all readers; an error without that name
         // makes substr throw, which fails the case.
         std::string error = FailureOf(SpriteAtlas::Load((f.root / "atlases/a.json").string(), renderer));
         return error.substr(error.find("atlases/a.json"));
     }},
    {"Tileset", "tilesets/t.tsj",
     [](Runtime& rt, const ContentFolder&) {
         NullRenderer renderer;
         return Tileset::Load(rt.content, "tilesets/t.tsj", renderer).Error();
     }},
    {"Sound", "audio/sfx/s.json",
     [](Runtime&, const ContentFolder& f) {
         std::string error = SynthesizeDescriptorFile((f.root / "audio/sfx/s.json").string(), "s", AudioDescriptorKind::Effect).error;
         return error.substr(error.find("audio/sfx/s.json"));
     }},
    {"TiledMap", "levels/m.tmj", [](Runtime& rt, const ContentFolder&) { return ConvertTiledMap(rt, "levels/m.tmj").Error(); }},
};

struct Fault {
    const char* name;
    std::string text;
    const char* message;  ///< what follows "file: /: "
};

// The largest double is about 1.8e308, so 1e400 is well-formed JSON that cannot be stored. The
// malformed text has 13 characters, and byte 14 is just past its end. The nested text is balanced,
// which leaves its 600 levels, against a bound of 512, as the fault.
const Fault kFaults[] = {
    {"NumberBeyondDouble", R"({"width": 1e400})", "bad JSON: number overflow parsing '1e400'"},
    {"NegativeNumberBeyondDouble", R"({"objects": [], "x": [-1e400]})", "bad JSON: number overflow parsing '-1e400'"},
    {"Malformed", R"({"objects": [)", "malformed JSON at byte 14"},
    {"NestedWithoutEnd", std::string(600, '[') + std::string(600, ']'), "nested more than 512 levels deep at byte 512"},
};

class ContentJsonErrors : public ::testing::TestWithParam<std::tuple<Reader, Fault>> {};

TEST_P(ContentJsonErrors, AreOneLineNamingTheFile) {
    const auto& [reader, fault] = GetParam();
    ContentFolder folder;
    folder.Write(reader.file, fault.text);
    Runtime rt(folder.root.string());
    LogCapture log;
    std::string error = reader.read(rt, folder);
    std::string expected = std::string(reader.file) + ": /: " + fault.message;
    // Compares the start alone, so a reader may add detail after the message; substr accepts an
    // error shorter than expected, even an empty one. The check for a line break covers the whole
    // error.
    EXPECT_EQ(error.substr(0, expected.size()), expected);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentJsonErrors, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kFaults)),
                         [](const auto& c) {
                             // Gives names such as Scene_Malformed; GoogleTest accepts only
                             // letters, digits and underscores here.
                             return std::string(std::get<0>(c.param).name) + "_" + std::get<1>(c.param).name;
                         });

}  // namespace
}  // namespace engine

// skipjack: the game's program.
#include "engine/app/Application.h"
#include "game/RegisterGame.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (int code = engine::ParseCommandLine(argc, argv, options); code >= 0) return code;
    if (options.contentDir.empty()) options.contentDir = engine::DefaultContentDir(argv[0]);
    engine::Application app(options);
    app.setup = [](engine::Runtime& runtime) { game::RegisterGame(runtime); };
    return app.Run();
}

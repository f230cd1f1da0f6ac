/*
 * Builds a self-contained game for a tool: in-memory settings, its own input and a seeded runtime,
 * wired together before the game's types are registered. The level state shared by the process is
 * reset both on opening and on closing, so one session does not inherit from another.
 */
#include "game/authoring/LevelSession.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/RegisterGame.h"
#include "game/core/GlobalValue.h"

namespace game {

engine::Result<std::unique_ptr<LevelSession>> LevelSession::Open(const std::string& contentRoot, uint64_t seed,
                                                                 engine::Renderer* renderer) {
    // The constructor is private, which rules out make_unique. An early failure return still runs
    // the destructor.
    std::unique_ptr<LevelSession> session(new LevelSession);
    session->settings = engine::StoredSettings::InMemory();
    session->runtime = std::make_unique<engine::Runtime>(contentRoot);
    engine::Runtime& rt = *session->runtime;
    rt.settings = session->settings.get();
    rt.input = &session->input;
    rt.random.Seed(seed);
    if (renderer) engine::UseRenderer(rt, renderer);
    if (auto project = rt.content.LoadProject(); !project)
        return engine::Failure{"cannot read the project settings: " + project.Error()};
    GlobalValue::ResetRunState();
    RegisterGame(rt);
    return session;
}

LevelSession::~LevelSession() {
    runtime.reset();  // the scene goes while the settings still exist
    GlobalValue::ResetRunState();
}

}  // namespace game

#include "content/GameScenes.hpp"

#include "content/GameContent.hpp"
#include "engine/core/Application.hpp"
#include "engine/di/ProjectContext.hpp"

engine::ProjectContext& InstallGame(engine::Application& app, GameContent& content) {
    (void)content;
    return engine::ProjectContext::Create(app.scenes());
}

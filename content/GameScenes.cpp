#include "content/GameScenes.hpp"

#include "content/BattleScene.hpp"
#include "content/GameContent.hpp"
#include "content/KitSampleScene.hpp"
#include "content/LoadingScene.hpp"
#include "content/MenuScene.hpp"
#include "content/ProjectObject.hpp"
#include "content/SceneInstallers.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/ui/EventSystem.hpp"
#include "framework/scenes/GameLoader.hpp"

namespace {
// The physics layer the flying icons' user interface is on.
constexpr int kUiLayer = 5;
}  // namespace

engine::ProjectContext& InstallGame(engine::Application& app, GameContent& content) {
    engine::Layers::SetName(kUiLayer, "UI");
    // Shots never touch each other: a ring of bullets leaves from one point.
    engine::Physics::IgnoreLayerCollision(units_layers::kBeam, units_layers::kBeam);
    for (const char* layer : {"Buildings", "Overlay"})
        if (!engine::SortingLayers::Exists(layer)) engine::SortingLayers::Register(layer);

    SceneInstallers* installers = content.assets.Find<SceneInstallers>("SceneInstallers");
    if (!installers) installers = &content.assets.Add<SceneInstallers>("SceneInstallers");
    installers->Link();

    engine::ProjectContext& project = engine::ProjectContext::Create(
        app.scenes(), [&content, installers](engine::ProjectContext& context) {
            BuildProjectObject(context, content, *installers);
            // One event system for every scene: it lives on the project object.
            context.sceneObject().CreateChild("EventSystem").AddComponent<engine::EventSystem>();
        });
    app.scenes().Register(scene_names::Loading,
                          [](engine::Scene& scene) { BuildLoadingScene(scene); });
    app.scenes().Register(scene_names::Menu, [&content, installers](engine::Scene& scene) {
        BuildMenuScene(scene, content, *installers);
    });
    // The level about to be played decides the battle's form: lanes, or the arena.
    app.scenes().Register(
        scene_names::Battle, [&content, installers, &project](engine::Scene& scene) {
            const GameLoader* loader = project.sceneObject().GetComponent<GameLoader>();
            const LevelSetting* level = loader ? loader->CurrentLevelSetting() : nullptr;
            BuildBattleScene(scene, content, *installers, content.IsArenaLevel(level),
                             content.LayoutFor(level));
        });
    app.scenes().Register(scene_names::KitSample, [&content, installers](engine::Scene& scene) {
        BuildKitSampleScene(scene, content, *installers);
    });
    return project;
}

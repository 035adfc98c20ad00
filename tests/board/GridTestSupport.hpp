#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CellType.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/LevelLayout.hpp"
#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/GridAndDragDropInstaller.hpp"
#include "framework/composition/SackwenInventoryInstaller.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameManager.hpp"
#include "tests/support/LambdaInstaller.hpp"
#include "tests/support/SceneServices.hpp"

namespace grid_test {

// Exact in binary, so timers add up without rounding.
inline constexpr float kStep = 0.0625f;
inline constexpr int kCellLayer = 6;
inline constexpr int kItemLayer = 7;

inline const engine::Color kNormal{1.0f, 1.0f, 1.0f, 0.8f};
inline const engine::Color kActive{0.0f, 1.0f, 0.0f, 1.0f};
inline const engine::Color kInactive{1.0f, 0.0f, 0.0f, 1.0f};
inline const engine::Color kPreview{0.0f, 0.0f, 1.0f, 1.0f};

// A layout from rows of letters as they look on the board ('E' usable, '.' none, 'P'
// pre-filled, 'L' locked), stored column-major as the asset keeps it.
inline LevelLayout Layout(const std::vector<std::string>& rows) {
    LevelLayout layout;
    layout.name = "Layout";
    layout.gridHeight = static_cast<int>(rows.size());
    layout.gridWidth = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int x = 0; x < layout.gridWidth; ++x)
        for (int y = 0; y < layout.gridHeight; ++y) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            layout.cellList.push_back(c == 'E'   ? CellType::EmptyCell
                                      : c == 'P' ? CellType::Prefilled
                                      : c == 'L' ? CellType::Locked
                                                 : CellType::None);
        }
    return layout;
}

// A shape from rows of 'X' (square) and '.'.
inline ShapeData Shape(const std::vector<std::string>& rows) {
    ShapeData shape;
    shape.name = "Shape";
    shape.rows = static_cast<int>(rows.size());
    shape.columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    shape.CreateNewBoard();
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c)
            shape.board[static_cast<std::size_t>(r)].column[static_cast<std::size_t>(c)] =
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X';
    return shape;
}

// A cell: a sprite to colour and a thin collider on the cell layer.
inline const engine::ObjectTemplate kCell{
    "Cell", [](engine::SceneObject& root) {
        auto& cell = root.AddComponent<GridCell>();
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        cell.spriteRenderer = sprite;
        cell.normalColor = kNormal;
        cell.highlightActiveColor = kActive;
        cell.highlightInactiveColor = kInactive;
        cell.highlightPreviewColor = kPreview;
        auto& body = root.CreateChild("Body");
        body.SetLayer(kCellLayer);
        // Thin across the board: the cell lies flat
        // (an XY board turns it up to face the camera).
        body.AddComponent<engine::BoxCollider>().size = {1.0f, 0.02f, 1.0f};
    }};

inline const engine::ObjectTemplate kPrefilledSquare{
    "Prefilled", [](engine::SceneObject& root) { root.AddComponent<ShapeSquare>(); }};

using SceneInstaller = test_support::LambdaInstaller;

// A battle scene with the real grid and run-inventory installers and the services the board
// items call.
class GridFixture : public ::testing::Test {
protected:
    GridFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(4242u);
        app->SetFrameStep(kStep);
    }
    ~GridFixture() override {
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // Loads the scene with a grid manager at `origin` (set up by `configure`) and what `build`
    // adds, and runs its first frame (the grid is generated at its start step).
    engine::Scene& Load(const LevelLayout& layout, std::function<void(GridManager&)> configure = {},
                        std::function<void(engine::Scene&)> build = {},
                        engine::Vector3 origin = {10.0f, 20.0f, 5.0f}) {
        app->scenes().Register(
            "Battle", [this, &layout, configure, build, origin](engine::Scene& scene) {
                engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                    context.installers = {&gridInstaller, &inventoryInstaller};
                    context.sceneObject().AddComponent<SceneInstaller>().install =
                        [this](engine::Context& c) {
                            test_support::SceneServices::Bind(c, haptics, &storage);
                            c.Bind<Quarnel::GameManager>().FromHierarchy();
                        };
                });
                engine::SceneObject& services = scene.CreateObject("Services");
                services.AddComponent<SoundManager>();
                gameManager = &services.AddComponent<Quarnel::GameManager>();
                engine::SceneObject& gridObject = scene.CreateObject("Grid");
                gridObject.transform().SetPosition(origin);
                GridManager& g = gridObject.AddComponent<GridManager>();
                g.levelLayout = &layout;
                g.gridCellPrefab = &kCell;
                g.prefilledSquarePrefab = &kPrefilledSquare;
                if (configure) configure(g);
                grid = &g;
                if (build) build(scene);
            });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
        return *app->scenes().activeScene();
    }

    GridCell& Cell(int x, int y) {
        GridCell* cell = grid->GetCellAtGridPosition(x, y);
        EXPECT_NE(cell, nullptr) << x << "," << y;
        return *cell;
    }
    static std::vector<std::string> CellNames(const GridCellList& cells) {
        std::vector<std::string> names;
        for (const auto& cell : cells) names.push_back(cell ? cell->sceneObject().name() : "-");
        return names;
    }

    engine::CapturingLogSink log;  // first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    StorageManager storage;
    HapticManager haptics{&storage};
    GridAndDragDropInstaller gridInstaller;
    SackwenInventoryInstaller inventoryInstaller;
    GridManager* grid = nullptr;
    Quarnel::GameManager* gameManager = nullptr;
};

}  // namespace grid_test

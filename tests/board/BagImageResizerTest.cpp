#include "board/BagImageResizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/InventorySignals.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/records/BagItemUseData.hpp"
#include "tests/board/GridTestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

struct PlaneCase {
    GridDimension plane;
    // Where the background stands over the usable cells and over all of them; its own distance
    // from the board (z on XY, y on XZ) stays.
    Vector3 overUsable, overAll;
};

// A 3 x 3 board at (10, 20, 5), cells 3 apart, whose right column and bottom row are blocked,
// and a background 100 rectangle units to a world unit that starts 400 x 400.
class BagImageResizerTest : public grid_test::GridFixture,
                            public ::testing::WithParamInterface<PlaneCase> {
protected:
    void LoadBag(GridDimension plane, bool withRect = true) {
        Load(
            layout, [plane](GridManager& g) { g.gridDimension = plane; },
            [this, withRect](engine::Scene& scene) {
                engine::SceneObject& object = scene.CreateObject("Bag");
                object.transform().SetPosition({0.0f, 19.0f, 6.0f});
                resizer = &object.AddComponent<BagImageResizer>();
                resizer->boundsToRectFactor = 100.0f;
                resizer->gridUse = &gridUse;
                if (!withRect) return;
                rect = &object.AddComponent<engine::RectTransform>();
                rect->SetSizeDelta({400.0f, 400.0f});
                object.AddComponent<engine::Image>();
                resizer->bagRect = rect;
            });
        bus = &app->scenes()
                   .activeScene()
                   ->FindComponent<engine::SceneContext>()
                   ->context()
                   .signalBus();
        app->Step(grid_test::kStep);
    }
    Vector3 Where() const { return resizer->transform().position(); }

    const LevelLayout layout = grid_test::Layout({"EE.", "EE.", "..."});
    BagItemUseData gridUse{"grid"};
    BagItemUseData weaponUse{"weapon"};
    BagImageResizer* resizer = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::SignalBus* bus = nullptr;
};

TEST_P(BagImageResizerTest,
       TheBackgroundCoversTheUsableCellsAndTheBlockedOnesWhileACellItemIsDragged) {
    const PlaneCase& c = GetParam();
    LoadBag(c.plane);
    ASSERT_TRUE(resizer->Ready());
    EXPECT_EQ(Where(), c.overUsable);
    EXPECT_EQ(rect->sizeDelta(), Vector2(400.0f, 400.0f));

    // Another item's drag changes nothing; a grid-cell item's takes in the blocked cells.
    bus->Fire(InventorySignals::DragStarted{&weaponUse});
    app->Step(grid_test::kStep);
    EXPECT_EQ(Where(), c.overUsable);
    bus->Fire(InventorySignals::DragStarted{&gridUse});
    app->Step(grid_test::kStep);
    EXPECT_EQ(Where(), c.overAll);
    EXPECT_EQ(rect->sizeDelta(), Vector2(700.0f, 700.0f));
    // Any drag's end shrinks it back.
    bus->Fire(InventorySignals::DragEnded{&weaponUse});
    app->Step(grid_test::kStep);
    EXPECT_EQ(Where(), c.overUsable);
    EXPECT_EQ(rect->sizeDelta(), Vector2(400.0f, 400.0f));

    // An unlocked column widens it for good, along the columns only.
    grid->ActivateGridCell({&Cell(2, 0), &Cell(2, 1)});
    app->Step(grid_test::kStep);
    EXPECT_EQ(rect->sizeDelta(), Vector2(700.0f, 400.0f));
    EXPECT_EQ(Where().x, c.overAll.x);
    EXPECT_EQ(BoardPlane::Along(Where(), c.plane), BoardPlane::Along(c.overUsable, c.plane));

    // Switched off it stays where it is and hears nothing.
    resizer->SetEnabled(false);
    bus->Fire(InventorySignals::DragStarted{&gridUse});
    app->Step(grid_test::kStep);
    EXPECT_FALSE(resizer->IncludesBlocked());
    EXPECT_EQ(rect->sizeDelta(), Vector2(700.0f, 400.0f));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

// Cells at x = 6.5, 9.5, 12.5; rows at y = 23.5, 20.5, 17.5 (XY) or z = 8.5, 5.5, 2.5 (XZ).
INSTANTIATE_TEST_SUITE_P(
    Planes, BagImageResizerTest,
    ::testing::Values(PlaneCase{GridDimension::XY, {8.0f, 22.0f, 6.0f}, {9.5f, 20.5f, 6.0f}},
                      PlaneCase{GridDimension::XZ, {8.0f, 19.0f, 7.0f}, {9.5f, 19.0f, 5.5f}}));

TEST_F(BagImageResizerTest, ABackgroundSwitchedOnAfterTheGridWasBuiltStillFollowsIt) {
    Load(layout, {}, [this](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Bag");
        object.SetActive(false);
        resizer = &object.AddComponent<BagImageResizer>();
        rect = &object.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({400.0f, 400.0f});
        resizer->bagRect = rect;
    });
    app->Step(grid_test::kStep);
    ASSERT_TRUE(grid->HasGrid());
    EXPECT_FALSE(resizer->Ready());
    resizer->sceneObject().SetActive(true);
    app->Step(grid_test::kStep);
    EXPECT_TRUE(resizer->Ready());
    EXPECT_EQ(Where(), Vector3(8.0f, 22.0f, 0.0f));
}

TEST_F(BagImageResizerTest, WithoutItsRectangleItWarnsAndStaysPut) {
    LoadBag(GridDimension::XY, false);
    EXPECT_FALSE(resizer->Ready());
    EXPECT_EQ(Where(), Vector3(0.0f, 19.0f, 6.0f));
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"BagImageResizer on 'Bag' needs a grid and a background "
                                        "rectangle; it stays as it is."}));
}

}  // namespace

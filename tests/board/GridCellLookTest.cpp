/*
 * Loads a board two cells wide and one high, advances it in fixed time steps and checks how cell
 * colours and scales change, alone and together. Time moves only when a test calls Steps, so each
 * expected value belongs to a known moment after Load has run the first frame. Two further tests
 * add a dock row or a shape store to the same scene through Load's build callback.
 */
#include "board/GridCell.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/HorizontalLayoutGroup3D.hpp"
#include "board/ShapeStorage.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/board/GridTestSupport.hpp"

namespace {

using engine::Vector3;
using grid_test::GridFixture;

class GridCellLookTest : public GridFixture {
protected:
    engine::Color Colour(GridCell& cell) {
        return cell.GetComponent<engine::SpriteRenderer>()->color;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app->Step(grid_test::kStep);
    }
    // Load hands the grid this layout's address, so it is a member that lives through the whole
    // test body.
    const LevelLayout layout = grid_test::Layout({"EE"});
};

TEST_F(GridCellLookTest, HighlightsHintsAndTheAcceptingFlag) {
    Load(layout);
    GridCell& cell = Cell(0, 0);
    cell.ShowActiveHighlight(nullptr);
    EXPECT_EQ(Colour(cell), grid_test::kActive);
    cell.HideHighlight();
    EXPECT_EQ(Colour(cell), grid_test::kNormal);

    // The hint pulses the scale up to 1.2 and back, once however often it is asked for.
    cell.ShowActiveHighlightHint();
    cell.ShowActiveHighlightHint();
    Steps(4);  // 0.25 s: at the top
    EXPECT_NEAR(cell.transform().localScale().x, 1.2f, 1e-4f);
    Steps(4);
    EXPECT_NEAR(cell.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(cell.IsPulsing());

    // Not accepting: alpha 0.1 with the hint's colour kept, the pulse stopped; highlights no
    // longer change it.
    Steps(2);
    cell.SetReceiving(false);
    EXPECT_FALSE(cell.IsPulsing());
    EXPECT_EQ(cell.transform().localScale(), Vector3::one());
    // The green of kActive with its alpha cut from 1 to 0.1.
    const engine::Color dim{0.0f, 1.0f, 0.0f, 0.1f};
    EXPECT_EQ(Colour(cell), dim);
    cell.HideHighlight();
    cell.ShowActiveHighlight(nullptr);
    EXPECT_EQ(Colour(cell), dim);
    EXPECT_FALSE(cell.AcceptsItem(false));
    cell.ShowInactiveHighlight(nullptr);  // shown whether or not it accepts
    EXPECT_EQ(Colour(cell), grid_test::kInactive);
    cell.SetReceiving(true);
    EXPECT_EQ(Colour(cell), grid_test::kNormal);
    EXPECT_TRUE(cell.AcceptsItem(false));
}

TEST_F(GridCellLookTest, TheFightDimsTheBoardAndTheBoardPhaseRestoresIt) {
    Load(layout);
    grid->SetActive(false);
    // Nine steps are 0.5625 s, enough for the fade to reach a quarter of the normal alpha, 0.8 *
    // 0.25 = 0.2.
    Steps(9);
    EXPECT_NEAR(Colour(Cell(1, 0)).a, 0.8f * 0.25f, 1e-5f);
    grid->SetActive(true);
    Steps(4);
    // After 0.25 s the alpha lies strictly between both ends, which shows a gradual fade and not a
    // jump.
    EXPECT_GT(Colour(Cell(1, 0)).a, 0.2f);
    EXPECT_LT(Colour(Cell(1, 0)).a, 0.8f);
    Steps(5);
    EXPECT_NEAR(Colour(Cell(1, 0)).a, 0.8f, 1e-5f);
}

TEST_F(GridCellLookTest, TheDockRowSpreadsItsChildrenAcrossItsSpace) {
    HorizontalLayoutGroup3D* row = nullptr;
    Load(layout, {}, [&](engine::Scene& scene) {
        row = &scene.CreateObject("Dock").AddComponent<HorizontalLayoutGroup3D>();
        row->sceneObject().CreateChild("A");
    });
    Steps(5);
    EXPECT_EQ(row->transform().GetChild(0)->localPosition(), Vector3::zero());
    row->sceneObject().CreateChild("B");
    row->sceneObject().CreateChild("C");
    Steps(5);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        xs.push_back(row->transform().GetChild(i)->localPosition().x);
        const float tilt = row->transform().GetChild(i)->localEulerAngles().z;
        // A tilt of -5 degrees can read back as 355, so both forms pass.
        EXPECT_TRUE(std::fabs(tilt - 5.0f) < 1e-3f || std::fabs(tilt - 355.0f) < 1e-3f) << tilt;
    }
    EXPECT_EQ(xs, (std::vector<float>{-5.0f, 0.0f, 5.0f}));
}

TEST_F(GridCellLookTest, TheShapePickerOnlyOffersShapesThatFit) {
    ShapeStorage* storage = nullptr;
    Load(layout, {}, [&](engine::Scene& scene) {
        storage = &scene.CreateObject("Shapes").AddComponent<ShapeStorage>();
    });
    const ShapeData bar = grid_test::Shape({"XX"});
    const ShapeData tall = grid_test::Shape({"X", "X"});
    // The board has one row, so the two-row shape can't fit and the bar is the one possible
    // answer, however the picker chooses.
    storage->shapeDataList = {&tall, &bar, &tall};
    EXPECT_EQ(storage->RequestForNewGridShape(), &bar);
    EXPECT_EQ(storage->possibleShapeData, &bar);
    storage->shapeDataList = {&tall};
    EXPECT_EQ(storage->RequestForNewGridShape(), nullptr);
    // A failed request also clears the earlier pick instead of leaving the bar there.
    EXPECT_EQ(storage->possibleShapeData, nullptr);
}

}  // namespace

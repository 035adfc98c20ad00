/*
 * Checks how DynamicPadding fits a grid's left padding to the screen width. The result is the
 * reference padding times the screen width over the reference width, rounded to a whole number.
 * The component works on its own as frames pass, or at once through AdjustPadding, and both ways
 * use the static Screen size that the tests change.
 */
#include "framework/utilities/DynamicPadding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::LogLevel;
using engine::Screen;

// A grid with one cell on a screen canvas.
class DynamicPaddingTest : public ::testing::Test {
protected:
    DynamicPaddingTest() {
        Screen::SetSize(1080, 1920);
        engine::SceneObject& canvas = app.scenes().persistentScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& object = canvas.CreateChild("Grid");
        object.AddComponent<engine::RectTransform>().SetSizeDelta({1000.0f, 400.0f});
        grid = &object.AddComponent<engine::GridLayoutGroup>();
        padding = &object.AddComponent<DynamicPadding>();
        cell = &object.CreateChild("Cell").AddComponent<engine::RectTransform>();
    }
    // Screen is shared by the whole process, so a size left behind by one test would reach the
    // next.
    ~DynamicPaddingTest() override { Screen::SetSize(1080, 1920); }

    void Frame() { app.Step(1.0f / 60.0f); }
    // The layout group places the cell, so its x shows whether a new padding has been applied.
    float CellX() const { return cell->anchoredPosition().x; }

    // Declared before app, so it is built first and destroyed last.
    engine::CapturingLogSink log;
    engine::Application app;
    engine::GridLayoutGroup* grid = nullptr;
    DynamicPadding* padding = nullptr;
    engine::RectTransform* cell = nullptr;
};

// At 1440 the factor is 1440 / 1080, printed as 1.3333334 in single precision, and 385 times that
// is 513.33, rounded to 513.
TEST_F(DynamicPaddingTest, ThePaddingFollowsTheWidthAndIsLoggedWithItsInputs) {
    Frame();
    // The fixture never sets this reference; after the first frame the component has found the
    // grid on its own object.
    EXPECT_EQ(padding->gridLayoutGroup.Get(), grid);
    EXPECT_EQ(grid->padding.get().left, 385);
    EXPECT_EQ(padding->lastScreenWidth, 1080);
    EXPECT_EQ(padding->lastScreenHeight, 1920);
    // Once when the scene starts, once more for the first screen size seen.
    const std::string at1080 =
        "Padding left: 385 for screen width: 1080 with scale factor: 1 from reference width: "
        "1080 and reference padding: 385.";
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{at1080, at1080}));

    log.Clear();
    Screen::SetSize(1440, 2560);
    Frame();
    EXPECT_EQ(grid->padding.get().left, 513);
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{
                  "Padding left: 513 for screen width: 1440 with scale factor: 1.3333334 from "
                  "reference width: 1080 and reference padding: 385."});
}

// A change of one side is ignored and not stored either. At 1440 x 1080 both sides therefore still
// differ from the stored 1080 x 1920, and the padding becomes 513.
TEST_F(DynamicPaddingTest, OnlyAChangeOfBothSidesRepads) {
    Frame();
    log.Clear();
    Screen::SetSize(1440, 1920);
    Frame();
    EXPECT_EQ(grid->padding.get().left, 385);
    Screen::SetSize(1440, 1080);
    Frame();
    EXPECT_EQ(grid->padding.get().left, 513);
    EXPECT_EQ(log.Lines(LogLevel::Info).size(), 1u);
}

TEST_F(DynamicPaddingTest, TheLayoutIsRebuiltAtOnceAndHalvesRoundToEven) {
    Frame();
    const float before = CellX();
    padding->referenceScreenWidth = 1000;
    padding->referencePaddingLeft = 101;
    Screen::SetSize(2500, 1000);  // 2.5 * 101 = 252.5
    padding->AdjustPadding();
    EXPECT_EQ(grid->padding.get().left, 252);
    // No frame has passed since the size change, so the shift of -133 comes from a rebuild within
    // AdjustPadding.
    EXPECT_EQ(CellX() - before, 252.0f - 385.0f);
    padding->referencePaddingLeft = 1;
    Screen::SetSize(3500, 1000);  // 3.5
    padding->AdjustPadding();
    EXPECT_EQ(grid->padding.get().left, 4);
}

TEST_F(DynamicPaddingTest, AMissingGridOrReferenceWidthIsLoggedAndLeavesThePadding) {
    Frame();
    // The reference width divides the screen width, so zero cannot be used: the call logs one
    // error and the padding stays at 385. The null grid below accounts for the second error.
    padding->referenceScreenWidth = 0;
    padding->AdjustPadding();
    EXPECT_EQ(grid->padding.get().left, 385);
    padding->referenceScreenWidth = 1080;
    padding->gridLayoutGroup = nullptr;
    padding->AdjustPadding();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace

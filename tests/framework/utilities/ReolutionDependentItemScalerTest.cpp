/*
 * Checks which scale ReolutionDependentItemScaler picks from its list of aspect triggers. The
 * scaler acts when its object becomes active, so ScaleOn sets the screen, switches the object off
 * and on, and reads the scale back.
 */
#include "framework/utilities/ReolutionDependentItemScaler.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"

namespace {

using engine::Screen;
using engine::Vector3;

class ReolutionDependentItemScalerTest : public ::testing::Test {
protected:
    ReolutionDependentItemScalerTest() {
        engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Item");
        // Inactive while the component is added, so it does not act before its list is filled.
        object.SetActive(false);
        scaler = &object.AddComponent<ReolutionDependentItemScaler>();
        scaler->resolutionDependentItemScales = {{1.5f, 0.9f}, {0.5f, 1.2f}};
    }
    ~ReolutionDependentItemScalerTest() override { Screen::SetSize(1080, 1920); }

    float ScaleOn(int width, int height) {
        Screen::SetSize(width, height);
        scaler->sceneObject().SetActive(false);
        // No list here contains 7, so a result of 1 proves the scaler wrote it rather than left
        // the scale alone.
        scaler->transform().SetLocalScale(Vector3{7.0f, 7.0f, 7.0f});
        scaler->sceneObject().SetActive(true);
        const Vector3 scale = scaler->transform().localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        return scale.x;
    }

    engine::Application app;
    ReolutionDependentItemScaler* scaler = nullptr;
};

TEST_F(ReolutionDependentItemScalerTest, TheLastEntryTheAspectReachesGivesTheScale) {
    // 2.0: both entries match and the later one wins, although its trigger is smaller.
    EXPECT_EQ(ScaleOn(2000, 1000), 1.2f);
    EXPECT_EQ(ScaleOn(1080, 1920), 1.2f);  // 0.5625
    EXPECT_EQ(ScaleOn(1000, 2000), 1.2f);  // exactly the trigger
    EXPECT_EQ(ScaleOn(800, 2000), 1.0f);   // 0.4: none matches
    // The same entries swapped: at aspect 2.0 both still match, and 0.9 wins now because it comes
    // last.
    scaler->resolutionDependentItemScales = {{0.5f, 1.2f}, {1.5f, 0.9f}};
    EXPECT_EQ(ScaleOn(2000, 1000), 0.9f);
    EXPECT_EQ(ScaleOn(1080, 1920), 1.2f);
}

}  // namespace

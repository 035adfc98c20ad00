#include "engine/render/CullingGroup.hpp"

#include <array>

#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace render_test {
namespace {

using engine::BoundingSphere;
using engine::Camera;
using engine::CullingGroup;
using engine::Screen;
using engine::Vector3;

class CullingGroupTest : public RenderTest {
protected:
    void SetUp() override {
        _width = Screen::width();
        _height = Screen::height();
        Screen::SetSize(1000, 1000);
        camera = &NewObject("camera").AddComponent<Camera>();
        group.targetCamera = camera;
    }
    void TearDown() override { Screen::SetSize(_width, _height); }

    Camera* camera = nullptr;
    CullingGroup group;

private:
    int _width = 0;
    int _height = 0;
};

TEST_F(CullingGroupTest, TellsWhichSpheresTouchThePerspectiveViewVolume) {
    // Square screen, fov 90: the side planes lean at 45 degrees.
    camera->fieldOfView = 90.0f;
    camera->farClipPlane = 100.0f;
    std::array<BoundingSphere, 8> spheres{{
        {{0.0f, 0.0f, 10.0f}, 0.0f},    // straight ahead
        {{0.0f, 0.0f, -10.0f}, 1.0f},   // behind
        {{9.0f, 0.0f, 10.0f}, 0.0f},    // just inside the right plane
        {{11.0f, 0.0f, 10.0f}, 0.0f},   // just outside it
        {{11.0f, 0.0f, 10.0f}, 1.0f},   // outside, but its radius reaches in
        {{0.0f, 0.0f, 101.0f}, 0.5f},   // past the far plane
        {{0.0f, 0.0f, 101.0f}, 2.0f},   // reaching back over it
        {{0.0f, -20.0f, 10.0f}, 0.0f},  // below
    }};
    group.SetBoundingSpheres(spheres.data(), static_cast<int>(spheres.size()));
    group.SetBoundingSphereCount(8);
    const bool expected[] = {true, false, true, false, true, false, true, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(group.IsVisible(i), expected[i]) << "sphere " << i;

    // Turned half round, the camera sees what was behind it.
    camera->transform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_FALSE(group.IsVisible(0));
    EXPECT_TRUE(group.IsVisible(1));
}

TEST_F(CullingGroupTest, OrthographicVolumeIsABox) {
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    std::array<BoundingSphere, 3> spheres{
        {{{4.9f, 4.9f, 5.0f}, 0.0f}, {{5.5f, 0.0f, 5.0f}, 0.0f}, {{5.5f, 0.0f, 5.0f}, 0.6f}}};
    group.SetBoundingSpheres(spheres.data(), 3);
    group.SetBoundingSphereCount(3);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    EXPECT_TRUE(group.IsVisible(2));
}

TEST_F(CullingGroupTest, CountsDistancesAndDisposal) {
    std::array<BoundingSphere, 3> spheres{
        {{{0.0f, 0.0f, 10.0f}, 1.0f}, {{3.0f, 4.0f, 0.0f}, 0.0f}, {{0.0f, 0.0f, 20.0f}, 0.0f}}};
    group.SetBoundingSpheres(spheres.data(), 3);
    // Only the counted spheres answer; the count never passes the array.
    group.SetBoundingSphereCount(2);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(2));
    EXPECT_FLOAT_EQ(group.GetDistance(2), -1.0f);
    group.SetBoundingSphereCount(7);
    EXPECT_EQ(group.boundingSphereCount(), 3);

    group.SetDistanceReferencePoint({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(group.GetDistance(0), 9.0f);  // to the surface
    EXPECT_FLOAT_EQ(group.GetDistance(1), 5.0f);
    group.SetDistanceReferencePoint({0.0f, 0.0f, 10.5f});
    EXPECT_FLOAT_EQ(group.GetDistance(0), 0.0f);  // inside it

    // The caller moves a sphere in its own array; the group reads it there.
    spheres[2].position = {0.0f, 0.0f, -5.0f};
    EXPECT_FALSE(group.IsVisible(2));

    // No camera, or a disabled one, sees nothing.
    group.targetCamera.Reset();
    EXPECT_FALSE(group.IsVisible(0));
    group.targetCamera = camera;
    camera->SetEnabled(false);
    EXPECT_FALSE(group.IsVisible(0));
    camera->SetEnabled(true);
    EXPECT_TRUE(group.IsVisible(0));

    group.Dispose();
    EXPECT_TRUE(group.disposed());
    EXPECT_FALSE(group.IsVisible(0));
    EXPECT_FLOAT_EQ(group.GetDistance(0), -1.0f);
    group.SetBoundingSpheres(spheres.data(), 3);
    group.SetBoundingSphereCount(3);
    EXPECT_EQ(group.boundingSphereCount(), 0);
}

}  // namespace
}  // namespace render_test

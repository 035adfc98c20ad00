/*
 * Checks how a camera turns world points into screen points, viewport points and rays, and back,
 * and how it is found through the static queries of Camera. The fixture fixes the screen size
 * first, because the expected pixel values are worked out from it by hand. Tests then create
 * cameras on scene objects, set their fields and transform, and compare results within a
 * tolerance. Where a camera's object is destroyed, a step of the app must follow before the
 * outcome is checked.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace render_test {
namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Screen;
using engine::Vector3;

// The tolerance is absolute and applies to each axis by itself. The checks are non-fatal, so one
// bad axis does not hide the other two.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Cameras project against the screen's size; each test sees 1080 x 1920 and leaves it so.
class CameraTest : public RenderTest {
protected:
    void SetUp() override {
        // The old size has to be read before SetSize replaces it, since TearDown restores from
        // these two fields.
        _width = Screen::width();
        _height = Screen::height();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { Screen::SetSize(_width, _height); }

    Camera& NewCamera(const std::string& name = "camera") {
        return NewObject(name).AddComponent<Camera>();
    }

private:
    int _width = 0;
    int _height = 0;
};

TEST_F(CameraTest, PerspectiveAndOrthographicProjectionsHitTheScreenEdges) {
    Camera& camera = NewCamera();
    // Half the field of view gives the half height of the view: 10 * tan(30 degrees) is about
    // 5.77. Times the aspect of 0.5625 the half width is about 3.25, so these points land exactly
    // on the screen's borders.
    const float edge = 10.0f * std::tan(30.0f * engine::kDeg2Rad);  // fov 60 at depth 10
    const float aspect = 1080.0f / 1920.0f;
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {540.0f, 960.0f, 10.0f}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({0.0f, edge, 10.0f}), {540.0f, 1920.0f, 10.0f}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint({-edge * aspect, -edge, 10.0f}), {0.0f, 0.0f, 10.0f},
               1e-2f);

    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    // orthographicSize is half the view's height, so y = 5 is the top edge and x = 5 * 0.5625 =
    // 2.8125 the right one. Depth does not change x or y here; it is only passed through as z.
    ExpectNear(camera.WorldToScreenPoint({5.0f * aspect, 5.0f, 3.0f}), {1080.0f, 1920.0f, 3.0f},
               1e-2f);
    // A quarter of the way up the view: (-2.5 + 5) / 10 * 1920 = 480.
    ExpectNear(camera.WorldToScreenPoint({0.0f, -2.5f, 40.0f}), {540.0f, 480.0f, 40.0f}, 1e-2f);
    ExpectNear(camera.ScreenToWorldPoint({1080.0f, 0.0f, 7.0f}), {5.0f * aspect, -5.0f, 7.0f},
               1e-4f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTripsForMovedAndTurnedCameras) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Vector3 world;
    };
    const std::vector<Case> cases = {
        {false, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}},
        {false, {1.0f, 12.0f, -6.0f}, {55.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 4.0f}},
        {false, {-3.0f, 5.0f, 2.0f}, {20.0f, -35.0f, 10.0f}, {-6.0f, 1.0f, 9.0f}},
        {true, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}},
        {true, {4.0f, 20.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {3.0f, 0.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        Camera& camera = NewCamera();
        camera.orthographic = c.orthographic;
        camera.transform().SetPosition(c.position);
        camera.transform().SetRotation(Quaternion::Euler(c.euler));
        // The z of the screen point carries the depth, without which the way back could not tell
        // where along the line of sight the point lay. In the first case it is 3 - (-10) = 13.
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world, 1e-3f);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(c.world)), c.world,
                   1e-3f);
        // The depth is the distance along the camera's forward axis.
        EXPECT_NEAR(screen.z, Vector3::Dot(c.world - c.position, camera.transform().forward()),
                    1e-3f);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera& camera = NewCamera();
    camera.transform().SetPosition({0.0f, 10.0f, -5.0f});
    camera.transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));

    const engine::Ray centre = camera.ScreenPointToRay({540.0f, 960.0f, 0.0f});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);
    // 0.3 is the near distance of a camera whose clip planes are left as created; a ray starts
    // there and not at the camera's position.
    ExpectNear(centre.origin, camera.transform().position() + camera.transform().forward() * 0.3f,
               1e-5f);

    const Vector3 screen{100.0f, 1500.0f, 0.0f};
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    // A second point on the same line of sight, at depth 25. The direction from the ray's origin
    // to it must match the ray's own, which ties ScreenPointToRay to ScreenToWorldPoint.
    const Vector3 far = camera.ScreenToWorldPoint({screen.x, screen.y, 25.0f});
    const Vector3 toFar = far - ray.origin;
    ExpectNear(toFar.Normalized(), ray.direction, 1e-4f);

    // Without perspective the direction is the same for any pixel, and the pixel shifts the origin
    // across the near plane instead.
    camera.orthographic = true;
    const engine::Ray parallel = camera.ScreenPointToRay(screen);
    ExpectNear(parallel.direction, camera.transform().forward(), 1e-5f);
    ExpectNear(parallel.origin, camera.ScreenToWorldPoint({screen.x, screen.y, 0.3f}), 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = NewCamera("ui");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = NewCamera("first");
    first.sceneObject().SetTag("MainCamera");
    Camera& second = NewCamera("second");
    second.sceneObject().SetTag("MainCamera");
    // Both are enabled and tagged, so the one created first wins. The count of 3 includes the
    // untagged camera.
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Deactivating the object takes its camera out just as disabling the component does.
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);

    engine::Destroy(&first.sceneObject());
    // Destruction is carried out during the step, so first must not be used after it. The second
    // camera is still inactive, which leaves no main camera and only ui in the list.
    app.Step(0.1f);
    EXPECT_EQ(Camera::main(), nullptr);
    std::vector<Camera*> all;
    Camera::GetAllCameras(all);
    EXPECT_EQ(all, (std::vector<Camera*>{&ui}));

    // Layers a camera sees.
    ui.cullingMask = 1 << 5;
    EXPECT_TRUE(ui.SeesLayer(5));
    EXPECT_FALSE(ui.SeesLayer(0));
    // A 32-bit mask ends at bit 31. Layer 32 must be answered without a shift by 32, which is
    // undefined for a 32-bit int.
    EXPECT_FALSE(ui.SeesLayer(32));
}

TEST_F(CameraTest, RenderDataKeepsTheStackOfOverlayCameras) {
    Camera& main = NewCamera("main");
    auto& data = main.sceneObject().AddComponent<engine::CameraRenderData>();
    Camera& ui = NewCamera("ui");
    EXPECT_FALSE(data.StackContains(ui));
    data.cameraStack.emplace_back(ui);
    EXPECT_TRUE(data.StackContains(ui));
    engine::Destroy(&ui.sceneObject());
    app.Step(0.1f);
    // The entry stays in the stack after its camera is gone, but tests as false, so code walking
    // the stack has to check each entry.
    EXPECT_FALSE(data.cameraStack.front());
}

}  // namespace
}  // namespace render_test

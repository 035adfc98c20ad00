/*
 * Checks what a drawn frame looks like by rendering a small game scene into memory and reading
 * single pixels back. Each test builds objects in the persistent scene, runs a frame through the
 * fixture, which steps the application, draws it and presents the result, and then probes points
 * whose colour tells whether something was drawn there. Interface tests probe in screen pixels
 * from the centre, while world tests probe world points mapped through the main camera. Probes see
 * the last frame drawn, so a change to the scene shows only after another draw.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FrameDrawer.hpp"
#include "app/window/GameWindow.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

// Probes and sizes stay in screen pixels; the drawer scales them. A 100 x 100 image covers about
// 25 x 25 pixels of the surface.
constexpr float kScale = 0.25f;

// A canvas over the screen drawn onto a surface a quarter of the screen's size; pixels are read
// back at screen points (pixels from the bottom-left, as the game places things).
class FrameDrawerTest : public ::testing::Test {
protected:
    // The order matters: the library is acquired before any SDL object is made, the renderer needs
    // the surface it draws onto, and the drawer needs the renderer. A failed acquire is recorded
    // with EXPECT because a fatal ASSERT cannot be used in a constructor.
    FrameDrawerTest() {
        std::string error;
        library = GraphicsLibrary::Acquire(false, error);
        EXPECT_TRUE(library) << error;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any byte order of machine,
        // which is what lets the probes read pixel[0] as red.
        surface = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(engine::Screen::width() * kScale),
            static_cast<int>(engine::Screen::height() * kScale), 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<FrameDrawer>(renderer, kScale);
        canvas = &app.scenes().persistentScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The drawer goes first because it works with the renderer; left to its member destructor it
    // would outlive it. The surface is freed last, after the renderer that targets it.
    ~FrameDrawerTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A red image of `size` centred at `at` from the screen's centre.
    engine::Image& Red(engine::SceneObject& parent, engine::Vector2 at, engine::Vector2 size) {
        engine::SceneObject& object = parent.CreateChild("Image");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPositionField(at);
        rect.SetSizeDelta(size);
        auto& image = object.AddComponent<engine::Image>();
        image.color = {1.0f, 0.0f, 0.0f, 1.0f};
        return image;
    }
    // Presenting flushes the drawing commands SDL has queued, so without it the surface could
    // still lack part of the frame when a probe reads it.
    void Draw() {
        app.Step(1.0f / 60.0f);
        drawer->Draw(app);
        SDL_RenderPresent(renderer);
    }
    // Red at a point this many screen pixels from the screen's centre.
    bool RedAt(float dx, float dy) const {
        // The point must lie on the surface, as the read below has no bounds check. Fractions are
        // cut off, so the probe reads the one pixel that contains the point.
        const SDL_FPoint p = drawer->ScreenToOutput(
            {engine::Screen::width() * 0.5f + dx, engine::Screen::height() * 0.5f + dy});
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        // Rows are stepped by pitch, the length of a row in bytes, which may be more than width
        // times 4.
        const Uint8* pixel =
            pixels + static_cast<int>(p.y) * surface->pitch + static_cast<int>(p.x) * 4;
        // Green and blue must be low as well as red high, so white does not pass for red. The
        // margins allow for small rounding differences.
        return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
    }

    // Declared first and so destroyed last, after the drawer and the library. The canvas pointer
    // below refers to an object in its scene and is not freed here.
    engine::Application app;
    std::shared_ptr<GraphicsLibrary> library;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameDrawer> drawer;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(FrameDrawerTest, FilledImagesShowTheirAmountFromTheirOrigin) {
    using Method = engine::Image::FillMethod;
    struct Probe {
        float dx, dy;
        bool red;
    };
    // What an origin number means depends on the method: for Horizontal 0 is the left edge and 1
    // the right, for Vertical 0 is the bottom and 1 the top, and for Radial360 2 is the top.
    struct Case {
        Method method;
        int origin;
        bool clockwise;
        float amount;
        // Probes follow from the image's span of -200 to 200. Horizontal from the right at 0.25
        // fills x from 100 to 200, so 180 is red while 50 and -100 are not.
        std::vector<Probe> probes;
    };
    // A 400 x 400 image; probes at 100 pixels from its centre in each direction.
    const Case cases[] = {
        {Method::Horizontal, 0, true, 0.5f, {{-100, 0, true}, {100, 0, false}}},
        {Method::Horizontal, 1, true, 0.25f, {{180, 0, true}, {50, 0, false}, {-100, 0, false}}},
        {Method::Vertical, 0, true, 0.5f, {{0, -100, true}, {0, 100, false}}},
        {Method::Vertical, 1, true, 0.5f, {{0, 100, true}, {0, -100, false}}},
        // From the top, a quarter clockwise is the upper right quarter.
        {Method::Radial360,
         2,
         true,
         0.25f,
         {{100, 100, true}, {-100, 100, false}, {100, -100, false}, {-100, -100, false}}},
        {Method::Radial360,
         2,
         false,
         0.25f,
         {{-100, 100, true}, {100, 100, false}, {100, -100, false}}},
        // Around the bottom-left corner, half of it clockwise from the top edge.
        {Method::Radial90, 0, true, 0.5f, {{-150, 150, true}, {150, -150, false}}},
        {Method::Radial180, 0, true, 0.5f, {{-150, 50, true}, {150, 50, false}}},
        {Method::Horizontal, 0, true, 0.0f, {{-100, 0, false}, {100, 0, false}}},
    };
    engine::Image& image = Red(*canvas, {}, {400, 400});
    image.type = engine::Image::Type::Filled;
    // One image serves all the cases, so each sets all four fill fields and inherits nothing from
    // the one before.
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        // Drawn anew for each case. The second case wants no red at (-100, 0), where the first
        // left some, so it also relies on the old frame being cleared.
        Draw();
        for (const Probe& p : c.probes)
            EXPECT_EQ(RedAt(p.dx, p.dy), p.red)
                << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                << c.amount << " at " << p.dx << ", " << p.dy;
    }
}

TEST_F(FrameDrawerTest, MasksClipAndHiddenCanvasesOrGroupsDrawNothing) {
    engine::SceneObject& viewport = Red(*canvas, {-200, 0}, {100, 100}).sceneObject();
    // The viewport's own image is made invisible, so red at its centre can only come from the
    // child drawn inside the mask.
    viewport.GetComponent<engine::Image>()->color.a = 0.0f;
    viewport.AddComponent<engine::RectMask>();
    // The child spans x from -400 to 0 and y from -200 to 200, but the mask only x from -250 to
    // -150 and y from -50 to 50. The probes at (-100, 0) and (-200, 100) are therefore inside the
    // child and outside the mask.
    Red(viewport, {0, 0}, {400, 400});

    engine::SceneObject& panel = Red(*canvas, {200, 300}, {100, 100}).sceneObject();
    auto& nested = panel.AddComponent<engine::Canvas>();
    engine::SceneObject& faded = Red(*canvas, {200, -300}, {100, 100}).sceneObject();
    auto& group = faded.AddComponent<engine::CanvasGroup>();
    // This first frame shows both panels red, so their absence in the second can be put down to
    // the two switches alone.
    Draw();
    EXPECT_TRUE(RedAt(-200, 0));
    EXPECT_FALSE(RedAt(-200 + 100, 0)) << "drawn past its mask";
    EXPECT_FALSE(RedAt(-200, 100)) << "drawn past its mask";
    EXPECT_TRUE(RedAt(200, 300));
    EXPECT_TRUE(RedAt(200, -300));

    nested.SetEnabled(false);
    group.alpha = 0.0f;
    Draw();
    EXPECT_FALSE(RedAt(200, 300)) << "a switched-off canvas drew";
    EXPECT_FALSE(RedAt(200, -300)) << "a group at no alpha drew";
    EXPECT_TRUE(RedAt(-200, 0));
}

TEST_F(FrameDrawerTest, ATextIsTurnedIntoATextureOnlyWhenItChanges) {
    engine::SceneObject& object = canvas->CreateChild("Label");
    object.AddComponent<engine::RectTransform>().SetSizeDelta({600, 100});
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = "Wave <b>1</b>";
    Draw();
    // The second frame with nothing changed must leave the count at 1; a drawer that made the
    // texture every frame would reach 2 here.
    Draw();
    EXPECT_EQ(drawer->textRenders(), 1);
    label.text = "Wave <b>2</b>";
    Draw();
    Draw();
    EXPECT_EQ(drawer->textRenders(), 2);
    // The text stays the same here, so the count rises to 3 only if the font size also takes part
    // in deciding whether the texture is stale.
    label.fontSize *= 2.0f;
    Draw();
    EXPECT_EQ(drawer->textRenders(), 3);
    // Hidden, it is not drawn; shown again unchanged, its texture is still there.
    object.SetActive(false);
    Draw();
    object.SetActive(true);
    Draw();
    EXPECT_EQ(drawer->textRenders(), 3);
}

// Near enough a colour, at a world point seen through the main camera.
bool ColourAt(const FrameDrawer& drawer, const SDL_Surface& surface, engine::Vector3 world,
              engine::Color expected) {
    SDL_FPoint p{};
    // A point the camera cannot map counts as a mismatch, so the caller's check fails instead of
    // reading the pixel at (0, 0). A main camera must exist, since the pointer is dereferenced
    // unchecked.
    if (!drawer.ToOutput(*engine::Camera::main(), world, p)) return false;
    const auto* pixels = static_cast<const Uint8*>(surface.pixels);
    const Uint8* pixel = pixels + static_cast<int>(p.y) * surface.pitch + static_cast<int>(p.x) * 4;
    // Allows a difference of just under 12 steps out of 255: a wanted 0.5 is 127.5, so bytes 116
    // to 139 pass. Alpha is not compared.
    auto near = [](Uint8 got, float want) { return std::abs(got - want * 255.0f) < 12.0f; };
    return near(pixel[0], expected.r) && near(pixel[1], expected.g) && near(pixel[2], expected.b);
}

TEST_F(FrameDrawerTest, TheWorldDrawsInSortingOrderThroughTheMainCamera) {
    engine::Scene& scene = app.scenes().persistentScene();
    engine::SceneObject& eye = scene.CreateObject("Camera");
    // The tag is what makes this the camera that Camera::main() finds, and ColourAt depends on it.
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = engine::Color::black();

    // Renderers keep plain pointers to these sprites, so they must live until the last Draw of the
    // test.
    const engine::Sprite spriteA{"A"}, spriteB{"B"};
    // The `auto&` return type matters: plain deduction would return a copy, and later changes to
    // `a` and `b` would not reach the scene.
    auto sprite = [&](const engine::Sprite& image, engine::Color color, int order) -> auto& {
        auto& renderer = scene.CreateObject(image.name).AddComponent<engine::SpriteRenderer>();
        renderer.sprite = &image;
        renderer.color = color;
        renderer.sortingOrder = order;
        return renderer;
    };
    // The expected colour is the shade for the sprite's name times its tint, channel by channel. A
    // red tint leaves only the shade's red; a blue one only its blue.
    auto shaded = [](const engine::Sprite& image, engine::Color color) {
        const engine::Color shade = FrameDrawer::ShadeOf(image.name);
        return engine::Color{shade.r * color.r, shade.g * color.g, shade.b * color.b, 1.0f};
    };
    // Both sprites sit at the origin, so the pixel at (0.3, 0.3) shows whichever is drawn later.
    // The line is 0.2 wide and covers y from -0.1 to 0.1, which keeps it clear of that probe.
    auto& a = sprite(spriteA, engine::Color::red(), 1);
    auto& b = sprite(spriteB, engine::Color::blue(), 0);

    auto& line = scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
    const engine::Vector3 ends[] = {{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    line.SetPositions(ends);
    line.startWidth = line.endWidth = 0.2f;
    line.SetEndColors(engine::Color::green(), engine::Color::green());

    engine::Material yellow;
    yellow.SetColor(engine::Color::yellow());
    engine::SceneObject& box = scene.CreateObject("Box");
    box.transform().SetPosition({0.0f, -3.0f, 0.0f});
    box.AddComponent<engine::MeshRenderer>().sharedMaterial = &yellow;

    engine::SceneObject& sparks = scene.CreateObject("Sparks");
    sparks.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    particles.main.startColor = engine::Color::cyan();
    particles.main.startSize = 0.5f;
    // With emission off, the three particles emitted by hand are the only ones, and Clear() later
    // leaves nothing at that point but the background.
    particles.emission.enabled = false;
    particles.Emit(3);

    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.3f, 0.3f, 0.0f}, shaded(spriteA, a.color)));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {2.0f, 0.0f, 0.0f}, engine::Color::green()));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.0f, -3.0f, 0.0f}, engine::Color::yellow()));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.0f, 3.0f, 0.0f}, engine::Color::cyan()));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {2.0f, 2.0f, 0.0f}, engine::Color::black()));

    // The order decides which sprite is on top; a switched-off renderer is not drawn.
    b.sortingOrder = 2;
    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.3f, 0.3f, 0.0f}, shaded(spriteB, b.color)));
    // `b` still has the higher order, so seeing `a` again shows that the disabled renderer was
    // skipped.
    b.SetEnabled(false);
    particles.Clear();
    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.3f, 0.3f, 0.0f}, shaded(spriteA, a.color)));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {0.0f, 3.0f, 0.0f}, engine::Color::black()));
}

// The cameras a main camera stacks draw over it, each its own part of the world: one that sees
// no layer (the screens' camera) draws none, and what lies beyond a camera's far plane is left
// to the others.
TEST_F(FrameDrawerTest, StackedCamerasDrawTheirOwnPartOfTheWorldOverTheMainOne) {
    engine::Scene& scene = app.scenes().persistentScene();
    auto camera = [&](const char* name, engine::Vector3 at) -> engine::Camera& {
        engine::SceneObject& eye = scene.CreateObject(name);
        eye.transform().SetPosition(at);
        auto& made = eye.AddComponent<engine::Camera>();
        made.orthographic = true;
        // From z = -10 this far plane reaches z = 40, which leaves the green sprite at z = 45 out
        // of the main camera's range.
        made.farClipPlane = 50.0f;
        made.backgroundColor = engine::Color::black();
        return made;
    };
    engine::Camera& main = camera("Main", {0.0f, 0.0f, -10.0f});
    // Only this camera gets the tag, so ColourAt maps its points through it, even for things a
    // stacked camera drew.
    main.sceneObject().SetTag(engine::Camera::kMainCameraTag);
    auto& stack = main.sceneObject().AddComponent<engine::CameraRenderData>().cameraStack;
    // Centred 100 units up, it shows the red sprite at (2, 102) where the main camera shows (2,
    // 2), and that is the point probed.
    engine::Camera& far = camera("Far", {0.0f, 100.0f, -10.0f});
    engine::Camera& screens = camera("Screens", {0.0f, 0.0f, -10.0f});
    screens.cullingMask = 0;
    stack = {engine::Ref<engine::Camera>(far), engine::Ref<engine::Camera>(screens)};

    const engine::Sprite square{"Square"};
    // What the drawer makes of a colour on the square's image.
    const auto shaded = [&](engine::Color color) {
        const engine::Color shade = FrameDrawer::ShadeOf(square.name);
        return engine::Color{shade.r * color.r, shade.g * color.g, shade.b * color.b, 1.0f};
    };
    auto sprite = [&](engine::Vector3 at, engine::Color color) {
        engine::SceneObject& object = scene.CreateObject("Sprite");
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = &square;
        renderer.color = color;
        return &renderer;
    };
    // Seen by the far camera only, two units up and right of its centre.
    sprite({2.0f, 102.0f, 0.0f}, engine::Color::red());
    // Beyond the main camera's far plane, and out of the far camera's view.
    sprite({-2.0f, 0.0f, 45.0f}, engine::Color::green());
    // The main camera's own.
    sprite({-1.0f, -2.0f, 0.0f}, engine::Color::blue());

    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {2.0f, 2.0f, 0.0f}, shaded(engine::Color::red())));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {-1.0f, -2.0f, 0.0f}, shaded(engine::Color::blue())));
    // Black now, so that blue at this same point later can only come from the moved screens'
    // camera.
    EXPECT_TRUE(ColourAt(*drawer, *surface, {-2.0f, -2.0f, 0.0f}, engine::Color::black()));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {-2.0f, 0.0f, 0.0f}, engine::Color::black()));

    // Seeing every layer, the screens' camera would draw the blue sprite again, a unit off.
    screens.cullingMask = -1;
    // Moved one unit right, the camera shows the blue sprite from x = -1 one unit further left, at
    // -2 in the main camera's terms.
    screens.transform().SetPosition({1.0f, 0.0f, -10.0f});
    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {-2.0f, -2.0f, 0.0f}, shaded(engine::Color::blue())));
    screens.cullingMask = 0;
    // The far camera stays in the stack but is disabled, so the red sprite must vanish; the blue
    // copy goes too, as the mask is zero again.
    far.SetEnabled(false);
    Draw();
    EXPECT_TRUE(ColourAt(*drawer, *surface, {2.0f, 2.0f, 0.0f}, engine::Color::black()));
    EXPECT_TRUE(ColourAt(*drawer, *surface, {-2.0f, -2.0f, 0.0f}, engine::Color::black()));
}

}  // namespace

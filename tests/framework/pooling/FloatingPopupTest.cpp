/*
 * Spawns floating popups through the spawner in a small loaded scene and steps frames to check how
 * they look, how long they stay and whether they are reused. The fixture binds one pool per popup
 * kind to a template; the probe resolves the same pools, so a test can count what the spawner has
 * taken. A test calls Spawn, reads the popup's parts through the pointers its template set, then
 * runs frames until the pool counts no active popup. Returned popups stay in the scene as inactive
 * objects, which is why pointers to them are still read afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

// 1/64 s: exact in binary, fine enough to see when a popup ends.
constexpr float kFineStep = 0.015625f;

// Builds root > Moving > Billboard with the canvas group on the root. The billboard is a separate
// transform, so it can turn without turning the moving part. This has to run before a template
// reads popup.billboard, to which the label and icon are attached.
void BuildParts(engine::SceneObject& root, FloatingItem& popup) {
    popup.targetCanvas = &root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject& moving = root.CreateChild("Moving");
    popup.movingPart = &moving.transform();
    popup.billboard = &moving.CreateChild("Billboard").transform();
}

const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImageText>();
        BuildParts(root, popup);
        engine::SceneObject& face = popup.billboard->sceneObject();
        auto& label = face.CreateChild("Label").AddComponent<engine::TextLabel>();
        label.fontSize = 40.0f;
        popup.targetTextMesh = &label;
        popup.targetImage = &face.CreateChild("Icon").AddComponent<engine::Image>();
        // Red at 0 and blue at 1, so the middle is {0.5, 0, 0.5}, the colour expected for strength
        // 0.55.
        popup.damageColors =
            engine::Gradient({{engine::Color::red(), 0.0f}, {engine::Color::blue(), 1.0f}}, {});
    }};

const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImage>();
        BuildParts(root, popup);
        engine::SceneObject& icon = popup.billboard->sceneObject().CreateChild("Icon");
        popup.targetImage = &icon.AddComponent<engine::Image>();
        // The unscaled size: a popup of size 2 shows 60 x 40, and the rect must be back at 30 x 20
        // once the popup has returned.
        icon.AddComponent<engine::RectTransform>().SetSizeDelta({30.0f, 20.0f});
    }};

// Reads the pools the spawner uses.
class PoolProbe : public engine::Component {
public:
    // The pools are resolved by type, so both must be bound in the scene's context. The pointers
    // are null until injection has run.
    void Inject(engine::Resolver& resolver) override {
        texts = resolver.Resolve<FloatingImageText::Pool>();
        images = resolver.Resolve<FloatingImage::Pool>();
    }
    FloatingImageText::Pool* texts = nullptr;
    FloatingImage::Pool* images = nullptr;
};

class FloatingPopupTest : public wallet_test::WalletSceneFixture {
protected:
    FloatingPopupTest() {
        app->SetFrameStep(kFineStep);
        RegisterAndLoad(
            "Battle",
            [](engine::Context& c) {
                c.BindPool<FloatingImageText>(kTextPopup);
                c.BindPool<FloatingImage>(kImagePopup);
                c.Bind<FloatingImageTextSpawner>().FromHierarchy();
            },
            [this](engine::Scene& s) {
                // The spawner has to be created here, in the scene builder, because its
                // FromHierarchy binding looks for it among the scene's objects.
                engine::SceneObject& object = s.CreateObject("Popups");
                spawner = &object.AddComponent<FloatingImageTextSpawner>();
                probe = &object.AddComponent<PoolProbe>();
            });
    }
    // A destructor body runs before the members are destroyed, so the application closes while
    // coinIcon, which popups may still point to, exists.
    ~FloatingPopupTest() override { CloseApplication(); }

    // Finds inactive popups too, so the size counts pooled ones as well as those on show.
    template <class T>
    std::vector<T*> Popups() {
        std::vector<T*> found;
        app->scenes().activeScene()->FindComponents<T>(found);
        return found;
    }
    // Runs frames until the popup is back in its pool; the seconds it took.
    template <class Pool>
    float SecondsUntilReturned(Pool* pool) {
        const float start = engine::Time::time();
        // Waits for the whole pool, not for one popup. The limit of 1000 frames (15.625 s) turns a
        // popup that never returns into a failed time check instead of an endless loop.
        for (int i = 0; i < 1000 && pool->numActive() > 0; ++i) app->Step(kFineStep);
        return engine::Time::time() - start;
    }

    engine::Sprite coinIcon;
    engine::Ref<FloatingImageTextSpawner> spawner;
    engine::Ref<PoolProbe> probe;
};

TEST_F(FloatingPopupTest, StrengthSetsTheTextPopupsSizeColourRiseAndLength) {
    struct Row {
        float strength;
        float fontSize;
        engine::Color color;
        float startScale;  // 0.8 + 0.3 v of the rise
        float seconds;     // (0.65 + 0.2 v) x (0.8 + 0.6 t) x the base time
    };
    const float v1 = 0.9f / 1.9f;
    // The rows fit t = (strength - 0.1) / 0.9 and v = (strength - 0.1) / 1.9, each held to 0..1.
    // Strength 0.55 gives t = 0.5 and v = 0.237: font size 50, start scale 0.871 and 0.697 x 1.1 =
    // 0.767 s. Strength 3 is capped at t = v = 1, and -1 behaves like 0.
    const Row rows[] = {
        {0.0f, 40.0f, engine::Color::red(), 0.8f, 0.65f * 0.8f},
        {-1.0f, 40.0f, engine::Color::red(), 0.8f, 0.65f * 0.8f},
        {0.55f,
         50.0f,
         {0.5f, 0.0f, 0.5f, 1.0f},
         0.8f + 0.3f * (0.45f / 1.9f),
         (0.65f + 0.2f * (0.45f / 1.9f)) * 1.1f},
        {1.0f, 60.0f, engine::Color::blue(), 0.8f + 0.3f * v1, (0.65f + 0.2f * v1) * 1.4f},
        {3.0f, 60.0f, engine::Color::blue(), 1.1f, 0.85f * 1.4f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.strength);
        // Green has no red or blue in it, so the checks on r and b show that the label takes its
        // colour from the gradient, not from this argument.
        spawner->Spawn({1.0f, 2.0f, 3.0f}, "12", nullptr, engine::Color::green(), row.strength);
        ASSERT_EQ(probe->texts->numActive(), 1);
        FloatingImageText* popup = Popups<FloatingImageText>().front();
        EXPECT_TRUE(popup->sceneObject().active());
        EXPECT_EQ(popup->targetTextMesh->text, "12");
        EXPECT_EQ(popup->targetTextMesh->fontSize, row.fontSize);
        EXPECT_NEAR(popup->targetTextMesh->color.r, row.color.r, 1e-5f);
        EXPECT_NEAR(popup->targetTextMesh->color.b, row.color.b, 1e-5f);
        EXPECT_FALSE(popup->targetImage->sceneObject().active());
        EXPECT_EQ(popup->targetCanvas->alpha, 1.0f);
        EXPECT_NEAR(popup->transform().localScale().x, row.startScale, 1e-5f);
        const engine::Vector3 at = popup->transform().position();
        // x may be shifted sideways by up to 0.1, while y and z must match the spawn point
        // exactly.
        EXPECT_NEAR(at.x, 1.0f, 0.1f + 1e-5f);
        EXPECT_EQ(at.y, 2.0f);
        EXPECT_EQ(at.z, 3.0f);

        // The return is seen only at a frame's end, so the measured time can run over by up to one
        // step: 0.52 s is 33.28 steps of 1/64 s.
        EXPECT_NEAR(SecondsUntilReturned(probe->texts), row.seconds, kFineStep + 1e-4f);
        EXPECT_FALSE(popup->sceneObject().active());
        // The font size must be restored, or the next row would enlarge an already enlarged label:
        // 60 would become 90.
        EXPECT_EQ(popup->targetTextMesh->fontSize, 40.0f);
        EXPECT_EQ(popup->targetCanvas->alpha, 0.0f);
        EXPECT_EQ(Popups<FloatingImageText>().size(), 1u);  // the same popup every time
    }
}

TEST_F(FloatingPopupTest, PopupsComeFromThePoolAndGoBackToIt) {
    spawner->Spawn({}, "1", &coinIcon, engine::Color::white(), 1.0f);
    spawner->Spawn({}, "2", nullptr, engine::Color::white(), 1.0f);
    EXPECT_EQ(probe->texts->numActive(), 2);
    const auto popups = Popups<FloatingImageText>();
    ASSERT_EQ(popups.size(), 2u);
    // Reading by index relies on the search listing the popups in the order they were spawned.
    EXPECT_TRUE(popups[0]->targetImage->sceneObject().active());
    EXPECT_EQ(popups[0]->targetImage->sprite, &coinIcon);
    EXPECT_FALSE(popups[1]->targetImage->sceneObject().active());

    // At strength 1 a text popup lasts about 1.04 s, so 2 s outlast both.
    app->Advance(2.0f);
    EXPECT_EQ(probe->texts->numActive(), 0);
    EXPECT_EQ(probe->texts->numInactive(), 2);
    spawner->Spawn({}, "3", nullptr, engine::Color::white(), 0.0f);
    EXPECT_EQ(probe->texts->numTotal(), 2);
    EXPECT_EQ(Popups<FloatingImageText>().size(), 2u);
}

TEST_F(FloatingPopupTest, AnImagePopupScalesItsImageForOneShowing) {
    struct Row {
        float size;
        engine::Vector2 shown;
    };
    // Sizes of zero or below leave the image at its own 30 x 20; size 2 doubles both sides.
    const Row rows[] = {{0.0f, {30.0f, 20.0f}}, {-1.0f, {30.0f, 20.0f}}, {2.0f, {60.0f, 40.0f}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        spawner->Spawn({0.0f, 1.0f, 0.0f}, row.size, &coinIcon, 0.5f);
        FloatingImage* popup = Popups<FloatingImage>().front();
        auto* rect = popup->targetImage->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->sizeDelta(), row.shown);
        EXPECT_EQ(popup->targetImage->sprite, &coinIcon);
        EXPECT_TRUE(popup->targetImage->sceneObject().active());
        EXPECT_EQ(popup->transform().localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
        // The scale takes the duration, then the fade waits half of it and takes half of it.
        EXPECT_NEAR(SecondsUntilReturned(probe->images), 1.0f, kFineStep + 1e-4f);
        EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{30.0f, 20.0f}));
        EXPECT_FALSE(popup->sceneObject().active());
    }
    // Without a sprite the image object is switched off, although the last row left it on; the
    // same pooled popup serves this call too.
    spawner->Spawn({}, 1.0f, nullptr, 0.5f);
    EXPECT_FALSE(Popups<FloatingImage>().front()->targetImage->sceneObject().active());
    EXPECT_EQ(Popups<FloatingImage>().size(), 1u);
}

TEST_F(FloatingPopupTest, APopupFacesTheMainCameraWhileItRises) {
    engine::SceneObject& camera = app->scenes().activeScene()->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // With a yaw of 30 degrees the camera looks past the popup. Sharing its forward vector is
    // therefore different from aiming at its position, and a billboard that did the latter would
    // fail here.
    camera.transform().SetPositionAndRotation({0.0f, 5.0f, -10.0f},
                                              engine::Quaternion::Euler(20.0f, 30.0f, 0.0f));
    spawner->Spawn({}, "7", nullptr, engine::Color::white(), 1.0f);
    // Ten frames of 1/64 s are about 0.16 s, well inside this popup's 1.04 s.
    app->StepFrames(10);
    FloatingImageText* popup = Popups<FloatingImageText>().front();
    ASSERT_TRUE(popup->sceneObject().active());
    const engine::Vector3 facing = popup->billboard->forward();
    const engine::Vector3 cameraFacing = camera.transform().forward();
    EXPECT_NEAR(facing.x, cameraFacing.x, 1e-4f);
    EXPECT_NEAR(facing.y, cameraFacing.y, 1e-4f);
    EXPECT_NEAR(facing.z, cameraFacing.z, 1e-4f);
    // Only the billboard may turn; the moving part keeps the root's up axis.
    const engine::Vector3 up = popup->movingPart->up();
    const engine::Vector3 rootUp = popup->transform().up();
    EXPECT_NEAR(engine::Vector3::Distance(up, rootUp), 0.0f, 1e-4f);
}

}  // namespace

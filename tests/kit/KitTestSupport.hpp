/*
 * Builds the scene that kit tests run in, together with popup templates, a mover that can be
 * switched and pieces of ground. LoadKit registers the bindings and a builder, loads the scene and
 * steps one frame before returning it. The two popup templates share BuildPopupParts and are
 * handed to the context as pools.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "kit/zones/IPlayerMover.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace kit_test {

// An exact binary fraction: 64 steps add up to one second with no rounding error.
inline constexpr float kStep = 1.0f / 64.0f;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kZoneLayer = 10;

// A mover a test switches between moving and standing.
class StubMover : public engine::Component, public IPlayerMover {
public:
    bool moving = false;
    bool IsPlayerMoving() override { return moving; }
};

// Nests the parts as root, Moving, Billboard, so that moving the middle one carries the face along
// while the root stays where it was put. The templates must call this before adding labels or
// icons, since they reach their parent through `billboard`, which is set here.
inline void BuildPopupParts(engine::SceneObject& root, FloatingItem& popup) {
    popup.targetCanvas = &root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject& moving = root.CreateChild("Moving");
    popup.movingPart = &moving.transform();
    popup.billboard = &moving.CreateChild("Billboard").transform();
}

inline const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImageText>();
        BuildPopupParts(root, popup);
        // Label and icon are both children of the billboard, so they move and turn with it as one.
        engine::SceneObject& face = popup.billboard->sceneObject();
        popup.targetTextMesh = &face.CreateChild("Label").AddComponent<engine::TextLabel>();
        popup.targetImage = &face.CreateChild("Icon").AddComponent<engine::Image>();
    }};

inline const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImage>();
        BuildPopupParts(root, popup);
        engine::SceneObject& icon = popup.billboard->sceneObject().CreateChild("Icon");
        popup.targetImage = &icon.AddComponent<engine::Image>();
        icon.AddComponent<engine::RectTransform>();
    }};

// A loaded scene "Kit" whose context binds the wallet, the mover (a StubMover unless the
// scene has another) and the popups; the test builds the rest in `build`.
class KitFixture : public wallet_test::WalletSceneFixture {
protected:
    KitFixture() { app->SetFrameStep(kStep); }
    ~KitFixture() override { CloseApplication(); }

    // The returned reference is good for this load; after loading another scene, ask scene()
    // again.
    engine::Scene& LoadKit(std::function<void(engine::Scene&)> build) {
        // Layers are global, so what an earlier test set up is cleared first. A test that needs
        // its own layers sets them in `build` or after this call, since anything done before it is
        // lost here.
        engine::Layers::Reset();
        Register(
            "Kit",
            [](engine::Context& c) {
                // FromHierarchy finds components in the scene, which is why the builder below adds
                // the wallet and the spawner itself.
                c.Bind<PlayerResource>().FromHierarchy();
                c.Bind<IPlayerMover>().FromHierarchy();
                c.Bind<FloatingImageTextSpawner>().FromHierarchy();
                c.BindPool<FloatingImageText>(kTextPopup);
                c.BindPool<FloatingImage>(kImagePopup);
            },
            [build = std::move(build)](engine::Scene& scene) {
                engine::SceneObject& services = scene.CreateObject("Services");
                services.AddComponent<PlayerResource>();
                services.AddComponent<FloatingImageTextSpawner>();
                // Runs last, when the services are there for the test's objects. An empty function
                // leaves a scene with the services alone.
                if (build) build(scene);
            });
        // The loading frame is one of this fixture's steps.
        app->scenes().LoadSceneAsync("Kit");
        app->Step(kStep);
        return *app->scenes().activeScene();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) app->Step(kStep);
    }
    engine::Scene& scene() { return *app->scenes().activeScene(); }
};

// A box of ground at `center`, turned by `rotation`.
inline engine::BoxCollider& Ground(engine::Scene& scene, const std::string& name,
                                   engine::Vector3 center, engine::Vector3 size,
                                   engine::Quaternion rotation = engine::Quaternion::Identity()) {
    engine::SceneObject& object = scene.CreateObject(name);
    // `center` is the middle of the box, not its top: an unturned slab one unit high whose surface
    // should lie at y 0 is centred at y -0.5.
    object.transform().SetPositionAndRotation(center, rotation);
    auto& box = object.AddComponent<engine::BoxCollider>();
    // The extent is set on the collider and not as a scale on the transform, so it is measured
    // along the box's own turned axes, and children of the object would not be stretched.
    box.size = size;
    return box;
}

}  // namespace kit_test

#include "content/KitSampleScene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "content/SceneInstallers.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/CameraDirector.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PointJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TouchStick.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/camera/LockCameraY.hpp"
#include "kit/character/CharacterMoverJoystick.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/PlayerAnimator.hpp"
#include "kit/character/PlayerRagdoll.hpp"
#include "kit/character/RagdollSetter.hpp"
#include "kit/zones/PlayerSensorTrigger.hpp"
#include "kit/zones/TriggerBaseDelayed.hpp"
#include "kit/zones/TriggerInstantSatisfy.hpp"
#include "kit/zones/TriggeredFloatingMessage.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kGroundLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kZoneLayer = 10;
constexpr float kPlateauHeight = 2.0f;
constexpr float kStepRise = 0.2f;
constexpr float kStepDepth = 0.8f;
constexpr int kSteps = 3;
constexpr float kStationDelay = 1.0f;
constexpr float kWalkSpeed = 5.0f;

// What the course is played with, made once per content.
struct KitSampleAssets {
    std::string name;
    // The capsule's own: the machine rewrites its friction as the ground changes.
    engine::PhysicsMaterial capsuleMaterial;
    Stat walkSpeed;
    engine::AnimatorController walker;
    // How the course looks: its solid ground, its stations and the character.
    engine::Material groundLook;
    engine::Material stationLook;
    engine::Material characterLook;
};

KitSampleAssets& Assets(GameContent& content) {
    if (KitSampleAssets* made = content.assets.Find<KitSampleAssets>("KitSample")) return *made;
    KitSampleAssets& assets = content.assets.Add<KitSampleAssets>("KitSample");
    assets.walkSpeed.name = "Kit Walk Speed";
    assets.walkSpeed.defaultValue = assets.walkSpeed.currentValue = kWalkSpeed;
    engine::AnimatorController& c = assets.walker;
    c.name = "KitWalker";
    for (const char* parameter : {"moveIntensity", "moveSpeed", "moveIntensityX", "moveIntensityY"})
        c.parameters.push_back({parameter, engine::AnimatorParamKind::Float});
    engine::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back({"Idle", 1.0f, true});
    layer.states.push_back({"Walk", 0.8f, true});
    layer.transitions.push_back({"Idle",
                                 "Walk",
                                 {{"moveIntensity", engine::AnimatorTest::Above, 0.1f}},
                                 false,
                                 1.0f,
                                 0.1f});
    layer.transitions.push_back({"Walk",
                                 "Idle",
                                 {{"moveIntensity", engine::AnimatorTest::Below, 0.1f}},
                                 false,
                                 1.0f,
                                 0.1f});
    c.layers.push_back(layer);
    assets.groundLook.SetColor(engine::Color(0.55f, 0.6f, 0.5f, 1.0f));
    assets.stationLook.SetColor(engine::Color(1.0f, 0.85f, 0.2f, 0.35f));
    assets.characterLook.SetColor(engine::Color(0.95f, 0.45f, 0.2f, 1.0f));
    return assets;
}

engine::BoxCollider& Block(engine::Scene& scene, const std::string& name, Vector3 center,
                           Vector3 size, Quaternion rotation = Quaternion::Identity()) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetLayer(kGroundLayer);
    object.transform().SetPositionAndRotation(center, rotation);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

// A slab whose top face runs from `from` up to the height `rise` over `run` along +z.
void Ramp(engine::Scene& scene, const std::string& name, Vector3 from, float run, float rise,
          float width) {
    const float length = std::sqrt(run * run + rise * rise);
    const float degrees = std::atan2(rise, run) * engine::kRad2Deg;
    const Quaternion tilt = Quaternion::Euler(-degrees, 0.0f, 0.0f);
    const Vector3 topMiddle = from + Vector3{0.0f, rise * 0.5f, run * 0.5f};
    const Vector3 center = topMiddle - tilt * Vector3::up() * 0.5f;
    Block(scene, name, center, {width, 1.0f, length}, tilt);
}

void BuildGround(engine::Scene& scene) {
    Block(scene, "Ground", {0.0f, -0.5f, 20.0f}, {30.0f, 1.0f, 60.0f});
    // About 30°: walkable up to the plateau.
    Ramp(scene, "Ramp", {0.0f, 0.0f, 8.0f}, kPlateauHeight / std::tan(30.0f * engine::kDeg2Rad),
         kPlateauHeight, 4.0f);
    Block(scene, "PlateauBlock", {0.0f, kPlateauHeight * 0.5f, 16.7f},
          {12.0f, kPlateauHeight, 10.6f});
    // About 60°, beside the ramp: too steep to walk.
    Ramp(scene, "Bank", {-5.0f, 0.0f, 10.2f}, kPlateauHeight / std::tan(60.0f * engine::kDeg2Rad),
         kPlateauHeight, 2.0f);
    // Steps up to the landing, then the landing's ledge.
    float top = kPlateauHeight;
    float z = 22.0f;
    for (int i = 0; i < kSteps; ++i) {
        top += kStepRise;
        Block(scene, "Step" + std::to_string(i + 1), {0.0f, top * 0.5f, z + kStepDepth * 0.5f},
              {6.0f, top, kStepDepth});
        z += kStepDepth;
    }
    const float landingLength = 4.0f;
    Block(scene, "LandingBlock", {0.0f, top * 0.5f, z + landingLength * 0.5f},
          {6.0f, top, landingLength});
}

// A station: a zone tagged "Trigger" at the point, with its fill panel.
engine::SceneObject& Station(engine::Scene& scene, const std::string& name, Vector3 at) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetTag("Trigger");
    object.SetLayer(kZoneLayer);
    object.transform().SetPosition(at + Vector3{0.0f, 1.0f, 0.0f});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {3.0f, 2.0f, 3.0f};
    box.isTrigger = true;
    return object;
}

void DelayedStation(engine::Scene& scene, const std::string& name, Vector3 at) {
    engine::SceneObject& object = Station(scene, name, at);
    auto& zone = object.AddComponent<TriggerBaseDelayed>();
    zone.Collider = *object.GetComponent<engine::BoxCollider>();
    zone.delay = kStationDelay;
    engine::SceneObject& panel = object.CreateChild("FillPanel");
    panel.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    zone.fillPanel = panel.AddComponent<engine::CanvasGroup>();
    auto& filler = panel.CreateChild("Filler").AddComponent<engine::Image>();
    filler.fillAmount = 0.0f;
    zone.filler = filler;
    zone.OnValidate();
    auto& message = object.CreateChild("Message").AddComponent<TriggeredFloatingMessage>();
    message.trigger = zone;
}

void InstantStation(engine::Scene& scene, const std::string& name, Vector3 at) {
    engine::SceneObject& object = Station(scene, name, at);
    auto& zone = object.AddComponent<TriggerInstantSatisfy>();
    zone.Collider = *object.GetComponent<engine::BoxCollider>();
    zone.OnValidate();
}

void BuildStations(engine::Scene& scene) {
    const float landingTop = kPlateauHeight + kStepRise * kSteps;
    DelayedStation(scene, kit_sample::kStations[0], {0.0f, 0.0f, 3.0f});
    DelayedStation(scene, kit_sample::kStations[1], {0.0f, kPlateauHeight, 16.0f});
    DelayedStation(scene, kit_sample::kStations[2], {0.0f, landingTop, 26.4f});
    InstantStation(scene, kit_sample::kStations[3], {0.0f, 0.0f, 33.0f});
    DelayedStation(scene, kit_sample::kStations[4], {0.0f, 0.0f, 40.0f});
}

// Jointed parts hanging below the chest, kinematic triggers until the ragdoll falls.
void BuildRagdoll(engine::SceneObject& player, engine::SceneObject& model) {
    engine::SceneObject& rig = player.CreateChild("Ragdoll");
    auto& setter = rig.AddComponent<RagdollSetter>();
    setter.isKinematic = true;
    setter.isTrigger = true;
    setter.enableProjection = true;
    auto& ragdoll = player.AddComponent<PlayerRagdoll>();
    ragdoll.animator = *model.GetComponent<engine::Animator>();
    engine::Rigidbody* above = nullptr;
    const float heights[] = {1.5f, 1.0f, 0.5f};
    const char* names[] = {"Chest", "Hips", "Legs"};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& part = rig.CreateChild(names[i]);
        part.SetLayer(kPlayerLayer);
        part.transform().SetLocalPosition({0.0f, heights[i], 0.0f});
        auto& sphere = part.AddComponent<engine::SphereCollider>();
        sphere.radius = 0.25f;
        sphere.isTrigger = true;
        auto& body = part.AddComponent<engine::Rigidbody>();
        body.mass = 0.3f;
        body.linearDamping = setter.drag;
        body.angularDamping = setter.angularDrag;
        if (above) {
            auto& joint = part.AddComponent<engine::PointJoint>();
            joint.anchor = {0.0f, 0.25f, 0.0f};
            joint.SetConnectedBody(above);
            joint.connectedAnchor = {0.0f, -0.25f, 0.0f};
            joint.projectionEnabled = setter.enableProjection;
        }
        above = &body;
        ragdoll.colliders.emplace_back(sphere);
        ragdoll.rigidbodies.emplace_back(body);
    }
}

engine::SceneObject& BuildCharacter(engine::Scene& scene, KitSampleAssets& assets) {
    engine::SceneObject& player = scene.CreateObject(kit_sample::Player);
    player.SetLayer(kPlayerLayer);
    player.AddComponent<CharacterMoverJoystick>();
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.isKinematic = false;
    body.usesGravity = false;  // the machine adds its own
    body.freezeRotation = true;
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0.0f, 1.0f, 0.0f};
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    capsule.material = &assets.capsuleMaterial;
    engine::SceneObject& model = player.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController(&assets.walker);
    auto& machine = player.AddComponent<CharacterMoverStateMachine>();
    machine.characterModel = model;
    machine.groundMask = 1 << kGroundLayer;
    machine.movementSpeed = &assets.walkSpeed;
    auto& walk = player.AddComponent<PlayerAnimator>();
    walk._characterMover = machine;
    walk._animator = animator;
    player.AddComponent<PlayerSensorTrigger>();
    BuildRagdoll(player, model);
    return player;
}

void BuildJoystick(engine::Scene& scene) {
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "KitCanvas", 0);
    engine::Image& area =
        ui_parts::Picture(canvas, kit_sample::Joystick, {0.0f, -ui_parts::kScreenHeight * 0.25f},
                          {ui_parts::kScreenWidth, ui_parts::kScreenHeight * 0.5f});
    area.raycastTarget = true;
    area.color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    area.sceneObject().AddComponent<engine::TouchStick>().radius = 150.0f;
}

void BuildCamera(engine::Scene& scene, engine::SceneObject& player) {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    object.AddComponent<engine::CameraDirector>();
    engine::SceneObject& follow = scene.CreateObject("FollowCamera");
    auto& virtualCamera = follow.AddComponent<engine::VirtualCamera>();
    virtualCamera.follow = player.transform();
    virtualCamera.lookAt = player.transform();
    virtualCamera.followOffset = {0.0f, 8.0f, -10.0f};
    follow.AddComponent<LockCameraY>();
}

// Every solid block and station of the course is drawn as its collider's box, and the
// character as its capsule's; the ragdoll's parts stay hidden inside it.
void Dress(engine::Scene& scene, KitSampleAssets& assets) {
    std::vector<engine::BoxCollider*> boxes;
    scene.FindComponents(boxes, true);
    for (engine::BoxCollider* box : boxes) {
        auto& look = box->sceneObject().AddComponent<engine::MeshRenderer>();
        look.meshBounds = {box->center, box->size * 0.5f};
        look.sharedMaterial = box->isTrigger ? &assets.stationLook : &assets.groundLook;
    }
    std::vector<engine::CapsuleCollider*> capsules;
    scene.FindComponents(capsules, true);
    for (engine::CapsuleCollider* capsule : capsules) {
        auto& look = capsule->sceneObject().AddComponent<engine::MeshRenderer>();
        look.meshBounds = {capsule->center,
                           {capsule->radius, capsule->height * 0.5f, capsule->radius}};
        look.sharedMaterial = &assets.characterLook;
    }
}

}  // namespace

void BuildKitSampleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers) {
    engine::SceneContext::Create(scene, [&installers](engine::SceneContext& context) {
        context.installers = {&installers.kitSample, &installers.sound, &installers.popups};
    });
    KitSampleAssets& assets = Assets(content);
    engine::SceneObject& services = scene_templates::AddCommonServices(scene);
    auto& wallet = services.AddComponent<PlayerResource>();
    wallet.possibleResources.assign(content.resources.begin(), content.resources.end());
    // Kept in the kit's own save, apart from the lane game's.
    services.AddComponent<PlayerEntitySaver>().key = "KitWallet";
    BuildGround(scene);
    BuildStations(scene);
    engine::SceneObject& player = BuildCharacter(scene, assets);
    BuildJoystick(scene);
    BuildCamera(scene, player);
    Dress(scene, assets);
}

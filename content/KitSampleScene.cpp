/*
 * Builds a walkable course entirely in code: ground with a gap, a ramp and steps, trigger
 * stations, buildings paid for in resources, props, the character, its joystick and its camera.
 * BuildKitSampleScene runs the builders in order, and later ones use what earlier ones left, such
 * as the pickups' root, the character and the colliders that Dress turns into visible boxes.
 * Materials, resources, flights and price tables sit in one KitSampleAssets kept by the content;
 * scene objects hold plain pointers into it, so it has to outlive them. The level rules and the
 * goals are added last, on the finished course.
 */
#include "content/KitSampleScene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "content/KitSampleGoals.hpp"
#include "content/KitSampleLevels.hpp"
#include "content/KitSampleWiring.hpp"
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
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchStick.hpp"
#include "framework/records/CostData.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/buildings/TriggeredUnlockable.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/buildings/UpgradeableTriggerEntitySaver.hpp"
#include "kit/camera/LockCameraY.hpp"
#include "kit/character/CharacterMoverJoystick.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/PlayerAnimator.hpp"
#include "kit/character/PlayerRagdoll.hpp"
#include "kit/character/RagdollSetter.hpp"
#include "kit/flights/CollectibleSpreader.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveStaticCurve.hpp"
#include "kit/props/CutePuppetController.hpp"
#include "kit/props/Effector.hpp"
#include "kit/props/RadiusScaleController.hpp"
#include "kit/props/SensorTrigger.hpp"
#include "kit/stacks/LinearStackModule.hpp"
#include "kit/stacks/PlayerStorageStack.hpp"
#include "kit/tweens/TweenAnimation.hpp"
#include "kit/ui/DemoInstaller.hpp"
#include "kit/zones/CollectResourceTrigger.hpp"
#include "kit/zones/PlayerSensorTrigger.hpp"
#include "kit/zones/ResourceCountView.hpp"
#include "kit/zones/ResourceFillerView.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/ResourceTriggerSource.hpp"
#include "kit/zones/ResourceTriggerTimed.hpp"
#include "kit/zones/TriggerBaseDelayed.hpp"
#include "kit/zones/TriggerEntitySaver.hpp"
#include "kit/zones/TriggerInstantSatisfy.hpp"
#include "kit/zones/TriggeredFloatingMessage.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Layer numbers, not masks: the character's groundMask is 1 << kGroundLayer, which is 1.
constexpr int kGroundLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr int kZoneLayer = 10;
constexpr int kPropLayer = 11;
// BuildGround and BuildStations both work out the landing's height from these: 2.0 + 3 x 0.2 =
// 2.6. Change them here and the station on the landing moves with its floor.
constexpr float kPlateauHeight = 2.0f;
constexpr float kStepRise = 0.2f;
constexpr float kStepDepth = 0.8f;
constexpr int kSteps = 3;
constexpr float kStationDelay = 1.0f;
constexpr float kWalkSpeed = 5.0f;
// The gap before the ramp, along z; the bridge's walkway spans it.
constexpr float kGapStart = 5.5f;
constexpr float kGapEnd = 7.5f;
// The price table in Assets needs an entry for each level up to this one.
constexpr int kMillTopLevel = 10;
// The longest piece of ground drawn as one box.
constexpr float kLookStrip = 1.0f;

// One resource of the course: what it is, how a unit of it looks and its pickup.
struct KitResource {
    // Must stay where it was made: data points at unit and pickup in this same struct, and their
    // build functions hold a reference to it, so a copy would still point at the original.
    ResourceData data;
    engine::Material look;
    engine::ObjectTemplate unit;
    engine::ObjectTemplate pickup;
};

// What the course is played with, made once per content.
struct KitSampleAssets {
    std::string name;
    // The capsule's own: the machine rewrites its friction as the ground changes.
    engine::PhysicsMaterial capsuleMaterial;
    // Held by pointer in the character's state machine, so a change to its current value concerns
    // every character built from these assets.
    Stat walkSpeed;
    engine::AnimatorController walker;
    // How the course looks: its solid ground, its stations and the character.
    engine::Material groundLook;
    engine::Material stationLook;
    engine::Material characterLook;
    engine::Material markerLook;
    engine::Material buildingLook;
    engine::Material propLook;
    // One per puppet look; BuildProps indexes both with the same counter.
    engine::Material puppetLooks[2];
    // The sensor's circle is a shader's: the drawn boxes leave it out.
    engine::Material circleLook;
    KitResource wood;
    KitResource stone;
    KitResource coin;
    // Flights out of the storage (in a series, all at once) and into it.
    MoveStaticCurve toZoneSeries;
    MoveStaticCurve toZoneParallel;
    MoveDynamicBase intoStorage;
    // The bridge's reveal; the tower uses the jump below.
    ScaleAnimation growIn;
    TweenAnimationJumpAndSettle jumpIn;
    CostData millCosts;
    // Binds the scene's wallet for the level screens.
    DemoInstaller demoInstaller;
};

// A unit: a small box in the resource's colour.
void BuildUnit(engine::SceneObject& root, engine::Material& look, Vector3 extents) {
    // The extents are half sizes, so {0.3, 0.1, 0.2} draws a box of 0.6 by 0.2 by 0.4. Look takes
    // full sizes instead.
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    renderer.meshBounds = {Vector3::zero(), extents};
    renderer.sharedMaterial = &look;
}

// A pickup on the ground: walked over, its amount flies into the storage.
CollectResourceTrigger& BuildPickup(engine::SceneObject& root, KitResource& resource, int amount,
                                    bool hidden) {
    // Shared by the resource templates and by the coins laid out in BuildPickups, which pass their
    // own amount.
    root.SetTag("Trigger");
    root.SetLayer(kZoneLayer);
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.center = {0.0f, 0.3f, 0.0f};
    sphere.radius = 0.4f;
    sphere.isTrigger = true;
    auto& pickup = root.AddComponent<CollectResourceTrigger>();
    pickup.Collider = sphere;
    pickup.resource = &resource.data;
    pickup.amount = amount;
    // For a thrown pickup the collider starts hidden, so it cannot be taken while still in flight.
    pickup.hideColliderOnStart = hidden;
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    // Centred 0.2 up with a half height of 0.2, so the box rests on the ground when the root
    // stands on it.
    renderer.meshBounds = {{0.0f, 0.2f, 0.0f}, {0.25f, 0.2f, 0.25f}};
    renderer.sharedMaterial = &resource.look;
    return pickup;
}

// Fills the resource in place and leaves references to it in the two templates. The resource must
// therefore be a lasting one, never a local variable.
void MakeResource(KitResource& resource, const char* name, int id, engine::Color color,
                  int pickupAmount, bool thrown) {
    resource.data.name = name;
    resource.data.resourceId = id;
    resource.look.SetColor(color);
    // Captured by reference: the unit is built later, with whatever colour the look has by then. A
    // captured copy would leave the renderer pointing at a material inside the template's
    // function.
    resource.unit = {std::string(name) + " Unit", [&resource](engine::SceneObject& root) {
                         BuildUnit(root, resource.look, {0.3f, 0.1f, 0.2f});
                     }};
    // Thrown pickups wait to be switched on as they land; lying ones are there to take.
    resource.pickup = {std::string(name) + " Pickup",
                       [&resource, pickupAmount, thrown](engine::SceneObject& root) {
                           BuildPickup(root, resource, pickupAmount, thrown);
                       }};
    // The data reaches its templates through these pointers, which is how code that knows just a
    // ResourceData can make a unit or a pickup.
    resource.data.unitPreviewObject = &resource.unit;
    resource.data.unitCollectibleObject = &resource.pickup;
}

// Makes the assets on the first call and hands back the same ones after that, so a rebuilt scene
// does not set them again. A value changed in play, such as the walking speed's current one, is
// not put back here.
KitSampleAssets& Assets(GameContent& content) {
    if (KitSampleAssets* made = content.assets.Find<KitSampleAssets>("KitSample")) return *made;
    KitSampleAssets& assets = content.assets.Add<KitSampleAssets>("KitSample");
    assets.walkSpeed.name = "Kit Walk Speed";
    // Both are set, so the first character already walks at 5 without anything having reset the
    // stat.
    assets.walkSpeed.defaultValue = assets.walkSpeed.currentValue = kWalkSpeed;
    engine::AnimatorController& c = assets.walker;
    c.name = "KitWalker";
    // Of these four, moveIntensity is the one the transitions below test.
    for (const char* parameter : {"moveIntensity", "moveSpeed", "moveIntensityX", "moveIntensityY"})
        c.parameters.push_back({parameter, engine::AnimatorParamKind::Float});
    engine::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back({"Idle", 1.0f, true});
    layer.states.push_back({"Walk", 0.8f, true});
    // The two transitions turn on the same 0.1: an intensity of 0.3 leads to Walk, 0.05 back to
    // Idle.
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
    // push_back copies the layer, so its states and transitions have to be complete by now.
    c.layers.push_back(layer);
    assets.groundLook.SetColor(engine::Color(0.55f, 0.6f, 0.5f, 1.0f));
    assets.stationLook.SetColor(engine::Color(1.0f, 0.85f, 0.2f, 0.35f));
    assets.characterLook.SetColor(engine::Color(0.95f, 0.45f, 0.2f, 1.0f));
    assets.markerLook.SetColor(engine::Color(0.3f, 0.7f, 1.0f, 0.5f));
    assets.buildingLook.SetColor(engine::Color(0.6f, 0.45f, 0.35f, 1.0f));
    assets.propLook.SetColor(engine::Color(0.2f, 0.55f, 0.25f, 1.0f));
    assets.puppetLooks[0].SetColor(engine::Color(0.9f, 0.5f, 0.8f, 1.0f));
    assets.puppetLooks[1].SetColor(engine::Color(0.5f, 0.8f, 0.9f, 1.0f));
    assets.circleLook.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The ids must differ between resources. The last argument says whether the pickup is thrown:
    // the coin's is not, so its collider is live from the start.
    MakeResource(assets.wood, "Wood", 101, engine::Color(0.6f, 0.4f, 0.2f, 1.0f), 1, true);
    MakeResource(assets.stone, "Stone", 102, engine::Color(0.6f, 0.6f, 0.65f, 1.0f), 1, true);
    MakeResource(assets.coin, "Coin", 103, engine::Color(1.0f, 0.8f, 0.1f, 1.0f), 2, false);
    assets.toZoneSeries.duration = 0.5f;
    assets.toZoneParallel.duration = 0.5f;
    // Each level of the mill, in wood.
    CostData& costs = assets.millCosts;
    costs.name = "Mill Costs";
    costs.levels = {1, kMillTopLevel};
    // Indexed by level - 1: level 1 costs nothing, level 2 costs 3 and level 10 costs 12, 64 wood
    // in all. The loop does not check the length, so a higher kMillTopLevel needs more entries
    // here.
    const float prices[] = {0.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 12.0f};
    for (int level = 1; level <= kMillTopLevel; ++level)
        costs.levelCosts.emplace_back(level, prices[level - 1]);
    return assets;
}

// Takes the box's middle, not its base, and adds a collider without any look; Dress draws it
// later. The ground layer is what makes the block count as floor for the character.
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
    // The slab is as long as the slope, not its run. For the 30° ramp the rise is 2 and the run
    // about 3.46, which gives a length of 4.
    const float length = std::sqrt(run * run + rise * rise);
    const float degrees = std::atan2(rise, run) * engine::kRad2Deg;
    // Negative, because the +z end has to go up.
    const Quaternion tilt = Quaternion::Euler(-degrees, 0.0f, 0.0f);
    const Vector3 topMiddle = from + Vector3{0.0f, rise * 0.5f, run * 0.5f};
    // The slab is 1 thick, so its middle lies half a unit below the top face, measured along the
    // tilted up axis. Going straight down instead would put the face off the requested line.
    const Vector3 center = topMiddle - tilt * Vector3::up() * 0.5f;
    Block(scene, name, center, {width, 1.0f, length}, tilt);
}

// Every top face is worked out from a height and a z range, since Block wants middles. The near
// ground runs from -10 to 5.5, so its middle is -2.25 and its length 15.5; with a middle height of
// -0.5 and a thickness of 1, its top lies at 0.
void BuildGround(engine::Scene& scene) {
    // The ground stops at the gap and goes on beyond it.
    const float nearStart = -10.0f;
    const float farEnd = 50.0f;
    Block(scene, "Ground", {0.0f, -0.5f, (nearStart + kGapStart) * 0.5f},
          {30.0f, 1.0f, kGapStart - nearStart});
    // From 7.5 to 50. Between the two grounds the bridge's walkway is the one floor, and a
    // character that drops through goes on down to the level's fall height.
    Block(scene, "Far Ground", {0.0f, -0.5f, (kGapEnd + farEnd) * 0.5f},
          {30.0f, 1.0f, farEnd - kGapEnd});
    // About 30°: walkable up to the plateau.
    Ramp(scene, "Ramp", {0.0f, 0.0f, 8.0f}, kPlateauHeight / std::tan(30.0f * engine::kDeg2Rad),
         kPlateauHeight, 4.0f);
    // Reaches from z 11.4 to 22.0. The ramp ends at about 11.46, slightly inside it, so no crack
    // opens at the top, and the steps begin at 22.0.
    Block(scene, "PlateauBlock", {0.0f, kPlateauHeight * 0.5f, 16.7f},
          {12.0f, kPlateauHeight, 10.6f});
    // About 60°, beside the ramp: too steep to walk.
    Ramp(scene, "Bank", {-5.0f, 0.0f, 10.2f}, kPlateauHeight / std::tan(60.0f * engine::kDeg2Rad),
         kPlateauHeight, 2.0f);
    // Steps up to the landing, then the landing's ledge.
    float top = kPlateauHeight;
    // Has to equal the plateau's far edge.
    float z = 22.0f;
    for (int i = 0; i < kSteps; ++i) {
        // Raised before the block is made, so the first step is already 2.2 high. The steps are
        // full columns from the ground up, hence the middle at half of top.
        top += kStepRise;
        Block(scene, "Step" + std::to_string(i + 1), {0.0f, top * 0.5f, z + kStepDepth * 0.5f},
              {6.0f, top, kStepDepth});
        z += kStepDepth;
    }
    const float landingLength = 4.0f;
    // The steps end at z 24.4, so the landing covers 24.4 to 28.4, with the third station in its
    // middle at 26.4.
    Block(scene, "LandingBlock", {0.0f, top * 0.5f, z + landingLength * 0.5f},
          {6.0f, top, landingLength});
}

// A zone tagged "Trigger" standing on the point.
engine::SceneObject& Zone(engine::Scene& scene, const std::string& name, Vector3 at, Vector3 size) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetTag("Trigger");
    object.SetLayer(kZoneLayer);
    // Lifted by 1, half the height of the 2 high zones used here, so that the box stands on the
    // point. Children's local heights are counted from this raised origin, not from the ground.
    object.transform().SetPosition(at + Vector3{0.0f, 1.0f, 0.0f});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return object;
}

// A station: a zone at the point, with its fill panel.
engine::SceneObject& Station(engine::Scene& scene, const std::string& name, Vector3 at) {
    // The box is 2 high, as the lift in Zone expects.
    return Zone(scene, name, at, {3.0f, 2.0f, 3.0f});
}

// The character has to stay in the zone for kStationDelay. The fill panel and the message are
// children, placed relative to the raised zone.
void DelayedStation(engine::Scene& scene, const std::string& name, Vector3 at) {
    engine::SceneObject& object = Station(scene, name, at);
    auto& zone = object.AddComponent<TriggerBaseDelayed>();
    // Zone has just added this box, so the lookup cannot come back empty.
    zone.Collider = *object.GetComponent<engine::BoxCollider>();
    zone.delay = kStationDelay;
    engine::SceneObject& panel = object.CreateChild("FillPanel");
    panel.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    zone.fillPanel = panel.AddComponent<engine::CanvasGroup>();
    auto& filler = panel.CreateChild("Filler").AddComponent<engine::Image>();
    filler.fillAmount = 0.0f;
    zone.filler = filler;
    // Called after the collider, the delay and the filler are set, not before.
    zone.OnValidate();
    auto& message = object.CreateChild("Message").AddComponent<TriggeredFloatingMessage>();
    message.trigger = zone;
}

// Has no delay, fill panel or message.
void InstantStation(engine::Scene& scene, const std::string& name, Vector3 at) {
    engine::SceneObject& object = Station(scene, name, at);
    auto& zone = object.AddComponent<TriggerInstantSatisfy>();
    zone.Collider = *object.GetComponent<engine::BoxCollider>();
    zone.OnValidate();
}

void BuildStations(engine::Scene& scene) {
    // The floor heights are 0, 2.0 and 2.6 on the way up, then 0 again beyond the landing. They
    // must match BuildGround, or a zone would float or sink into a block.
    const float landingTop = kPlateauHeight + kStepRise * kSteps;
    DelayedStation(scene, kit_sample::kStations[0], {0.0f, 0.0f, 3.0f});
    DelayedStation(scene, kit_sample::kStations[1], {0.0f, kPlateauHeight, 16.0f});
    DelayedStation(scene, kit_sample::kStations[2], {0.0f, landingTop, 26.4f});
    // The one station of the five without a delay.
    InstantStation(scene, kit_sample::kStations[3], {0.0f, 0.0f, 33.0f});
    DelayedStation(scene, kit_sample::kStations[4], {0.0f, 0.0f, 40.0f});
}

// A box drawn without a collider: a building, a trunk, a prop's body.
engine::MeshRenderer& Look(engine::SceneObject& object, Vector3 center, Vector3 size,
                           engine::Material& look) {
    // Takes a full size and halves it, because meshBounds holds a middle and half extents. The
    // material is kept by pointer and has to outlive the renderer.
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.meshBounds = {center, size * 0.5f};
    renderer.sharedMaterial = &look;
    return renderer;
}

// A pay-in zone with its marker on the ground and what it has been paid kept under `key`.
ResourceTriggerSink& Sink(engine::Scene& scene, const std::string& name, Vector3 at,
                          const ResourceData& resource, float price, KitSampleAssets& assets) {
    // Attaches no saver itself: BuildUnlockable and BuildMillAndTree add a TriggerEntitySaver with
    // their own key.
    engine::SceneObject& object = Station(scene, name, at);
    auto& sink = object.AddComponent<ResourceTriggerSink>();
    sink.Collider = *object.GetComponent<engine::BoxCollider>();
    sink._collider = object.GetComponent<engine::BoxCollider>();
    sink.requiredResource = &resource;
    sink.requiredAmount = price;
    engine::SceneObject& marker = object.CreateChild("Marker");
    // The zone's origin is 1 above the ground, so -0.98 puts the marker's middle at 0.02. With a
    // thickness of 0.04 it lies flat on the floor, from 0 to 0.04.
    marker.transform().SetLocalPosition({0.0f, -0.98f, 0.0f});
    Look(marker, Vector3::zero(), {2.8f, 0.04f, 2.8f}, assets.markerLook);
    sink.visual = &marker;
    return sink;
}

// What is still to pay and the price, over the zone.
void CountView(engine::SceneObject& object) {
    // Used by the bridge and the tower; the mill has the filler view instead. The counter hangs
    // 1.5 above the zone's origin, 2.5 above the ground.
    auto& view = object.AddComponent<ResourceCountView>();
    engine::SceneObject& ui = object.CreateChild("Counter");
    ui.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    view.ui = &ui.transform();
    view.zoomAmount = 2.0f;
    view.uiTransitionTime = 0.3f;
    view.currentText = &ui.CreateChild("Paid").AddComponent<engine::TextLabel>();
    view.requiredText = &ui.CreateChild("Price").AddComponent<engine::TextLabel>();
    view.previewImg = &ui.CreateChild("Icon").AddComponent<engine::Image>();
}

// The view takes the whole object as its ui, where CountView hands over a transform.
void FillerView(engine::SceneObject& object) {
    auto& view = object.AddComponent<ResourceFillerView>();
    engine::SceneObject& ui = object.CreateChild("Filler");
    ui.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    view.ui = &ui;
    view.requiredText = &ui.CreateChild("Missing").AddComponent<engine::TextLabel>();
    view.fillImg = &ui.CreateChild("Fill").AddComponent<engine::Image>();
    view.previewImg = &ui.CreateChild("Icon").AddComponent<engine::Image>();
}

// A building that stands once its sink is paid off, and the walkway over the gap.
void BuildUnlockable(engine::Scene& scene, const std::string& name, Vector3 sinkAt,
                     const ResourceData& resource, float price, engine::SceneObject& model,
                     TweenAnimation& reveal, const std::string& key, KitSampleAssets& assets) {
    // The model and the reveal belong to the caller: the model is already in the scene and the
    // reveal is a shared asset, both held by pointer.
    ResourceTriggerSink& sink = Sink(scene, name, sinkAt, resource, price, assets);
    // Paid once for good: a reset would save nothing paid and lose the building on a restart.
    sink.resetTrigger = false;
    engine::SceneObject& object = sink.sceneObject();
    CountView(object);
    auto& unlockable = object.AddComponent<TriggeredUnlockable>();
    unlockable.trigger = &sink;
    unlockable.model = &model;
    unlockable.tweenAnimation = &reveal;
    object.AddComponent<HidePaidSink>().sink = &sink;
    // The key passed in carries the level, so what was paid in level 1 is not read in level 2.
    object.AddComponent<TriggerEntitySaver>().key = key;
}

void BuildBridge(engine::Scene& scene, KitSampleAssets& assets) {
    // The walkway's own box is what the character walks on once it stands.
    engine::BoxCollider& walkway =
        Block(scene, "Bridge Walkway", {0.0f, -0.5f, (kGapStart + kGapEnd) * 0.5f},
              {4.0f, 1.0f, kGapEnd - kGapStart + 0.6f});
    // The sink stands at z 3.5, before the gap, since the far side cannot be reached yet. The six
    // coin pickups on this side hold 2 each, 12 in all, enough for the price of 10.
    BuildUnlockable(scene, kit_sample::kBuildings[0], {4.0f, 0.0f, 3.5f}, assets.coin.data, 10.0f,
                    walkway.sceneObject(), assets.growIn, kit_sample::LevelKey("KitBridgePaid"),
                    assets);
    // Two bare points, 0.7 before the gap and 1.1 beyond it.
    scene.CreateObject(kit_sample::BridgeNear).transform().SetPosition({0.0f, 0.0f, 4.8f});
    scene.CreateObject(kit_sample::BridgeFar).transform().SetPosition({0.0f, 0.0f, 8.6f});
}

// The model gets a look but no collider, so the tower does not block the way. The box is 4 high
// around a middle of 2 and so stands on the ground.
void BuildTower(engine::Scene& scene, KitSampleAssets& assets) {
    engine::SceneObject& model = scene.CreateObject("Tower Model");
    model.transform().SetPosition({9.5f, 0.0f, 38.0f});
    Look(model, {0.0f, 2.0f, 0.0f}, {2.0f, 4.0f, 2.0f}, assets.buildingLook);
    // Entry 0 of kBuildings has to be the bridge and entry 1 the tower, since both are picked by
    // index.
    BuildUnlockable(scene, kit_sample::kBuildings[1], {6.0f, 0.0f, 36.0f}, assets.stone.data, 10.0f,
                    model, assets.jumpIn, kit_sample::LevelKey("KitTowerPaid"), assets);
    auto& quarry =
        Station(scene, "Quarry", {-6.0f, 0.0f, 34.0f}).AddComponent<ResourceTriggerSource>();
    quarry.Collider = *quarry.sceneObject().GetComponent<engine::BoxCollider>();
    quarry.resource = &assets.stone.data;
    // Above the tower's price of 10, so one quarry can pay for it.
    quarry.value = 12;
    quarry.preview = &quarry.sceneObject().CreateChild("Icon").AddComponent<engine::Image>();
    quarry.resourcesLeftText =
        &quarry.sceneObject().CreateChild("Left").AddComponent<engine::TextLabel>();
}

// The mill, bought level by level in wood, and the tree whose throw grows with it.
void BuildMillAndTree(engine::Scene& scene, engine::Transform& pickups, KitSampleAssets& assets) {
    // Opens at 3 wood, the same price the cost table lists for level 2.
    ResourceTriggerSink& sink =
        Sink(scene, kit_sample::Mill, {-1.0f, 0.0f, -6.0f}, assets.wood.data, 3.0f, assets);
    // Hiding on each purchase would close the zone after the first level.
    sink.hideAfterSatisfy = false;
    engine::SceneObject& object = sink.sceneObject();
    FillerView(object);
    // Listens to the sink and takes its prices from the shared table, up to the table's last
    // level.
    auto& mill = object.AddComponent<TriggeredUpgradeable>();
    mill.trigger = &sink;
    mill.costData = &assets.millCosts;
    mill.maxLevel = kMillTopLevel;
    // The level is read before the paid amount, which is counted against its price.
    object.AddComponent<UpgradeableTriggerEntitySaver>().key = "KitMillLevel";
    // Neither of the mill's keys goes through LevelKey, so its level and payments carry over from
    // one course level to the next, while the bridge and the tower start anew.
    object.AddComponent<TriggerEntitySaver>().key = "KitMillPaid";
    engine::SceneObject& building = scene.CreateObject("Mill Model");
    building.transform().SetPosition({-1.0f, 0.0f, -9.0f});
    Look(building, {0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 2.0f}, assets.buildingLook);

    engine::SceneObject& treeObject = Zone(scene, "Tree", {-6.0f, 0.0f, -2.0f}, {2.0f, 2.0f, 2.0f});
    // The zone's origin is 1 up, so a middle of 0.5 and a height of 3 put the trunk between 0 and
    // 3 above the ground.
    Look(treeObject, {0.0f, 0.5f, 0.0f}, {0.6f, 3.0f, 0.6f}, assets.buildingLook);
    auto& tree = treeObject.AddComponent<ResourceTriggerTimed>();
    tree.Collider = *treeObject.GetComponent<engine::BoxCollider>();
    tree.timeToFinish = 1.5f;
    tree.progressImg = &treeObject.CreateChild("Progress").AddComponent<engine::Image>();
    auto& spreader = treeObject.AddComponent<CollectibleSpreader>();
    // Thrown wood goes under the same root as the coins, which is why BuildPickups has to run
    // first.
    spreader.parent = &pickups;
    // Joins the timed zone, the spreader and the mill. It is given the mill itself, not a number,
    // so the level can be read when the tree throws.
    auto& thrower = treeObject.AddComponent<TreeThrow>();
    thrower.tree = &tree;
    thrower.spreader = &spreader;
    thrower.mill = &mill;
    thrower.resource = &assets.wood.data;
}

// Returns the root's transform for the tree's spreader to use as parent.
engine::Transform& BuildPickups(engine::Scene& scene, KitSampleAssets& assets) {
    engine::SceneObject& pickups = scene.CreateObject(kit_sample::Pickups);
    const Vector3 coins[] = {{-3.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, -5.0f}, {3.0f, 0.0f, -2.0f},
                             {5.0f, 0.0f, 0.5f},  {2.0f, 0.0f, -7.0f},  {-8.0f, 0.0f, 2.0f}};
    int n = 0;
    for (const Vector3& at : coins) {
        engine::SceneObject& coin = pickups.CreateChild("Coin " + std::to_string(++n));
        coin.transform().SetPosition(at);
        // Not hidden: these coins already lie on the ground and can be taken at once.
        BuildPickup(coin, assets.coin, 2, false);
    }
    return pickups.transform();
}

// Bushes that sink as the character's sensor reaches them and come back when it has gone.
void BuildProps(engine::Scene& scene, KitSampleAssets& assets) {
    // At a height of 0.3 with a look 0.6 high, the bushes rest on the ground.
    const Vector3 bushes[] = {
        {2.5f, 0.3f, -4.0f}, {-3.5f, 0.3f, -2.5f}, {3.0f, 0.3f, 30.5f}, {-3.0f, 0.3f, 30.5f}};
    int n = 0;
    for (const Vector3& at : bushes) {
        // Counted up before use, so the names run from "Bush 1" to "Bush 4".
        engine::SceneObject& bush = scene.CreateObject("Bush " + std::to_string(++n));
        bush.SetLayer(kPropLayer);
        bush.transform().SetPosition(at);
        // Large enough to stay in the sensor while sunk, so that it comes back only once left.
        auto& reach = bush.AddComponent<engine::SphereCollider>();
        reach.radius = 1.5f;
        reach.isTrigger = true;
        Look(bush, Vector3::zero(), {0.8f, 0.6f, 0.8f}, assets.propLook);
        bush.AddComponent<Effector>();
    }
    engine::SceneObject& puppetObject = scene.CreateObject("Puppet");
    puppetObject.SetLayer(kPropLayer);
    // Beside the way to the finish and on to the tower.
    const Vector3 home{2.5f, 0.0f, 38.0f};
    puppetObject.transform().SetPosition(home);
    auto& body = puppetObject.AddComponent<engine::SphereCollider>();
    body.center = {0.0f, 0.4f, 0.0f};
    body.radius = 0.5f;
    body.isTrigger = true;
    auto& puppet = puppetObject.AddComponent<CutePuppetController>();
    // The same point as the object's own position, so the puppet starts where its home is.
    puppet.startPosition = home;
    puppet.enableIdleMovement = true;
    puppet.idleAreaWidth = {-1.5f, 1.5f};
    puppet.idleAreaHeight = {-1.5f, 1.5f};
    // Runs to 2 because puppetLooks holds two materials; both boxes fill the same space and differ
    // in colour.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& look = puppetObject.CreateChild("Look " + std::to_string(i + 1));
        Look(look, {0.0f, 0.4f, 0.0f}, {0.6f, 0.8f, 0.6f}, assets.puppetLooks[i]);
        puppet.visuals.push_back(&look);
    }
    puppetObject.AddComponent<ShyPuppet>().puppet = &puppet;
}

// Jointed parts hanging below the chest, kinematic triggers until the ragdoll falls.
void BuildRagdoll(engine::SceneObject& player, engine::SceneObject& model) {
    // The parts hang under their own child of the player, while PlayerRagdoll sits on the player,
    // where BuildKitSampleLevels looks for it.
    engine::SceneObject& rig = player.CreateChild("Ragdoll");
    auto& setter = rig.AddComponent<RagdollSetter>();
    setter.isKinematic = true;
    setter.isTrigger = true;
    setter.enableProjection = true;
    auto& ragdoll = player.AddComponent<PlayerRagdoll>();
    // Dereferenced unchecked, so the model must have its Animator before this is called.
    ragdoll.animator = *model.GetComponent<engine::Animator>();
    // Empty for the chest, which therefore gets no joint; the hips are tied to the chest and the
    // legs to the hips.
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
        // Mass and damping are set on the body here, while the kinematic state is left to the
        // setter above.
        body.mass = 0.3f;
        body.linearDamping = setter.drag;
        body.angularDamping = setter.angularDrag;
        if (above) {
            auto& joint = part.AddComponent<engine::PointJoint>();
            // The parts are 0.5 apart, so both anchors meet halfway: the hips at 1.0 + 0.25 and
            // the chest at 1.5 - 0.25 both give 1.25. Other heights would need other anchors, or
            // the joint would start out pulled.
            joint.anchor = {0.0f, 0.25f, 0.0f};
            joint.SetConnectedBody(above);
            joint.connectedAnchor = {0.0f, -0.25f, 0.0f};
            joint.projectionEnabled = setter.enableProjection;
        }
        above = &body;
        // The two lists share their order, chest, hips, legs, so one index means one part in both.
        ragdoll.colliders.emplace_back(sphere);
        ragdoll.rigidbodies.emplace_back(body);
    }
}

// The carried storage with the wood piled on the character's back, kept in the kit's save.
void BuildStorage(engine::SceneObject& player, KitSampleAssets& assets) {
    // Sits behind the capsule, whose radius is 0.5, so the pile does not stand inside the body.
    engine::SceneObject& back = player.CreateChild("Back");
    back.transform().SetLocalPosition({0.0f, 0.9f, -0.65f});
    back.AddComponent<LinearStackModule>().stackRoot = &back.transform();
    engine::SceneObject& object = player.CreateChild(kit_sample::Wallet);
    auto& storage = object.AddComponent<PlayerStorageStack>();
    // All three resources can be carried, but just the wood is listed as stackable below and piles
    // up on the back.
    storage.possibleResources = {&assets.wood.data, &assets.stone.data, &assets.coin.data};
    storage.stackables = {&assets.wood.data};
    storage.fromStorageSeries = &assets.toZoneSeries;
    storage.fromStorageParallel = &assets.toZoneParallel;
    storage.toStorageSeries = &assets.intoStorage;
    storage.seriesSendDelay = {0.1f, 0.2f};
    // Kept in the kit's own save, apart from the lane game's.
    object.AddComponent<PlayerEntitySaver>().key = "KitWallet";
}

// A sphere on the character that the props feel, grown from nothing with its circle at start.
void BuildSensor(engine::SceneObject& player, KitSampleAssets& assets) {
    // The sensor and the circle are siblings under the character, so scaling one does not scale
    // the other.
    engine::SceneObject& sensor = player.CreateChild("Sensor");
    sensor.SetLayer(kPlayerLayer);
    sensor.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& sphere = sensor.AddComponent<engine::SphereCollider>();
    // At the curve's top scale (53.7) it reaches 2.7 around the character.
    sphere.radius = 0.05f;
    sphere.isTrigger = true;
    // A body of its own: its contacts are its own, not the character's.
    sensor.AddComponent<engine::Rigidbody>().isKinematic = true;
    sensor.AddComponent<SensorTrigger>();
    engine::SceneObject& circle = player.CreateChild("Circle");
    circle.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    Look(circle, Vector3::zero(), {1.0f, 0.01f, 1.0f}, assets.circleLook);
    // Sits on the circle and is handed the sensor's transform, which it could not reach as its
    // own.
    auto& radius = circle.AddComponent<RadiusScaleController>();
    radius.sensorTransform = &sensor.transform();
    circle.AddComponent<GrowSensorOnStart>().controller = &radius;
}

// Builds the body first, then the model with its animator, and last the parts that need them.
// BuildRagdoll reads the model's Animator, so it cannot move up.
engine::SceneObject& BuildCharacter(engine::Scene& scene, KitSampleAssets& assets) {
    engine::SceneObject& player = scene.CreateObject(kit_sample::Player);
    player.SetLayer(kPlayerLayer);
    player.AddComponent<CharacterMoverJoystick>();
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.isKinematic = false;
    body.usesGravity = false;  // the machine adds its own
    // Without this, contacts could tip the capsule over.
    body.freezeRotation = true;
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    // With a height of 2 and a middle at 1, the feet are at the object's origin. Its position is
    // thus the height of the feet, which is also what the level's fall test reads.
    capsule.center = {0.0f, 1.0f, 0.0f};
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    capsule.material = &assets.capsuleMaterial;
    engine::SceneObject& model = player.CreateChild("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController(&assets.walker);
    auto& machine = player.AddComponent<CharacterMoverStateMachine>();
    machine.characterModel = model;
    // Just the ground layer: the character's own layer is left out, so its capsule and ragdoll
    // parts are not taken for floor.
    machine.groundMask = 1 << kGroundLayer;
    machine.movementSpeed = &assets.walkSpeed;
    auto& walk = player.AddComponent<PlayerAnimator>();
    // The animator side reads the mover, so the machine is added first.
    walk._characterMover = machine;
    walk._animator = animator;
    player.AddComponent<PlayerSensorTrigger>();
    BuildRagdoll(player, model);
    BuildStorage(player, assets);
    BuildSensor(player, assets);
    return player;
}

void BuildJoystick(engine::Scene& scene) {
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "KitCanvas", 0);
    // Half the screen high and moved down by a quarter, so it covers the lower half.
    engine::Image& area =
        ui_parts::Picture(canvas, kit_sample::Joystick, {0.0f, -ui_parts::kScreenHeight * 0.25f},
                          {ui_parts::kScreenWidth, ui_parts::kScreenHeight * 0.5f});
    // Fully transparent yet a raycast target: it is not seen but still receives the touches for
    // the stick.
    area.raycastTarget = true;
    area.color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    area.sceneObject().AddComponent<engine::TouchStick>().radius = 150.0f;
}

// The real camera carries the director, and the framing is kept on a separate virtual camera that
// follows and looks at the character from 8 up and 10 behind.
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
// character as its capsule's; the ragdoll's parts stay hidden inside it. A sink is drawn by its
// marker, which goes when it is paid.
void Dress(engine::Scene& scene, KitSampleAssets& assets) {
    // Collected before any strip is created, so the list does not change while it is walked.
    std::vector<engine::BoxCollider*> boxes;
    scene.FindComponents(boxes, true);
    for (engine::BoxCollider* box : boxes) {
        engine::SceneObject& object = box->sceneObject();
        if (object.GetComponent<ResourceTriggerSink>()) continue;
        // Zones stay one box whatever their length; solid blocks do so up to kLookStrip, as the
        // 0.8 deep steps do.
        if (box->isTrigger || box->size->z <= kLookStrip) {
            auto& look = object.AddComponent<engine::MeshRenderer>();
            look.meshBounds = {box->center, box->size * 0.5f};
            look.sharedMaterial = box->isTrigger ? &assets.stationLook : &assets.groundLook;
            continue;
        }
        // Boxes are drawn far to near by their middles: a long one is drawn in strips, so that
        // the ground behind the character is never drawn over it.
        const int strips = static_cast<int>(std::ceil(box->size->z / kLookStrip));
        const float length = box->size->z / static_cast<float>(strips);
        for (int i = 0; i < strips; ++i) {
            // A child of the block, so it takes on the ramp's tilt and goes along with the walkway
            // when that is hidden or revealed.
            engine::SceneObject& strip = object.CreateChild("Look " + std::to_string(i + 1));
            // The strip's middle, counted from the block's near end. The 2.6 long walkway has 3
            // strips of about 0.87, with middles at -0.87, 0 and 0.87.
            const float z = -box->size->z * 0.5f + (static_cast<float>(i) + 0.5f) * length;
            Look(strip, box->center.get() + Vector3{0.0f, 0.0f, z},
                 {box->size->x, box->size->y, length}, assets.groundLook);
        }
    }
    // Capsules and boxes are the shapes searched for. The ragdoll's parts are spheres, so they get
    // no look.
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

// The order matters: the pickups come before the tree that throws into them, the character before
// its camera, and Dress after everything with a box or capsule that should be seen.
void BuildKitSampleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers) {
    KitSampleAssets& assets = Assets(content);
    // The context is given the installers' addresses, so both the installers and the assets must
    // live as long as the scene uses them.
    engine::SceneContext::Create(scene, [&installers, &assets](engine::SceneContext& context) {
        context.installers = {&installers.kitSample, &assets.demoInstaller, &installers.sound,
                              &installers.popups, &installers.ui};
    });
    scene_templates::AddCommonServices(scene);
    BuildGround(scene);
    BuildStations(scene);
    engine::Transform& pickups = BuildPickups(scene, assets);
    BuildBridge(scene, assets);
    BuildMillAndTree(scene, pickups, assets);
    BuildTower(scene, assets);
    BuildProps(scene, assets);
    engine::SceneObject& player = BuildCharacter(scene, assets);
    BuildJoystick(scene);
    BuildCamera(scene, player);
    // A block or zone added after this call would work but stay invisible.
    Dress(scene, assets);
    // Looks up the buildings, the mill and the character by name, so it follows all of their
    // builders.
    BuildKitSampleLevels(scene);
    BuildKitSampleGoals(scene, content);
}

/*
 * Adds a goal layer to a course whose objects already stand in the scene: distance culling,
 * cameras, a chain of building goals, a bought walking speed and a collection of building cells.
 * The entry function at the end looks up the buildings by name and hands the same array of sinks
 * to the builders, so one index means the same building in the goals, items and sinks. Goals,
 * items and prices live in the content's assets, while the components made here belong to the
 * scene and point at them. At run time a satisfied sink unlocks its building's item, a goal
 * becoming present sends the camera to its zone, and a completed level marks the unlocked items
 * achieved.
 */
#include "content/KitSampleGoals.hpp"

#include <array>
#include <string>

#include "content/GameContent.hpp"
#include "content/KitSampleScene.hpp"
#include "content/UiParts.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/CostData.hpp"
#include "framework/saving/StatsHolderSaver.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/checkpoints/CameraCheckpointController.hpp"
#include "kit/checkpoints/CheckpointsEventSender.hpp"
#include "kit/checkpoints/TriggerCheckpoint.hpp"
#include "kit/economy/CurrencyProviderData.hpp"
#include "kit/economy/ResourceCurrencyProvider.hpp"
#include "kit/economy/SampleUseEconomy.hpp"
#include "kit/economy/StatHolderView.hpp"
#include "kit/globals/CullingGroupManager.hpp"
#include "kit/items/ItemData.hpp"
#include "kit/items/ItemHolder.hpp"
#include "kit/items/ItemHolderController.hpp"
#include "kit/items/ItemsEntitySaver.hpp"
#include "kit/props/CutePuppetController.hpp"
#include "kit/props/Effector.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/CheckpointEntitySaver.hpp"

namespace {

// Sizes the goals, items and sinks alike, so a name added to the list extends all three.
constexpr std::size_t kBuildingCount = kit_sample::kGoalBuildings.size();
// The walking speed's levels and what each costs in coins (level L to L + 1 is row L).
constexpr int kSpeedTopLevel = 3;
constexpr float kSpeedStep = 1.0f;
// One price fewer than there are levels, since nothing is bought at the top: leaving level 1 costs
// 2 and leaving level 2 costs 4.
constexpr float kSpeedPrices[kSpeedTopLevel - 1] = {2.0f, 4.0f};

// What the goals, the collection and the speed row are played with, made once per content.
struct KitSampleGoalAssets {
    std::string name;
    // Handed out by address to preconditions, controllers and records, so the array must stay
    // where it is once filled.
    std::array<Checkpoint, kBuildingCount> goals;
    std::array<ItemData, kBuildingCount> items;
    CostData speedCosts;
    CurrencyProviderData coins;
    engine::ObjectTemplate cell;
};

// Finds the assets by key or makes them on the first call, so later scenes of the same content get
// the same goals and items. They are filled in place after Add because the goals hold pointers to
// each other inside the stored object.
KitSampleGoalAssets& GoalAssets(GameContent& content) {
    if (auto* made = content.assets.Find<KitSampleGoalAssets>("KitSampleGoals")) return *made;
    auto& assets = content.assets.Add<KitSampleGoalAssets>("KitSampleGoals");
    for (std::size_t i = 0; i < kBuildingCount; ++i) {
        Checkpoint& goal = assets.goals[i];
        goal.name = kit_sample::kGoalBuildings[i];
        // Chains the goals in building order: the first has no precondition, and each later one
        // waits for the one before it.
        if (i > 0) goal.preconditions = {&assets.goals[i - 1]};
        ItemData& item = assets.items[i];
        item.name = kit_sample::kGoalBuildings[i];
        item.OnValidate();
    }
    CostData& costs = assets.speedCosts;
    costs.name = "Walk Speed Costs";
    costs.levels = {1, kSpeedTopLevel};
    // Runs for levels 1 and 2 only, giving the rows (1, 2) and (2, 4); the top level 3 gets no
    // row.
    for (int level = 1; level < kSpeedTopLevel; ++level)
        costs.levelCosts.emplace_back(level, kSpeedPrices[level - 1]);
    assets.coins.name = "Coins";
    assets.coins.id = 1;
    // The function builds the picture under the root it is given, so every cell made with it shows
    // its own preview.
    assets.cell = {"Collection Cell", [](engine::SceneObject& root) {
                       auto& holder = root.AddComponent<ItemHolder>();
                       holder.previewImage = ui_parts::Picture(root, "Preview", {}, {90.0f, 90.0f});
                   }};
    return assets;
}

// Returns the camera by reference so that the caller can go on setting it up, as the dynamic one
// does with its follow offset.
engine::VirtualCamera& CameraAt(engine::Scene& scene, const std::string& name, engine::Vector3 at,
                                engine::Quaternion rotation, int priority) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetPositionAndRotation(at, rotation);
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.priority = priority;
    return camera;
}

// Returns null, before creating anything, when the scene has no follow camera. The goals are then
// built all the same, only without flights to their zones.
CameraCheckpointController* BuildCameras(engine::Scene& scene) {
    engine::SceneObject* follow = scene.FindObject("FollowCamera");
    auto* followCamera = follow ? follow->GetComponent<engine::VirtualCamera>() : nullptr;
    if (!followCamera) return nullptr;
    // The whole course from above its middle until the level starts.
    engine::VirtualCamera& overview =
        CameraAt(scene, "Overview Camera", {0.0f, 34.0f, -12.0f},
                 engine::Quaternion::Euler(55.0f, 0.0f, 0.0f), followCamera->priority);
    // Starts at priority 0, unlike the overview camera, which shares the follow camera's priority.
    engine::VirtualCamera& dynamic =
        CameraAt(scene, "Dynamic Camera", {0.0f, 10.0f, -10.0f}, engine::Quaternion::Identity(), 0);
    dynamic.followOffset = {0.0f, 9.0f, -9.0f};
    auto& controller =
        scene.CreateObject(kit_sample::Cameras).AddComponent<CameraCheckpointController>();
    controller.idleCamera = overview;
    controller.defaultCamera = *followCamera;
    controller.dynamicCamera = dynamic;
    return &controller;
}

// The goals' controller, saved apart from the zones so that they carry over from level to level.
void BuildGoals(engine::Scene& scene, KitSampleGoalAssets& assets,
                const std::array<ResourceTriggerSink*, kBuildingCount>& sinks,
                CameraCheckpointController* cameras) {
    engine::SceneObject& object = scene.CreateObject(kit_sample::Goals);
    object.AddComponent<CheckpointEntitySaver>().key = "KitGoals";
    auto& controller = object.AddComponent<CheckpointController>();
    // The same order as the precondition chain. The list is filled before the event sender below
    // is given the controller and updated from it.
    for (Checkpoint& goal : assets.goals) controller.checkpoints.push_back(&goal);
    auto& names = object.AddComponent<CheckpointsEventSender>();
    names.checkpointController = controller;
    names.UpdateCheckpoints();
    auto& flight = object.AddComponent<GoalCameraFlight>();
    if (cameras) flight.cameras = *cameras;
    for (std::size_t i = 0; i < kBuildingCount; ++i) {
        ResourceTriggerSink* sink = sinks[i];
        // A building missing from the scene keeps its goal in the controller's list, but nothing
        // here completes that goal and no flight leads to it.
        if (!sink) continue;
        auto& completes = sink->sceneObject().AddComponent<TriggerCheckpoint>();
        completes.trigger = *sink;
        completes.checkpoint = &assets.goals[i];
        flight.targets.push_back({&assets.goals[i], sink->transform()});
    }
}

// The walking speed, bought level by level in coins from a row at the screen's top right.
void BuildSpeedRow(engine::Scene& scene, KitSampleGoalAssets& assets, Stat& speed,
                   const ResourceData* coin) {
    // This is the very stat the player's state machine walks with, not a copy, so a level bought
    // in the row changes the walk itself.
    speed.increaseByEachLevel = kSpeedStep;
    speed.maxLevel = kSpeedTopLevel;
    engine::SceneObject& keeper = scene.CreateObject("Kit Stats");
    keeper.AddComponent<StatsHolder>().stats = {&speed};
    keeper.AddComponent<StatsHolderSaver>().key = "KitStats";

    // BuildCollection finds this canvas by name, so the two names must change together.
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "KitShopCanvas", 1);
    engine::SceneObject& row =
        ui_parts::Group(canvas, kit_sample::SpeedRow,
                        {ui_parts::kScreenWidth * 0.5f - 220.0f, ui_parts::kScreenHeight * 0.25f},
                        {400.0f, 300.0f});
    auto& provider = row.AddComponent<ResourceCurrencyProvider>();
    provider.costData = &assets.speedCosts;
    // The resource the first building's sink asks for, so the row and that building draw on the
    // same currency.
    provider.resourceCurrency = coin;
    provider.currencyProviderData = &assets.coins;
    auto& view = row.AddComponent<StatHolderView>();
    view.stat = &speed;
    view.currencyProvider = provider;
    view.statImage = ui_parts::Picture(row, "Icon", {-150.0f, 100.0f}, {80.0f, 80.0f});
    view.statNameText = ui_parts::Label(row, "Name", {40.0f, 110.0f});
    view.statLevelText = ui_parts::Label(row, "Level", {40.0f, 50.0f});
    view.upgradeCurrencyImage =
        ui_parts::Picture(row, "Currency", {-150.0f, -60.0f}, {60.0f, 60.0f});
    view.upgradeText = ui_parts::Label(row, "Price", {40.0f, -60.0f});
    view.upgradeButton = ui_parts::Button(row, "Buy", {0.0f, -60.0f}, {360.0f, 100.0f});
    // Takes the same spot as the price and the Buy button, so it starts hidden and is handed to
    // the view as what to show at the top level.
    engine::SceneObject& maxed = row.CreateChild("Max");
    ui_parts::Label(maxed, "Text", {0.0f, -60.0f}, "MAX");
    maxed.SetActive(false);
    view.maxView = maxed;
}

// The buildings' cells at the screen's top left, and what keeps them and the goals in step.
void BuildCollection(engine::Scene& scene, KitSampleGoalAssets& assets,
                     const std::array<ResourceTriggerSink*, kBuildingCount>& sinks) {
    // Dereferenced without a check: the caller must have made sure that BuildSpeedRow has run and
    // the canvas exists.
    engine::SceneObject& canvas = *scene.FindObject("KitShopCanvas");
    engine::SceneObject& cells =
        ui_parts::Group(canvas, "Collection Cells",
                        {-ui_parts::kScreenWidth * 0.5f + 220.0f, ui_parts::kScreenHeight * 0.25f},
                        {400.0f, 120.0f});
    engine::SceneObject& object = scene.CreateObject(kit_sample::Collection);
    auto& collection = object.AddComponent<ItemHolderController>();
    for (ItemData& item : assets.items) collection.itemDatas.push_back(&item);
    collection.itemHolderPrefab = &assets.cell;
    collection.parent = cells.transform();
    object.AddComponent<ItemsEntitySaver>().key = "KitCollection";
    auto& records = object.AddComponent<BuildingRecords>();
    records.collection = collection;
    for (std::size_t i = 0; i < kBuildingCount; ++i) {
        // A record is added even for a building without a sink, which keeps the records' indices
        // equal to those of the goals and items. Such a record never counts as built.
        BuildingRecords::Building building;
        building.item = &assets.items[i];
        building.goal = &assets.goals[i];
        if (ResourceTriggerSink* sink = sinks[i]) {
            building.sink = *sink;
            // Stays null for a building that has no upgradeable; Built then judges it by what its
            // sink still requires.
            building.upgradeable = sink->GetComponent<TriggeredUpgradeable>();
        }
        records.buildings.push_back(building);
    }
}

// Creates the "Kit Globals" object, which the entry function looks up afterwards to add the
// economy. Without a reference transform the distance point is never set by PropCulling.
void BuildCulling(engine::Scene& scene, engine::Transform* reference) {
    engine::SceneObject& globals = scene.CreateObject("Kit Globals");
    auto& manager = globals.AddComponent<CullingGroupManager>();
    auto& culling = globals.AddComponent<PropCulling>();
    culling.manager = manager;
    if (reference) culling.reference = *reference;
    std::vector<Effector*> bushes;
    scene.FindComponents(bushes, true);
    // Bushes go in before puppets, and this order sets the indices that PropCulling::Visible
    // takes.
    for (Effector* bush : bushes) culling.props.emplace_back(bush->sceneObject());
    std::vector<CutePuppetController*> puppets;
    scene.FindComponents(puppets, true);
    for (CutePuppetController* puppet : puppets) culling.props.emplace_back(puppet->sceneObject());
}

}  // namespace

// Reserves one sphere for each living prop and remembers its renderers. Props or renderers added
// after this are not culled, since OnUpdate only walks the list made here.
void PropCulling::OnStart() {
    engine::Component::OnStart();
    CullingGroupManager* group = manager.Get();
    if (!group) return;
    // The scene's cameras are enabled after the registry is created as the scene wakes.
    if (!group->Group().targetCamera) group->Group().targetCamera = engine::Camera::main();
    _culled.clear();
    _culled.reserve(props.size());
    for (const auto& prop : props) {
        engine::SceneObject* object = prop.Get();
        if (!object) continue;
        Culled& culled = _culled.emplace_back();
        culled.object = object;
        culled.sphere = group->ReserveSphere();
        std::vector<engine::MeshRenderer*> looks;
        object->GetComponentsInChildren(looks, true);
        for (engine::MeshRenderer* look : looks) culled.looks.emplace_back(*look);
    }
}

// Moves each sphere to its prop's current place, then makes the renderers follow the sphere's
// visibility. Only renderers are switched; the prop's object stays active.
void PropCulling::OnUpdate() {
    CullingGroupManager* group = manager.Get();
    if (!group) return;
    if (const engine::Transform* from = reference.Get())
        group->SetDistanceReferencePoint(from->position());
    for (Culled& culled : _culled) {
        const engine::SceneObject* object = culled.object.Get();
        if (!object) continue;
        group->SetPositionAndRadius(culled.sphere, object->transform().position(), radius);
        const bool visible = group->Group().IsVisible(culled.sphere);
        // Touches a renderer only when its state differs. This loop therefore decides the enabled
        // flag: a renderer switched off elsewhere comes back on at the next update while its prop
        // is visible.
        for (const auto& look : culled.looks)
            if (engine::MeshRenderer* renderer = look.Get();
                renderer && renderer->enabled() != visible)
                renderer->SetEnabled(visible);
    }
}

// The index counts the entries made in OnStart, not those in props: if the second of three props
// was gone by then, the third answers to index 1. Before OnStart, or outside the range, the answer
// is false.
bool PropCulling::Visible(int prop) const {
    CullingGroupManager* group = manager.Get();
    if (!group || prop < 0 || prop >= static_cast<int>(_culled.size())) return false;
    return group->Group().IsVisible(_culled[static_cast<std::size_t>(prop)].sphere);
}

// Subscribes to the targets listed at this moment, so one added later is heard only after the
// component is enabled again.
void GoalCameraFlight::OnEnable() {
    engine::Component::OnEnable();
    for (const Target& target : targets) {
        if (!target.goal) continue;
        // Copied into the handler so that it does not depend on the targets list. The zone and the
        // camera controller are both looked up when the goal fires, and if either is gone the
        // flight is skipped.
        engine::Ref<engine::Transform> zone = target.zone;
        _subscriptions += target.goal->OnPresent.Connect([this, zone](Checkpoint*) {
            CameraCheckpointController* controller = cameras.Get();
            if (engine::Transform* at = zone.Get(); controller && at)
                controller->Show(*at, {}, pauseFor, {});
        });
    }
}

void GoalCameraFlight::OnDisable() {
    engine::Component::OnDisable();
    // The goals belong to the content, not to this scene, so a handler left connected could call
    // into a destroyed component. Clearing also keeps a second OnEnable from subscribing twice.
    _subscriptions.Clear();
}

// Must run before OnEnable, which uses the signal bus without a null check.
void BuildingRecords::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
}

void BuildingRecords::OnEnable() {
    engine::Component::OnEnable();
    // The handler captures the index rather than a reference, so it still finds its record if the
    // vector's storage moves.
    for (std::size_t i = 0; i < buildings.size(); ++i)
        if (ResourceTriggerSink* sink = buildings[i].sink.Get())
            _subscriptions += sink->OnTriggerSatisfied.Connect([this, i] { Unlock(buildings[i]); });
    _subscriptions += _signalBus->Connect<GameSignals::LevelCompletedSignal>(
        this, &BuildingRecords::AchieveUnlocked);
}

void BuildingRecords::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

// Catches up with buildings that are already built when the scene starts, whose sinks need not
// fire again. Walking in building order matters: with the first two built, goal 0 completes first
// and so meets goal 1's precondition.
void BuildingRecords::OnStart() {
    engine::Component::OnStart();
    for (const Building& building : buildings) {
        if (!Built(building)) continue;
        Unlock(building);
        if (building.goal) building.goal->SetCompleteIfPreconditionsMet();
    }
}

// An upgradeable, where there is one, decides alone: level 1 means not yet built, level 2 or more
// built. Otherwise the sink's remaining amount decides, and anything below one whole unit counts
// as paid: 0.4 is built, 1.0 is not.
bool BuildingRecords::Built(const Building& building) const {
    if (const TriggeredUpgradeable* upgradeable = building.upgradeable.Get())
        return upgradeable->CurrentLevel() > 1;
    const ResourceTriggerSink* sink = building.sink.Get();
    return sink && sink->CurrentRequiredAmount() < 1.0f;
}

// Can be called repeatedly, from OnStart and again from the sink, because an item already unlocked
// is left alone. The change goes through the item's holder, so without a holder the item stays
// locked.
void BuildingRecords::Unlock(const Building& building) {
    ItemHolderController* cells = collection.Get();
    if (!cells || !building.item || !building.item->Locked()) return;
    if (ItemHolder* holder = cells->HolderOf(building.item->ID())) holder->Unlock();
}

// Runs on each completed level. Items still locked are passed over and get their turn at a later
// completion, and achieved ones are not achieved again.
void BuildingRecords::AchieveUnlocked() {
    ItemHolderController* cells = collection.Get();
    if (!cells) return;
    for (const Building& building : buildings) {
        const ItemData* item = building.item;
        if (!item || item->Locked() || item->Achieved()) continue;
        if (ItemHolder* holder = cells->HolderOf(item->ID())) holder->Achieve();
    }
}

// Expects the course, the player and the follow camera to be in the scene already, since it finds
// them by name. A missing object drops only the parts that need it.
void BuildKitSampleGoals(engine::Scene& scene, GameContent& content) {
    KitSampleGoalAssets& assets = GoalAssets(content);
    std::array<ResourceTriggerSink*, kBuildingCount> sinks{};
    for (std::size_t i = 0; i < kBuildingCount; ++i) {
        engine::SceneObject* object = scene.FindObject(kit_sample::kGoalBuildings[i]);
        sinks[i] = object ? object->GetComponent<ResourceTriggerSink>() : nullptr;
    }
    engine::SceneObject* player = scene.FindObject(kit_sample::Player);
    auto* machine = player ? player->GetComponent<CharacterMoverStateMachine>() : nullptr;
    engine::SceneObject* mill = scene.FindObject(kit_sample::Mill);
    auto* upgradeable = mill ? mill->GetComponent<TriggeredUpgradeable>() : nullptr;
    const ResourceTriggerSink* bridge = sinks[0];

    // Comes first because the economy below is added to the object this call creates, and that
    // lookup is not checked.
    BuildCulling(scene, player ? &player->transform() : nullptr);
    // The mill's price table, whose price of a level the sample prints.
    if (upgradeable) {
        auto& economy = scene.FindObject("Kit Globals")->AddComponent<SampleUseEconomy>();
        // The economy takes the mill's table first and the mill then takes it back from there, so
        // both use the same one. In the reverse order the mill's own table would be lost.
        economy.costData = upgradeable->costData;
        upgradeable->costData = economy.costData;
    }
    CameraCheckpointController* cameras = BuildCameras(scene);
    BuildGoals(scene, assets, sinks, cameras);
    // The row needs a speed stat to raise and the bridge's resource to pay with. Without it there
    // is no shop canvas, so the next line leaves out the collection too.
    if (machine && machine->movementSpeed && bridge)
        BuildSpeedRow(scene, assets, *machine->movementSpeed, bridge->RequiredResource());
    if (scene.FindObject("KitShopCanvas")) BuildCollection(scene, assets, sinks);
}

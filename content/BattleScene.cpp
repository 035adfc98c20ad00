/*
 * Builds the battle scene in code: cameras, services, either lanes or an arena, the board, and the
 * HUD with its screens. BuildBattleScene at the end is the entry point, and the helpers above it
 * each create objects, add components and fill in their references. AddServices hands plain
 * pointers to the shared components to the lane and arena builders, which give the spawner and the
 * level manager their zones. The order of calls matters, since later steps use the main camera,
 * the services and the canvases made by earlier ones. Assets come from GameContent by pointer or
 * by name, so the content has to outlive the scene.
 */
#include "content/BattleScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/lanes/LaneLaserController.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/HomeBase.hpp"
#include "battle/views/HealthBarTrailingImage.hpp"
#include "battle/views/PlayerHealthAndArmorView.hpp"
#include "board/BagImageResizer.hpp"
#include "board/GridManager.hpp"
#include "board/GridRVHolder.hpp"
#include "board/GridUnitManager.hpp"
#include "board/HorizontalLayoutGroup3D.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventoryTracker.hpp"
#include "board/InventoryTrackerSaver.hpp"
#include "board/InventoryView.hpp"
#include "board/LevelLayout.hpp"
#include "board/ProgressTrackerSaver.hpp"
#include "board/RayController.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "content/ArenaContent.hpp"
#include "content/ArenaItemWeapons.hpp"
#include "content/ArenaWeaponRack.hpp"
#include "content/BattleTutorial.hpp"
#include "content/GameContent.hpp"
#include "content/ItemUpgradesInBattle.hpp"
#include "content/ItemsContent.hpp"
#include "content/MergeWheelScreen.hpp"
#include "content/ResourcesContent.hpp"
#include "content/SceneInstallers.hpp"
#include "content/SceneSaveKeys.hpp"
#include "content/SceneTemplates.hpp"
#include "content/SkillsContent.hpp"
#include "content/UiParts.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/camera/CameraDirector.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/input/ColliderPointerPicker.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/AnalyticsGame.hpp"
#include "flow/BossView.hpp"
#include "flow/CameraController.hpp"
#include "flow/CoinCollectionUIAnimation.hpp"
#include "flow/CombatView.hpp"
#include "flow/DMGRanking.hpp"
#include "flow/ElementData.hpp"
#include "flow/EndView.hpp"
#include "flow/InGameView.hpp"
#include "flow/InfiniteScroll.hpp"
#include "flow/ItemRankingUIDetails.hpp"
#include "flow/LevelManager.hpp"
#include "flow/PauseMenuView.hpp"
#include "flow/ReviveOfferView.hpp"
#include "flow/RewardManager.hpp"
#include "flow/RewardManagerSaver.hpp"
#include "flow/RibbonUI.hpp"
#include "flow/SilverChestAnimation.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillMonetization.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionLayout.hpp"
#include "flow/SkillSelectionVisual.hpp"
#include "flow/WeaponsCooldownVisual.hpp"
#include "framework/animation/CameraShake.hpp"
#include "framework/animation/ScaleInAnimation.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/RewardsView.hpp"
#include "framework/saving/ConvertibleResourcesSaver.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/saving/StatsHolderSaver.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/BagItemsManagerSaver.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/cards/BagItemCooldownCard.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// The cameras: the fight's view is the layout's main camera; the board's view frames the grid
// and the dock; the switch between them blends over half a second.
constexpr float kCameraBlendSeconds = 0.5f;
// Between the two priorities the camera controller uses.
constexpr int kGameCameraPriority = 10;
// An offset, not a position: added to the grid's centre to put the two focus cameras 20 units in
// front of the board. The views are orthographic, so the distance has no effect on how large
// things look.
const Vector3 kCameraBack{0.0f, 0.0f, -20.0f};
// Two units below the origin, with a half height of 13.5: the board's view runs from y = -15.5 up
// to y = 11.5. Changing either number moves both edges, so check the grid and the dock against the
// new span.
const Vector3 kInventoryCameraPosition{0.0f, -2.0f, -20.0f};
constexpr float kInventoryCameraHalfHeight = 13.5f;
// Half the height shown, as for every orthographic size here: 8 gives a view 16 units tall around
// the grid's centre, closer than the 27 units of the board's own view.
constexpr float kFocusCameraHalfHeight = 8.0f;
// The arena's view: 60 degrees down, centred just in front of the base so that the ground
// fills the screen's upper half, where the lanes would be.
constexpr float kArenaViewPitch = 1.0471976f;
// How far the camera backs off along its view line. It does not zoom, because the view is
// orthographic; it only has to keep the ground and the tallest things between the clip planes.
constexpr float kArenaViewDistance = 40.0f;
// 32 units tall across the view plane. At 60 degrees the flat ground is foreshortened by sin 60 =
// 0.866, so about 32 / 0.866 = 37 units of ground depth fit between the screen's lower and upper
// edge.
constexpr float kArenaViewHalfHeight = 16.0f;
// Measured from the base, not from the world's origin: AddArenaCamera adds it to the base
// position, so moving the base takes the view along.
const Vector3 kArenaViewTarget{0.0f, 0.0f, 1.0f};
// A light shake: units enter the lanes often.
constexpr float kUnitShakeIntensity = 0.1f;

// The ground behind the lanes.
constexpr const char* kGroundTileSprite = "GroundTile";
// Two units wider than all the lanes together, so the ground reaches one unit past the outer edge
// on either side. The height of 6 also sets how far apart the tiles are stacked.
const Vector2 kGroundTileSize{battle_layout::kLaneSpacing * battle_layout::kLaneCount + 2.0f, 6.0f};
constexpr int kGroundTiles = 4;
constexpr float kGroundScrollSpeed = 0.5f;
// Larger z is farther from the cameras, which look along +z from the negative side, so the ground
// lies behind the lanes at z = 0.
constexpr float kGroundDepth = 5.0f;
// Below every unit: a walking unit sorts by its height, -100 per unit of y.
constexpr int kGroundSortingOrder = -30000;

// The skill screen's take-all offer shows on a quarter of the deals.
constexpr float kTakeAllProbability = 0.25f;

// Built once for each coin in flight. The image does not take raycasts, so a coin passing over a
// button cannot swallow the touch meant for it.
const engine::ObjectTemplate kFlyingCoin{
    "FlyingCoin", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({60.0f, 60.0f});
        root.AddComponent<engine::Image>().raycastTarget = false;
    }};

// A weapon's card on the HUD's cooldown strip: the item's icon over its rarity, and a gauge
// that fills as the weapon gets ready again.
constexpr float kCooldownCardSize = 72.0f;
// With 72-unit cards this puts neighbouring cards 76 units apart, centre to centre.
constexpr float kCooldownCardSpacing = 4.0f;
// The pictures are made from back to front: rarity, then icon, then the gauge over both. The
// template sits at file scope because the strip keeps its address and builds cards from it after
// this code has returned.
const engine::ObjectTemplate kCooldownCard{
    "CooldownCard", [](engine::SceneObject& root) {
        const Vector2 size{kCooldownCardSize, kCooldownCardSize};
        root.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        auto& card = root.AddComponent<BagItemCardView>();
        // On the strip the card is only an indicator, so a tap on it must not open the item's
        // details in the middle of a fight.
        card.openDetailsOnClick = false;
        card.itemRarityBackground = ui_parts::Picture(root, "Rarity", {}, size);
        // 0.8 of the card, 57.6 units of 72, which leaves a rim of 7.2 units on each side where
        // the rarity colour shows.
        card.icon = ui_parts::Picture(root, "Icon", {}, size * 0.8f);
        engine::Image& filler = ui_parts::Picture(root, "Filler", {}, size);
        // Without the Filled type the image would be drawn whole whatever its fill amount, and the
        // gauge would show no progress.
        filler.type = engine::Image::Type::Filled;
        filler.fillMethod = engine::Image::FillMethod::Vertical;
        // White at about a third of full opacity, so the icon stays readable beneath the gauge.
        filler.color = {1.0f, 1.0f, 1.0f, 0.35f};
        card.filler = filler;
        // The cooldown component works through the card view, so the view's pictures are assigned
        // before it is given the card.
        root.AddComponent<BagItemCooldownCard>().card = card;
    }};

// One line of the end screen's ranking: frame, icon, name and total damage. Like the other
// templates here it is handed on by address (AddEndScreen gives it to DMGRanking), so it has to
// stay at file scope.
const engine::ObjectTemplate kDamageRankingRow{
    "DamageRankingRow", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({600.0f, 100.0f});
        auto& row = root.AddComponent<ItemRankingUIDetails>();
        row.itemFrameImage = ui_parts::Picture(root, "Frame");
        row.itemImage = ui_parts::Picture(root, "Icon");
        row.itemName = ui_parts::Label(root, "Name", {150.0f, 0.0f});
        row.itemTotalDamage = ui_parts::Label(root, "TotalDamage", {400.0f, 0.0f});
    }};

// Pops the chest in and out; kept for the scene's whole life.
const ScaleInAnimation kChestPop = [] {
    // Filled in by a function that runs once at start-up, since only the duration departs from the
    // defaults and the finished object is const. The HUD's chest points straight at it.
    ScaleInAnimation pop;
    pop.animationDuration = 0.25f;
    return pop;
}();

// Adds the press feedback to the button's own object and returns it for wiring. It does not look
// for an existing one, so call it once per button; a second call would add a second component.
ButtonFeedback& Feedback(engine::Button& button) {
    auto& feedback = button.sceneObject().AddComponent<ButtonFeedback>();
    feedback.button = button;
    return feedback;
}

// Makes the camera that the rig drives and that picks the board's items. The picker goes on a
// separate object given by the caller, and the camera's object is returned so that the rig and the
// arena view can be attached to it. Call this before both of them.
engine::SceneObject& AddCamera(engine::Scene& scene, engine::SceneObject& pickers) {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    object.transform().SetPosition(battle_layout::kCameraPosition);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = battle_layout::kCameraHalfHeight;
    camera.farClipPlane = 100.0f;
    // AddArenaCamera looks this component up on the main camera to stack its overlay; without it
    // the arena's view would not be added to the stack.
    object.AddComponent<engine::CameraRenderData>();
    // Touches pick the board's items; the drag surface and the cells are found by the items.
    auto& picker = pickers.AddComponent<engine::ColliderPointerPicker>();
    picker.camera = camera;
    // Only the item layer is picked. The cells and the drag surface have colliders too, and on a
    // wider mask they could be picked in place of an item.
    picker.layerMask = engine::LayerMask::Of({items_content::kItemLayer});
    return object;
}

// The main camera shows the live one of the rig's virtual cameras: the fight's view of the lanes
// and the board, or the board's own view (the board and the dock) while the board is open.
void AddCameraRig(engine::Scene& scene, engine::SceneObject& mainCamera) {
    // Sits on the main camera itself, the one it moves: the virtual cameras below only describe
    // views and render nothing of their own.
    auto& director = mainCamera.AddComponent<engine::CameraDirector>();
    director.defaultBlend = {engine::CameraBlend::Style::EaseInOut, kCameraBlendSeconds};
    // The view also settles while the game stands still.
    director.ignoreTimeScale = true;
    // The receiving end of the shake: the impulse source on the rig sends, and this listener on
    // the main camera takes it in.
    mainCamera.AddComponent<engine::ImpulseListener>();

    engine::SceneObject& rig = scene.CreateObject("CameraRig");
    // Makes one virtual camera under the rig and returns its address, which the assignments below
    // dereference into the controller's references. The position is set in world space, so the
    // numbers hold wherever the rig stands.
    auto camera = [&rig](const std::string& name, Vector3 at, float halfHeight, int priority) {
        engine::SceneObject& object = rig.CreateChild(name);
        object.transform().SetPosition(at);
        auto& made = object.AddComponent<engine::VirtualCamera>();
        // The live view is chosen by priority. The fight's camera keeps its middle value while the
        // others start hidden, below it, so it shows first; raising another above it switches the
        // view, and hiding that one again brings the fight back.
        made.priority = priority;
        made.lens.orthographicSize = halfHeight;
        made.lens.farClipPlane = 100.0f;
        return &made;
    };
    auto& controller = rig.AddComponent<CameraController>();
    controller.gameCamera = *camera("GameCamera", battle_layout::kCameraPosition,
                                    battle_layout::kCameraHalfHeight, kGameCameraPriority);
    controller.inventoryCamera =
        *camera("InventoryCamera", kInventoryCameraPosition, kInventoryCameraHalfHeight,
                CameraController::kHiddenPriority);
    // The upgrade and building cameras start with the same position and size, but stay two objects
    // so that the controller can address each by its role.
    controller.upgradeCamera = *camera("UpgradeCamera", battle_layout::kGridCentre + kCameraBack,
                                       kFocusCameraHalfHeight, CameraController::kHiddenPriority);
    controller.buildingFocusCamera =
        *camera("BuildingFocusCamera", battle_layout::kGridCentre + kCameraBack,
                kFocusCameraHalfHeight, CameraController::kHiddenPriority);
    auto& source = rig.AddComponent<engine::ImpulseSource>();
    // Units can also enter while the game is slowed or paused, and the shake then has to run its
    // course in real time, just as the director's blends do.
    source.impulseDefinition.ignoreTimeScale = true;
    auto& shake = rig.AddComponent<QuarNel::Feel::CameraShake>();
    shake.impulseSource = source;
    shake.defaultIntensity = kUnitShakeIntensity;
    controller.cameraShake = shake;
}

// The ground behind the lanes: tiles drifting down toward the base, one step on after each won
// wave.
void AddGroundScroll(engine::Scene& scene, GameContent& content) {
    // The parent stands at the field's bottom and the tiles are placed relative to it, so the
    // whole strip can be moved by this one position.
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, units_field::kBottomY, kGroundDepth});
    auto& scroll = ground.AddComponent<InfiniteScroll>();
    scroll.isVerticalScroll = true;
    scroll.scrollSpeed = kGroundScrollSpeed;
    // The tile sprite is a unit square, stretched over the lanes' width.
    const float step = kGroundTileSize.y - scroll.partOverlapDistance.y;
    // Each tile starts one step above the last, where a step is the tile's height less the
    // overlap. With an overlap of 0.1, for example, the step is 5.9 and the tiles sit at 0, 5.9,
    // 11.8 and 17.7. The overlap hides the seam, and using the scroll's own value keeps the start
    // in line with its later moves.
    for (int i = 0; i < kGroundTiles; ++i) {
        engine::SceneObject& part = ground.CreateChild("Tile" + std::to_string(i + 1));
        part.transform().SetLocalPosition({0.0f, step * static_cast<float>(i), 0.0f});
        part.transform().SetLocalScale({kGroundTileSize.x, kGroundTileSize.y, 1.0f});
        auto& art = part.AddComponent<engine::SpriteRenderer>();
        art.sprite = content.Sprite(kGroundTileSprite);
        art.sortingOrder = kGroundSortingOrder;
        // Listed from the bottom up, the same order as their heights.
        scroll.parts.emplace_back(part.transform());
    }
}

// The components the later builders must reach, gathered in one place. The pointers are borrowed:
// the scene owns the components, so do not keep this beyond the building of the scene.
struct Services {
    StatsHolder* damageStats = nullptr;
    PlayerResource* wallet = nullptr;
    WaveSpawner* spawner = nullptr;
    LevelManager* level = nullptr;
    ItemsCombatManager* itemsCombat = nullptr;
};

// Puts the battle's services into the scene, each next to the saver that stores it, and returns
// the ones that need wiring later. It must run before AddLanes or AddArena, which follow the
// spawner and level pointers without checking them.
Services AddServices(engine::Scene& scene, GameContent& content) {
    Services made;
    engine::SceneObject& services = scene_templates::AddCommonServices(scene);
    auto& stats = services.CreateChild("PlayerStats").AddComponent<StatsHolder>();
    stats.stats = content.playerStats;
    // The saver goes on the same object as its holder, and the damage stats get a child of their
    // own. With both holders on one object, the saver could not tell which of the two it stores.
    stats.sceneObject().AddComponent<StatsHolderSaver>().key = scene_save_keys::PlayerStats;
    made.damageStats = &services.CreateChild("DamageStats").AddComponent<StatsHolder>();
    // No saver here, unlike the player's stats above: the damage counted in a battle is not
    // written out by this scene.
    made.damageStats->stats = content.damageStats;

    made.wallet = &services.AddComponent<PlayerResource>();
    // Copies the list of resource pointers, not the resources, so the wallet still refers to the
    // content's assets.
    made.wallet->possibleResources.assign(content.resources.begin(), content.resources.end());
    services.AddComponent<PlayerEntitySaver>().key = scene_save_keys::Wallet;
    services.AddComponent<ConvertibleResources>();
    services.AddComponent<ConvertibleResourcesSaver>().key = scene_save_keys::Converter;
    auto& items = services.AddComponent<BagItemsManager>();
    items.itemDatabase = content.itemDatabase;
    items.isInLevel = true;
    // The menu's record: the deck the battle offers from is the one the player chose. No slot
    // service here, so the deck is packed from position 0 and not padded.
    auto& collectionSaver = services.AddComponent<BagItemsManagerSaver>();
    // The same key as the menu's record is what carries the chosen deck into the battle; with a
    // different key the two scenes would not see each other's data.
    collectionSaver.key = scene_save_keys::BagItems;
    collectionSaver.bagItemsManager = items;
    auto& upgrades = services.AddComponent<ItemUpgradesInBattle>();
    // Keeps the address of the caller's content rather than a copy, so the content must stay in
    // place for as long as the scene lives.
    upgrades.content = &content;
    upgrades.bagItemsManager = items;

    made.spawner = &services.AddComponent<WaveSpawner>();
    made.spawner->keepOverridenWave = false;
    made.level = &services.AddComponent<LevelManager>();
    // The same holder as the one made above, so the level manager works with the battle's own
    // damage figures and not with the player's saved stats.
    made.level->damageStats = *made.damageStats;
    made.level->silverCoin = content.silver;
    made.level->inventoryData = content.inventoryRecord;
    made.level->rewardRarities.assign(content.rarities.begin(), content.rarities.end());
    auto& rewards = services.AddComponent<RewardManager>();
    auto& saver = services.AddComponent<RewardManagerSaver>();
    saver.key = scene_save_keys::LevelProgress;
    // The saver is tied to the reward manager made just above it, so the pair has to be created in
    // this order.
    saver.rewardManager = rewards;
    made.itemsCombat = &services.AddComponent<ItemsCombatManager>();
    // Only a default: in the arena, AddArena replaces it with the weapon rack, so that attackers
    // made later stand at the base.
    made.itemsCombat->attackerParent = services.transform();
    services.AddComponent<AnalyticsGame>();
    return made;
}

// A strip one lane wide and 0.5 tall, in line with its parent. It reads the parent's world x when
// called, so the parent must already be in place; moving the parent's x first and calling
// afterwards is what keeps a lane's two zones over that lane.
SpawnZoneRect& Zone(engine::SceneObject& parent, const std::string& name, float y) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.transform().SetPosition({parent.transform().position().x, y, 0.0f});
    auto& zone = object.AddComponent<SpawnZoneRect>();
    zone.size = {battle_layout::kLaneWidth, 0.5f, 0.0f};
    return zone;
}

// Lays out the lanes with their zones, warnings and lasers, then hands the lane manager and the
// shared zones to the services. Lanes and lasers are pushed once each per turn of the loop, so the
// same index in both lists means the same lane.
void AddLanes(engine::Scene& scene, GameContent& content, const Services& services) {
    engine::SceneObject& field = scene.CreateObject("Lanes");
    auto& manager = field.AddComponent<PvELaneManager>();
    // Centres the row on x = 0. With five lanes spaced 2 apart, for example, the first stands at
    // -2 * 4 / 2 = -4 and the rest at -2, 0, 2 and 4; with a single lane it comes to 0.
    const float first = -battle_layout::kLaneSpacing * (battle_layout::kLaneCount - 1) / 2.0f;
    for (int i = 0; i < battle_layout::kLaneCount; ++i) {
        const float x = first + battle_layout::kLaneSpacing * static_cast<float>(i);
        engine::SceneObject& object = field.CreateChild("Lane" + std::to_string(i + 1));
        // Set before the zones are made, because Zone copies its x from here.
        object.transform().SetPosition({x, units_field::kBottomY, 0.0f});
        auto& lane = object.AddComponent<PvELane>();
        // Four fifths of the spacing, so neighbouring lanes keep a gap of a fifth between them.
        // The laser's trigger uses the same width and so stays inside its own lane.
        lane.laneWidth = battle_layout::kLaneSpacing * 0.8f;
        SpawnZoneRect& player = Zone(object, "PlayerZone", units_field::kPlayerZoneY);
        SpawnZoneRect& enemy = Zone(object, "EnemyZone", units_field::kEnemyZoneY);
        // Both pairs of fields get the same two zones. If a lane should ever get a different zone,
        // change both fields of the pair, or its readers will disagree about where units appear.
        lane.spawnZonePlayer = player;
        lane.spawnZoneEnemy = enemy;
        lane.spawnZoneRectPlayer = player;
        lane.spawnZoneRectEnemy = enemy;
        // The warning over the lane's far end: shown on the board for the lanes the next wave
        // comes down, sized by how likely.
        engine::SceneObject& warning = object.CreateChild("EnemyWarning");
        warning.transform().SetPosition({x, units_field::kTopY, 0.0f});
        engine::SceneObject& warningHolder = warning.CreateChild("Holder");
        warningHolder.AddComponent<engine::SpriteRenderer>().sprite =
            content.Sprite("EnemyWarning");
        // Hidden until a wave announces itself. The outer object is the one switched on and off,
        // while the inner holder carries the picture and can be resized without moving the marker.
        warning.SetActive(false);
        lane.EnemyWarningView = warning;
        lane.EnemyWarningHolder = warningHolder;
        manager.lanes.emplace_back(lane);

        engine::SceneObject& laserObject = object.CreateChild("Laser");
        laserObject.transform().SetPosition({x, units_field::kPlayerZoneY, 0.0f});
        laserObject.AddComponent<engine::Rigidbody>();
        auto& box = laserObject.AddComponent<engine::BoxCollider>();
        // A trigger, so that the beam detects what crosses it without blocking any unit's way.
        box.isTrigger = true;
        box.size = {lane.laneWidth, 0.2f, 1.0f};
        auto& laser = laserObject.AddComponent<LaneLaserController>();
        // The visible beam is a child, apart from the collider and the controller on the parent.
        // Switching the view off leaves those two running.
        engine::SceneObject& beam = laserObject.CreateChild("Beam");
        laser.laserView = beam;
        laser.laserLineRenderer = beam.AddComponent<engine::LineRenderer>();
        manager.laneLasers.emplace_back(laser);
    }
    services.spawner->LaneManager = manager;
    // These three zones belong to the whole field: their parent is at x = 0, so they lie in the
    // middle, one lane wide, and not over a particular lane.
    services.spawner->spawnZone = Zone(field, "EnemySpawn", units_field::kEnemyZoneY);
    // Two units nearer the base than the line where the enemies appear, so the boss moves about in
    // front of the entrance.
    services.spawner->bossMovementZone = Zone(field, "BossZone", units_field::kEnemyZoneY - 2.0f);
    services.level->playerUnitSpawnZone = Zone(field, "PlayerSpawn", units_field::kPlayerZoneY);
}

// The base's health with its two cards, on the player's side; the lane and the arena bases
// share it.
PlayerHealth& AddBaseHealth(engine::SceneObject& object, GameContent& content) {
    // Adds the health component and returns it, leaving to each caller what differs between the
    // two bases: the lane base is marked as static, the arena base gets its attack elements.
    auto& health = object.AddComponent<PlayerHealth>();
    health.teamData = content.playerTeam;
    // Used when the content has no base health stat; when it has one, the stat below takes over.
    health.startingHealth = 100.0f;
    if (const Stat* baseHealth = content.assets.Find<Stat>(resources_content::BaseHealth)) {
        health.useStat = true;
        health.startingHealthStat = baseHealth;
    }
    // The two cards that act on the base itself.
    health.healSkillData = content.assets.Find<SkillData>(skills_content::HealSkill);
    // Looked up by name, like the stat and the heal card. Find returns null for a name that was
    // never added, so a renamed asset shows up as an empty field here and not as a build error.
    health.maxHealthIncreaseSkillData =
        content.assets.Find<SkillData>(skills_content::MaxHealthSkill);
    health.resourceToCollect = content.silver;
    return health;
}

// The health and armour bars on the HUD. They hold no link to a base here, so the lane and the
// arena base can both use this as it is.
void AddBaseBars(engine::SceneObject& hud) {
    engine::SceneObject& bars = ui_parts::Group(hud, "BaseBars", {0.0f, 700.0f}, {800.0f, 80.0f});
    auto& view = bars.AddComponent<PlayerHealthAndArmorView>();
    // Makes one bar out of two fills, one that jumps to the new value and one that trails after
    // it. The group is captured by reference, which is fine because the lambda is used only within
    // this function.
    auto bar = [&bars](const std::string& name, float y) -> HealthBarTrailingImage& {
        engine::SceneObject& holder = ui_parts::Group(bars, name, {0.0f, y}, {800.0f, 30.0f});
        auto& trailing = holder.AddComponent<HealthBarTrailingImage>();
        trailing.fillImmediate = ui_parts::Picture(holder, "Immediate");
        trailing.fillTrailed = ui_parts::Picture(holder, "Trailed");
        return trailing;
    };
    // The bars stand 40 apart and are 30 tall, which leaves 10 between them: 30 + 10 + 30 = 70
    // fits in the group's height of 80.
    view.healthBar = bar("HealthBar", 20.0f);
    view.armorBar = bar("ArmorBar", -20.0f);
    view.healthText = ui_parts::Label(bars, "HealthText", {-450.0f, 20.0f});
    view.armorText = ui_parts::Label(bars, "ArmorText", {-450.0f, -20.0f});
}

// The base for the lane levels: one wide body below all lanes. It needs the HUD canvas, since it
// also makes the bars that show its health.
void AddHomeBase(engine::Scene& scene, GameContent& content, engine::SceneObject& hud) {
    engine::SceneObject& object = scene.CreateObject("HomeBase");
    object.transform().SetPosition({0.0f, units_field::kBaseY, 0.0f});
    // The layer that marks it as the player's side in physics queries; the arena's base uses the
    // same one.
    object.SetLayer(units_layers::kPlayerUnit);
    PlayerHealth& health = AddBaseHealth(object, content);
    // The base stands still: units in every lane may aim at it.
    health.IsStaticDamagable = true;
    auto& box = object.AddComponent<engine::BoxCollider>();
    // One spacing per lane, so the outermost lanes are covered to their edges. Five lanes spaced 2
    // apart, for example, give a width of 10, from -5 to 5, with the outer lane centres at -4 and
    // 4.
    const float width = battle_layout::kLaneSpacing * battle_layout::kLaneCount;
    box.size = {width, 1.0f, 1.0f};
    // The collider stays on the base's own object, where the enemies' sensors look for the
    // Damageable; colliderObject is left empty, since switching it would switch off the base.
    auto& art = object.CreateChild("Art").AddComponent<engine::SpriteRenderer>();
    art.sprite = content.Sprite("HomeBase");
    // The sorting layer is chosen by name, so the name has to match one that the project defines.
    art.SetSortingLayerName("Buildings");
    object.AddComponent<HomeBase>().spriteRenderer = art;
    // Heals the base on a revive. It starts with the scene's first frame, before the tracker's
    // resume (on its first update) puts back the saved health.
    object.AddComponent<PlayerCombat>();
    AddBaseBars(hud);
}

// The arena's counterpart of Zone: it takes the full world position instead of the parent's x, and
// a size whose depth runs along z, because the arena's ground lies flat and the lanes stand
// upright.
SpawnZoneRect& GroundZone(engine::SceneObject& parent, const std::string& name, Vector3 position,
                          Vector3 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.transform().SetPosition(position);
    auto& zone = object.AddComponent<SpawnZoneRect>();
    zone.size = size;
    return zone;
}

// The arena in place of the lanes: the spawner's own zone at the far side, the home base at the
// near side with the player's figure and the weapons beside it. The arena's enemies walk up to
// the base themselves and hit it directly; the weapons find them through the base's sensor.
// The arena's own view, drawn over the main camera's where the lanes would be: looking down
// on the open ground from behind the home base, the base low and the enemies' side at the top.
// The main camera stays the board's, so touches keep going to the board.
void AddArenaCamera(engine::Scene& scene, engine::SceneObject& mainCamera) {
    namespace al = arena_layout;
    engine::SceneObject& object = scene.CreateObject("ArenaCamera");
    // The view line, tipped 60 degrees below the horizon: (0, -0.866, 0.5), already of length 1.
    // That lets the distance below be used in world units.
    const Vector3 forward = Vector3(0.0f, -std::sin(kArenaViewPitch), std::cos(kArenaViewPitch));
    // Steps back from the target along the view line. At distance 40 that is 34.6 up and 20 back,
    // and with the target one unit ahead of the base the camera ends 34.6 above the base and 19
    // behind it.
    object.transform().SetPositionAndRotation(
        al::kBasePosition + kArenaViewTarget - forward * kArenaViewDistance,
        engine::Quaternion::LookRotation(forward));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kArenaViewHalfHeight;
    // 80 units: the target lies at 40, so there is as much room beyond it as before it.
    camera.farClipPlane = 2.0f * kArenaViewDistance;
    camera.depth = 1.0f;
    // An overlay camera draws on top of a base camera and is not shown by itself, which is why it
    // is added to the main camera's stack just below.
    object.AddComponent<engine::CameraRenderData>().renderType =
        engine::CameraRenderData::RenderType::Overlay;
    // Needs the main camera's render data, which AddCamera has already put there. The arena keeps
    // its own view and is not touched by the rig's blends.
    if (auto* data = mainCamera.GetComponent<engine::CameraRenderData>())
        data->cameraStack.emplace_back(camera);
}

// Builds the ground zones, the base with its sensor, and then the weapons. The sensor has to exist
// before the rack and the item combat service are wired to it, and the weapon list has to be full
// before the skills are added at the end.
void AddArena(engine::Scene& scene, GameContent& content, const Services& services,
              engine::SceneObject& hud) {
    namespace al = arena_layout;
    engine::SceneObject& ground = scene.CreateObject("Arena");
    ground.transform().SetPosition(al::kBasePosition);
    // The spawn centre is used as a world position as it stands, while the two zones below are
    // worked out from the base's position.
    SpawnZoneRect& spawn = GroundZone(ground, "EnemySpawn", al::kSpawnCentre, al::kSpawnSize);
    // Read by the movers that converge on the base: their stop radius around it.
    spawn.stoppingDistance = al::kStopDistance;
    services.spawner->spawnZone = spawn;
    // Centred 10 units in front of the base, 8 wide and 4 deep, with no height: the boss stays on
    // the ground.
    services.spawner->bossMovementZone = GroundZone(
        ground, "BossZone", al::kBasePosition + Vector3(0.0f, 0.0f, 10.0f), {8.0f, 0.0f, 4.0f});
    // One unit in front of the base, so the player's units step out beside it and not inside it.
    services.level->playerUnitSpawnZone = GroundZone(
        ground, "PlayerSpawn", al::kBasePosition + Vector3(0.0f, 0.0f, 1.0f), {2.0f, 0.0f, 0.5f});

    engine::SceneObject& base = scene.CreateObject("ArenaBase");
    base.transform().SetPosition(al::kBasePosition);
    base.SetLayer(units_layers::kPlayerUnit);
    PlayerHealth& health = AddBaseHealth(base, content);
    // The figure turns to the enemy when a fighting weapon attacks.
    if (const ElementData* valor = content.assets.Find<ElementData>(items_content::Valor))
        health.attackElements = {valor};
    // The base's eyes: every enemy within reach, for the weapons to pick from.
    base.AddComponent<engine::Rigidbody>().isKinematic = true;
    // A trigger, so enemies can walk into the sphere and be noticed without being pushed back. Its
    // radius is the farthest at which a weapon can find a target through this sensor.
    auto& reach = base.AddComponent<engine::SphereCollider>();
    reach.isTrigger = true;
    reach.radius = al::kSensorRadius;
    auto& sensor = base.AddComponent<DamageableSensorTrigger>();
    // The sensor filters by tag and by team. An enemy template that lacks this tag, or belongs to
    // another team, would not be picked as a target.
    sensor.tag = arena_content::kEnemyTag;
    sensor.targetTeams = {content.enemyTeam};
    // The arena's base fights, so its combat component is given the sensor; the lane base has the
    // same component without one.
    base.AddComponent<PlayerCombat>().sensor = sensor;
    auto& art = base.CreateChild("Art").AddComponent<engine::SpriteRenderer>();
    art.sprite = content.Sprite("HomeBase");
    art.SetSortingLayerName("Buildings");
    base.AddComponent<HomeBase>().spriteRenderer = art;
    arena_content::AddSmoke(base, content);
    AddBaseBars(hud);

    arena_content::AddPlayerFigure(base, content);
    arena_content::AddWalls(ground, content);

    // The weapons, each on its own attacker object, armed by the rack when the battle wakes.
    engine::SceneObject& rackObject = base.CreateChild("Weapons");
    // Half a unit above the base and 0.3 ahead. A weapon whose muzzle hangs directly below its
    // attacker at the default offset (0, -0.3, 0.6) therefore fires from 0.2 above the base and
    // 0.9 ahead of it, low enough to meet the enemies' bodies.
    rackObject.transform().SetLocalPosition({0.0f, 0.5f, 0.3f});
    auto& rack = rackObject.AddComponent<ArenaWeaponRack>();
    rack.sensor = sensor;
    // Points the service at the arena's sensor and replaces the parent set in AddServices, so
    // attackers it makes itself stand with the rack's own.
    if (ItemsCombatManager* items = services.itemsCombat) {
        items->sensor = sensor;
        items->attackerParent = rackObject.transform();
    }
    // Without a weapon deck the base still stands, but with an empty rack, and the weapon skills
    // are left out too.
    if (!content.arenaWeaponDeck) return;
    for (const BagItemData* item : content.arenaWeaponDeck->activeItems) {
        // An item needs an attacker template with a build function; anything less is passed over,
        // so the rest of the deck is still armed.
        if (!item || !item->itemAttackerPrefab || !item->itemAttackerPrefab->build) continue;
        // The template is built straight onto a new child of the rack. The child is named after
        // the template, so two items that share one get objects of the same name.
        engine::SceneObject& object = rackObject.CreateChild(item->itemAttackerPrefab->name);
        item->itemAttackerPrefab->build(object);
        // Only an attacker with a data holder goes into the rack's list. The rack walks that list
        // once, in its OnCreate, and gives each holder its item and sensor, so an entry added
        // after that would never be armed.
        if (ItemAttackerDataHolder* holder = object.GetComponent<ItemAttackerDataHolder>())
            rack.weapons.push_back({item, *holder});
    }
    // Comes after the loop because it takes the finished list; called earlier, it would see only
    // some of the weapons.
    arena_item_weapons::AddWeaponSkills(base, content, rack.weapons);
}

// The bag behind the cells: in the board's plane, between the cells and the drag surface, with
// no collider so that it never takes a pick or a square's ray. Measured in world units, it is a
// cell and a rim larger than the span of the usable cells' centres, and grows as cells unlock.
void AddBagBackground(engine::Scene& scene, GameContent& content, const LevelLayout* layout) {
    if (!layout) return;
    // The limits start inside out, so the first usable cell sets all four. If no cell is usable
    // they stay that way, with the minimum above the maximum, and span below turns that into 0.
    int minX = layout->gridWidth, maxX = -1, minY = layout->gridHeight, maxY = -1;
    for (int x = 0; x < layout->gridWidth; ++x)
        for (int y = 0; y < layout->gridHeight; ++y) {
            const CellType type = layout->CellAt(x, y);
            // Cells that do not exist and cells still locked do not count, so the bag starts at
            // the size of the open part; the resizer added at the end looks after its growth.
            if (type == CellType::None || type == CellType::Locked) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    constexpr float kRim = 0.25f;
    const float pitch = items_content::kCellPitch;
    // The distance between the centres of the first and last cell, not the outer width. For
    // columns 2 to 5 at a pitch of 1.1 it is 3 * 1.1 = 3.3; one more pitch for the two half cells
    // at the ends and 0.5 for the rims give a bag 4.9 wide. An empty range gives 0, which leaves a
    // bag of one cell and its rim.
    const auto span = [pitch](int from, int to) {
        return to < from ? 0.0f : static_cast<float>(to - from) * pitch;
    };
    engine::SceneObject& bag = scene.CreateObject("BagBackground");
    bag.transform().SetPosition(battle_layout::kGridCentre + Vector3(0.0f, 0.0f, 0.5f));
    auto& rect = bag.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(
        {span(minX, maxX) + pitch + 2.0f * kRim, span(minY, maxY) + pitch + 2.0f * kRim});
    auto& image = bag.AddComponent<engine::Image>();
    image.sprite = content.Sprite("Bag");
    image.raycastTarget = false;
    auto& resizer = bag.AddComponent<BagImageResizer>();
    resizer.bagRect = rect;
    // The same grid record the inventory uses, so the picture follows the cells that are really in
    // play.
    resizer.gridUse = content.gridUse;
}

// Sets up the grid, the dock, the inventory, the grid's units and the trackers that save an
// unfinished battle. The inventory is the one that depends on the rest, so its object stays
// inactive until the last line. The arena flag changes which pieces are offered and whether a
// fight needs a spawner on the board.
void AddBoard(engine::Scene& scene, GameContent& content, engine::SceneObject& screenCanvas,
              bool arena, const LevelLayout* layout) {
    engine::SceneObject& gridObject = scene.CreateObject("Grid");
    gridObject.transform().SetPosition(battle_layout::kGridCentre);
    auto& grid = gridObject.AddComponent<GridManager>();
    grid.levelLayout = layout;
    grid.gridCellPrefab = content.gridCell;
    // The spacing is the gap between cells one unit wide, while the pitch runs from centre to
    // centre: a pitch of 1.1 means a gap of 0.1. Change the pitch and both the cells and the bag
    // behind them follow.
    grid.cellSpacing = items_content::kCellPitch - 1.0f;
    // A dragged item follows the pointer on a surface just behind the board, as wide as the view.
    grid.GenerateTileColliderOnStart = true;
    grid.draggableLayer = items_content::kDragLayer;
    grid.colliderPosition = {0.0f, battle_layout::kCameraPosition.y, 1.0f};
    // Four half heights are twice the visible height: for a half height of 10, a view 20 tall gets
    // a surface of 40 by 40. The margin keeps the pointer on the surface when an item is dragged
    // to the screen's edge.
    grid.colliderSize = {4.0f * battle_layout::kCameraHalfHeight,
                         4.0f * battle_layout::kCameraHalfHeight, 0.1f};
    AddBagBackground(scene, content, layout);

    engine::SceneObject& rays = scene.CreateObject("Rays");
    auto& ray = rays.AddComponent<RayController>();
    ray.rayRenderer = rays.AddComponent<engine::LineRenderer>();

    // Holds the offered pieces below the grid. It is made before the inventory because the
    // inventory puts the pieces it generates under it.
    engine::SceneObject& dock = scene.CreateObject("Dock");
    dock.transform().SetPosition(battle_layout::kDockCentre);
    dock.AddComponent<HorizontalLayoutGroup3D>().totalSpace = battle_layout::kDockWidth;

    // Filled in while inactive, so the manager wakes with everything set.
    engine::SceneObject& inventoryObject = scene.CreateObject("Inventory");
    inventoryObject.SetActive(false);
    auto& inventory = inventoryObject.AddComponent<InventoryManager>();
    // The arena's offers hold only the pieces that need no lane, and no unit of the board
    // fights there: the fight may start with any board.
    inventory.activeItemDatabase =
        arena && content.arenaBoardDeck ? content.arenaBoardDeck : content.itemDatabase;
    // Follows the arena flag alone: if the arena has no board deck of its own, the offers fall
    // back to the normal items, but the fight may still start without a spawner.
    inventory.fightNeedsSpawner = !arena;
    // Every merge level: the offers draw from it by level and merges look the next one up.
    inventory.bagItemDatabase = content.allItemLevels;
    // The same record the level manager holds, so both see one inventory.
    inventory.inventoryData = content.inventoryRecord;
    inventory.gridUse = content.gridUse;
    inventory.currencyItemsDatabase = content.currencyItems;
    inventory.currencyType = content.currencyElement;
    inventory.gridItemsDatabase = content.gridItems;
    inventory.generatedItemsParent = dock.transform();
    inventory.coinBuySellSFX = content.Clip("Coins");
    inventory.luckySprite = content.Sprite("Lucky");
    // Pushed in order, so the sprite for level n is at index n - 1: Level1 at 0, Level4 at 3. A
    // fifth merge level would need its sprite added here.
    for (int level = 1; level <= 4; ++level)
        inventory.levelWiseSprite.push_back(content.Sprite("Level" + std::to_string(level)));

    engine::SceneObject& unitsObject = scene.CreateObject("GridUnits");
    auto& units = unitsObject.AddComponent<GridUnitManager>();
    // The level's fixed light sources are this item.
    units.LightSourceItemData =
        content.assets.Find<BagItemData>(std::string(content_names::LightSource) + " 1");
    // Where power enters the grid, four units below its centre. It is an empty object whose
    // transform alone is read, as is the corner below.
    engine::SceneObject& input = unitsObject.CreateChild("SourceInput");
    input.transform().SetPosition(battle_layout::kGridCentre + Vector3(0.0f, -4.0f, 0.0f));
    units.frontSourceInputPoint = input.transform();
    engine::SceneObject& corner = unitsObject.CreateChild("GridCorner");
    corner.transform().SetPosition(battle_layout::kGridCentre + Vector3(-3.0f, -3.0f, 0.0f));
    units.gridBottomLeftConnectionPoint = corner.transform();
    units.powerlineRenderer = unitsObject.AddComponent<engine::LineRenderer>();

    // The unfinished battle's snapshot, made after the inventory so that it reads the board
    // after the inventory has.
    engine::SceneObject& trackerObject = scene.CreateObject("BattleTracker");
    auto& tracker = trackerObject.AddComponent<InventoryTracker>();
    tracker.gridUnitManager = units;
    // Two savers read the same tracker but write under separate keys, one for the battle's
    // progress and one for the placed items. Giving both the same key would make one overwrite the
    // other.
    auto& progressSaver = trackerObject.AddComponent<ProgressTrackerSaver>();
    progressSaver.key = scene_save_keys::BattleProgress;
    progressSaver.inventoryTracker = tracker;
    auto& placementSaver = trackerObject.AddComponent<InventoryTrackerSaver>();
    placementSaver.key = scene_save_keys::BattlePlacements;
    placementSaver.inventoryTracker = tracker;

    // No rewarded video is ever available, so the extra cells stay behind their panel.
    engine::SceneObject& rvObject = ui_parts::Group(screenCanvas, "GridRv");
    auto& holder = rvObject.AddComponent<GridRVHolder>();
    engine::SceneObject& blocker = ui_parts::Group(rvObject, "Blocker");
    // Panel and button both start switched off; the holder is given references to them, so either
    // can still be shown through it.
    blocker.SetActive(false);
    holder.blockerPanel = blocker;
    engine::Button& rvButton = ui_parts::Button(rvObject, "MoreCells", {0.0f, 0.0f});
    rvButton.sceneObject().SetActive(false);
    auto& rv = rvButton.sceneObject().AddComponent<RvButton>();
    rv.buttonFeedback = Feedback(rvButton);
    holder.rvButton = rv;

    // Wakes the inventory now that its fields, the dock and the database links are set. Moved
    // further up, it would start with empty references.
    inventoryObject.SetActive(true);
}

// The buttons and labels around the board while it is open, wired to the inventory view. The grid
// and its items are world objects made in AddBoard; this is only the canvas above them.
void AddInventoryScreen(engine::SceneObject& canvas, GameContent& content) {
    UIView& panel = ui_parts::Panel(canvas, "InventoryScreen", true);
    engine::SceneObject& screen = panel.sceneObject();
    auto& view = screen.AddComponent<InventoryView>();
    view.view = panel;
    view.fightButton =
        ui_parts::Button(screen, ui_names::FightButton, {300.0f, -880.0f}, {360.0f, 130.0f});
    view.refreshButton =
        ui_parts::Button(screen, ui_names::RefreshButton, {-300.0f, -880.0f}, {360.0f, 130.0f});
    // Cost, free label and video picture all hang below the refresh button, so they move and hide
    // together with it.
    view.refreshText = ui_parts::Label(view.refreshButton->sceneObject(), "Cost");
    view.freeRefreshText = ui_parts::Label(view.refreshButton->sceneObject(), "Free");
    view.rvImage = ui_parts::Picture(view.refreshButton->sceneObject(), "Rv");
    view.silverCoinsText = ui_parts::Label(screen, "Coins", {0.0f, -780.0f});
    view.silverCoinsImage = ui_parts::Picture(screen, "CoinIcon", {-120.0f, -780.0f});
    view.silverCoinsImage->sprite = content.Sprite("Silver");
    view.disclaimerImager = ui_parts::Picture(screen, "Disclaimer", {0.0f, -700.0f});
    // A guaranteed offer needs a rewarded video: shown, never available.
    engine::Button& guarantee =
        ui_parts::Button(screen, "Guarantee", {0.0f, -880.0f}, {160.0f, 130.0f});
    auto& rv = guarantee.sceneObject().AddComponent<RvButton>();
    rv.buttonFeedback = Feedback(guarantee);
    view.guaranteed2Button = rv;
}

// Fills the HUD canvas: the always visible counters, the combat panel, the boss notice and the
// coin flight. The coin flight comes last because it ends at the coin badge made at the start.
void AddHud(GameContent& content, engine::SceneObject& canvas) {
    engine::SceneObject& hudObject =
        ui_parts::Group(canvas, "Hud", {}, {ui_parts::kScreenWidth, ui_parts::kScreenHeight});
    auto& hud = hudObject.AddComponent<InGameView>();
    engine::SceneObject& badge = ui_parts::Group(hudObject, "CoinBadge", {-380.0f, 880.0f});
    hud.silverCoinsText = ui_parts::Label(badge, "Coins");
    hud.heartText = ui_parts::Label(hudObject, "Heart", {380.0f, 880.0f});
    hud.heartSliderFillImage = ui_parts::Picture(hudObject, "HeartFill", {380.0f, 820.0f});
    hud.wavesCountText = ui_parts::Label(hudObject, "Waves", {0.0f, 880.0f});
    engine::Image& fader = ui_parts::Picture(hudObject, "DamageFader", {},
                                             {ui_parts::kScreenWidth, ui_parts::kScreenHeight});
    // Covers the whole screen but starts fully transparent; the view raises the alpha when the
    // base is hurt. Any other start value would tint the battle from its first frame.
    fader.color.a = 0.0f;
    hud.damageFader = fader;
    hud.pauseButton =
        ui_parts::Button(hudObject, ui_names::PauseButton, {440.0f, 780.0f}, {140.0f, 140.0f});
    engine::SceneObject& popup = ui_parts::Group(hudObject, "Popup", {0.0f, 300.0f});
    hud.popupParent = popup.transform();
    hud.popupText = ui_parts::Label(popup, "PopupText");

    engine::SceneObject& ribbonObject = ui_parts::Group(hudObject, "WaveRibbon", {0.0f, 400.0f});
    auto& ribbon = ribbonObject.AddComponent<RibbonUI>();
    ribbon.parent = ribbonObject.transform();
    ribbon.ribbonImage = ui_parts::Picture(ribbonObject, "Ribbon").transform();
    ribbon.iconImage = ui_parts::Picture(ribbonObject, "Icon").transform();
    ribbon.contextText = ui_parts::Label(ribbonObject, "Context").transform();
    ribbon.resultText = ui_parts::Label(ribbonObject, "Result").transform();
    // The target is a sibling of the ribbon and not its child. As a child it would move along with
    // the ribbon, which could then never reach it.
    ribbon.moveTo = ui_parts::Group(hudObject, "RibbonTarget", {0.0f, 600.0f}).transform();
    hud.waveRibbon = ribbon;

    engine::SceneObject& chestObject = ui_parts::Group(hudObject, "Chest", {-380.0f, 780.0f});
    auto& chest = chestObject.AddComponent<SilverChestAnimation>();
    chest.chestImage = ui_parts::Picture(chestObject, "ChestImage");
    chest.openChestSprite = content.Sprite("ChestOpen");
    chest.closeChestSprite = content.Sprite("ChestClosed");
    // Keeps only the address, so the animation has to live at file scope; a local one would be
    // gone when this function returns.
    chest.animationBase = &kChestPop;
    hud.silverChestAnimation = chest;

    // The combat panel: the base's bars, the skill progress and the speed button.
    UIView& combatPanel = ui_parts::Panel(canvas, "CombatPanel", true);
    engine::SceneObject& panel = combatPanel.sceneObject();
    auto& combat = panel.AddComponent<CombatView>();
    combat.view = combatPanel;
    combat.healthText = ui_parts::Label(panel, "Health", {-300.0f, -700.0f});
    engine::SceneObject& armor = ui_parts::Group(panel, "ArmorPanel", {300.0f, -700.0f});
    combat.armorPanel = armor;
    combat.armorText = ui_parts::Label(armor, "Armor");
    combat.healthFillImage = ui_parts::Picture(panel, "HealthFill", {-300.0f, -760.0f});
    combat.armorFillImage = ui_parts::Picture(panel, "ArmorFill", {300.0f, -760.0f});
    combat.hideOnWaveComplete = true;
    engine::SceneObject& skills = ui_parts::Group(panel, "SkillPanel", {0.0f, 780.0f});
    combat.skillProgressPanel = skills;
    combat.skillFillImage = ui_parts::Picture(skills, "SkillFill");
    combat.skillPointText = ui_parts::Label(skills, "SkillPoint");
    engine::Button& speed =
        ui_parts::Button(panel, ui_names::SpeedButton, {0.0f, -880.0f}, {300.0f, 130.0f});
    combat.speedUpButton = Feedback(speed);
    combat.speedUpText = ui_parts::Label(speed.sceneObject(), "Speed");
    combat.healthBarParent = panel.transform();

    UIView& bossPanel = ui_parts::Panel(canvas, "BossPanel", true);
    ui_parts::Label(bossPanel.sceneObject(), "BossText", {0.0f, 300.0f}, "BOSS INCOMING!");
    bossPanel.sceneObject().AddComponent<BossView>().view = bossPanel;

    engine::SceneObject& flyer = ui_parts::Group(canvas, "CoinFlight");
    auto& coins = flyer.AddComponent<CoinCollectionUIAnimation>();
    coins.animatedCoinPrefab = &kFlyingCoin;
    // At most eight pictures fly however large the sum is, which keeps a big reward from flooding
    // the canvas.
    coins.maxCoins = 8;
    coins.startPosition =
        ui_parts::Group(canvas, "CoinsFrom", {0.0f, -200.0f}).GetComponent<engine::RectTransform>();
    // The badge carries the coin counter, so the coins land where the number changes.
    coins.destinationPosition = badge.GetComponent<engine::RectTransform>();
}

// Declared ahead because AddSkillChoice calls it and comes first.
void AddSkillOffers(engine::SceneObject& screen, SkillSelectionVisual& visual);

// Builds all skill cards once, into a resting group off the screen, and then the screen that deals
// them. The deck for the deal is the arena's weapon deck where there is one, and the normal item
// database otherwise, so that no card is dealt for a weapon that cannot be there.
void AddSkillChoice(engine::SceneObject& canvas, GameContent& content, bool arena) {
    engine::SceneObject& poolObject = canvas.CreateChild("SkillPool");
    auto& pool = poolObject.AddComponent<SkillSelection>();
    // The deck names the weapons whose cards may be dealt: the arena's where they fight.
    pool.itemDatabase =
        arena && content.arenaWeaponDeck ? content.arenaWeaponDeck : content.itemDatabase;
    engine::SceneObject& resting = ui_parts::Group(poolObject, "AllCards", ui_parts::kOffScreen);
    pool.allCardsRoot = resting.transform();
    int index = 0;
    for (const engine::ObjectTemplate* cardTemplate : content.skillCards) {
        // Skipped before the counter goes up, so the numbers in the card names run without gaps:
        // 1, 2, 3 over the cards really built.
        if (!cardTemplate || !cardTemplate->build) continue;
        engine::SceneObject& object =
            resting.CreateChild(cardTemplate->name + " " + std::to_string(++index));
        // Switched off before the template adds its components, so nothing on the card runs while
        // it is still half built and waiting in the pool.
        object.SetActive(false);
        cardTemplate->build(object);
        if (SkillCard* card = object.GetComponent<SkillCard>()) pool.skillCards.emplace_back(*card);
    }

    UIView& screenView = ui_parts::Panel(canvas, "SkillScreen", true, true);
    engine::SceneObject& screen = screenView.sceneObject();
    auto& layout = screen.AddComponent<SkillSelectionLayout>();
    layout.view = screenView;
    layout.cardTransformRoot = ui_parts::Group(screen, "Dealt").transform();
    // Plain markers: the layout switches them off and reads where they stand.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& slot = screen.CreateChild("Slot" + std::to_string(i + 1));
        // The three slots stand at x = -340, 0 and 340. The deal takes its number of places from
        // this list, so another slot means another turn of the loop and a new spacing.
        slot.transform().SetLocalPosition({-340.0f + 340.0f * static_cast<float>(i), 0.0f, 0.0f});
        layout.cardTransforms.emplace_back(slot.transform());
    }
    auto& visual = screen.AddComponent<SkillSelectionVisual>();
    visual.skillSelectionLayout = layout;
    visual.cardsTitle =
        ui_parts::Label(screen, "Title", {0.0f, 500.0f}, "CHOOSE A SKILL").transform();
    auto& confetti = screen.CreateChild("Confetti").AddComponent<engine::ParticleSystem>();
    // Otherwise the confetti would go off as soon as the screen is shown, and not when the visual
    // calls for it.
    confetti.main.playOnEnable = false;
    visual.confetti = confetti;
    AddSkillOffers(screen, visual);
}

// The skill screen's rewarded offers, below the dealt cards; each shows once the cards land.
void AddSkillOffers(engine::SceneObject& screen, SkillSelectionVisual& visual) {
    // Wires the redeal and take-all offers to the screen's visual, which is why AddSkillChoice
    // calls this once the visual is complete.
    auto& offers = screen.AddComponent<SkillMonetization>();
    offers.skillSelection = visual;
    offers.takeAllProbability = kTakeAllProbability;
    // Makes one offer button, already switched off, and returns its video part. Starting hidden
    // matters: an offer has to wait until the cards have landed, and the take-all one may not come
    // at all.
    auto offer = [&screen](const std::string& name, Vector2 at) -> RvButton& {
        engine::Button& button = ui_parts::Button(screen, name, at, {360.0f, 130.0f});
        button.sceneObject().SetActive(false);
        auto& rv = button.sceneObject().AddComponent<RvButton>();
        rv.buttonFeedback = Feedback(button);
        return rv;
    };
    offers.refreshRv = offer("RedealOffer", {-220.0f, -500.0f});
    RvButton& takeAll = offer("TakeAllOffer", {220.0f, -500.0f});
    offers.takeAllRv = takeAll;
    // A gauge under the take-all button and a child of it, so it appears and disappears with the
    // offer and needs no switching of its own.
    engine::Image& fill =
        ui_parts::Picture(takeAll.sceneObject(), "Fill", {0.0f, -80.0f}, {360.0f, 20.0f});
    fill.type = engine::Image::Type::Filled;
    offers.fillImageTakeAll = fill;
}

// The popup a fallen base opens: the free revive or the video's, under a ten-second countdown.
void AddRevivePopup(engine::SceneObject& canvas, GameContent& content) {
    UIView& panel = ui_parts::Panel(canvas, "RevivePopup", true, true);
    engine::SceneObject& popup = panel.sceneObject();
    auto& offer = popup.AddComponent<ReviveOfferView>();
    offer.view = panel;
    ui_parts::Label(popup, "Title", {0.0f, 400.0f}, "REVIVE?");
    // Heart and countdown share one position, so the number is read on the heart itself.
    offer.reviveHeart = ui_parts::Picture(popup, "Heart", {0.0f, 150.0f}, {200.0f, 200.0f});
    offer.reviveHeart->sprite = content.Sprite("Heart");
    offer.timerText = ui_parts::Label(popup, "Countdown", {0.0f, 150.0f});
    offer.beatClip = content.Clip("HeartBeat");
    engine::Button& video =
        ui_parts::Button(popup, "ReviveVideoButton", {0.0f, -200.0f}, {420.0f, 150.0f});
    // The video button and the free one lie on the same spot and both start hidden. The popup
    // shows whichever applies; with both on, they would cover each other.
    video.sceneObject().SetActive(false);
    auto& rv = video.sceneObject().AddComponent<RvButton>();
    rv.buttonFeedback = Feedback(video);
    offer.reviveButton = rv;
    engine::Button& free =
        ui_parts::Button(popup, ui_names::FreeReviveButton, {0.0f, -200.0f}, {420.0f, 150.0f});
    free.sceneObject().SetActive(false);
    offer.freeReviveButton = free;
}

// The weapons' cooldown cards in a row along the HUD's lower edge. The lane levels list no
// weapon, so the strip stays empty there; the arena shows one card per weapon.
void AddCooldownStrip(engine::SceneObject& hud) {
    // As tall as one card, with the cards centred in the row, so the strip stays balanced for any
    // number of weapons.
    engine::SceneObject& strip = ui_parts::Group(hud, "CooldownStrip", {0.0f, -620.0f},
                                                 {ui_parts::kScreenWidth, kCooldownCardSize});
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kCooldownCardSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    strip.AddComponent<WeaponsCooldownVisual>().bagItemCardViewPrefab = &kCooldownCard;
}

// Builds one result screen. It is called once for the win and once for the defeat, and the two
// differ only in the title, the win flag and the hint, so a change here reaches both.
void AddEndScreen(engine::SceneObject& canvas, GameContent& content, const std::string& name,
                  bool win) {
    UIView& panel = ui_parts::Panel(canvas, name, true, true);
    engine::SceneObject& screen = panel.sceneObject();
    auto& end = screen.AddComponent<EndView>();
    end.isWinView = win;
    end.view = panel;
    // Taken from the panel's own object, so the panel helper has to have put a canvas group there;
    // the reference would otherwise be empty.
    end.mainBackground = screen.GetComponent<engine::CanvasGroup>();
    ui_parts::Label(screen, "Title", {0.0f, 500.0f}, win ? "VICTORY" : "DEFEAT");
    engine::SceneObject& pattern = ui_parts::Group(screen, "Pattern");
    end.backgroundPattern = pattern.GetComponent<engine::RectTransform>();
    engine::SceneObject& rewardsObject = ui_parts::Group(screen, "Rewards", {0.0f, 100.0f});
    auto& rewards = rewardsObject.AddComponent<RewardsView>();
    rewards.resourcePanelPrefab = &scene_templates::kRewardEntry;
    rewards.resourcePanelParent = rewardsObject.transform();
    rewards.resourceAppearClip = content.Clip("RewardAppear");
    end.rewardsView = rewards;
    engine::SceneObject& rankingObject = ui_parts::Group(screen, "DamageRanking", {0.0f, -200.0f});
    auto& ranking = rankingObject.AddComponent<DMGRanking>();
    ranking.itemRankingUICardDetailsPrefab = &kDamageRankingRow;
    ranking.parentContainer = rankingObject.transform();
    engine::SceneObject& buttons = ui_parts::Group(screen, "Buttons", {0.0f, -500.0f});
    // The buttons get a canvas group of their own, so they can be faded in after the rest of the
    // screen.
    end.buttonsCanvasGroup = buttons.AddComponent<engine::CanvasGroup>();
    end.completeButton =
        ui_parts::Button(buttons, ui_names::ContinueButton, {0.0f, 0.0f}, {420.0f, 150.0f});
    auto& particles = screen.CreateChild("Particles").AddComponent<engine::ParticleSystem>();
    particles.main.playOnEnable = false;
    end.particleEffect = particles;
    engine::SceneObject& ribbonObject = ui_parts::Group(screen, "Ribbon", {0.0f, 650.0f});
    auto& ribbon = ribbonObject.AddComponent<RibbonUI>();
    ribbon.parent = ribbonObject.transform();
    ribbon.ribbonImage = ui_parts::Picture(ribbonObject, "RibbonImage").transform();
    ribbon.iconImage = ui_parts::Picture(ribbonObject, "Icon").transform();
    ribbon.contextText = ui_parts::Label(ribbonObject, "Context").transform();
    ribbon.resultText = ui_parts::Label(ribbonObject, "Result").transform();
    // Keeps the ribbon's object on after it is hidden, unlike the HUD's wave ribbon, which is left
    // at the default.
    ribbon.deactiveOnHide = false;
    end.ribbonUI = ribbon;
    // Only the defeat gets a hint. On the win screen the reference stays empty, so code that shows
    // the hint has to allow for that.
    if (!win) {
        UIView& hint = ui_parts::Panel(screen, "Hint", true);
        ui_parts::Label(hint.sceneObject(), "HintText", {0.0f, -250.0f},
                        "Merge items to power stronger units");
        end.hintView = hint;
    }
}

// The pause menu: resume, home and settings in a column 200 units apart, with the row for the
// enemy cards above them.
void AddPauseScreen(engine::SceneObject& canvas) {
    UIView& panel = ui_parts::Panel(canvas, "PauseScreen", true, true);
    engine::SceneObject& screen = panel.sceneObject();
    auto& pause = screen.AddComponent<PauseMenuView>();
    pause.view = panel;
    pause.returnToGame =
        ui_parts::Button(screen, ui_names::ResumeButton, {0.0f, -200.0f}, {420.0f, 150.0f});
    pause.homeButton = ui_parts::Button(screen, "HomeButton", {0.0f, -400.0f}, {420.0f, 150.0f});
    pause.settingButton =
        ui_parts::Button(screen, "SettingsButton", {0.0f, -600.0f}, {420.0f, 150.0f});
    // The cards are not made here: the view gets the template and the parent to build them under,
    // since the enemies depend on the level.
    pause.enemyInfoButtonPrefab = &scene_templates::kEnemyCard;
    pause.parentOfInfoPanelItemCardView =
        ui_parts::Group(screen, "Enemies", {0.0f, 300.0f}, {900.0f, 200.0f}).transform();
}

}  // namespace

// Puts the whole battle together. The arena flag decides between lanes with a wide home base and
// open ground with an armed one; the board and the screens are common to both. A null layout means
// the content's default grid.
void BuildBattleScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers,
                      bool arena, const LevelLayout* layout) {
    if (!layout) layout = content.gridLayout;
    // Comes first, so the installers are known before any component that needs a service is added.
    // The context is given the addresses of the caller's installers, so they must outlive it.
    engine::SceneContext::Create(scene, [&installers](engine::SceneContext& context) {
        context.installers = {
            &installers.combat,    &installers.grid,      &installers.skillSelection,
            &installers.inventory, &installers.sparkward, &installers.sound,
            &installers.popups,    &installers.ui,        &installers.ftue};
    });
    engine::SceneObject& input = scene.CreateObject("Input");
    engine::SceneObject& mainCamera = AddCamera(scene, input);
    AddCameraRig(scene, mainCamera);
    // Needs the main camera, whose stack it joins, and so comes after AddCamera.
    if (arena) AddArenaCamera(scene, mainCamera);
    // Must precede the lanes and the arena, which place their zones into the services returned
    // here.
    const Services services = AddServices(scene, content);
    if (!arena) AddLanes(scene, content, services);
    if (!arena) AddGroundScroll(scene, content);

    // Drawn in this order: the HUD, the board's screens, then the overlays above them.
    engine::SceneObject& hudCanvas = ui_parts::Canvas(scene, "HudCanvas", 0);
    // The gap between 0 and 10 leaves room to put another canvas between the two without
    // renumbering them.
    engine::SceneObject& screenCanvas = ui_parts::Canvas(scene, "ScreenCanvas", 10);
    if (arena)
        AddArena(scene, content, services, hudCanvas);
    else
        AddHomeBase(scene, content, hudCanvas);
    // Comes after the lanes or the arena, and gets the layout already resolved, so grid and bag
    // background work from the same one.
    AddBoard(scene, content, screenCanvas, arena, layout);
    AddHud(content, hudCanvas);
    AddCooldownStrip(hudCanvas);
    AddInventoryScreen(screenCanvas, content);
    AddSkillChoice(screenCanvas, content, arena);
    AddMergeWheelScreen(screenCanvas, content);
    // The cards that act on the base itself, whatever it fights with.
    arena_item_weapons::AddGloves(scene.CreateObject("BaseSkills"), content);
    // Both result screens are built up front, so the end of a battle only has to show one of them.
    AddEndScreen(screenCanvas, content, "WinScreen", true);
    AddEndScreen(screenCanvas, content, "LoseScreen", false);
    AddPauseScreen(screenCanvas);
    AddRevivePopup(screenCanvas, content);
    // The first battle's lessons teach the lane board.
    if (!arena) battle_tutorial::AddBattleTutorial(scene, content);
}

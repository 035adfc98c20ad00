// An arena battle under load: 50, 200 and 800 arena enemies, half converging melee walkers and
// half zig-zagging ranged ones with a straight shot, walk to the home base and fight it while
// the base's four weapons fire at them: a bouncing bow, a mortar, a volley gun and a scythe
// whose sent blade cuts by contact. Every enemy carries its health, root, mover, attack cycle
// with its action, clip player, hit bar, smoke and collider. Health is too large for anyone to
// fall, so the battle never ends. Timed per Application::Step, with the heap allocations made
// inside the steps counted.
//
// Advance: the first ten seconds from the spawn: the walk in, the first attacks and volleys.
// Siege: after the walk, every enemy in reach and attacking, the weapons firing.
//
// Besides the allocations of all frames, those of the quiet frames are counted apart: frames in
// which no object (and no component) was made and none destroyed. Those should allocate nothing.
// The base's hit numbers (pooled popups with their tweens) are left out but in the last run,
// which shows what they add.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyBehavior.hpp"
#include "battle/arena/EnemyCircleMover.hpp"
#include "battle/arena/EnemyMeleeAttacker.hpp"
#include "battle/arena/EnemyRangedAttacker.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "bench/support/AllocationCount.hpp"
#include "bench/support/BenchScene.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/TeamData.hpp"
#include "combat/views/FloatingHealthbar.hpp"
#include "combat/views/SmokeAnimator.hpp"
#include "combat/weapons/ItemAreaAttacker.hpp"
#include "combat/weapons/ItemSingleAttacker.hpp"
#include "combat/weapons/ItemWeapon.hpp"
#include "combat/weapons/LineDirectionAttacker.hpp"
#include "combat/weapons/LineTargetAttacker.hpp"
#include "combat/weapons/PiercingBullet.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "combat/weapons/SensorAttacker.hpp"
#include "content/ArenaWeaponRack.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Image.hpp"
#include "flow/LevelManager.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"

namespace {

using bench_support::BenchStat;
using bench_support::QuietLog;
using bench_support::SceneInstaller;

// The step handed to the application, 120 to the second: the 1200 iterations of BM_ArenaAdvance
// make 10 s of game time.
constexpr float kFrame = 1.0f / 120.0f;
constexpr int kEnemyLayer = 9;
// Enemies get this tag in EnemyBody, and both the base's sensor and the scythe's blade are set to
// it, so the three have to agree.
constexpr const char* kEnemyTag = "Enemy";
// Nobody falls: neither an enemy to the weapons nor the base to the enemies.
constexpr float kEnemyHealth = 1.0e7f;
constexpr float kBaseHealth = 1.0e9f;
// The enemies come in over this ground, the base at the origin facing +z.
constexpr float kHalfWidth = 4.0f;
// Together with the depth below this puts the spawn rows between z 14 and z 22.
constexpr float kSpawnNear = 14.0f;
constexpr float kSpawnDepth = 8.0f;
constexpr float kStopDistance = 2.5f;
// Where the ranged enemies are told to stop; their detection line lies 2 further out, at z 8.
constexpr float kRangedStopZ = 6.0f;
// Equal to the far edge of the spawn ground, 14 + 8, so the sensor covers the walk in and not only
// the fight at the base.
constexpr float kSensorRadius = 22.0f;

// A weapon's item type; every weapon aims at the nearest enemy.
class BenchType : public BagItemTypeData {
public:
    // The name is an inherited member, which a constructor's initialiser list cannot set, hence
    // the assignment in the body.
    explicit BenchType(std::string typeName) { name = std::move(typeName); }
};

// The next instance id the engine hands out: every object and component made takes one.
std::uint64_t NextInstanceId() {
    // The probe uses up an id itself: if it gets 100, the result is 101. Each call therefore moves
    // the counter on by one, which RunArena has to allow for.
    const engine::Object probe;
    return probe.InstanceId() + 1;
}

// Owns a whole battle: assets, stats, templates and the application that runs the scene. The
// constructor fills the assets, loads the scene through Build, then spawns the enemies, so a
// finished Arena is ready to be stepped. Its lambdas capture `this` and its assets point at one
// another, so it must stay at one address for its whole life.
struct Arena {
    Arena(int enemyCount, bool withBasePopups) : basePopups(withBasePopups) {
        // The save store is reset and the generator seeded before anything is built, so that each
        // run starts from the same state and draws the same random numbers.
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(4242u);
        level.name = "BenchArena";
        level.levelWaveData = &waves;
        waves.name = "BenchWaves";
        players.name = "Players";
        enemies.name = "Enemies";
        moveClip.loop = true;
        moveClip.length = 1.0f;
        attackClip.length = 0.6f;
        winClip.length = 0.6f;
        // Has to come before the scene is loaded, since Build and AddWeapons use the items and
        // templates filled here.
        BuildAssets();
        app.SetFrameStep(kFrame);
        app.scenes().Register("Arena", [this](engine::Scene& scene) { Build(scene); });
        app.scenes().LoadSceneAsync("Arena");
        // The load is asynchronous, so one step is run before the spawns below, which need the
        // loaded scene.
        app.Step(kFrame);

        // Rows over the far ground, melee and ranged alternating.
        const int columns = 16;
        for (int i = 0; i < enemyCount; ++i) {
            // Enemies fill rows of 16. With 50 enemies, number 17 lands in column 1 of row 1: x =
            // -4 + 8 * 1.5 / 16 = -3.25 and z = 14 + 8 * 1 / 4 = 16.
            const int column = i % columns;
            const int row = i / columns;
            const float x = -kHalfWidth + 2.0f * kHalfWidth * (static_cast<float>(column) + 0.5f) /
                                              static_cast<float>(columns);
            // Rounded up, so a partly filled last row counts: 50 enemies give 4 rows, 200 give 13
            // and 800 give 50. The rows share the same depth at each size, so larger crowds stand
            // closer together.
            const float rows = static_cast<float>((enemyCount + columns - 1) / columns);
            // The row index stays below the number of rows, so z never quite reaches 22.
            const float z = kSpawnNear + kSpawnDepth * static_cast<float>(row) / rows;
            // The row length is even, so the kinds alternate along a row and each column holds a
            // single kind.
            const engine::ObjectTemplate& kind = i % 2 == 0 ? meleeEnemy : rangedEnemy;
            engine::SceneObject* enemy =
                engine::Spawn(kind, {x, 0.0f, z}, engine::Quaternion::Identity());
            // Plain pointers, kept for the counts at the end of a run. They rely on the enemies
            // staying alive, which their huge health provides for.
            healths.push_back(enemy->GetComponent<Damageable>());
            attackers.push_back(enemy->GetComponent<EnemyAttacker>());
        }
        // Gives the new enemies their first frame here, outside the timed loop.
        app.Step(kFrame);
    }

    void BuildAssets() {
        bow.targetType = &closest;
        mortar.targetType = &closest;
        scythe.targetType = &closest;
        volley.targetType = &closest;
        // The order of this list fixes the indices that AddWeapons passes: 0 bow, 1 mortar, 2
        // scythe, 3 volley. Reordering it would give the weapons each other's items.
        for (auto* type : {&bow, &mortar, &scythe, &volley}) {
            BagItemData& item = items.emplace_back();
            item.name = type->name + " 1";
            item.itemLevel = 1;
            item.itemType = type;
        }

        meleeEnemy.name = "Crawler";
        // Runs for each enemy spawned from the template. The clips and stats it hands out are
        // members of the arena, shared by all enemies of the kind and not copied for each.
        meleeEnemy.build = [this](engine::SceneObject& root) {
            auto& walker = root.AddComponent<EnemyCircleMover>();
            walker.moveClip.clip = &moveClip;
            walker.moveSpeed = 1.0f;
            walker.convergeSpeedMultiplier = 1.0f;
            EnemyBody(root, walker, meleeCooldown);
            auto& bite = root.AddComponent<EnemyMeleeAttacker>();
            bite.attackClip.clip = &attackClip;
            bite.hitAmount = 8.0f;
        };
        rangedEnemy.name = "Skitter";
        rangedEnemy.build = [this](engine::SceneObject& root) {
            auto& zigzag = root.AddComponent<EnemyXZMover>();
            zigzag.moveClip.clip = &moveClip;
            zigzag.moveSpeed = 1.1f;
            zigzag.moveSideways = true;
            // The sideways limits are those of the spawn ground, so the zig-zag keeps within the
            // strip the enemies started in.
            zigzag.xLimits = {-kHalfWidth, kHalfWidth};
            zigzag.zToStop = kRangedStopZ;
            zigzag.zToDetectPlayer = kRangedStopZ + 2.0f;
            EnemyBody(root, zigzag, rangedCooldown);
            auto& shot = root.AddComponent<EnemyRangedAttacker>();
            shot.hitAmount = 6.0f;
            shot.projectilePrefab = &bolt;
            shot.projectileStyle = EnemyRangedAttacker::ProjectileStyle::Linear;
        };
        bolt.name = "Bolt";
        // A bare object will do: the way the shot flies is chosen on EnemyRangedAttacker through
        // projectileStyle, not on the template.
        bolt.build = [](engine::SceneObject&) {};

        arrow.name = "Arrow";
        // The arrow is an ItemWeapon and a bouncing bullet in one; the shell below is only the
        // former and the pellet only the latter. None of these templates adds a collider, unlike
        // the blade.
        arrow.build = [](engine::SceneObject& root) {
            root.AddComponent<ItemWeapon>();
            root.AddComponent<RicochetBullet>();
        };
        shell.name = "Shell";
        shell.build = [](engine::SceneObject& root) { root.AddComponent<ItemWeapon>(); };
        pellet.name = "Pellet";
        pellet.build = [](engine::SceneObject& root) { root.AddComponent<RicochetBullet>(); };
        needle.name = "Needle";
        needle.build = [](engine::SceneObject& root) { root.AddComponent<PiercingBullet>(); };
        blade.name = "Blade";
        // The blade does its damage by touch, so it needs a body, a collider and a sensor of its
        // own. The body is kinematic, so forces do not push it about, and the collider is a
        // trigger, so it passes through enemies instead of shoving them.
        blade.build = [this](engine::SceneObject& root) {
            root.AddComponent<engine::Rigidbody>().isKinematic = true;
            auto& edge = root.AddComponent<engine::BoxCollider>();
            edge.isTrigger = true;
            edge.size = {1.6f, 1.0f, 0.6f};
            auto& touch = root.AddComponent<DamageableSensorTrigger>();
            touch.tag = kEnemyTag;
            touch.targetTeams = {&enemies};
            auto& contact = root.AddComponent<SensorAttacker>();
            contact.teamData = &players;
            contact.cooldownPerDamageable = 1.0f;
            // The scythe's damage stat goes on the blade, where the contact is handled; the
            // LineDirectionAttacker that sends the blade is given none.
            contact.damagePerHitStat = &scytheDamage;
        };
        popupText.name = "TextPopup";
        popupText.build = [](engine::SceneObject& root) { root.AddComponent<FloatingImageText>(); };
        popupImage.name = "ImagePopup";
        popupImage.build = [](engine::SceneObject& root) { root.AddComponent<FloatingImage>(); };
        soundPlayer.name = "SoundPlayer";
        soundPlayer.build = [](engine::SceneObject& root) {
            auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
            // The audio source sits on a child object, so the player is handed a reference to it.
            root.AddComponent<SoundPlayer>().source = engine::Ref<engine::AudioSource>(source);
        };
    }

    // What every arena enemy carries besides its mover and its action.
    void EnemyBody(engine::SceneObject& root, EnemyMoverBase& mover, const Stat& cooldown) {
        root.SetLayer(kEnemyLayer);
        // The sensors are set up with both this tag and the enemies' team, so an enemy gets the
        // tag here and the team on its Damageable below.
        root.SetTag(kEnemyTag);
        // Without a collider neither the base's trigger sphere nor the blade's box could meet the
        // enemy.
        root.AddComponent<engine::SphereCollider>().radius = 0.45f;
        auto& health = root.AddComponent<Damageable>();
        health.startingHealth = kEnemyHealth;
        health.teamData = &enemies;
        root.AddComponent<EnemyBehavior>();
        root.AddComponent<engine::AnimationStatePlayer>();
        engine::SceneObject& muzzle = root.CreateChild("Muzzle");
        // Enemies are spawned without rotation at positive z, which leaves the base on their -z
        // side; the muzzle is moved that way.
        muzzle.transform().SetLocalPosition({0.0f, 0.6f, -0.3f});
        auto& attacker = root.AddComponent<EnemyAttacker>();
        attacker.teamData = &enemies;
        attacker.muzzlePoint = muzzle.transform();
        // Taken as the common base type, so the same body serves the circling and the zig-zagging
        // mover.
        attacker.enemyMover = mover;
        attacker.winClip.clip = &winClip;
        auto& modifier = root.CreateChild("Cooldown").AddComponent<StatNoModifier>();
        // Only the address is kept, so the stat must outlive the enemies. Both callers pass
        // members of the arena, which are declared before the application and so destroyed after
        // it.
        modifier.stat = &cooldown;
        attacker.cooldownStat = modifier;

        engine::SceneObject& barObject = root.CreateChild("HealthBar");
        barObject.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
        engine::SceneObject& canvas = barObject.CreateChild("Canvas");
        auto& fill = canvas.AddComponent<engine::Image>();
        fill.type = engine::Image::Type::Filled;
        auto& bar = barObject.AddComponent<FloatingHealthbar>();
        // The bar, its canvas and its fill are wired by hand, as each enemy is put together in
        // code.
        bar.damageable = health;
        bar.canvas = canvas;
        bar.healthFillImage = fill;

        auto& smoke = root.CreateChild("Smoke").AddComponent<engine::ParticleSystem>();
        smoke.emission.rateOverTime = 20.0f;
        auto& smoker = root.AddComponent<SmokeAnimator>();
        smoker.smokeParticleSystem = smoke;
        // Smoking from the first hit on, so every hit sets its rate.
        smoker.smokeTriggerAtPercentHealth = 1.0f;
    }

    // Called by the application when the scene is loaded. It sets up the container first, then the
    // camera, the services, the spawn zone and the base with its weapons. The enemies are not made
    // here but by the constructor, once the scene is up.
    void Build(engine::Scene& scene) {
        engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
            context.installers = {&combat};
            context.sceneObject().AddComponent<SceneInstaller>().install =
                [this](engine::Context& c) {
                    // Storage and haptics are members of the arena and are bound as they are. What
                    // is bound from the hierarchy, such as SoundManager and GameLoader, is added
                    // to the Services object further down.
                    c.Bind<StorageManager>().FromInstance(&storage);
                    c.Bind<HapticManager>().FromInstance(&haptics);
                    c.Bind<SoundManager>().FromHierarchy();
                    c.BindPool<SoundPlayer>(soundPlayer);
                    // The spawner component is put on Services in either case; these bindings
                    // alone make the difference between a run with hit numbers and one without.
                    if (basePopups) {
                        c.Bind<FloatingImageTextSpawner>().FromHierarchy();
                        c.BindPool<FloatingImageText>(popupText);
                        c.BindPool<FloatingImage>(popupImage);
                    }
                    c.Bind<GameLoader>().FromHierarchy();
                    c.DeclareSignal<GameSignals::LevelStartedSignal>();
                    c.DeclareSignal<GameSignals::LevelCompletedSignal>();
                    c.DeclareSignal<GameSignals::LevelFailedSignal>();
                };
        });
        engine::SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag(engine::Camera::kMainCameraTag);
        camera.transform().SetPosition({0.0f, 14.0f, -8.0f});
        camera.AddComponent<engine::Camera>();

        engine::SceneObject& services = scene.CreateObject("Services");
        services.AddComponent<GameLoader>().forcedLevelSetting = &level;
        services.AddComponent<SoundManager>();
        services.AddComponent<FloatingImageTextSpawner>();
        services.AddComponent<StatsHolder>();
        // Only its level questions are used here, not its run.
        services.AddComponent<LevelManager>().SetEnabled(false);
        WaveSpawner& spawner = services.AddComponent<WaveSpawner>();
        spawner.keepOverridenWave = false;
        // The arena gives this asset nothing but a name: the enemies under test come from the
        // constructor's loop.
        spawner.levelWaveData = &waves;
        services.AddComponent<ItemsCombatManager>();
        engine::SceneObject& zoneObject = scene.CreateObject("SpawnZone");
        // The zone is centred at z 18 and is 8 deep and 8 wide, so it covers z 14 to 22 and x -4
        // to 4, the same ground as the constructor's rows.
        zoneObject.transform().SetPosition({0.0f, 0.0f, kSpawnNear + kSpawnDepth * 0.5f});
        auto& zone = zoneObject.AddComponent<SpawnZoneRect>();
        zone.size = {2.0f * kHalfWidth, 0.0f, kSpawnDepth};
        zone.stoppingDistance = kStopDistance;
        spawner.spawnZone = zone;

        engine::SceneObject& base = scene.CreateObject("Base");
        auto& health = base.AddComponent<PlayerHealth>();
        health.startingHealth = kBaseHealth;
        health.teamData = &players;
        base.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& reach = base.AddComponent<engine::SphereCollider>();
        // A trigger, so enemies are noticed inside the sphere and not held off at its surface.
        reach.isTrigger = true;
        reach.radius = kSensorRadius;
        auto& sensor = base.AddComponent<DamageableSensorTrigger>();
        sensor.tag = kEnemyTag;
        sensor.targetTeams = {&enemies};
        base.AddComponent<PlayerCombat>().sensor = sensor;
        // Kept for the `sensed` counter that RunArena reports.
        baseSensor = &sensor;
        baseHealth = &health;
        AddWeapons(base, sensor);
    }

    // Hangs a rack with four weapons under the base. Each weapon is made in the same two moves:
    // `weapon` creates the object, its item entry and its muzzle, then `cooldownOf` connects the
    // attacker to its cooldown and that muzzle.
    void AddWeapons(engine::SceneObject& base, DamageableSensorTrigger& sensor) {
        engine::SceneObject& rackObject = base.CreateChild("Weapons");
        rackObject.transform().SetLocalPosition({0.0f, 0.5f, 0.3f});
        auto& rack = rackObject.AddComponent<ArenaWeaponRack>();
        // The rack gets the base's own sensor, so the weapons need no detection of their own.
        rack.sensor = engine::Ref<DamageableSensorBase>(sensor);
        auto weapon = [&](const std::string& name, std::size_t item) -> engine::SceneObject& {
            engine::SceneObject& object = rackObject.CreateChild(name);
            // Pairs the item at the given index with a new data holder on the weapon's object. The
            // item is passed by address, so `items` must be complete and stay in place.
            rack.weapons.push_back(
                {&items[item], engine::Ref<ItemAttackerDataHolder>(
                                   object.AddComponent<ItemAttackerDataHolder>())});
            object.CreateChild("Muzzle").transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
            return object;
        };
        auto cooldownOf = [](engine::SceneObject& object, AttackerBase& attacker,
                             const Stat& stat) {
            // The stat is wrapped in a StatNoModifier on a child object, the same way EnemyBody
            // does it for the enemies.
            auto& modifier = object.CreateChild("Cooldown").AddComponent<StatNoModifier>();
            modifier.stat = &stat;
            attacker.cooldownStat = modifier;
            // Looks up by name the child that `weapon` created, so the name must match there and
            // the object must come from that lambda.
            attacker.muzzlePoint = object.transform().Find("Muzzle");
        };

        engine::SceneObject& bowObject = weapon("Bow", 0);
        auto& single = bowObject.AddComponent<ItemSingleAttacker>();
        single.teamData = &players;
        cooldownOf(bowObject, single, bowCooldown);
        single.damageStat = &bowDamage;
        single.critStat = &bowCritical;
        single.ricochetStat = &bowRicochet;
        single.rangeStat = &bowRange;
        single.bulletSpeed = 30.0f;
        single.weaponPrefab = &arrow;

        engine::SceneObject& mortarObject = weapon("Mortar", 1);
        auto& area = mortarObject.AddComponent<ItemAreaAttacker>();
        area.teamData = &players;
        cooldownOf(mortarObject, area, mortarCooldown);
        area.damageStat = &mortarDamage;
        area.damageRadiusStat = &mortarRadius;
        area.rangeStat = &mortarRange;
        area.duration = 0.8f;
        area.weaponPrefab = &shell;
        engine::SceneObject& indicator = mortarObject.CreateChild("BlastIndicator");
        // Switched off at first, so no blast mark lies on the ground before the mortar is used.
        indicator.SetActive(false);
        area.sphereIndicator = indicator.transform();
        auto& particle =
            mortarObject.CreateChild("BlastParticle").AddComponent<engine::ParticleSystem>();
        // With looping and play on enable both off, the effect stays still until it is asked to
        // play, and then runs for 0.2 s.
        particle.main.looping = false;
        particle.main.playOnEnable = false;
        particle.main.duration = 0.2f;
        area.particle = particle;

        engine::SceneObject& scytheObject = weapon("Scythe", 2);
        auto& line = scytheObject.AddComponent<LineDirectionAttacker>();
        line.teamData = &players;
        cooldownOf(scytheObject, line, scytheCooldown);
        line.attackerPrefab = &blade;
        line.speed = 8.0f;
        // At 8 units a second, 24 units take 3 s, as long as the scythe's cooldown. The distance
        // also reaches past the far edge of the spawn ground at z 22.
        line.moveDistance = 24.0f;

        engine::SceneObject& volleyObject = weapon("Volley", 3);
        auto& burst = volleyObject.AddComponent<LineTargetAttacker>();
        burst.teamData = &players;
        cooldownOf(volleyObject, burst, volleyCooldown);
        // The volley gun gets two bullet templates, a bouncing and a piercing one, along with a
        // stat for each kind of shot.
        burst.bulletPrefab = &pellet;
        burst.piercingBulletPrefab = &needle;
        burst.damageStat = &volleyDamage;
        burst.ricochetStat = &volleyRicochet;
        burst.shotCountStat = &volleyShots;
        burst.pierceStat = &volleyPierce;
        burst.bulletSpeed = 30.0f;
    }

    // First, so that it is the last to go.
    QuietLog quiet;
    // The numbers that float up from the base at each hit it takes.
    bool basePopups = false;
    StorageManager storage;
    // Holds the address of `storage`, which is therefore declared before it and destroyed after
    // it.
    HapticManager haptics{&storage};
    CombatInstaller combat;
    LevelSetting level;
    LevelWaveData waves;
    TeamData players;
    TeamData enemies;
    ClosestAttackerTarget closest;
    engine::AnimationClip moveClip;
    engine::AnimationClip attackClip;
    engine::AnimationClip winClip;
    // The stats are plain members because attackers and modifiers keep their addresses; they have
    // to be there as long as the scene is.
    BenchStat meleeCooldown{"Crawler Cooldown", 1.4f};
    BenchStat rangedCooldown{"Skitter Cooldown", 1.8f};
    BenchType bow{"Bow"};
    BenchType mortar{"Mortar"};
    BenchType scythe{"Scythe"};
    BenchType volley{"Volley"};
    // A deque, as adding at its end leaves earlier elements where they are, so pointers to the
    // items stay valid. A vector could move them when it grows.
    std::deque<BagItemData> items;
    BenchStat bowDamage{"Bow Damage", 12.0f};
    BenchStat bowCooldown{"Bow Cooldown", 1.0f};
    BenchStat bowCritical{"Bow Critical", 0.2f};
    BenchStat bowRicochet{"Bow Ricochet", 2.0f};
    // The same as kSpawnNear, with the mortar's range 2 shorter, so both weapons come into play
    // early in the walk.
    BenchStat bowRange{"Bow Range", 14.0f};
    BenchStat mortarDamage{"Mortar Damage", 18.0f};
    BenchStat mortarCooldown{"Mortar Cooldown", 2.4f};
    BenchStat mortarRadius{"Mortar Radius", 1.6f};
    BenchStat mortarRange{"Mortar Range", 12.0f};
    BenchStat scytheDamage{"Scythe Damage", 10.0f};
    BenchStat scytheCooldown{"Scythe Cooldown", 3.0f};
    BenchStat volleyDamage{"Volley Damage", 7.0f};
    BenchStat volleyCooldown{"Volley Cooldown", 2.6f};
    BenchStat volleyRicochet{"Volley Ricochet", 1.0f};
    BenchStat volleyShots{"Volley Shots", 3.0f};
    BenchStat volleyPierce{"Volley Pierce", 2.0f};
    engine::ObjectTemplate meleeEnemy;
    engine::ObjectTemplate rangedEnemy;
    engine::ObjectTemplate bolt;
    engine::ObjectTemplate arrow;
    engine::ObjectTemplate shell;
    engine::ObjectTemplate pellet;
    engine::ObjectTemplate needle;
    engine::ObjectTemplate blade;
    engine::ObjectTemplate popupText;
    engine::ObjectTemplate popupImage;
    engine::ObjectTemplate soundPlayer;
    // Last, so that the scene goes before the assets it points at.
    engine::Application app;
    // Not owned, as the components belong to the scene. Null until Build has run, which happens
    // within the constructor.
    DamageableSensorTrigger* baseSensor = nullptr;
    PlayerHealth* baseHealth = nullptr;
    // Filled in spawn order together with `attackers`, so the same index in both means the same
    // enemy.
    std::vector<Damageable*> healths;
    std::vector<EnemyAttacker*> attackers;
};

// Builds an arena, lets it run for the warm-up, then times single steps and reports what they
// allocated. Where no iteration count is fixed, the benchmark library may call this several times
// to find one, and each call starts again with a new arena.
void RunArena(benchmark::State& state, float warmUpSeconds, bool basePopups = false) {
    const int enemies = static_cast<int>(state.range(0));
    Arena arena(enemies, basePopups);
    // Outside the timed loop, so neither the time nor the allocations of the warm-up are counted.
    arena.app.Advance(warmUpSeconds);

    std::uint64_t allocations = 0;
    std::uint64_t worst = 0;
    std::uint64_t framesAllocating = 0;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    // Nothing pauses the timer inside the loop, so the readings around the step are part of the
    // measured time and should stay cheap.
    for (auto _ : state) {
        const engine::Scene* scene = arena.app.scenes().activeScene();
        // The count reveals destroyed objects, which use up no id. The ids reveal whatever was
        // made, even if it was gone again by the end of the frame and left the count as it was.
        const int objectsBefore = scene->objectCount();
        // If this probe gets id 100, the result is 101. After a step that makes nothing, the next
        // probe gets 101 and returns 102, which is idBefore + 1. A single new component would
        // raise that to 103.
        const std::uint64_t idBefore = NextInstanceId();
        // Read after the first probe, and `made` is worked out before the second one, so whatever
        // the probes do is kept out of the count.
        const std::uint64_t before = bench_support::Allocations();
        arena.app.Step(kFrame);
        const std::uint64_t made = bench_support::Allocations() - before;
        // The probe itself takes one id.
        const bool quiet =
            NextInstanceId() == idBefore + 1 && scene->objectCount() == objectsBefore;
        allocations += made;
        // The average hides single spikes, so the costliest frame is kept as well.
        worst = std::max(worst, made);
        if (made > 0) ++framesAllocating;
        if (quiet) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    // What the frames were made of: enemies in reach of the base, and enemies hit so far.
    int inReach = 0;
    int hurt = 0;
    // Looks at the battle as it stands after the last step, not at an average over the run.
    for (const EnemyAttacker* attacker : arena.attackers)
        if (attacker->IsInProximity()) ++inReach;
    // A float of 1e7 still resolves steps of 1, so even a hit of 7 would show in this comparison.
    for (const Damageable* health : arena.healths)
        if (health->CurrentHealth() < health->StartingHealth()) ++hurt;
    state.counters["enemies"] = enemies;
    state.counters["in_reach"] = inReach;
    state.counters["hurt"] = hurt;
    state.counters["sensed"] = static_cast<double>(arena.baseSensor->GetDamageables().size());
    state.counters["objects"] = arena.app.scenes().activeScene()->objectCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    // A share from 0 to 1: 300 allocating frames out of 1200 give 0.25. The quiet frames below are
    // reported in the same way.
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating) / frames;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames) / frames;
    // A run without a single quiet frame reports 0 instead of dividing by zero, so this number
    // means something only when quiet_frames is above 0.
    state.counters["quiet_allocs_per_frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                        : 0.0;
}

// No warm-up, so the timed frames follow directly on the steps made by the arena's constructor.
void BM_ArenaAdvance(benchmark::State& state) {
    RunArena(state, 0.0f);
}

void BM_ArenaSiege(benchmark::State& state) {
    // The 16 s of walking are run before the timing starts; the `in_reach` counter tells how many
    // enemies were at the base when the run ended.
    RunArena(state, 16.0f);
}

// The siege with the base's hit numbers shown, as the game shows them.
void BM_ArenaSiegeWithBasePopups(benchmark::State& state) {
    // Differs from BM_ArenaSiege in the popups alone, so the gap between the two results is what
    // the hit numbers cost.
    RunArena(state, 16.0f, true);
}

}  // namespace

// Ten seconds of game time from the spawn, the same frames for every size.
BENCHMARK(BM_ArenaAdvance)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);
// The iteration count is left to the library here: nobody falls, so the siege can go on for as
// many frames as it asks for. The walk in changes from frame to frame and needs its fixed count.
BENCHMARK(BM_ArenaSiege)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaSiegeWithBasePopups)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

/*
 * Builds the arena's content as named assets: a board deck, weapons with their stats and attacker
 * objects, and enemy kinds. BuildArena runs the steps in order, because later ones look up by
 * name, or read from GameContent, what earlier ones left there. Objects are described by build
 * functions stored in templates; these hold copies of pointers found at setup, so a missing asset
 * shows up as a null pointer long before an object is made. The enemy and weapon tables hold most
 * of the balance numbers, and one shared routine or one block per weapon turns them into
 * components. AddSmoke, AddPlayerFigure and AddWalls dress scene objects and, for smoke and
 * animations, rely on assets that BuildArena has registered.
 */
#include "content/ArenaContent.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyBehavior.hpp"
#include "battle/arena/EnemyCircleMover.hpp"
#include "battle/arena/EnemyMeleeAttacker.hpp"
#include "battle/arena/EnemyRangedAttacker.hpp"
#include "battle/arena/EnemySpeedBooster.hpp"
#include "battle/arena/EnemyTwoHead.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "battle/views/EnemyFeedback.hpp"
#include "combat/AttackTargetBase.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/DamageEffectSlow.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/DamageType.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/TeamData.hpp"
#include "combat/presentation/LogRollerVFX.hpp"
#include "combat/presentation/PlayerAnimation.hpp"
#include "combat/presentation/RotateWeaponItem.hpp"
#include "combat/presentation/WallInteractable.hpp"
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
#include "content/ArenaEnemyRemoval.hpp"
#include "content/ArenaItemWeapons.hpp"
#include "content/BattleScene.hpp"
#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "content/ResourcesContent.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "flow/ElementData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/stats/Stat.hpp"

namespace {

using engine::SceneObject;
namespace names = content_names;
namespace ac = arena_content;

// Default and current value are set together, so the stat starts the battle at its table value.
// The address of the returned stat is kept by item types and attackers, so it has to stay valid as
// more assets are added.
Stat& MakeStat(GameContent& content, std::string name, float value) {
    Stat& stat = content.assets.Add<Stat>(std::move(name));
    stat.defaultValue = value;
    stat.currentValue = value;
    return stat;
}

// The pieces that need no lane: every level of the sources, mirrors, conduits, mints and
// wards. Its deck lists level 1 of each; offers and merges find the other levels.
void BuildBoardDeck(GameContent& content) {
    ItemDatabase& deck = content.assets.Add<ItemDatabase>("Arena Deck");
    // The outer loop runs over this list, so both deck lists come out grouped by type in this
    // order, not in the order of allItemLevels.
    const std::string_view types[] = {names::LightSource,   names::PipeSource,
                                      names::Reflector,     names::Pipe,
                                      names::CoinGenerator, names::ShieldGenerator};
    for (std::string_view typeName : types) {
        for (const BagItemData* item : content.allItemLevels) {
            // Null items and items without a type are skipped before the name is read.
            if (!item || !item->itemType || item->itemType->name != typeName) continue;
            deck.allItems.push_back(item);
            // allItems takes every level, activeItems only level 1. A type with levels 1 to 3 adds
            // three entries to the first list and one to the second.
            if (item->itemLevel == 1) deck.activeItems.push_back(item);
        }
    }
    content.arenaBoardDeck = &deck;
}

// ---- Enemies ------------------------------------------------------------------------------

enum class Walk { Converge, Orbit, ZigZag };
// Bite gets the melee attacker; Lob and Shoot share the ranged one and differ in projectile and
// style. A new value needs its own case in BuildEnemyObject, or that enemy is built without an
// attack component.
enum class Action { Bite, Lob, Shoot };

// One arena enemy kind. Crawlers close in and bite; hurlers lob stones from where they came in,
// or circle the base at the edge of their reach when they came in beyond it; skitters zig-zag
// down the field, stop short and shoot straight, some with a dash; twinheads walk in and split
// into two crawlers when they die.
struct EnemyRow {
    // Also the key for the kind's assets: the unit, its template and its sprite use it as it is,
    // while the cooldown, clips and icon add a suffix. Two rows with one name would compete for
    // the same assets.
    std::string_view name;
    std::string_view description;
    float health;
    float power;  // cost against a wave's budget
    Walk walk;
    float speed;
    // Converging and orbiting walkers stop this much beyond the spawn zone's stop distance.
    float stopOffset;
    Action action;
    // Damage of one attack, to be read together with the cooldown: the crawler's 8 every 1.4 is
    // about 5.7 a second, the twinhead's 12 every 1.8 about 6.7.
    float hit;
    float cooldown;
    // The two flags come last and default to false, so plain rows leave them out. Rows are filled
    // by position, so the twinhead has to spell out false for the dash to reach splits.
    bool dash = false;
    bool splits = false;
};

// Beyond the spawn zone's stop distance: most hurlers come in within reach of the base and
// throw from where they stand; those that come in at the zone's far corners circle the base
// (never closer, never further) until the weapons bring them down.
constexpr float kHurlerReach = 16.0f;

// clang-format off
const EnemyRow kEnemies[] = {
    {names::Crawler,  "Scuttles straight at the base and bites.",
     40.0f, 1.0f, Walk::Converge, 1.0f, 0.0f, Action::Bite, 8.0f, 1.4f},
    {names::Hurler,   "Lobs stones over the others from far away, circling when out of reach.",
     30.0f, 2.0f, Walk::Orbit, 0.8f, kHurlerReach, Action::Lob, 7.0f, 2.2f},
    {names::Skitter,  "Zig-zags down the field and shoots from a few steps away; some dash.",
     35.0f, 2.0f, Walk::ZigZag, 1.1f, 0.0f, Action::Shoot, 6.0f, 1.8f, true},
    {names::Twinhead, "Two heads, one temper: cut it down and each head fights on.",
     90.0f, 3.0f, Walk::Converge, 0.7f, 0.0f, Action::Bite, 12.0f, 1.8f, false, true},
};
// clang-format on

// Skitters stop this far up the field and shoot from there.
constexpr float kSkitterStopZ = 6.0f;

// A one-shot burst that clears itself away.
const engine::ObjectTemplate* Burst(GameContent& content, const std::string& name) {
    // The template is registered under the given name as well as returned. AddSmoke later finds
    // "Hit Sparks" by that name, so renaming it in BuildEnemies means changing it there too.
    engine::ObjectTemplate& burst = content.assets.Add<engine::ObjectTemplate>(name);
    burst.build = [](SceneObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        // A looping system would never come to its end action, and spent bursts would pile up in
        // the scene. With 0.2 of emission and 0.3 of particle life, a burst is over after about
        // 0.5.
        particles.main.looping = false;
        particles.main.duration = 0.2f;
        particles.main.startLifetime = 0.3f;
        particles.main.endAction = engine::ParticleEndAction::Destroy;
    };
    return &burst;
}

// Sparks at every hit and smoke that thickens as health falls below half.
void Smoke(SceneObject& root, const engine::ObjectTemplate* sparks) {
    // The smoke particles sit on a child of their own while the animator goes on the root. The
    // sparks are only a template here, null when none was found.
    SceneObject& smokeObject = root.CreateChild("Smoke");
    auto& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
    smoke.emission.rateOverTime = 20.0f;
    auto& animator = root.AddComponent<SmokeAnimator>();
    animator.smokeParticleSystem = smoke;
    animator.hitImpactParticleSystem = sparks;
    // A zone one unit on each side, raised by half a unit, so that it covers the body from the
    // ground up to a height of 1 instead of reaching below the floor.
    animator.hitVfxSpawnZoneSize = {1.0f, 1.0f, 1.0f};
    animator.hitVfxSpawnZoneOffset = {0.0f, 0.5f, 0.0f};
}

// Looping clips last 1.0 and one-shots 0.6. The shortest enemy cooldown is 1.4, so an attack clip
// has run out before the next attack starts.
engine::AnimationClip& Clip(GameContent& content, const std::string& name, bool loop) {
    engine::AnimationClip& clip = content.assets.Add<engine::AnimationClip>(name);
    clip.loop = loop;
    clip.length = loop ? 1.0f : 0.6f;
    return clip;
}

const engine::ObjectTemplate* Missile(GameContent& content, const std::string& name) {
    engine::ObjectTemplate& shot = content.assets.Add<engine::ObjectTemplate>(name);
    // Sprite and template share one name. The sprite is looked up now and captured as a pointer,
    // so building a shot needs neither a lookup nor the content object.
    const engine::Sprite* sprite = content.Sprite(name);
    shot.build = [sprite](SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    };
    return &shot;
}

// What the enemy kinds have in common, filled once by BuildEnemies. Each row works on its own
// copy, in which cooldown is set for that kind and crawler stays null unless the row splits.
struct EnemyKit {
    const TeamData* enemy = nullptr;
    const Stat* cooldown = nullptr;
    const Stat* enemySpeed = nullptr;
    const engine::ObjectTemplate* stone = nullptr;
    const engine::ObjectTemplate* bolt = nullptr;
    const engine::ObjectTemplate* impact = nullptr;
    const engine::ObjectTemplate* hitSpark = nullptr;
    const UnitData* crawler = nullptr;
    // The kinds of status effect the enemies carry out.
    const DamageEffect* freeze = nullptr;
    const DamageEffect* chill = nullptr;
    const DamageEffect* poison = nullptr;
};

// Puts one enemy together from its row. Parts are made in the order in which they refer to each
// other: health and effects, then the mover, then the attacker that needs the mover, then the
// optional split and the visuals.
void BuildEnemyObject(SceneObject& root, const EnemyRow& row, const EnemyKit& kit,
                      const engine::AnimationClip* move, const engine::AnimationClip* attack,
                      const engine::AnimationClip* win, const engine::Sprite* icon) {
    root.SetLayer(units_layers::kEnemyUnit);
    // The Scythe's blade filters by this tag and by the enemy team set on the Damageable below. An
    // enemy lacking either would not match the blade's filter.
    root.SetTag(std::string(ac::kEnemyTag));
    root.AddComponent<engine::SphereCollider>().radius = 0.45f;

    auto& health = root.AddComponent<Damageable>();
    health.startingHealth = row.health;
    health.teamData = kit.enemy;
    auto& effects = root.AddComponent<DamageEffectController>();
    health.damageEffectController = &effects;
    // Each status component is tied to one effect asset, and all enemies share the same three
    // assets. A new status needs both an asset in BuildEnemies and a component here.
    root.AddComponent<DamageEffectStun>().effect = kit.freeze;
    root.AddComponent<DamageEffectSlow>().effect = kit.chill;
    root.AddComponent<DamageEffectDamageOverTime>().effect = kit.poison;
    auto& unit = root.AddComponent<CombatUnit>();
    unit.power = row.power;
    unit.isPlayerUnit = false;
    // Anything that does not bite counts as ranged, so a new action is ranged by default.
    unit.isRangedAttacker = row.action != Action::Bite;
    root.AddComponent<EnemyBehavior>();
    root.AddComponent<ArenaEnemyRemoval>();

    root.AddComponent<engine::AnimationStatePlayer>();
    // Kept as the base type, so that the speed stat and the attacker are wired once below for
    // either mover. Both branches set it, which the dereference further down depends on.
    EnemyMoverBase* mover = nullptr;
    if (row.walk == Walk::ZigZag) {
        auto& zigzag = root.AddComponent<EnemyXZMover>();
        zigzag.moveClip.clip = move;
        zigzag.moveSpeed = row.speed;
        zigzag.moveSideways = true;
        // Side-to-side movement covers the full width of the arena, the same half width from which
        // AddWalls places the walls.
        zigzag.xLimits = {-arena_layout::kHalfWidth, arena_layout::kHalfWidth};
        // Counted from the base, which stands at z = 0.
        zigzag.zToStop = kSkitterStopZ;
        // Detection begins at z = 8, two units before the stop at z = 6, so it comes while the
        // skitter is still walking.
        zigzag.zToDetectPlayer = kSkitterStopZ + 2.0f;
        mover = &zigzag;
    } else {
        auto& walker = root.AddComponent<EnemyCircleMover>();
        walker.moveClip.clip = move;
        walker.moveSpeed = row.speed;
        walker.stopOffset = row.stopOffset;
        // Only the Orbit rows set this; converging walkers use the same component and differ from
        // them in this flag and in the stop offset.
        walker.orbitBeforeApproach = row.walk == Walk::Orbit;
        // Converging at full pace: the multiplier would halve it.
        walker.convergeSpeedMultiplier = 1.0f;
        mover = &walker;
    }
    // All enemies point at the same Stat, so one change to it concerns every enemy alive. The
    // row's own speed stays separate in moveSpeed.
    mover->enemySpeedMultiplier = kit.enemySpeed;
    if (row.dash) {
        auto& dash = root.AddComponent<EnemySpeedBooster>();
        dash.speedBoostMultiplier = 2.2f;
        // The trigger band from 9 to 14 lies wholly beyond the z = 6 where skitters stop and the z
        // = 8 where they detect, so a dash starts during the approach.
        dash.speedBoostTriggerDistanceZMin = 9.0f;
        dash.speedBoostTriggerDistanceZMax = 14.0f;
        dash.speedBoostPossibility = 50.0f;
        dash.speedBoostDurationMin = 1.5f;
        dash.speedBoostDurationMax = 2.5f;
    }

    SceneObject& muzzle = root.CreateChild("Muzzle");
    // Enemies come from positive z towards the base at z = 0, so a negative local z puts the
    // muzzle on the side that faces the base.
    muzzle.transform().SetLocalPosition({0.0f, 0.6f, -0.3f});
    auto& attacker = root.AddComponent<EnemyAttacker>();
    attacker.teamData = kit.enemy;
    attacker.muzzlePoint = muzzle.transform();
    attacker.enemyMover = *mover;
    attacker.winClip.clip = win;
    // The modifier lives on a child object and hands the kind's cooldown stat to the attacker.
    // Enemies of one kind share the stat, but each has its own modifier.
    SceneObject& cooldown = root.CreateChild("Cooldown");
    auto& modifier = cooldown.AddComponent<StatNoModifier>();
    modifier.stat = kit.cooldown;
    attacker.cooldownStat = modifier;
    switch (row.action) {
        case Action::Bite: {
            auto& bite = root.AddComponent<EnemyMeleeAttacker>();
            bite.attackClip.clip = attack;
            bite.hitAmount = row.hit;
            break;
        }
        case Action::Lob:
        case Action::Shoot: {
            auto& shot = root.AddComponent<EnemyRangedAttacker>();
            shot.hitAmount = row.hit;
            shot.impactVfxPrefab = kit.impact;
            if (row.action == Action::Lob) {
                shot.projectilePrefab = kit.stone;
                shot.projectileStyle = EnemyRangedAttacker::ProjectileStyle::Projectile;
                // Only the lobbed stone is given a flight time; the Linear bolt leaves
                // projectileDuration at its default.
                shot.projectileDuration = 0.9f;
            } else {
                shot.projectilePrefab = kit.bolt;
                shot.projectileStyle = EnemyRangedAttacker::ProjectileStyle::Linear;
            }
            break;
        }
    }
    if (row.splits) {
        auto& split = root.AddComponent<EnemyTwoHead>();
        // EnemyBehavior was added near the top of this function, so the lookup finds it. Moving
        // that line below this block would leave the parent null.
        split.parentEnemy = root.GetComponent<EnemyBehavior>();
        // Both heads are full crawler units with 40 health each, so a twinhead takes 90 + 2 * 40 =
        // 170 damage to clear in all, although its power is counted as 3.
        split.childEnemy1 = kit.crawler;
        split.childEnemy2 = kit.crawler;
        split.spawnVfx = kit.impact;
    }

    SceneObject& body = root.CreateChild("Body");
    body.AddComponent<engine::SpriteRenderer>().sprite = icon;
    auto& mesh = body.AddComponent<engine::SkinnedMeshRenderer>();
    body.AddComponent<EffectsFx>();
    auto& feedback = body.AddComponent<EnemyFeedback>();
    feedback.bodyMesh = mesh;
    feedback.height = 1.2f;

    SceneObject& barObject = root.CreateChild("HealthBar");
    barObject.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    SceneObject& canvas = barObject.CreateChild("Canvas");
    auto& fill = canvas.AddComponent<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    auto& bar = barObject.AddComponent<FloatingHealthbar>();
    bar.damageable = health;
    bar.canvas = canvas;
    bar.healthFillImage = fill;
    // Only splitting enemies smoke. For the twinhead's 90 health, the smoke begins below 45.
    if (row.splits) Smoke(root, kit.hitSpark);
}

void BuildEnemies(GameContent& content) {
    EnemyKit kit;
    kit.enemy = content.enemyTeam;
    // This stat is made by the resources content, not here, so that has to be built first. Find
    // gives null for an unknown name, and every enemy would then carry a null multiplier.
    kit.enemySpeed = content.assets.Find<Stat>(resources_content::EnemySpeed);
    kit.stone = Missile(content, "Hurled Stone");
    kit.bolt = Missile(content, "Skitter Bolt");
    kit.hitSpark = Burst(content, "Hit Sparks");
    kit.impact = Burst(content, "Impact Burst");
    // Registers one status effect and returns its address. The icon is looked up as the name
    // followed by " Icon", for example "Freeze Icon".
    const auto kind = [&content](const std::string& name) {
        DamageEffect& effect = content.assets.Add<DamageEffect>(name);
        effect.EffectName = name;
        effect.EffectIcon = content.Sprite(name + " Icon");
        return &effect;
    };
    kit.freeze = kind("Freeze");
    kit.chill = kind("Chill");
    kit.poison = kind("Poison");
    // In order: the crawlers come first, for the twinheads to split into.
    for (const EnemyRow& row : kEnemies) {
        const std::string name(row.name);
        // A fresh copy for each row keeps one kind's cooldown and crawler from leaking into the
        // next.
        EnemyKit own = kit;
        own.cooldown = &MakeStat(content, name + " Cooldown", row.cooldown);
        const engine::AnimationClip* move = &Clip(content, name + " Walk", true);
        const engine::AnimationClip* attack = &Clip(content, name + " Attack", false);
        const engine::AnimationClip* win = &Clip(content, name + " Cheer", false);
        const engine::Sprite* sprite = content.Sprite(name);
        UnitData& data = content.assets.Add<UnitData>(name);
        // Finds the crawler's UnitData by its name, which works only because its row has already
        // been through this loop. With the twinhead listed first, this would be null and both
        // children would be missing.
        own.crawler = row.splits ? content.assets.Find<UnitData>(names::Crawler) : nullptr;
        // Unit data and template are registered under the same name; lookups name the asset type
        // as well, which tells them apart.
        CombatUnitTemplate& unit = content.assets.Add<CombatUnitTemplate>(name);
        unit.power = row.power;
        // Everything is captured by value, because the kit copy and the other locals are gone by
        // the time an enemy is built. The row's string views point at constants, so copying them
        // is enough.
        unit.build = [row, own, move, attack, win, sprite](SceneObject& root) {
            BuildEnemyObject(root, row, own, move, attack, win, sprite);
        };
        data.combatUnit = &unit;
        data.unitIcon = content.Sprite(name + " Icon");
        data.unitName = name;
        data.unitDescription = std::string(row.description);
        content.arenaEnemies.push_back(&data);
    }
}

// ---- Weapons ------------------------------------------------------------------------------

struct WeaponKit {
    // Captured by copy in the weapons' build functions, so the team and the critical damage type
    // have to be set before those functions are created.
    const TeamData* player = nullptr;
    const DamageType* critical = nullptr;
    GameContent* content = nullptr;
};

// Raised a little and moved forward along positive z, up the field where the enemies come from;
// the enemy muzzle points the other way.
SceneObject& Muzzle(SceneObject& root) {
    SceneObject& muzzle = root.CreateChild("Muzzle");
    muzzle.transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
    return muzzle;
}

// Gives the attacker its cooldown through a modifier on a child object, the same arrangement as
// for enemies. The stat pointer is passed on unchecked, null included.
void Cooldown(SceneObject& root, AttackerBase& attacker, const Stat* stat) {
    auto& modifier = root.CreateChild("Cooldown").AddComponent<StatNoModifier>();
    modifier.stat = stat;
    attacker.cooldownStat = modifier;
}

// The sprite goes on first, then parts adds whatever makes this bullet behave as it does. The
// function is moved into the template, which can call it again for every bullet; an empty one
// would throw when called.
const engine::ObjectTemplate* Bullet(GameContent& content, const std::string& name,
                                     std::function<void(SceneObject&)> parts) {
    engine::ObjectTemplate& bullet = content.assets.Add<engine::ObjectTemplate>(name);
    const engine::Sprite* sprite = content.Sprite(name);
    bullet.build = [sprite, parts = std::move(parts)](SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        parts(root);
    };
    return &bullet;
}

// One weapon: its item type with the stats its attacker plays with, "<weapon> <what>".
struct WeaponRow {
    std::string_view name;
    std::string_view description;
    // Order matters only for how the item type lists its stats; attackers find them by name. A
    // stat that a weapon's template asks for has to be listed here, or WeaponStat logs a warning
    // and returns null.
    std::vector<std::pair<std::string_view, float>> stats;
};

// The table is built on the first call and then kept, so the returned reference and the views in
// it stay valid. For scale, a crawler with 40 health falls to four plain arrows at 12 each, or
// three shells at 18.
const std::vector<WeaponRow>& Weapons() {
    static const std::vector<WeaponRow> rows = {
        {names::BounceBow,
         "Shoots the nearest enemy; the arrow bounces on to the next ones.",
         {{ac::Damage, 12.0f},
          {ac::Cooldown, 1.0f},
          {ac::Critical, 0.2f},
          {ac::Ricochet, 2.0f},
          {ac::Range, 14.0f}}},
        {names::Mortar,
         "Lobs a shell that bursts among the enemies.",
         {{ac::Damage, 18.0f}, {ac::Cooldown, 2.4f}, {ac::Radius, 1.6f}, {ac::Range, 12.0f}}},
        {names::Scythe,
         "Sends a blade down the field that cuts whatever it passes.",
         {{ac::Damage, 10.0f}, {ac::Cooldown, 3.0f}}},
        {names::Volley,
         "Fires a burst of bouncing shots, each followed by one that pierces.",
         {{ac::Damage, 7.0f},
          {ac::Cooldown, 2.6f},
          {ac::Ricochet, 1.0f},
          {ac::Shots, 3.0f},
          {ac::Pierce, 2.0f}}},
    };
    return rows;
}

// The weapons as item types, each with its one run item (level 1), listed in the card pool's
// arena deck. Nothing of them is in the game's item database: no board offer, chest or upgrade
// ever names them.
void BuildWeaponTypes(GameContent& content) {
    // Set before the loop, since AddWeapon lists its item only when this deck exists.
    content.arenaWeaponDeck = &content.assets.Add<ItemDatabase>("Arena Weapons");
    AttackTargetBase& nearest =
        content.assets.Add<ClosestAttackerTarget>(std::string(ac::NearestEnemy));
    // The target asset also has to exist before the loop: AddWeapon finds it by name and type, and
    // would otherwise leave the weapons without a target rule.
    nearest.targetText = "Nearest";
    const ElementData* valor = content.assets.Find<ElementData>(items_content::Valor);
    for (const WeaponRow& row : Weapons())
        ac::AddWeapon(content, row.name, row.description, row.stats, valor);
}

// The attacker object of each weapon, beside its ItemAttackerDataHolder; the arena's rack ties
// it to its item and the base's sensor when the battle wakes.
void BuildWeaponTemplates(GameContent& content) {
    // Read from content at this point, so BuildArena has to set criticalHit before calling this
    // function.
    WeaponKit kit;
    kit.player = content.playerTeam;
    kit.critical = content.criticalHit;
    auto stat = [&content](std::string_view weapon, std::string_view what) {
        return arena_content::WeaponStat(content, weapon, what);
    };
    // The result of Find is dereferenced unchecked. BuildWeaponTypes must have registered the
    // "<weapon> Attacker" templates first; here they only receive their build function.
    auto attackerOf = [&content](std::string_view weapon) -> engine::ObjectTemplate& {
        return *content.assets.Find<engine::ObjectTemplate>(std::string(weapon) + " Attacker");
    };

    // The bow: its arrow hits on arrival and bounces on through the RicochetBullet beside it.
    const engine::ObjectTemplate* arrow = Bullet(content, "Bounce Arrow", [](SceneObject& root) {
        root.AddComponent<ItemWeapon>();
        root.AddComponent<RicochetBullet>();
    });
    {
        // Stats are resolved once at setup, outside the build function. A wrong name is therefore
        // logged while content is built, not when the weapon first appears.
        const Stat* damage = stat(names::BounceBow, ac::Damage);
        const Stat* cooldown = stat(names::BounceBow, ac::Cooldown);
        const Stat* critical = stat(names::BounceBow, ac::Critical);
        const Stat* ricochet = stat(names::BounceBow, ac::Ricochet);
        const Stat* range = stat(names::BounceBow, ac::Range);
        attackerOf(names::BounceBow).build = [=](SceneObject& root) {
            root.AddComponent<ItemAttackerDataHolder>();
            auto& bow = root.AddComponent<ItemSingleAttacker>();
            bow.teamData = kit.player;
            bow.muzzlePoint = Muzzle(root).transform();
            Cooldown(root, bow, cooldown);
            bow.damageStat = damage;
            bow.critStat = critical;
            bow.ricochetStat = ricochet;
            bow.rangeStat = range;
            bow.critDamageType = kit.critical;
            // At a speed of 30, an arrow covers the full range of 14 in just under half a second.
            bow.bulletSpeed = 30.0f;
            bow.weaponPrefab = arrow;
        };
    }

    // The mortar: a shell over a high arc, and a blast where the target stood.
    const engine::ObjectTemplate* shell =
        Bullet(content, "Mortar Shell", [](SceneObject& root) { root.AddComponent<ItemWeapon>(); });
    {
        const Stat* damage = stat(names::Mortar, ac::Damage);
        const Stat* cooldown = stat(names::Mortar, ac::Cooldown);
        const Stat* radius = stat(names::Mortar, ac::Radius);
        const Stat* range = stat(names::Mortar, ac::Range);
        const engine::AudioClip* blast = content.Clip("Mortar Blast");
        attackerOf(names::Mortar).build = [=](SceneObject& root) {
            root.AddComponent<ItemAttackerDataHolder>();
            auto& mortar = root.AddComponent<ItemAreaAttacker>();
            mortar.teamData = kit.player;
            mortar.muzzlePoint = Muzzle(root).transform();
            Cooldown(root, mortar, cooldown);
            mortar.damageStat = damage;
            mortar.damageRadiusStat = radius;
            mortar.rangeStat = range;
            // The blast falls where the target stood, so flight time and radius belong together: a
            // crawler at speed 1.0 walks about 0.8 during the flight, still inside the radius of
            // 1.6. A much longer flight would let walkers leave the blast.
            mortar.duration = 0.8f;
            mortar.blastClip = blast;
            mortar.weaponPrefab = shell;
            SceneObject& indicator = root.CreateChild("BlastIndicator");
            indicator.AddComponent<engine::SpriteRenderer>();
            // The indicator starts inactive, so that it does not show from the moment the weapon
            // is built.
            indicator.SetActive(false);
            mortar.sphereIndicator = indicator.transform();
            auto& particle =
                root.CreateChild("BlastParticle").AddComponent<engine::ParticleSystem>();
            particle.main.looping = false;
            // The particle system is a permanent child, unlike the one-shot bursts. Without this
            // it would go off as soon as the weapon is enabled.
            particle.main.playOnEnable = false;
            particle.main.duration = 0.2f;
            mortar.particle = particle;
        };
    }

    // The scythe: a blade sent down the field in its target's line, cutting what it touches.
    const TeamData* player = kit.player;
    // The damage stat goes to the blade, since the blade does the cutting. The Scythe's attacker
    // below only sends it out and has no damage of its own.
    const Stat* cut = stat(names::Scythe, ac::Damage);
    engine::ObjectTemplate& blade = content.assets.Add<engine::ObjectTemplate>("Scythe Blade");
    const engine::Sprite* bladeSprite = content.Sprite("Scythe Blade");
    const TeamData* enemy = content.enemyTeam;
    blade.build = [player, enemy, cut, bladeSprite](SceneObject& root) {
        // The sprite spins, not the blade: its trigger keeps facing down the field.
        SceneObject& art = root.CreateChild("Art");
        art.AddComponent<engine::SpriteRenderer>().sprite = bladeSprite;
        art.AddComponent<RotateWeaponItem>().rotationSpeed = 540.0f;
        // Enemies are built with a collider but no Rigidbody, so the blade brings the body for the
        // pair. Being kinematic, it follows its set path and is not pushed by forces.
        root.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& edge = root.AddComponent<engine::BoxCollider>();
        edge.isTrigger = true;
        // Half the width, 0.8, plus an enemy's radius of 0.45 means the blade touches enemies
        // whose centre is within 1.25 of its line.
        edge.size = {1.6f, 1.0f, 0.6f};
        auto& touch = root.AddComponent<DamageableSensorTrigger>();
        touch.tag = std::string(ac::kEnemyTag);
        touch.targetTeams = {enemy};
        auto& contact = root.AddComponent<SensorAttacker>();
        contact.teamData = player;
        // The blade passes a standing enemy in about (0.6 + 0.9) / 8 = 0.19, well under this gap
        // of 1.0, so one pass gives one cut, while other enemies can be cut in the meantime.
        contact.cooldownPerDamageable = 1.0f;
        contact.damagePerHitStat = cut;
    };
    {
        const Stat* cooldown = stat(names::Scythe, ac::Cooldown);
        const engine::ObjectTemplate* sent = &blade;
        const engine::Sprite* logSprite = content.Sprite("Scythe Log");
        attackerOf(names::Scythe).build = [=](SceneObject& root) {
            root.AddComponent<ItemAttackerDataHolder>();
            auto& scythe = root.AddComponent<LineDirectionAttacker>();
            scythe.teamData = kit.player;
            scythe.muzzlePoint = Muzzle(root).transform();
            Cooldown(root, scythe, cooldown);
            scythe.attackerPrefab = sent;
            // The log that rolls out with each blade.
            SceneObject& log = root.CreateChild("LogBase");
            SceneObject& roller = log.CreateChild("LogRoller");
            roller.AddComponent<engine::SpriteRenderer>().sprite = logSprite;
            auto& rolling = root.AddComponent<LogRollerVFX>();
            rolling.logBase = log.transform();
            rolling.logRoller = roller;
            // With the distance of 24 below, a blade travels for 24 / 8 = 3, as long as the
            // Scythe's base cooldown. A slower blade or a shorter cooldown puts more than one
            // blade on the field at a time.
            scythe.speed = 8.0f;
            // Past the far side of the ground.
            scythe.moveDistance = 24.0f;
        };
    }

    // The volley gun: bursts of bouncing shots, each followed by a piercing one.
    const engine::ObjectTemplate* pellet = Bullet(
        content, "Volley Pellet", [](SceneObject& root) { root.AddComponent<RicochetBullet>(); });
    // Two bullet templates, since bouncing and piercing are separate components: ricochetStat goes
    // with the pellet and pierceStat with the needle.
    const engine::ObjectTemplate* needle = Bullet(
        content, "Volley Needle", [](SceneObject& root) { root.AddComponent<PiercingBullet>(); });
    {
        // Range and critical are not asked for, as the Volley's row lists neither.
        const Stat* damage = stat(names::Volley, ac::Damage);
        const Stat* cooldown = stat(names::Volley, ac::Cooldown);
        const Stat* ricochet = stat(names::Volley, ac::Ricochet);
        const Stat* shots = stat(names::Volley, ac::Shots);
        const Stat* pierce = stat(names::Volley, ac::Pierce);
        attackerOf(names::Volley).build = [=](SceneObject& root) {
            root.AddComponent<ItemAttackerDataHolder>();
            auto& volley = root.AddComponent<LineTargetAttacker>();
            volley.teamData = kit.player;
            volley.muzzlePoint = Muzzle(root).transform();
            Cooldown(root, volley, cooldown);
            volley.bulletPrefab = pellet;
            volley.piercingBulletPrefab = needle;
            volley.damageStat = damage;
            volley.ricochetStat = ricochet;
            volley.shotCountStat = shots;
            volley.pierceStat = pierce;
            volley.bulletSpeed = 30.0f;
        };
    }
}

}  // namespace

// Gives other scene objects the same smoke as the twinhead. The sparks are made in BuildEnemies,
// so calling this before BuildArena would pass a null template.
void arena_content::AddSmoke(engine::SceneObject& root, GameContent& content) {
    Smoke(root, content.assets.Find<engine::ObjectTemplate>("Hit Sparks"));
}

void arena_content::AddPlayerFigure(engine::SceneObject& base, GameContent& content) {
    SceneObject& figure = base.CreateChild("PlayerFigure");
    // Negative z is the side away from the field, so the figure stands behind the base.
    figure.transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
    figure.AddComponent<engine::SpriteRenderer>().sprite = content.Sprite("Player Figure");
    figure.AddComponent<engine::AnimationStatePlayer>();
    auto& animation = figure.AddComponent<PlayerAnimation>();
    // The three clips are registered at the end of BuildArena under exactly these names. If it has
    // not run, or a name changes on one side only, the clip is null.
    animation.idleClip.clip = content.assets.Find<engine::AnimationClip>("Player Idle");
    animation.deathClip.clip = content.assets.Find<engine::AnimationClip>("Player Death");
    animation.enemyDetectedClip.clip = content.assets.Find<engine::AnimationClip>("Player Alert");
    animation.lowerBodyMask = {"Lower Body", {"Hips", "Left Leg", "Right Leg"}};
}

void arena_content::AddWalls(engine::SceneObject& ground, GameContent& content) {
    // With walls 0.5 thick, the inner face lies 1.75 outside the half width. A skitter at its
    // sideways limit, with a radius of 0.45, still keeps 1.3 clear of the wall.
    constexpr float kWallX = arena_layout::kHalfWidth + 2.0f;
    constexpr float kLength = 24.0f;
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& wall = ground.CreateChild(side < 0.0f ? "WallLeft" : "WallRight");
        // A box reaches equally far both ways from its centre, so half the length in z makes the
        // wall run from 0 to 24, and a height of 0.5 sets its lower edge on the ground.
        wall.transform().SetLocalPosition({side * kWallX, 0.5f, kLength * 0.5f});
        wall.AddComponent<engine::SpriteRenderer>().sprite = content.Sprite("Arena Wall");
        wall.AddComponent<engine::BoxCollider>().size = {0.5f, 1.0f, kLength};
        wall.AddComponent<WallInteractable>();
    }
}

// Registers a weapon as four kinds of asset: the item type, its stats, a level 1 item and an
// attacker template. The template comes back without a build function, which the caller has to
// supply before the weapon can be made.
engine::ObjectTemplate& arena_content::AddWeapon(
    GameContent& content, std::string_view name, std::string_view description,
    const std::vector<std::pair<std::string_view, float>>& stats, const ElementData* element) {
    BagItemTypeData& type = content.assets.Add<BagItemTypeData>(std::string(name));
    type.description = std::string(description);
    type.targetType = content.assets.Find<ClosestAttackerTarget>(NearestEnemy);
    // This clip is a sound fetched from content, not one of the animation clips that the Clip
    // helper in this file creates.
    type.attackClip = content.Clip(type.name + " Attack");
    // With no indices left, none of the weapon's stats counts as upgradeable.
    type.upgradeableStatsIndices.clear();
    type.isActive = true;
    // A null element is allowed and leaves the type's elements as they were.
    if (element) type.elements = {element};
    for (const auto& [what, value] : stats)
        type.stats.push_back(&MakeStat(content, type.name + " " + std::string(what), value));
    BagItemData& item = content.assets.Add<BagItemData>(type.name + " 1");
    item.itemType = &type;
    item.itemLevel = 1;
    // The item's name already includes the level, so the icon is looked up as "<weapon> 1 Icon".
    item.defaultSprite = content.Sprite(item.name + " Icon");
    engine::ObjectTemplate& prefab =
        content.assets.Add<engine::ObjectTemplate>(type.name + " Attacker");
    item.itemAttackerPrefab = &prefab;
    // Without a deck the weapon is still registered and can be found by name, but it is not listed
    // anywhere for drawing.
    if (content.arenaWeaponDeck) {
        content.arenaWeaponDeck->allItems.push_back(&item);
        content.arenaWeaponDeck->activeItems.push_back(&item);
    }
    return prefab;
}

Stat* arena_content::WeaponStat(GameContent& content, std::string_view weapon,
                                std::string_view what) {
    // Joined with a single space exactly as in AddWeapon, so this finds the very Stat object that
    // the item type holds. A change to its current value is seen from both sides.
    const std::string name = std::string(weapon) + " " + std::string(what);
    Stat* stat = content.assets.Find<Stat>(name);
    // A miss is only a warning. The null goes back to the caller, who has to cope with it or leave
    // that stat unset.
    if (!stat) engine::Log::Warning("Arena content: no weapon stat '" + name + "'.");
    return stat;
}

void BuildArena(GameContent& content) {
    // The board deck is gathered from items made earlier. Returning here comes before anything is
    // added, so a call in the wrong order leaves no half-built arena content.
    if (!content.itemDatabase) {
        engine::Log::Error("Arena content: the items must be built first.");
        return;
    }
    BuildBoardDeck(content);
    DamageType& critical = content.assets.Add<DamageType>("Critical");
    critical.damageIcon = content.Sprite("Critical Icon");
    // Has to come before BuildWeaponTemplates, which copies this pointer into the bow's build
    // function. Set later, the bow would keep the old value.
    content.criticalHit = &critical;
    // Types before templates: this call makes the stats and empty attacker templates that the next
    // one looks up and fills.
    BuildWeaponTypes(content);
    BuildWeaponTemplates(content);
    BuildEnemies(content);
    arena_item_weapons::Build(content);
    arena_item_weapons::BuildBeamsAndBoomerang(content);
    // Only the idle clip loops; death and alert play once. AddPlayerFigure finds all three by
    // name.
    Clip(content, "Player Idle", true);
    Clip(content, "Player Death", false);
    Clip(content, "Player Alert", false);
}

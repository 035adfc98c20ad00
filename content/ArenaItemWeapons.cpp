/*
 * Registers five arena weapons with the status effects they apply, and ties skill cards to the
 * weapons they change. Build gathers the shared assets into a Kit and passes it to one builder per
 * weapon. Each builder declares its stats through AddWeapon, fetches them again as pointers and
 * stores a build function on the attacker template, which sets up the scene object when the
 * template is built. AddWeaponSkills works from the other end: it searches the rack's finished
 * weapons for their attackers and hands those, with item types and card data, to skill components.
 * It finds assets by name, so the content has to be registered before it runs.
 */
#include "content/ArenaItemWeapons.hpp"

#include <string>
#include <utility>
#include <vector>

#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/MultimodePlayerBuffAttacker.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/MultimodeProjectileAttackers.hpp"
#include "combat/MultimodeThrowableAttacker.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/presentation/CatapultBallDecider.hpp"
#include "combat/presentation/WeaponAimer.hpp"
#include "combat/presentation/WeaponAimerSelector.hpp"
#include "combat/presentation/WeaponAnimationCatapult.hpp"
#include "combat/presentation/WeaponAnimationCrossbow.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "combat/weapons/MultimodeThrowableWeapon.hpp"
#include "content/ArenaContent.hpp"
#include "content/ArenaWeaponParts.hpp"
#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "flow/BoomerangCustomSkills.hpp"
#include "flow/CactusCustomSkill.hpp"
#include "flow/ElementData.hpp"
#include "flow/GlacierCustomSkills.hpp"
#include "flow/GlovesCustomSkill.hpp"
#include "flow/SkillData.hpp"
#include "flow/SpearCustomSkills.hpp"
#include "flow/WhiskeyRelated.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {

using engine::SceneObject;
using engine::Vector3;
namespace aw = arena_item_weapons;
using arena_weapon_parts::Burst;
using arena_weapon_parts::Cooldown;
using arena_weapon_parts::MakeStat;
using arena_weapon_parts::Muzzle;
using arena_weapon_parts::Zone;

// The stats of these weapons, "<weapon> <what>", beside the arena's own.
constexpr std::string_view kDamage = "Damage";
// The same constant names a stat when a weapon declares it and when the builder looks it up. The
// lookup goes by text, so a name used on one side only would give null.
constexpr std::string_view kCooldown = "Cooldown";
constexpr std::string_view kRange = "Range";
constexpr std::string_view kCritical = "Critical Chance";
constexpr std::string_view kShots = "Shots";
constexpr std::string_view kSpread = "Spread";
constexpr std::string_view kRicochet = "Ricochet";
constexpr std::string_view kPierce = "Pierce";
constexpr std::string_view kVolleys = "Extra Volleys";
constexpr std::string_view kBlastDamage = "Blast Damage";
constexpr std::string_view kBlastRadius = "Blast Radius";
constexpr std::string_view kBlastDuration = "Blast Duration";
constexpr std::string_view kTrailShots = "Trail Shots";
constexpr std::string_view kTrailSpread = "Trail Spread";
// Counts what a hit scatters: the glacier's splinters and the cactus bomb's spines. Each weapon
// has its own stat, as the weapon's name comes first in the full name.
constexpr std::string_view kShards = "Shards";
constexpr std::string_view kShardDamage = "Shard Damage";
constexpr std::string_view kShardBlastDamage = "Shard Blast Damage";
constexpr std::string_view kShardBlastRadius = "Shard Blast Radius";
constexpr std::string_view kFrozenBonus = "Frozen Bonus";
constexpr std::string_view kArmor = "Armor";
constexpr std::string_view kHeal = "Heal";

// The effect kinds the arena's enemies carry out, and the effect types the weapons apply.
constexpr std::string_view kFreeze = "Freeze";
constexpr std::string_view kPoison = "Poison";

// Narrows the arena's lookup to a const pointer, for stats that are only handed on to be read.
// Code that needs a mutable Stat calls arena_content::WeaponStat itself.
const Stat* WeaponStat(GameContent& content, std::string_view weapon, std::string_view what) {
    return arena_content::WeaponStat(content, weapon, what);
}

// A glow the projectile carries while its shot holds the effect.
const engine::ObjectTemplate* Glow(GameContent& content, const std::string& name) {
    engine::ObjectTemplate& glow = content.assets.Add<engine::ObjectTemplate>(name);
    glow.build = [](SceneObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        particles.emission.rateOverTime = 12.0f;
    };
    return &glow;
}

// Makes an effect type with three stats of its own. For Freeze these are "Freeze Value" at 1,
// "Freeze Duration" at 0.5 and "Freeze Stack" at 1. The stack is fixed at 1 for both effects,
// while value and duration come from the caller.
DamageEffectType& EffectType(GameContent& content, std::string_view name, float value,
                             float duration, const engine::ObjectTemplate* glow) {
    const std::string typeName(name);
    DamageEffectType& type = content.assets.Add<DamageEffectType>(typeName);
    // The effect kind and the effect type share one name and are told apart by asset type. The
    // kind is not made here, so it has to be among the assets already.
    type.effect = content.assets.Find<DamageEffect>(typeName);
    type.damageEffectIcon = content.Sprite(typeName + " Icon");
    type.effectWeaponVFX = glow;
    // The type keeps the address of each stat, not its number, so a later change to a stat is seen
    // by whoever reads it through the type.
    type.effectValueStat = &MakeStat(content, typeName + " Value", value);
    type.effectDurationStat = &MakeStat(content, typeName + " Duration", duration);
    type.effectStackStat = &MakeStat(content, typeName + " Stack", 1.0f);
    return type;
}

// A projectile with one visual per item level.
const engine::ObjectTemplate* Projectile(GameContent& content, const std::string& name,
                                         std::vector<DirectionSets> directions = {}) {
    engine::ObjectTemplate& shot = content.assets.Add<engine::ObjectTemplate>(name);
    const engine::Sprite* sprite = content.Sprite(name);
    // The sprite is looked up once, outside the function, so building a shot needs no access to
    // content. The directions are moved into the capture because the caller's list ends with this
    // call.
    shot.build = [sprite, directions = std::move(directions)](SceneObject& root) {
        auto& projectile = root.AddComponent<MultimodeProjectileWeapon>();
        // Copies the captured list rather than moving it, since the template can be built many
        // times and each shot needs the full set.
        projectile.subProjectileDirections = directions;
        // Level1 to Level4 are added in ascending order, so the visual of level n sits at index n
        // - 1. All four show the same sprite.
        for (int level = 1; level <= 4; ++level) {
            SceneObject& visual = root.CreateChild("Level" + std::to_string(level));
            visual.AddComponent<engine::SpriteRenderer>().sprite = sprite;
            projectile.weaponLevelVisuals.emplace_back(visual);
        }
    };
    return &shot;
}

// The counterpart of Projectile for lobbed shots: a single sprite on the root and no visuals per
// level. The cactus passes direction sets, while its spine leaves the list empty.
const engine::ObjectTemplate* Throwable(GameContent& content, const std::string& name,
                                        std::vector<DirectionSets> directions = {}) {
    engine::ObjectTemplate& shot = content.assets.Add<engine::ObjectTemplate>(name);
    const engine::Sprite* sprite = content.Sprite(name);
    shot.build = [sprite, directions = std::move(directions)](SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        root.AddComponent<MultimodeThrowableWeapon>().subProjectileDirections = directions;
    };
    return &shot;
}

// Assets the weapon builders share, gathered once in Build. The build functions capture a copy, so
// the Kit itself may go out of scope, but the assets it points at must live as long as the
// templates.
struct Kit {
    const TeamData* player = nullptr;
    const DamageType* critical = nullptr;
    const DamageEffectType* freeze = nullptr;
    const DamageEffectType* poison = nullptr;
    // The effect itself, which the spear's bonus is keyed on. The freeze member above is the type
    // with its value and duration, which the glacier's shots apply.
    const DamageEffect* freezeKind = nullptr;
    const engine::ObjectTemplate* spark = nullptr;
};

// The spear: a fan of three that bounces on and pierces through, aimed by a crossbow that turns
// to its target. Frozen enemies take more from it.
void BuildSpear(GameContent& content, const Kit& kit) {
    // AddWeapon comes first because it creates the stats that the lookups below need: the pair
    // with kDamage becomes "Spear Damage" at 9. A stat fetched below but left out of this list
    // would come back null.
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Spear, "Throws a fan of spears that bounce on and pierce through.",
        {{kDamage, 9.0f},
         {kCooldown, 1.6f},
         {kRange, 15.0f},
         {kShots, 3.0f},
         {kSpread, 24.0f},
         {kRicochet, 1.0f},
         {kPierce, 1.0f},
         {kFrozenBonus, 1.5f}},
        content.assets.Find<ElementData>(items_content::Valor));
    // The spear's direction list stays empty, as it sends out no sub projectiles; its fan comes
    // from the shot count and the spread stats.
    const engine::ObjectTemplate* spear = Projectile(content, "Spear Shaft");
    const Stat* damage = WeaponStat(content, aw::Spear, kDamage);
    const Stat* cooldown = WeaponStat(content, aw::Spear, kCooldown);
    const Stat* range = WeaponStat(content, aw::Spear, kRange);
    const Stat* shots = WeaponStat(content, aw::Spear, kShots);
    const Stat* spread = WeaponStat(content, aw::Spear, kSpread);
    const Stat* ricochet = WeaponStat(content, aw::Spear, kRicochet);
    const Stat* pierce = WeaponStat(content, aw::Spear, kPierce);
    // Uses the arena's lookup directly to keep the pointer mutable, as it goes into the damage
    // controller's entry and not into one of the attacker's stat fields.
    Stat* frozenBonus = arena_content::WeaponStat(content, aw::Spear, kFrozenBonus);
    const engine::Sprite* bowSprite = content.Sprite("Spear Crossbow");
    // The function outlives this call, so it captures by value. Although kit is a reference
    // parameter, the capture stores a copy of the whole Kit, not a reference to Build's local.
    prefab.build = [=](SceneObject& root) {
        // AttackerOf goes from a weapon's holder to its attacker with GetComponent, so the two
        // have to sit on the same object.
        root.AddComponent<ItemAttackerDataHolder>();
        auto& attacker = root.AddComponent<MultimodeProjectileAttacker>();
        attacker.teamData = kit.player;
        attacker.attackDelay = 0.25f;
        Cooldown(root, attacker, cooldown);
        attacker.multimodeProjectilePrefab = spear;
        attacker.projectileSpeed = 40.0f;
        attacker.critDamageType = kit.critical;
        attacker.projectileHitVFX = kit.spark;
        attacker.damageStat = damage;
        attacker.rangeStat = range;
        attacker.ammoCountStat = shots;
        attacker.ammoSpreadAngleStat = spread;
        attacker.ricochetStat = ricochet;
        attacker.piercingStat = pierce;
        auto& bonus = root.AddComponent<WeaponDamageEffectController>();
        // Ties "Spear Frozen Bonus", 1.5, to the freeze kind and not to one effect type, so the
        // entry doesn't depend on the type the glacier applies. The middle member stays at its
        // default.
        bonus.DamageEffectStat.push_back({kit.freezeKind, {}, frozenBonus});
        attacker.weaponDamageEffectController = bonus;
        attacker.weaponDamageOnHitMultiplier = true;

        // Aim > Body > Bow > Arrow: the aim turns to the attack, the bow to the target.
        SceneObject& aim = root.CreateChild("Aim");
        SceneObject& body = aim.CreateChild("Body");
        SceneObject& bow = body.CreateChild("Bow");
        bow.AddComponent<engine::SpriteRenderer>().sprite = bowSprite;
        SceneObject& arrow = bow.CreateChild("Arrow");
        arrow.AddComponent<engine::SpriteRenderer>();
        // The muzzle hangs under the aim and not under the root, so it turns with the aim and the
        // spears leave from the side that faces the target.
        SceneObject& muzzle = Muzzle(aim);
        attacker.muzzlePoint = muzzle.transform();
        auto& aimer = root.AddComponent<WeaponAimer>();
        aimer.projectileAttacker = attacker;
        aimer.aimTransform = aim.transform();
        aimer.muzzlePointTransform = muzzle.transform();
        // The selector takes a list of aimers, and the spear puts its only one there.
        root.AddComponent<WeaponAimerSelector>().weaponAimers.emplace_back(aimer);
        auto& animation = root.AddComponent<WeaponAnimationCrossbow>();
        animation.bow = bow.transform();
        animation.arrow = arrow;
        animation.body = body.transform();
    };
}

// The glacier: an ice bolt whose hit freezes and leaves a freezing patch, a trail of two frost
// shards after it, and two splinters that seek the nearest enemies from where it struck.
void BuildGlacier(GameContent& content, const Kit& kit) {
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Glacier, "Shoots an ice bolt that freezes and leaves a freezing patch.",
        {{kDamage, 6.0f},
         {kCooldown, 2.2f},
         {kRange, 13.0f},
         {kBlastDamage, 4.0f},
         {kBlastRadius, 1.6f},
         {kBlastDuration, 1.0f},
         {kTrailShots, 2.0f},
         {kTrailSpread, 30.0f},
         {kShards, 2.0f},
         {kShardDamage, 3.0f}},
        content.assets.Find<ElementData>(items_content::Valor));
    // One template for each stage of the shot: the bolt itself, the shards that trail it and the
    // splinters made where it hits.
    const engine::ObjectTemplate* bolt = Projectile(content, "Ice Bolt");
    const engine::ObjectTemplate* shard = Projectile(content, "Frost Shard");
    const engine::ObjectTemplate* splinter = Projectile(content, "Ice Splinter");
    // The patch is the timed zone an explosion leaves behind. The chill burst is the short effect,
    // reused for the hits of bolt, shards and splinters and for each enemy the explosion reaches.
    const engine::ObjectTemplate* patch = Zone(content, "Frost Patch");
    const engine::ObjectTemplate* chill = Burst(content, "Chill Burst");
    const Stat* damage = WeaponStat(content, aw::Glacier, kDamage);
    const Stat* cooldown = WeaponStat(content, aw::Glacier, kCooldown);
    const Stat* range = WeaponStat(content, aw::Glacier, kRange);
    const Stat* blastDamage = WeaponStat(content, aw::Glacier, kBlastDamage);
    const Stat* blastRadius = WeaponStat(content, aw::Glacier, kBlastRadius);
    const Stat* blastDuration = WeaponStat(content, aw::Glacier, kBlastDuration);
    const Stat* trailShots = WeaponStat(content, aw::Glacier, kTrailShots);
    const Stat* trailSpread = WeaponStat(content, aw::Glacier, kTrailSpread);
    const Stat* shards = WeaponStat(content, aw::Glacier, kShards);
    const Stat* shardDamage = WeaponStat(content, aw::Glacier, kShardDamage);
    // Only the effect type is given; the first member stays null. The same set goes to the direct
    // hit and to the explosion, so both freeze.
    const DamageEffectSet freeze{nullptr, kit.freeze};
    prefab.build = [=](SceneObject& root) {
        root.AddComponent<ItemAttackerDataHolder>();
        auto& attacker = root.AddComponent<MultimodeProjectileAttacker>();
        attacker.teamData = kit.player;
        attacker.muzzlePoint = Muzzle(root).transform();
        Cooldown(root, attacker, cooldown);
        attacker.multimodeProjectilePrefab = bolt;
        attacker.projectileSpeed = 30.0f;
        attacker.critDamageType = kit.critical;
        attacker.projectileHitVFX = chill;
        attacker.projectileExplosionVFXTimed = patch;
        attacker.projectileExplosionVFXPerEnemy = chill;
        attacker.damageStat = damage;
        attacker.rangeStat = range;
        attacker.normalDamageEffects = {freeze};
        // The explosion has numbers of its own, apart from the bolt's damage of 6: 4 damage, a
        // range of 1.6 and a duration of 1.0.
        attacker.explosionOnHitDamageStat = blastDamage;
        attacker.explosionOnHitRangeStat = blastRadius;
        attacker.explosionOnHitDurartionStat = blastDuration;
        attacker.explosionDamageEffects = {freeze};
        attacker.multimodeTrailProjectilePrefab = shard;
        attacker.trailProjectileCountStat = trailShots;
        attacker.trailProjectileSpreadAngleStat = trailSpread;
        attacker.trailProjectileHitVFX = chill;
        attacker.multimodeSubProjectilePrefabs = {splinter};
        // Splinters pick their own targets, which is why their template carries no direction sets,
        // unlike the cactus, whose spines fly to fixed offsets.
        attacker.subProjectileTargetClosestEnemies = true;
        // Two splinters at 3 damage each, taken from the shard stats. The trailing shards have
        // their own count, "Glacier Trail Shots", so the two can change independently.
        attacker.subProjectileOnHitCountStat = shards;
        attacker.subProjectileOnHitDamageStat = shardDamage;
        attacker.subProjectileHitVFX = chill;
    };
}

// The twin crossbow: two muzzles, each sending a bolt at the target from both, and a second
// volley at half damage a moment later.
void BuildTwinCrossbow(GameContent& content, const Kit& kit) {
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::TwinCrossbow, "Two crossbows that shoot together, twice.",
        {{kDamage, 4.0f}, {kCooldown, 1.8f}, {kRange, 14.0f}, {kVolleys, 1.0f}},
        content.assets.Find<ElementData>(items_content::Valor));
    const engine::ObjectTemplate* bolt = Projectile(content, "Crossbow Bolt");
    const Stat* damage = WeaponStat(content, aw::TwinCrossbow, kDamage);
    const Stat* cooldown = WeaponStat(content, aw::TwinCrossbow, kCooldown);
    const Stat* range = WeaponStat(content, aw::TwinCrossbow, kRange);
    const Stat* volleys = WeaponStat(content, aw::TwinCrossbow, kVolleys);
    prefab.build = [=](SceneObject& root) {
        root.AddComponent<ItemAttackerDataHolder>();
        // This attacker takes a list of projectile and muzzle pairs where the spear's and the
        // glacier's take a single projectile, so one attack can use both muzzles and one cooldown
        // covers them.
        auto& attacker = root.AddComponent<MultimodeProjectileAttackers>();
        attacker.teamData = kit.player;
        attacker.muzzlePoint = Muzzle(root).transform();
        Cooldown(root, attacker, cooldown);
        // Runs twice: -0.4 gives LeftMuzzle and 0.4 gives RightMuzzle, mirrored on x at the same
        // height and depth. Both pairs use the same bolt template, and only the muzzle differs.
        for (const float side : {-0.4f, 0.4f}) {
            SceneObject& muzzle = root.CreateChild(side < 0.0f ? "LeftMuzzle" : "RightMuzzle");
            muzzle.transform().SetLocalPosition({side, 0.3f, 0.6f});
            attacker.multimodeProjectilePrefabs.push_back({bolt, muzzle.transform()});
        }
        attacker.projectileSpeed = 45.0f;
        attacker.critDamageType = kit.critical;
        attacker.projectileHitVFX = kit.spark;
        attacker.damageStat = damage;
        attacker.rangeStat = range;
        // Counts the volleys after the first, so a stat of 1 gives two in all and 0 would leave a
        // single one.
        attacker.additionalShootCountStat = volleys;
    };
}

// The cactus bomb: a catapult lobs it onto the target, where it bursts into a poison cloud,
// bounces on once and scatters two spines to the sides.
void BuildCactusBomb(GameContent& content, const Kit& kit) {
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::CactusBomb, "Lobs a cactus that bursts into a poison cloud and spines.",
        {{kDamage, 12.0f},
         {kCooldown, 3.2f},
         {kRange, 16.0f},
         {kCritical, 0.15f},
         {kRicochet, 1.0f},
         {kBlastDamage, 5.0f},
         {kBlastRadius, 2.0f},
         {kBlastDuration, 1.5f},
         {kShards, 2.0f},
         {kShardDamage, 4.0f},
         {kShardBlastDamage, 3.0f},
         {kShardBlastRadius, 1.0f}},
        content.assets.Find<ElementData>(items_content::Valor));
    // Entry 1: where two spines go, as offsets from the landing point.
    std::vector<DirectionSets> spread{{{Vector3(0.0f, 0.0f, 3.0f)}},
                                      {{Vector3(-2.5f, 0.0f, 1.5f), Vector3(2.5f, 0.0f, 1.5f)}}};
    const engine::ObjectTemplate* spine = Throwable(content, "Cactus Spine");
    // The entry for n spines is at index n - 1 and holds n offsets. The shard stat of 2 uses index
    // 1, with x at -2.5 and 2.5 and z at 1.5. There are entries for one and two spines, so a
    // higher count needs another entry. The list is moved away here and must not be used
    // afterwards.
    const engine::ObjectTemplate* cactus = Throwable(content, "Cactus", std::move(spread));
    const engine::ObjectTemplate* cloud = Zone(content, "Poison Cloud");
    const engine::ObjectTemplate* puff = Burst(content, "Spine Puff");
    const Stat* damage = WeaponStat(content, aw::CactusBomb, kDamage);
    const Stat* cooldown = WeaponStat(content, aw::CactusBomb, kCooldown);
    const Stat* range = WeaponStat(content, aw::CactusBomb, kRange);
    const Stat* critical = WeaponStat(content, aw::CactusBomb, kCritical);
    const Stat* ricochet = WeaponStat(content, aw::CactusBomb, kRicochet);
    const Stat* blastDamage = WeaponStat(content, aw::CactusBomb, kBlastDamage);
    const Stat* blastRadius = WeaponStat(content, aw::CactusBomb, kBlastRadius);
    const Stat* blastDuration = WeaponStat(content, aw::CactusBomb, kBlastDuration);
    // The spines use the general shard names. The lookup puts the weapon's name in front, so these
    // are separate from the glacier's shard stats.
    const Stat* spines = WeaponStat(content, aw::CactusBomb, kShards);
    const Stat* spineDamage = WeaponStat(content, aw::CactusBomb, kShardDamage);
    const Stat* spineBlast = WeaponStat(content, aw::CactusBomb, kShardBlastDamage);
    const Stat* spineRadius = WeaponStat(content, aw::CactusBomb, kShardBlastRadius);
    const DamageEffectSet poison{nullptr, kit.poison};
    // Sprites for levels 1 to 4 at index 0 to 3, so the order of this list is the order of the
    // levels. The build function captures a copy of the list.
    std::vector<const engine::Sprite*> balls;
    for (int level = 1; level <= 4; ++level)
        balls.push_back(content.Sprite("Cactus Ball " + std::to_string(level)));
    const engine::Sprite* catapultSprite = content.Sprite("Cactus Catapult");
    prefab.build = [=](SceneObject& root) {
        // The holder is kept in a variable here, unlike in the other builders, because the ball
        // decider at the end needs it.
        auto& holder = root.AddComponent<ItemAttackerDataHolder>();
        auto& attacker = root.AddComponent<MultimodeThrowableAttacker>();
        attacker.teamData = kit.player;
        attacker.attackDelay = 0.4f;
        // Gives its own muzzle offset, 0.8 on y and 0.6 on z, in place of the default the other
        // weapons use.
        attacker.muzzlePoint = Muzzle(root, {0.0f, 0.8f, 0.6f}).transform();
        Cooldown(root, attacker, cooldown);
        attacker.multimodeProjectilePrefab = cactus;
        attacker.critDamageType = kit.critical;
        attacker.projectileHitVFX = puff;
        attacker.projectileExplosionVFXTimed = cloud;
        attacker.damageStat = damage;
        attacker.rangeStat = range;
        // Of these five weapons this is the only one with a critical chance, 0.15. The spear,
        // glacier and twin crossbow set the critical damage type but no chance stat.
        attacker.criticalPossibilityStat = critical;
        attacker.ricochetStat = ricochet;
        attacker.explosionOnHitDamageStat = blastDamage;
        attacker.explosionOnHitRangeStat = blastRadius;
        attacker.explosionOnHitDurartionStat = blastDuration;
        // The poison goes to the explosion alone. The direct hit gets no effect set, unlike the
        // glacier's, which freezes on the hit as well.
        attacker.explosionDamageEffects = {poison};
        attacker.multimodeSubProjectilePrefabs = {spine};
        attacker.subProjectileOnHitCountStat = spines;
        attacker.subProjectileOnHitDamageStat = spineDamage;
        // The spines burst too: 4 damage for the hit, then 3 within a range of 1. The cactus's own
        // blast is larger, 5 within 2, and has a duration stat as well.
        attacker.subProjectileExplosionOnHitDamageStat = spineBlast;
        attacker.subProjectileExplosionOnHitRangeStat = spineRadius;
        attacker.subProjectileHitVFX = puff;

        // Body > Lever > Bomb: the lever swings up over the attack delay and lets the bomb go.
        SceneObject& body = root.CreateChild("Body");
        body.AddComponent<engine::SpriteRenderer>().sprite = catapultSprite;
        SceneObject& lever = body.CreateChild("Lever");
        SceneObject& bomb = lever.CreateChild("Bomb");
        // The renderer gets no sprite at this point. It goes to the decider together with the four
        // level sprites and the holder.
        auto& ball = bomb.AddComponent<engine::SpriteRenderer>();
        auto& animation = root.AddComponent<WeaponAnimationCatapult>();
        animation.lever = lever.transform();
        animation.bomb = bomb;
        animation.body = body.transform();
        auto& decider = root.AddComponent<CatapultBallDecider>();
        decider.levelBasedCatapultBall = ball;
        decider.levelBasedCatapultBalls = balls;
        decider.itemAttackerDataHolder = holder;
    };
}

// The whiskey: armour for the base and a heal spread over a moment, each time it is ready.
void BuildWhiskey(GameContent& content, const Kit& kit) {
    // Has no damage or range stat, as it acts on the base and not on a target. Its element is
    // Bulwark, while the other four weapons use Valor.
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Whiskey, "A swig for the base: some armour and a slow heal.",
        {{kCooldown, 7.0f}, {kArmor, 6.0f}, {kHeal, 10.0f}},
        content.assets.Find<ElementData>(items_content::Bulwark));
    const Stat* cooldown = WeaponStat(content, aw::Whiskey, kCooldown);
    const Stat* armor = WeaponStat(content, aw::Whiskey, kArmor);
    const Stat* heal = WeaponStat(content, aw::Whiskey, kHeal);
    const engine::Sprite* bottle = content.Sprite("Whiskey Bottle");
    prefab.build = [=](SceneObject& root) {
        root.AddComponent<ItemAttackerDataHolder>();
        auto& attacker = root.AddComponent<MultimodePlayerBuffAttacker>();
        attacker.teamData = kit.player;
        Cooldown(root, attacker, cooldown);
        attacker.armorStat = armor;
        attacker.healStat = heal;
        // A plain number and not a stat, so AddWeapon's list has no entry for it. A heal of 10
        // over 2.0 averages 5 per unit of time.
        attacker.healDuration = 2.0f;
        SceneObject& visual = root.CreateChild("Bottle");
        visual.AddComponent<engine::SpriteRenderer>().sprite = bottle;
        attacker.weaponVisual = visual;
    };
}

// Gives the attacker of the first weapon that matches by item type name and by attacker class, or
// null when there is none. The class alone would not do, since the spear and the glacier both use
// MultimodeProjectileAttacker.
template <class Attacker>
Attacker* AttackerOf(const std::vector<ArenaWeaponRack::Weapon>& weapons, std::string_view type) {
    for (const ArenaWeaponRack::Weapon& weapon : weapons) {
        // A weapon may lack its item, its item type or a live holder. Each of these is checked
        // before use, and such an entry is passed over.
        const BagItemTypeData* itemType = weapon.item ? weapon.item->itemType : nullptr;
        ItemAttackerDataHolder* holder = weapon.holder.Get();
        // A weapon with the right name but without this attacker class does not end the search;
        // the ones after it are still tried.
        if (itemType && holder && itemType->name == type)
            if (auto* attacker = holder->GetComponent<Attacker>()) return attacker;
    }
    return nullptr;
}

// A missing card is logged and given back as null. The callers store the result unchecked, so the
// skill component is still made, only with an empty card.
SkillData* SkillCardData(GameContent& content, std::string_view name) {
    SkillData* skill = content.assets.Find<SkillData>(name);
    if (!skill) engine::Log::Warning("Arena content: no skill card '" + std::string(name) + "'.");
    return skill;
}

}  // namespace

// The Kit has to be complete before the first builder runs: each build function keeps its own
// copy, so a pointer set later would not reach the templates.
void arena_item_weapons::Build(GameContent& content) {
    Kit kit;
    kit.player = content.playerTeam;
    kit.critical = content.criticalHit;
    // Found by name at this moment. If the template were added only later, the spear and the twin
    // crossbow would keep a null hit effect.
    kit.spark = content.assets.Find<engine::ObjectTemplate>("Hit Sparks");
    kit.freezeKind = content.assets.Find<DamageEffect>(kFreeze);
    // A short freeze on every hit; the glacier's card trades it for a long one now and then.
    kit.freeze = &EffectType(content, kFreeze, 1.0f, 0.5f, Glow(content, "Frost Glow"));
    // Poison gets a value of 4 for a duration of 2.0. That duration stat is the one
    // AddWeaponSkills later hands to the cactus card's component.
    kit.poison = &EffectType(content, kPoison, 4.0f, 2.0f, Glow(content, "Poison Glow"));
    BuildSpear(content, kit);
    BuildGlacier(content, kit);
    BuildTwinCrossbow(content, kit);
    BuildCactusBomb(content, kit);
    BuildWhiskey(content, kit);
}

// Each block stands alone, so a weapon that is not on the rack just goes without its skill
// component and the rest are still set up. All the components share the one child object.
void arena_item_weapons::AddWeaponSkills(engine::SceneObject& parent, GameContent& content,
                                         const std::vector<ArenaWeaponRack::Weapon>& weapons) {
    SceneObject& object = parent.CreateChild("WeaponSkills");
    // Finds the item type by the weapon's name, the same name AttackerOf compares against, so
    // attacker and type belong to the same weapon.
    const auto type = [&content](std::string_view name) {
        return content.assets.Find<BagItemTypeData>(name);
    };
    if (auto* spear = AttackerOf<MultimodeProjectileAttacker>(weapons, Spear)) {
        auto& skills = object.AddComponent<SpearCustomSkills>();
        skills.multiModeProjectileAttacker = *spear;
        skills.spearBagItemTypeData = type(Spear);
        skills.critGuaranteedAfter2HitSkillData = SkillCardData(content, SpearCard);
    }
    if (auto* glacier = AttackerOf<MultimodeProjectileAttacker>(weapons, Glacier)) {
        auto& skills = object.AddComponent<GlacierCustomSkills>();
        skills.multimodeProjectileAttacker = *glacier;
        skills.glacierBagItemTypeData = type(Glacier);
        skills.freezeEffectSkillData = SkillCardData(content, GlacierCard);
        // The very type Build made for the glacier's shots, looked up again by name because the
        // Kit that held it was local to Build.
        skills.freezeEffectDamageType = content.assets.Find<DamageEffectType>(kFreeze);
    }
    // Asks for the item type and not for an attacker on the rack, because this card works through
    // the poison's duration stat. The component is therefore made whenever the cactus bomb is
    // registered, even if the rack does not hold it.
    if (type(CactusBomb)) {
        auto& skills = object.AddComponent<CactusCustomSkill>();
        skills.poisonousCloudEffectSkillData = SkillCardData(content, CactusCard);
        // The check guards the access to effectDurationStat. Without a poison type, the
        // component's stat field keeps its default.
        if (const DamageEffectType* poison = content.assets.Find<DamageEffectType>(kPoison))
            skills.poisonDamageTimeDurationStat = poison->effectDurationStat;
    }
    // The boomerang is registered by BuildBeamsAndBoomerang and not by Build, so that has to come
    // first for its attacker and its "Boomerang Bounce" stat to be found.
    if (auto* boomerang = AttackerOf<BoomerangAttacker>(weapons, Boomerang)) {
        auto& skills = object.AddComponent<BoomerangCustomSkills>();
        skills.boomerangAttacker = *boomerang;
        skills.boomrangeBagItemTypeData = type(Boomerang);
        skills.whirlEffectSkillData = SkillCardData(content, BoomerangCard);
        skills.whirlEffectSkillData2 = SkillCardData(content, BoomerangCard2);
        // The attacker reads the same stat when it throws.
        skills.bounceBackStat = arena_content::WeaponStat(content, Boomerang, BoomerangBounce);
    }
    // The name check is what ties this to the whiskey: any other weapon with the same buff
    // attacker class would be passed over.
    if (auto* whiskey = AttackerOf<MultimodePlayerBuffAttacker>(weapons, Whiskey)) {
        auto& skills = object.AddComponent<WhiskeyRelated>();
        skills.playerBuffAttacker = *whiskey;
        skills.healDurationSkill = SkillCardData(content, WhiskeyCard);
    }
}

// Takes no weapon list and checks for none, so the component is made even when the rack is empty.
// A missing card gives a warning and leaves its data null.
void arena_item_weapons::AddGloves(engine::SceneObject& parent, GameContent& content) {
    auto& gloves = parent.CreateChild("GloveSkills").AddComponent<GlovesCustomSkill>();
    gloves.waveStartArmorSkillData = SkillCardData(content, GlovesCard);
}

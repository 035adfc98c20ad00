// The arena's boomerang, storm coil, lance, seeker beam and twister.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "combat/weapons/BoomerangWeapon.hpp"
#include "combat/weapons/ElectricZapAttacker.hpp"
#include "combat/weapons/LaserAttacker.hpp"
#include "combat/weapons/LaserWeapon.hpp"
#include "combat/weapons/SciFiBeamScriptCustom.hpp"
#include "combat/weapons/TargetedLaserAttacker.hpp"
#include "combat/weapons/TargetedLaserWeapon.hpp"
#include "combat/weapons/TornadoAttacker.hpp"
#include "combat/weapons/TornadoWeapon.hpp"
#include "content/ArenaContent.hpp"
#include "content/ArenaItemWeapons.hpp"
#include "content/ArenaWeaponParts.hpp"
#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "flow/ElementData.hpp"

namespace {

using engine::SceneObject;
namespace aw = arena_item_weapons;
using arena_weapon_parts::Burst;
using arena_weapon_parts::Cooldown;
using arena_weapon_parts::Muzzle;
using arena_weapon_parts::Zone;

// These names serve twice: as keys in the stat table given to AddWeapon and as the names the stats
// are looked up by afterwards. Sharing one constant keeps the two spellings the same.
constexpr std::string_view kDamage = "Damage";
constexpr std::string_view kCooldown = "Cooldown";
constexpr std::string_view kRange = "Range";
constexpr std::string_view kCritical = "Critical Chance";
// Kept apart from the range because the lance uses both: its range of 17 goes to rangeStat and its
// reach of 20 to laserRangeStat, so either can be tuned alone.
constexpr std::string_view kReach = "Reach";
constexpr std::string_view kDuration = "Duration";
constexpr std::string_view kTargets = "Targets";

const Stat* WeaponStat(GameContent& content, std::string_view weapon, std::string_view what) {
    return arena_content::WeaponStat(content, weapon, what);
}

// Looked up, not made here, so the element must already be among the assets when the builders run.
const ElementData* Valor(GameContent& content) {
    return content.assets.Find<ElementData>(items_content::Valor);
}

// What every weapon here is built with: the player's side and its damage, cooldown and range.
struct Basics {
    // These are plain pointers that the build functions copy and keep. What they point at must
    // live for as long as weapons are still being made from the templates.
    const TeamData* player = nullptr;
    const Stat* damage = nullptr;
    const Stat* cooldown = nullptr;
    const Stat* range = nullptr;
};

// Call this after AddWeapon for the same weapon, since that call is what gives the weapon the
// stats looked up here. The player's team is read now too, so it must be set in the content
// beforehand.
Basics BasicsOf(GameContent& content, std::string_view weapon) {
    return {content.playerTeam, WeaponStat(content, weapon, kDamage),
            WeaponStat(content, weapon, kCooldown), WeaponStat(content, weapon, kRange)};
}

// The weapon's item holder and attacker, on the player's side, with its muzzle (where muzzles
// stand unless given) and the basic stats.
template <class A>
A& AddAttacker(SceneObject& root, const Basics& basics,
               std::optional<engine::Vector3> muzzle = std::nullopt) {
    // The holder sits on the same object as the attacker. It is what ties shots to their item:
    // TornadoAttacker, for one, makes the damage source of its tornado from it.
    root.AddComponent<ItemAttackerDataHolder>();
    auto& attacker = root.AddComponent<A>();
    attacker.teamData = basics.player;
    // An empty optional picks the Muzzle overload that uses the usual place; a given offset, such
    // as the storm coil's (0, 0.9, 0.4), replaces it.
    attacker.muzzlePoint = (muzzle ? Muzzle(root, *muzzle) : Muzzle(root)).transform();
    Cooldown(root, attacker, basics.cooldown);
    // The stats are handed over as pointers, not as values, so the attacker reads them when it
    // needs them instead of being fixed to what they were at build time.
    attacker.damageStat = basics.damage;
    attacker.rangeStat = basics.range;
    return attacker;
}

// The boomerang: flies out its range and, while its bounce stat is 1, back again, striking the
// first enemy it meets once a leg.
void BuildBoomerang(GameContent& content) {
    // The template is registered first and gets its build function only at the end, once the
    // assets and stats which that function captures exist. The reference has to stay valid while
    // further assets are added in between.
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Boomerang, "Throws a blade that flies out and comes back.",
        {{kDamage, 8.0f},
         {kCooldown, 2.0f},
         {kRange, 17.0f},
         {kCritical, 0.15f},
         {aw::BoomerangBounce, 1.0f}},
        Valor(content));
    engine::ObjectTemplate& blade = content.assets.Add<engine::ObjectTemplate>("Boomerang Blade");
    // Found once here and captured as a pointer, so throwing a blade costs no lookup by name.
    const engine::Sprite* sprite = content.Sprite("Boomerang Blade");
    blade.build = [sprite](SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        root.AddComponent<BoomerangWeapon>();
    };
    // A pointer is taken because the [=] below would copy the whole template if it used the
    // reference `blade`. The other builders take pointers to their templates for the same reason.
    const engine::ObjectTemplate* thrown = &blade;
    // Unlike the blade, this template is not made here, so it must have been registered before
    // this builder runs.
    const engine::ObjectTemplate* spark = content.assets.Find<engine::ObjectTemplate>("Hit Sparks");
    // Read out of the content here so that the build function captures just this pointer and has
    // no need of `content` itself.
    const DamageType* critical = content.criticalHit;
    const Basics basics = BasicsOf(content, aw::Boomerang);
    const Stat* chance = WeaponStat(content, aw::Boomerang, kCritical);
    const Stat* bounce = WeaponStat(content, aw::Boomerang, aw::BoomerangBounce);
    // Runs for each weapon object made from the template, long after this function has returned,
    // so it must capture by value; a reference to one of these locals would dangle.
    prefab.build = [=](SceneObject& root) {
        auto& attacker = AddAttacker<BoomerangAttacker>(root, basics);
        attacker.multimodeProjectilePrefab = thrown;
        attacker.projectileSpeed = 18.0f;
        attacker.critDamageType = critical;
        attacker.projectileHitVFX = spark;
        attacker.criticalPossibilityStat = chance;
        attacker.bounceBackStat = bounce;
    };
}

// The storm coil: lightning on the three nearest enemies in reach at once, striking a moment
// after the flash.
void BuildStormCoil(GameContent& content) {
    // The number of targets is written as 3.0f because it is a stat like the others and shares
    // their table of floats.
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::StormCoil, "Lightning leaps to several enemies at once.",
        {{kDamage, 7.0f}, {kCooldown, 2.4f}, {kRange, 17.0f}, {kTargets, 3.0f}}, Valor(content));
    const engine::ObjectTemplate* bolt = Burst(content, "Storm Bolt");
    const engine::ObjectTemplate* strike = Burst(content, "Storm Strike");
    const engine::AudioClip* crack = content.Clip("Storm Crack");
    const Basics basics = BasicsOf(content, aw::StormCoil);
    const Stat* targets = WeaponStat(content, aw::StormCoil, kTargets);
    prefab.build = [=](SceneObject& root) {
        auto& attacker =
            AddAttacker<ElectricZapAttacker>(root, basics, engine::Vector3{0.0f, 0.9f, 0.4f});
        attacker.zapVFXPrefab = bolt;
        attacker.zapVFXOnImpactPrefab = strike;
        attacker.zapSfx = crack;
        // Passing the stat, not the number 3, leaves the table above as the one place where the
        // count is set.
        attacker.zapCountStat = targets;
    };
}

// A line renderer's template for the beams, drawn with one shared scrolling material.
const engine::ObjectTemplate* BeamLine(GameContent& content, engine::Material* material) {
    // The asset name is fixed, so this suits a single call, made by the lance. Another beam weapon
    // would need a name of its own.
    engine::ObjectTemplate& line = content.assets.Add<engine::ObjectTemplate>("Lance Beam Line");
    line.build = [material](SceneObject& root) {
        // Each line made from this template points at the same material, so a change to the
        // material shows on all of them at once.
        root.AddComponent<engine::LineRenderer>().sharedMaterial = material;
    };
    return &line;
}

// The sun lance: a beam that burns everything on its line for a second.
void BuildLance(GameContent& content) {
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Lance, "Burns a line through every enemy on it.",
        {{kDamage, 3.0f}, {kCooldown, 3.0f}, {kRange, 17.0f}, {kReach, 20.0f}, {kDuration, 1.0f}},
        Valor(content));
    // Added to the assets, not kept as a local, because the line template holds only its address
    // and uses it after this function has returned.
    engine::Material& material = content.assets.Add<engine::Material>("Lance Beam");
    const engine::ObjectTemplate* line = BeamLine(content, &material);
    const engine::ObjectTemplate* glowStart = Zone(content, "Lance Glow");
    const engine::ObjectTemplate* glowEnd = Zone(content, "Lance Scorch");
    // Three layers of templates meet here: the weapon's template holds the ray's, and the ray's
    // holds those for the line and the two glows. Each layer is made before the one that captures
    // it.
    engine::ObjectTemplate& laser = content.assets.Add<engine::ObjectTemplate>("Lance Ray");
    laser.build = [line, glowStart, glowEnd](SceneObject& root) {
        auto& weapon = root.AddComponent<LaserWeapon>();
        // The beam script lives on a child object, so the weapon cannot find it among its own
        // components; setting beamVFX below is what joins the two.
        auto& beam = root.CreateChild("Beam").AddComponent<SciFiBeamScriptCustom>();
        beam.beamLineRendererPrefab = line;
        beam.beamStartPrefab = glowStart;
        beam.beamEndPrefab = glowEnd;
        weapon.beamVFX = beam;
    };
    const engine::ObjectTemplate* ray = &laser;
    const engine::ObjectTemplate* impact = Burst(content, "Lance Impact");
    const engine::AudioClip* hum = content.Clip("Lance Hum");
    const Basics basics = BasicsOf(content, aw::Lance);
    const Stat* reach = WeaponStat(content, aw::Lance, kReach);
    const Stat* duration = WeaponStat(content, aw::Lance, kDuration);
    prefab.build = [=](SceneObject& root) {
        // No offset is given, so the lance fires from the usual muzzle place.
        auto& attacker = AddAttacker<LaserAttacker>(root, basics);
        attacker.laserWeaponPrefab = ray;
        attacker.laserRangeStat = reach;
        attacker.laserDurationStat = duration;
        attacker.laserImpactVFX = impact;
        attacker.laserStartSFX = hum;
    };
}

// The seeker: two thin beams that each hold an enemy of their own and find the next when it
// falls.
void BuildSeeker(GameContent& content) {
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Seeker, "Two beams that each hold an enemy until it falls.",
        {{kDamage, 2.0f}, {kCooldown, 1.5f}, {kRange, 17.0f}, {kDuration, 1.5f}, {kTargets, 2.0f}},
        Valor(content));
    engine::Material& material = content.assets.Add<engine::Material>("Seeker Beam");
    engine::ObjectTemplate& beam = content.assets.Add<engine::ObjectTemplate>("Seeker Ray");
    // Taken as a pointer so that the build function can capture it by value and still have every
    // ray use the one registered material, not a copy.
    engine::Material* shared = &material;
    beam.build = [shared](SceneObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.sharedMaterial = shared;
        // The line is added first because the weapon needs a reference to it. Both sit on the same
        // object, so the line goes when the beam destroys itself.
        root.AddComponent<TargetedLaserWeapon>().lineRenderer = line;
    };
    const engine::ObjectTemplate* ray = &beam;
    const engine::ObjectTemplate* impact = Burst(content, "Seeker Impact");
    const Basics basics = BasicsOf(content, aw::Seeker);
    const Stat* duration = WeaponStat(content, aw::Seeker, kDuration);
    const Stat* targets = WeaponStat(content, aw::Seeker, kTargets);
    prefab.build = [=](SceneObject& root) {
        auto& attacker =
            AddAttacker<TargetedLaserAttacker>(root, basics, engine::Vector3{0.0f, 0.6f, 0.5f});
        // Only the impact effect is set here. The start and beam effects and the sounds keep the
        // attacker's defaults, which a beam allows, as any of its templates and clips may be
        // missing.
        attacker.targetedLaserPrefab = ray;
        attacker.targetedLaserDurationStat = duration;
        attacker.concurrentLaserCountStat = targets;
        attacker.laserImpactVFX = impact;
    };
}

// The twister: a whirlwind that wanders towards the nearest enemy, grinding what it touches.
void BuildTwister(GameContent& content) {
    // There is no duration in this table: the twister's lifetime is a fixed number set on the
    // attacker below, so it does not come from a stat as the lance's and the seeker's do.
    engine::ObjectTemplate& prefab = arena_content::AddWeapon(
        content, aw::Twister, "Sends out a whirlwind that grinds the enemies it reaches.",
        {{kDamage, 4.0f}, {kCooldown, 7.0f}, {kRange, 17.0f}}, Valor(content));
    const engine::AudioClip* howl = content.Clip("Twister Howl");
    const engine::Sprite* sprite = content.Sprite("Twister");
    engine::ObjectTemplate& wind = content.assets.Add<engine::ObjectTemplate>("Twister Wind");
    // Runs twice for each release: once for the tornado that is sent out, and once for the
    // inactive copy that its Init makes from the same template.
    wind.build = [howl, sprite](SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        auto& sound = root.AddComponent<engine::AudioSource>();
        // With its own clip set, the tornado never falls back on the one handed over by the
        // attacker, which is why tornadoCLip is left unset below.
        sound.clip = howl;
        sound.loop = true;
        auto& twister = root.AddComponent<TornadoWeapon>();
        twister.audioSource = sound;
        // Both the damage overlap and the search for a target filter by this mask, so only
        // colliders on this layer can be hit or chased. The speed of 5 and the damage radius of 3
        // are the component's defaults.
        twister.enemyLayer = engine::LayerMask::Of(units_layers::kEnemyUnit);
    };
    const engine::ObjectTemplate* sent = &wind;
    const engine::ObjectTemplate* gust = Burst(content, "Twister Gust");
    const Basics basics = BasicsOf(content, aw::Twister);
    prefab.build = [=](SceneObject& root) {
        auto& attacker = AddAttacker<TornadoAttacker>(root, basics);
        attacker.tornadoPrefab = sent;
        // Replaces the default of 10. With the attacker's default interval of 0.5, each twister
        // ticks 8 times.
        attacker.tornadoDuration = 4.0f;
        // The same burst marks the release and every single hit, so a twister among several
        // enemies spawns one per victim on each tick.
        attacker.tornadoSpawnVFX = gust;
        attacker.tornadoImpactVFX = gust;
    };
}

}  // namespace

// Run this once per content, after the player's team, the Valor element and the hit sparks are in
// place: the builders read those and add their own assets under fixed names. No builder here uses
// an asset made by another.
void arena_item_weapons::BuildBeamsAndBoomerang(GameContent& content) {
    BuildBoomerang(content);
    BuildStormCoil(content);
    BuildLance(content);
    BuildSeeker(content);
    BuildTwister(content);
}

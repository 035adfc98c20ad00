#include <string>
#include <utility>
#include <vector>

#include "battle/animation/AttackAnimationHeadbutt.hpp"
#include "battle/animation/AttackAnimationKnockback.hpp"
#include "battle/animation/AttackAnimationPlaneShoot.hpp"
#include "battle/animation/AttackAnimationShoot.hpp"
#include "battle/animation/CharacterAnimationController.hpp"
#include "battle/animation/PlaneAnimationController.hpp"
#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/attacks/UnitAttackerMelee.hpp"
#include "battle/attacks/UnitAttackerMeleeAoe.hpp"
#include "battle/attacks/UnitAttackerRanged.hpp"
#include "battle/attacks/UnitAttackerRangedLinear.hpp"
#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "battle/projectiles/StaticLineProjectile.hpp"
#include "battle/projectiles/StraightLineProjectile.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/EnemyBoss.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitData.hpp"
#include "battle/units/UnitEvolutionController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "battle/views/EnemyFeedback2D.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/DamageEffectKnockback.hpp"
#include "combat/DamageEffectSlow.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableFeedback.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/TeamData.hpp"
#include "content/GameContent.hpp"
#include "content/ResourcesContent.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/ObjectContext.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotController.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Pattern: bullet-pattern emitters. SelfDestruct: walks into the enemy and blows up.
enum class Attack { Melee, MeleeArea, Ranged, Beam, Pattern, SelfDestruct };

// One lane unit's numbers. Melee units are tanky and short-ranged, ranged ones fragile and
// far-reaching; the boss is big in everything but speed.
struct UnitRow {
    std::string_view name;
    bool friendly;
    Attack attack;
    float health;
    float damage;
    float cooldown;  // seconds between attacks
    float speed;
    float range;  // sensor reach
    float power;  // cost against a wave's budget
    bool boss;
    std::string_view description;
};

// clang-format off
constexpr UnitRow kUnits[] = {
    //  name                       side   attack             hp     dmg  cd    speed range power boss
    {content_names::Swordsman, true,  Attack::Melee,     140.0f, 14.0f, 1.0f, 1.0f, 2.5f, 2.0f, false,
     "A steady blade that holds the lane."},
    {content_names::Brute,     true,  Attack::MeleeArea, 220.0f, 18.0f, 1.6f, 0.8f, 2.5f, 4.0f, false,
     "Slams the ground, knocking back every enemy near."},
    {content_names::Archer,    true,  Attack::Ranged,     55.0f, 10.0f, 1.2f, 1.0f, 6.0f, 2.0f, false,
     "Looses arrows from afar; keep her behind the blades."},
    {content_names::Zapper,    true,  Attack::Beam,       60.0f, 22.0f, 1.5f, 0.9f, 5.0f, 3.0f, false,
     "Burns a beam into the nearest foe."},
    {content_names::Grunt,     false, Attack::Melee,      60.0f,  6.0f, 1.0f, 0.8f, 2.0f, 1.0f, false,
     "Plenty of them, and never alone."},
    {content_names::Smasher,   false, Attack::MeleeArea, 120.0f, 10.0f, 1.6f, 0.6f, 2.2f, 3.0f, false,
     "Its club flattens whole rows."},
    {content_names::Slinger,   false, Attack::Ranged,     30.0f,  5.0f, 1.4f, 0.8f, 5.0f, 2.0f, false,
     "Throws stones from behind the others."},
    {content_names::Sparker,   false, Attack::Beam,       30.0f, 10.0f, 2.0f, 0.7f, 4.5f, 3.0f, false,
     "Crackles with stolen light."},
    {content_names::Hexcaster, false, Attack::Pattern,   40.0f,  3.0f, 1.8f, 0.7f, 5.0f, 3.0f, false,
     "Weaves fans and rings of hex bolts."},
    {content_names::Cinderling,false, Attack::SelfDestruct,35.0f,10.0f,1.0f, 1.1f, 3.0f, 2.0f, false,
     "Runs at the nearest foe and bursts into embers."},
    {content_names::Warlord,   false, Attack::MeleeArea, 900.0f, 25.0f, 2.0f, 0.5f, 2.8f, 20.0f, true,
     "The master of the horde."},
};
// clang-format on

// A tower: fires once for every full charge of the board unit that placed it.
struct TowerRow {
    std::string_view name;
    Attack attack;
    float damage;
    float range;
};

constexpr TowerRow kTowers[] = {
    {content_names::ArrowTower, Attack::Ranged, 18.0f, 10.0f},
    {content_names::BeamTower, Attack::Beam, 30.0f, 9.0f},
};

Stat& MakeStat(GameContent& content, std::string name, float value) {
    Stat& stat = content.assets.Add<Stat>(std::move(name));
    stat.defaultValue = value;
    stat.currentValue = value;
    return stat;
}

// What every unit's builder shares.
struct Kit {
    SparkwardInstaller* installer = nullptr;
    const TeamData* player = nullptr;
    const TeamData* enemy = nullptr;
    const engine::ObjectTemplate* arrow = nullptr;
    const engine::ObjectTemplate* stone = nullptr;
    const engine::ObjectTemplate* friendlyBeam = nullptr;
    const engine::ObjectTemplate* enemyBeam = nullptr;
    const engine::AudioClip* bossClip = nullptr;
    // The emitters' trigger bullets.
    const engine::ObjectTemplate* hexBolt = nullptr;
    const engine::ObjectTemplate* ember = nullptr;
    const engine::Sprite* adeptSprite = nullptr;
};

const engine::ObjectTemplate* MakeArrow(GameContent& content, std::string name, float speed,
                                        const engine::Sprite* sprite) {
    engine::ObjectTemplate& shot = content.assets.Add<engine::ObjectTemplate>(std::move(name));
    shot.build = [speed, sprite](engine::SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        root.AddComponent<StraightLineProjectile>().moveSpeed = speed;
    };
    return &shot;
}

// A beam stretched from its origin to its one target, which it hits once by contact.
const engine::ObjectTemplate* MakeBeam(GameContent& content, std::string name,
                                       const engine::Sprite* sprite) {
    engine::ObjectTemplate& beam = content.assets.Add<engine::ObjectTemplate>(std::move(name));
    beam.build = [sprite](engine::SceneObject& root) {
        root.SetLayer(units_layers::kBeam);
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        root.AddComponent<engine::Rigidbody>().isKinematic = true;
        engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // The beam stretches along its local z from the fire point: the box starts there. It
        // reaches a fifth past the aim point, the nearest point of the target's collider: a beam
        // that ended there would only touch a target that stands still, and never hit it.
        box.size = {1.0f, 1.0f, 1.2f};
        box.center = {0.0f, 0.0f, 0.6f};
        StaticLineProjectile& projectile = root.AddComponent<StaticLineProjectile>();
        projectile.targetedProjectile = true;
        projectile.StartScale = {0.3f, 0.3f, 1.0f};
        projectile.EndScale = {0.3f, 0.3f, 1.0f};
    };
    return &beam;
}

// A pooled trigger bullet of an emitter: it hits the first enemy it touches.
const engine::ObjectTemplate* MakeBolt(GameContent& content, std::string name, float lifeTime,
                                       const engine::Sprite* sprite) {
    engine::ObjectTemplate& bolt = content.assets.Add<engine::ObjectTemplate>(std::move(name));
    bolt.build = [lifeTime, sprite](engine::SceneObject& root) {
        root.SetLayer(units_layers::kBeam);
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        root.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& trigger = root.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.2f;
        root.AddComponent<ProjectileSensor>().projectileLifeTime = lifeTime;
    };
    return &bolt;
}

// An emitter child at the fire point: the controller and its pattern shot on one object.
engine::ShotController& AddEmitter(engine::SceneObject& root, const char* name,
                                   const engine::ShotPattern& pattern,
                                   const engine::ObjectTemplate* bullet) {
    engine::SceneObject& object = root.CreateChild(name);
    object.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    auto& controller = object.AddComponent<engine::ShotController>();
    auto& shot = object.AddComponent<engine::PatternShot>();
    shot.pattern = pattern;
    shot.bulletTemplate = bullet;
    return controller;
}

RangedAttacker Firing(engine::ShotController& emitter, int everyNthTurn, float damageFactor,
                      bool aimAtTarget) {
    RangedAttacker entry;
    entry.shootPerAttackTurn = everyNthTurn;
    entry.projectileDamageMultiplier = damageFactor;
    entry.targetFromSensor = aimAtTarget;
    entry.attackerShotController = &emitter;
    return entry;
}

// A fan of three at the target every turn and a ring every third; its first evolution adds a
// volley every second turn.
void AddCasterEmitters(engine::SceneObject& root, const Kit& kit,
                       UnitAttackerRangedMultimode& caster) {
    engine::ShotController& fan =
        AddEmitter(root, "Fan Emitter", {3, 40.0f, 1, 0.0f, 6.0f}, kit.hexBolt);
    engine::ShotController& ring =
        AddEmitter(root, "Ring Emitter", {8, 360.0f, 1, 0.0f, 4.5f}, kit.hexBolt);
    caster.rangedAttackers = {Firing(fan, 1, 1.0f, true), Firing(ring, 3, 0.6f, false)};

    engine::ShotController& volley =
        AddEmitter(root, "Volley Emitter", {2, 12.0f, 3, 0.15f, 7.0f}, kit.hexBolt);
    EvolutionConfig adept;
    adept.unlockAtEvolutionLevel = 1;
    adept.rangedAttackers = {Firing(volley, 2, 0.8f, true)};
    adept.enemyUnitSpriteOverride = kit.adeptSprite;
    root.AddComponent<UnitEvolutionController>().evolutionConfigs = {adept};
}

// Armed once: the touch blasts the enemy and its neighbours and lets a ring of embers go.
void ArmSelfDestruct(engine::SceneObject& root, const Kit& kit, UnitAttackerRangedMultimode& bomb,
                     const AoeDamageEffect* blast) {
    // Contacts with solid colliders need a body that asks for them; the mover places it.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.reportsSolidContacts = true;
    bomb.selfDestructOnTargetCollision = true;
    bomb.selfDestructDamageMultiplier = 2.0f;
    bomb.AddSelfDestructEffect(blast);
    engine::ShotController& embers =
        AddEmitter(root, "Ember Emitter", {6, 360.0f, 1, 0.0f, 5.0f}, kit.ember);
    bomb.AddSelfDestructAttacker(Firing(embers, 1, 0.5f, false));
}

// The attacker of a unit or tower, with its cooldown modifier and fire point as children.
UnitAttackerBase& AddAttacker(engine::SceneObject& root, Attack attack, const Kit& kit,
                              bool friendly, const Stat& damage, const Stat* cooldown,
                              const AoeDamageEffect* area) {
    UnitAttackerBase* attacker = nullptr;
    engine::SceneObject& fire = root.CreateChild("FirePoint");
    fire.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    switch (attack) {
        case Attack::Melee:
            attacker = &root.AddComponent<UnitAttackerMelee>();
            break;
        case Attack::MeleeArea: {
            auto& slam = root.AddComponent<UnitAttackerMeleeAoe>();
            slam.aoeEffect = area;
            attacker = &slam;
            break;
        }
        case Attack::Ranged: {
            auto& ranged = root.AddComponent<UnitAttackerRanged>();
            ranged.projectilePrefab = friendly ? kit.arrow : kit.stone;
            ranged.firePoint = &fire.transform();
            attacker = &ranged;
            break;
        }
        case Attack::Beam: {
            auto& beam = root.AddComponent<UnitAttackerRangedLinear>();
            beam.laserPrefab = friendly ? kit.friendlyBeam : kit.enemyBeam;
            beam.firePoint = &fire.transform();
            beam.laserTime = 0.5f;
            attacker = &beam;
            break;
        }
        case Attack::Pattern: {
            auto& caster = root.AddComponent<UnitAttackerRangedMultimode>();
            AddCasterEmitters(root, kit, caster);
            attacker = &caster;
            break;
        }
        case Attack::SelfDestruct: {
            auto& bomb = root.AddComponent<UnitAttackerRangedMultimode>();
            ArmSelfDestruct(root, kit, bomb, area);
            attacker = &bomb;
            break;
        }
    }
    attacker->baseDamageStat = &damage;
    if (cooldown) {
        engine::SceneObject& holder = root.CreateChild("Cooldown");
        StatNoModifier& modifier = holder.AddComponent<StatNoModifier>();
        modifier.stat = cooldown;
        attacker->cooldownStat = &modifier;
    }
    return *attacker;
}

// The swing that fits the attack, on the body beside its animator.
void AddAttackVisual(engine::SceneObject& body, Attack attack) {
    switch (attack) {
        case Attack::Melee:
            body.AddComponent<AttackAnimationHeadbutt>();
            break;
        case Attack::MeleeArea:
            body.AddComponent<AttackAnimationKnockback>();
            break;
        case Attack::Ranged:
        case Attack::Pattern:
            body.AddComponent<AttackAnimationShoot>();
            break;
        case Attack::SelfDestruct:
            body.AddComponent<AttackAnimationHeadbutt>();
            break;
        case Attack::Beam:
            body.AddComponent<AttackAnimationPlaneShoot>();
            break;
    }
}

struct UnitStats {
    const Stat* health = nullptr;
    const Stat* damage = nullptr;
    const Stat* cooldown = nullptr;
    const AoeDamageEffect* area = nullptr;
    // Enemies move faster or slower with it (the cards that slow them).
    const Stat* enemySpeed = nullptr;
};

void BuildUnitObject(engine::SceneObject& root, const UnitRow& row, const UnitStats& stats,
                     const Kit& kit, const engine::Sprite* sprite) {
    const bool friendly = row.friendly;
    root.SetLayer(friendly ? units_layers::kPlayerUnit : units_layers::kEnemyUnit);
    root.AddComponent<engine::ObjectContext>().installers = {kit.installer};
    root.AddComponent<engine::SphereCollider>().radius = 0.4f;

    Damageable& health = root.AddComponent<Damageable>();
    health.startingHealth = row.health;
    health.teamData = friendly ? kit.player : kit.enemy;
    // The status effects hits may bring; an area slam pushes through the knockback.
    DamageEffectController& effects = root.AddComponent<DamageEffectController>();
    health.damageEffectController = &effects;
    root.AddComponent<DamageEffectKnockback>();
    root.AddComponent<DamageEffectStun>();
    root.AddComponent<DamageEffectSlow>();
    root.AddComponent<DamageEffectDamageOverTime>();
    // A dead unit leaves the field at once: hidden, then removed.
    DamageableFeedback& death = root.AddComponent<DamageableFeedback>();
    death.destroyDelay = 1.0f;

    CombatUnit& unit = root.AddComponent<CombatUnit>();
    unit.power = row.power;
    unit.isPlayerUnit = friendly;
    const bool ranged =
        row.attack == Attack::Ranged || row.attack == Attack::Beam || row.attack == Attack::Pattern;
    unit.isRangedAttacker = ranged;
    // Shooters also fire into other lanes: whatever they see stands within their sideways stop
    // distance (below), so every target they lock is one they shoot at from where they are.
    unit.filterRangedLane = false;
    // A blade locks a unit in another lane only if it may cross to it: friendly ones walk over
    // to an enemy next door when none is near in their own lane. Enemies keep to their lanes, so
    // that two units never keep changing places after each other.
    if (friendly && !ranged) {
        unit.canSwitchLane = true;
        unit.laneChangeByWalking = true;
    }

    UnitController& controller = root.AddComponent<UnitController>();
    controller.isBoss = row.boss;
    // A boss announces itself (the banner) and reports its death.
    if (row.boss) root.AddComponent<EnemyBoss>().bossClip = kit.bossClip;
    if (!friendly) {
        controller.targetHpStat = stats.health;
        controller.targetDamageStat = stats.damage;
    }

    UnitSensor2D& sensor = root.AddComponent<UnitSensor2D>();
    sensor.detectionRange = row.range;
    sensor.enemyLayer = friendly ? units_layers::FriendlyTargets() : units_layers::EnemyTargets();

    UnitMover2D& mover = root.AddComponent<UnitMover2D>();
    mover.moveSpeed = row.speed;
    mover.moveHorizontally = false;
    // Across the lane the lane's width bounds the unit; along it, the field.
    mover.xLimits = {-1000.0f, 1000.0f};
    mover.yLimits = {units_field::kBottomY - 2.0f, units_field::kTopY + 1.0f};
    mover.xOrYToStop = friendly ? units_field::kPlayerStopY : units_field::kEnemyStopY;
    // A self-destructor walks on into the base, since only a touch sets it off.
    if (row.attack == Attack::SelfDestruct) mover.xOrYToStop = units_field::kBaseY + 0.7f;
    // The cards that slow the enemies act through this stat.
    if (!friendly) mover.enemySpeedMultiplier = stats.enemySpeed;
    // Melee closes in. Ranged units stop a little inside their reach along the lane and anywhere
    // within it across: the lane bounds would keep them from closing in on a target next door.
    mover.stopDistanceToTarget = {ranged ? row.range + 0.1f : 0.6f,
                                  ranged ? 0.8f * row.range : 1.0f};
    mover.stopDistanceRandomness = {0.1f, ranged ? 0.5f : 0.2f};
    // A self-destructor closes in until it touches (the two bodies' radii are 0.8 together).
    if (row.attack == Attack::SelfDestruct) {
        mover.stopDistanceToTarget = {0.3f, 0.3f};
        mover.stopDistanceRandomness = {0.1f, 0.1f};
    }
    mover.PositionMin = units_field::kBottomY;
    mover.PositionMax = units_field::kTopY;

    AddAttacker(root, row.attack, kit, friendly, *stats.damage, stats.cooldown, stats.area);

    engine::SceneObject& bodyObject = root.CreateChild("Body");
    engine::SpriteRenderer& body = bodyObject.AddComponent<engine::SpriteRenderer>();
    body.sprite = sprite;
    bodyObject.AddComponent<EffectsFx>();
    // Beam casters hover; the rest walk.
    if (row.attack == Attack::Beam)
        bodyObject.AddComponent<PlaneAnimationController>();
    else
        bodyObject.AddComponent<CharacterAnimationController>();
    AddAttackVisual(bodyObject, row.attack);
    if (!friendly) bodyObject.AddComponent<EnemyFeedback2D>().bodySprite = &body;
    unit.mainBodyRenderer = &body;
    mover.unitBodyTransform = &bodyObject.transform();
}

void BuildTowerObject(engine::SceneObject& root, const TowerRow& row, const Stat& damage,
                      const Kit& kit, const engine::Sprite* sprite) {
    root.AddComponent<engine::ObjectContext>().installers = {kit.installer};
    // No collider: enemies walk past a tower rather than fight it.
    Damageable& health = root.AddComponent<Damageable>();
    health.teamData = kit.player;
    health.IsStaticDamagable = true;
    UnitSensor2D& sensor = root.AddComponent<UnitSensor2D>();
    sensor.detectionRange = row.range;
    sensor.enemyLayer = units_layers::FriendlyTargets();
    UnitAttackerBase& attacker = AddAttacker(root, row.attack, kit, true, damage, nullptr, nullptr);
    // Its board unit's charge decides when it fires.
    attacker.autoAttackDisabled = true;
    TowerController& tower = root.AddComponent<TowerController>();
    engine::SceneObject& turret = root.CreateChild("Turret");
    turret.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    tower.aimBody = &turret.transform();
}

}  // namespace

void units_layers::NameLayers() {
    engine::Layers::SetName(kPlayerUnit, kPlayerUnitName);
    engine::Layers::SetName(kEnemyUnit, kEnemyUnitName);
    engine::Layers::SetName(kBeam, kBeamName);
}

void BuildUnits(GameContent& content) {
    units_layers::NameLayers();

    TeamData& player = content.assets.Add<TeamData>("Player");
    TeamData& enemy = content.assets.Add<TeamData>("Enemy");
    content.playerTeam = &player;
    content.enemyTeam = &enemy;

    Kit kit;
    kit.installer = &content.assets.Add<SparkwardInstaller>("Lane Unit");
    kit.player = &player;
    kit.enemy = &enemy;
    kit.arrow = MakeArrow(content, "Arrow", 14.0f, content.Sprite("Arrow"));
    kit.stone = MakeArrow(content, "Stone", 9.0f, content.Sprite("Stone"));
    kit.friendlyBeam = MakeBeam(content, "Light Beam", content.Sprite("Light Beam"));
    kit.enemyBeam = MakeBeam(content, "Spark Beam", content.Sprite("Spark Beam"));
    kit.bossClip = content.Clip("Boss Horn");
    kit.hexBolt = MakeBolt(content, "Hex Bolt", 2.5f, content.Sprite("Hex Bolt"));
    kit.ember = MakeBolt(content, "Ember", 1.0f, content.Sprite("Ember"));
    kit.adeptSprite = content.Sprite(content_names::HexcasterAdept);

    for (const UnitRow& row : kUnits) {
        const std::string name(row.name);
        UnitStats stats;
        stats.health = &MakeStat(content, name + " Health", row.health);
        stats.damage = &MakeStat(content, name + " Damage", row.damage);
        stats.cooldown = &MakeStat(content, name + " Cooldown", row.cooldown);
        stats.enemySpeed = content.assets.Find<Stat>(resources_content::EnemySpeed);
        if (row.attack == Attack::SelfDestruct) {
            AoeDamageEffect& blast = content.assets.Add<AoeDamageEffect>(name + " Blast");
            blast.radius = 1.2f;
            blast.targetMask = units_layers::EnemyTargets();
            blast.applyFreeze = false;
            blast.applyBurn = false;
            blast.applyInvincibility = false;
            blast.applySpeed = false;
            blast.knockbackForce = 0.8f;
            stats.area = &blast;
        }
        if (row.attack == Attack::MeleeArea) {
            AoeDamageEffect& slam = content.assets.Add<AoeDamageEffect>(name + " Slam");
            slam.radius = row.boss ? 2.5f : 1.5f;
            slam.targetMask =
                row.friendly ? units_layers::FriendlyTargets() : units_layers::EnemyTargets();
            // Only the push: the other area effects belong to spells and items.
            slam.applyFreeze = false;
            slam.applyBurn = false;
            slam.applyInvincibility = false;
            slam.applySpeed = false;
            slam.knockbackForce = row.boss ? 1.5f : 1.0f;
            stats.area = &slam;
        }

        CombatUnitTemplate& unitTemplate = content.assets.Add<CombatUnitTemplate>(name);
        unitTemplate.power = row.power;
        const engine::Sprite* sprite = content.Sprite(name);
        unitTemplate.build = [row, stats, kit, sprite](engine::SceneObject& root) {
            BuildUnitObject(root, row, stats, kit, sprite);
        };

        UnitData& data = content.assets.Add<UnitData>(name);
        data.combatUnit = &unitTemplate;
        data.unitIcon = content.Sprite(name + " Icon");
        data.unitName = name;
        data.unitDescription = std::string(row.description);
        if (row.boss) {
            data.focusedUnit = true;
            data.unitLaneIndicator = content.Sprite("Boss Lane Warning");
            content.bosses.push_back(&data);
        } else if (row.friendly) {
            content.friendlyUnits.push_back(&data);
        } else {
            content.enemyUnits.push_back(&data);
        }
    }

    // The same caster, sent at its first evolution.
    if (const UnitData* caster = content.assets.Find<UnitData>(content_names::Hexcaster)) {
        UnitData& adept = content.assets.Add<UnitData>(std::string(content_names::HexcasterAdept));
        adept.combatUnit = caster->combatUnit;
        adept.unitName = std::string(content_names::HexcasterAdept);
        adept.unitIcon = content.Sprite(std::string(content_names::HexcasterAdept) + " Icon");
        adept.unitDescription = "Its third emitter looses volleys at whatever it faces.";
        adept.forcedEnemyevolutionLevel = 1;
        content.enemyUnits.push_back(&adept);
    }

    for (const TowerRow& row : kTowers) {
        const std::string name(row.name);
        const Stat* damage = &MakeStat(content, name + " Damage", row.damage);
        engine::ObjectTemplate& tower = content.assets.Add<engine::ObjectTemplate>(name);
        const engine::Sprite* sprite = content.Sprite(name);
        tower.build = [row, damage, kit, sprite](engine::SceneObject& root) {
            BuildTowerObject(root, row, *damage, kit, sprite);
        };
    }
}

/*
 * Spawns hand-built attackers and targets in a battle scene and records what their shots were
 * told. MakeAttacker wires an attacker to the fixture's shared stats; its `configure` callback is
 * also the place to hand over firePoint or shotTemplate, as MakeAttacker assigns neither. When the
 * attacker swings, ProbeVisual lands the blow at once or queues it until Blow() is called. A shot
 * built from shotTemplate adds a ShotRecord to `shots` as it is initialised, so tests read the
 * launch there.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/animation/IAttackVisual.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "combat/StatNoModifier.hpp"
#include "engine/core/Time.hpp"
#include "tests/battle/UnitTestSupport.hpp"

namespace attacker_test {

using unit_test::kFine;

// An attack swing whose blow the test lands by hand (or at once, when asked).
class ProbeVisual : public engine::Component, public IAttackVisual {
public:
    bool instant = false;
    int plays = 0;
    std::vector<std::function<void()>> pending;

    // Keeps just the first callback; the second is dropped, so nothing an attacker passes there
    // will run.
    void PlayAttack(std::function<void()> onAttacked, std::function<void()>) override {
        ++plays;
        if (instant) {
            // The blow lands inside this call, before the attacker's own code after PlayAttack
            // goes on.
            if (onAttacked) onAttacked();
            return;
        }
        pending.push_back(std::move(onAttacked));
    }
    // Lands the oldest swing's blow.
    void Blow() {
        // On an empty queue the assertion records a failure and returns from Blow() before front()
        // is touched; the calling test carries on.
        ASSERT_FALSE(pending.empty());
        // Taken out of the queue before it runs, because the blow may start another swing that
        // pushes to `pending`. With [A, B] queued, A runs while the queue is [B], and a swing it
        // starts leaves [B, C].
        std::function<void()> blow = std::move(pending.front());
        pending.erase(pending.begin());
        if (blow) blow();
    }
};

// What a shot was told when it was launched.
struct ShotRecord {
    // Copied as text, so it can be checked after the target is gone; empty means the shot had no
    // target.
    std::string target;
    float damage = 0.0f;
    const TeamData* team = nullptr;
    bool forced = false;
    engine::Vector3 aim;
    float lifetime = 0.0f;
    PvELane* lane = nullptr;
    bool laneKnockback = false;
    bool isPlayer = false;
    float time = 0.0f;
    std::string parent;
    engine::Vector3 position;
    const BagItemTypeData* itemType = nullptr;
};

// A shot that only records its launch.
class ProbeShot : public ProjectileBase {
public:
    std::vector<ShotRecord>* log = nullptr;
    void OnInitialized() override {
        ShotRecord record;
        record.target = target ? target->sceneObject().name() : "";
        record.damage = damage;
        record.team = sourceTeam;
        record.forced = isForced;
        record.aim = forcedTargetPosition;
        record.lifetime = lifeTime;
        record.lane = laneFilter.Get();
        record.laneKnockback = forceLaneKnockback;
        record.isPlayer = isPlayer;
        record.time = engine::Time::time();
        const engine::Transform* up = transform().parent();
        record.parent = up ? up->sceneObject().name() : "";
        record.position = transform().position();
        record.itemType = damageSource.itemType;
        if (log) log->push_back(record);
    }
};

class NamedStat : public Stat {
public:
    explicit NamedStat(float value) {
        name = "Stat";
        defaultValue = value;
        currentValue = value;
    }
};

// A battle scene (from the unit fixture) with hand-built attackers and targets.
class AttackerFixture : public unit_test::UnitFixture {
protected:
    AttackerFixture() {
        shotTemplate.name = "Shot";
        shotTemplate.build = [this](engine::SceneObject& root) {
            ProbeShot& shot = root.AddComponent<ProbeShot>();
            shot.log = &shots;
            // Both flags are read when a shot is built, so a test sets them before the shot is
            // fired.
            shot.moveWithTarget = shotsMoveWithTarget;
            shot.moveWithAttacker = shotsMoveWithAttacker;
        };
    }

    // Borrowed pointers to the parts of one attacker. `unit`, `visual` and `mover` are null when
    // MakeAttacker was told to leave them out.
    struct Attacker {
        engine::SceneObject* object = nullptr;
        Damageable* health = nullptr;
        CombatUnit* unit = nullptr;
        ProbeVisual* visual = nullptr;
        unit_test::ProbeSensor* sensor = nullptr;
        UnitMover2D* mover = nullptr;
    };

    // An object carrying attacker kind T on `team`, with a probe visual child, a sensor and,
    // when asked, a combat unit and a (resting) mover; `configure` sets the kind's fields.
    template <class T>
    T& MakeAttacker(const std::string& name, engine::Vector3 position, const TeamData* team,
                    std::function<void(T&, Attacker&)> configure = {}, bool withUnit = false,
                    bool withVisual = true, bool withMover = false) {
        engine::ObjectTemplate& made = madeTemplates.emplace_back();
        made.name = name;
        T* result = nullptr;
        // `result` is captured by reference, so this recipe has to run inside the Spawn call
        // below; the stored template must not be spawned again once MakeAttacker has returned.
        made.build = [&, team, withUnit, withVisual, withMover,
                      configure](engine::SceneObject& root) {
            Attacker parts;
            parts.object = &root;
            root.AddComponent<engine::ObjectContext>().installers = {&sparkward};
            parts.health = &root.AddComponent<Damageable>();
            parts.health->teamData = team;
            parts.health->startingHealth = 100.0f;
            if (withUnit) {
                parts.unit = &root.AddComponent<CombatUnit>();
                // Compares addresses: another TeamData with equal contents does not make a player
                // unit.
                parts.unit->isPlayerUnit = team == &player;
            }
            parts.sensor = &root.AddComponent<unit_test::ProbeSensor>();
            if (withMover) parts.mover = &root.AddComponent<UnitMover2D>();
            T& attacker = root.AddComponent<T>();
            engine::SceneObject& cooldown = root.CreateChild("Cooldown");
            auto& modifier = cooldown.AddComponent<StatNoModifier>();
            modifier.stat = &cooldownValue;
            attacker.cooldownStat = &modifier;
            attacker.baseDamageStat = &damageValue;
            engine::SceneObject& fire = root.CreateChild("FirePoint");
            // Half a unit above the root: an attacker spawned at (2, 3, 0) has its fire point at
            // (2, 3.5, 0).
            fire.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            firePoint = &fire.transform();
            if (withVisual) {
                engine::SceneObject& body = root.CreateChild("Body");
                parts.visual = &body.AddComponent<ProbeVisual>();
            }
            // Runs after the stats, fire point and visual are in place, so a test can replace
            // these defaults.
            if (configure) configure(attacker, parts);
            result = &attacker;
            lastAttacker = parts;
        };
        engine::Spawn(made, position, engine::Quaternion::Identity());
        return *result;
    }

    // A living target of `team` with a sphere collider on layer 8.
    Damageable& MakeTarget(const std::string& name, engine::Vector3 position, const TeamData* team,
                           float health = 100.0f, bool withUnit = false) {
        engine::ObjectTemplate& made = madeTemplates.emplace_back();
        made.name = name;
        Damageable* result = nullptr;
        made.build = [&, team, health, withUnit](engine::SceneObject& root) {
            root.SetLayer(8);
            root.AddComponent<engine::SphereCollider>().radius = 0.5f;
            result = &root.AddComponent<Damageable>();
            result->teamData = team;
            result->startingHealth = health;
            if (withUnit) root.AddComponent<CombatUnit>().isPlayerUnit = team == &player;
        };
        engine::Spawn(made, position, engine::Quaternion::Identity());
        return *result;
    }

    static SharedDamageableList List(std::initializer_list<Damageable*> entries) {
        auto list = std::make_shared<DamageableList>();
        for (Damageable* entry : entries) list->emplace_back(entry);
        return list;
    }

    // The uniform draw GetDamage() makes next from the shared generator, without using it up.
    static float NextSpread(float damage) {
        // The copy advances and the shared generator stays put, so the forecast holds just until
        // something else draws. For damage 10 the value lies between 9 and 11.
        engine::RandomGenerator copy = engine::Random::Shared();
        return copy.Range(0.9f * damage, 1.1f * damage);
    }

    NamedStat cooldownValue{0.25f};
    NamedStat damageValue{10.0f};
    // A deque, because adding at its end does not move the templates already in it.
    std::deque<engine::ObjectTemplate> madeTemplates;
    engine::ObjectTemplate shotTemplate;
    bool shotsMoveWithTarget = false;
    bool shotsMoveWithAttacker = false;
    std::vector<ShotRecord> shots;
    // Overwritten by each MakeAttacker, as is lastAttacker; copy it before making a second
    // attacker if both are needed.
    engine::Transform* firePoint = nullptr;
    Attacker lastAttacker;
};

}  // namespace attacker_test

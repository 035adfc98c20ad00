#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "combat/ClosestAttackerTarget.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/weapons/ItemWeapon.hpp"
#include "combat/weapons/PiercingBullet.hpp"
#include "combat/weapons/ProjectileWeapon.hpp"
#include "combat/weapons/RicochetBullet.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace bullets_test {

// Exact in binary: at a speed of 10 a bullet moves 1.25 units a frame.
inline constexpr float kStep = 0.125f;

// One hit a target took.
struct Hit {
    std::string target;
    int frame = 0;
    float amount = 0.0f;
    const DamageType* type = nullptr;
    friend bool operator==(const Hit&, const Hit&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Hit& hit) {
    return out << hit.target << " at frame " << hit.frame << " for " << hit.amount
               << (hit.type ? " (" + hit.type->name + ")" : std::string());
}

// Tells the test when an object made from a template wakes, where it stands by then.
class SpawnNote : public engine::Component {
public:
    std::function<void(engine::Transform&)> onCreate;
    void OnCreate() override {
        if (onCreate) onCreate(transform());
    }
};

// A battle scene with bullet templates, targets that note their hits, and the player's side.
class BulletFixture : public combat_test::CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        engine::SceneObject& player =
            targeting_test::Build("Player", {0.0f, 0.0f, -1.0f}, [](engine::SceneObject& root) {
                root.AddComponent<PlayerHealth>();
                root.AddComponent<PlayerCombat>();
            });
        playerDamageable = player.GetComponent<Damageable>();
    }

    // An enemy with a collider of radius 0.5 whose hits are noted in `hits`.
    Damageable& Enemy(const std::string& name, engine::Vector3 at, float health = 1000.0f) {
        engine::SceneObject& object =
            targeting_test::Build(name, at, [&](engine::SceneObject& root) {
                root.SetTag("Enemy");
                root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                auto& damageable = root.AddComponent<Damageable>();
                damageable.teamData = &enemies;
                damageable.startingHealth = health;
            });
        auto& damageable = *object.GetComponent<Damageable>();
        damageable.OnDamaged.Add(
            [this, name](Damageable*, const DamageType* type, const TeamData*, float amount) {
                hits.push_back({name, frame, amount, type});
            });
        return damageable;
    }

    // A trigger sensor of the given radius at `at` listing the enemies.
    DamageableSensorTrigger& Sensor(engine::Vector3 at, float radius) {
        engine::SceneObject& object =
            targeting_test::Build("Sensor", at, [&](engine::SceneObject& root) {
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.radius = radius;
                trigger.isTrigger = true;
                root.AddComponent<engine::Rigidbody>().isKinematic = true;
                auto& sensor = root.AddComponent<DamageableSensorTrigger>();
                sensor.tag = "Enemy";
                sensor.targetTeams = {&enemies};
            });
        return *object.GetComponent<DamageableSensorTrigger>();
    }

    template <class T>
    T& Bullet(const engine::ObjectTemplate& recipe, engine::Vector3 at = {}) {
        engine::SceneObject* object = engine::Spawn(recipe, at, engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<T>();
    }

    // Bullets of a kind still in the scene (not yet destroyed).
    template <class T>
    int Live() {
        std::vector<T*> found;
        app->scenes().activeScene()->FindComponents(found, false);
        int live = 0;
        for (T* bullet : found)
            if (!bullet->sceneObject().IsPendingDestroy()) ++live;
        return live;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            app->Step(kStep);
        }
    }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Info) lines.push_back(entry.message);
        return lines;
    }

    const TeamData enemies = combat_test::Named<TeamData>("Enemies");
    const TeamData players = combat_test::Named<TeamData>("Players");
    const DamageType critical = combat_test::Named<DamageType>("Critical");
    ClosestAttackerTarget closest;
    Damageable* playerDamageable = nullptr;
    std::vector<Hit> hits;
    // Frames run since the test began; a shot made between frames flies its first step at once.
    int frame = 0;
    // Times (real seconds) at which a bullet of each kind was made, copies included.
    std::vector<double> ricochetSpawns;
    std::vector<engine::Vector3> piercingSpawns;

    const engine::ObjectTemplate plainBullet{
        "PlainBullet", [](engine::SceneObject& root) { root.AddComponent<ProjectileWeapon>(); }};
    const engine::ObjectTemplate itemBullet{"ItemBullet", [](engine::SceneObject& root) {
                                                root.AddComponent<ItemWeapon>();
                                                root.AddComponent<RicochetBullet>();
                                            }};
    const engine::ObjectTemplate ricochetBullet{
        "RicochetBullet", [this](engine::SceneObject& root) {
            root.AddComponent<SpawnNote>().onCreate = [this](engine::Transform&) {
                ricochetSpawns.push_back(engine::Time::unscaledTimePrecise());
            };
            root.AddComponent<RicochetBullet>();
        }};
    const engine::ObjectTemplate piercingBullet{
        "PiercingBullet", [this](engine::SceneObject& root) {
            root.AddComponent<SpawnNote>().onCreate = [this](engine::Transform& at) {
                piercingSpawns.push_back(at.position());
            };
            root.AddComponent<PiercingBullet>();
        }};
};

}  // namespace bullets_test

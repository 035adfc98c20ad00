#pragma once

#include <string>
#include <vector>

#include "combat/ClosestAttackerTarget.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace weapons_test {

// A frame step exact in binary and fine enough to follow a shell along its arc.
inline constexpr float kFine = 1.0f / 64.0f;

// A sensor whose list the test writes.
class ListSensor : public DamageableSensorBase {
public:
    DamageableList listed;

    const DamageableList& GetDamageables() override { return listed; }
    const std::vector<DamageableDistance>& GetDamageablesWithDistances(
        const engine::Transform* from) override {
        const engine::Vector3 origin = from ? from->position() : transform().position();
        _distances.clear();
        for (const engine::Ref<Damageable>& entry : listed)
            if (entry)
                _distances.push_back(
                    {entry, (entry->transform().position() - origin).SqrMagnitude()});
        return _distances;
    }
    const DamageableList* GetUpdatedDistances(engine::Vector3) override { return &listed; }
    void RemoveDamageable(Damageable& damageable) override {
        std::erase_if(listed, [&](const engine::Ref<Damageable>& e) { return e == &damageable; });
    }

private:
    std::vector<DamageableDistance> _distances;
};

// Marks a launched object and notes where it was at the end of every frame.
class Trace : public engine::Component {
public:
    static inline std::vector<engine::Vector3>* points = nullptr;
    void OnLateUpdate() override {
        if (points) points->push_back(transform().position());
    }
};

inline const engine::ObjectTemplate kShell{
    "Shell", [](engine::SceneObject& root) { root.AddComponent<Trace>(); }};

// A battle scene with the player's base at the origin (its Damageable is "the player" for the
// pickers) and helpers for targets with colliders.
class WeaponFixture : public combat_test::CombatSceneFixture {
protected:
    WeaponFixture() { Trace::points = &trace; }
    ~WeaponFixture() override { Trace::points = nullptr; }

    void SetUp() override {
        LoadBattle();
        engine::SceneObject& base =
            targeting_test::Build("Player", {}, [this](engine::SceneObject& root) {
                root.AddComponent<Damageable>().teamData = &players;
                root.AddComponent<PlayerCombat>();
            });
        player = base.GetComponent<Damageable>();
    }

    Damageable& Target(const std::string& name, engine::Vector3 at, float health = 100.0f) {
        engine::SceneObject& object =
            targeting_test::Build(name, at, [&](engine::SceneObject& root) {
                root.AddComponent<engine::SphereCollider>().radius = 0.5f;
                auto& damageable = root.AddComponent<Damageable>();
                damageable.teamData = &enemies;
                damageable.startingHealth = health;
            });
        return *object.GetComponent<Damageable>();
    }
    // An inactive object, as the indicator waits in the scene.
    engine::Transform& Indicator() {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Indicator");
        object.SetActive(false);
        return object.transform();
    }
    int Shells() const {
        std::vector<Trace*> shells;
        app->scenes().activeScene()->FindComponents(shells);
        return static_cast<int>(shells.size());
    }
    void Frames(int count) { app->StepFrames(count); }

    const TeamData enemies = combat_test::Named<TeamData>("Enemies");
    const TeamData players = combat_test::Named<TeamData>("Players");
    ClosestAttackerTarget closest;
    Damageable* player = nullptr;
    std::vector<engine::Vector3> trace;
};

}  // namespace weapons_test

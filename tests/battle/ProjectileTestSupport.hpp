#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace projectile_test {

inline constexpr int kUnitLayer = 8;
inline constexpr int kOtherLayer = 9;

// A battle scene with two teams and bodies that shots can hit: a Damageable with a solid sphere
// on a kinematic body, on the unit layer. Hits are noted in order, by body name and amount.
class ProjectileFixture : public combat_test::CombatSceneFixture {
protected:
    ProjectileFixture() {
        app->SetFrameStep(kFrame);
        LoadBattle();
    }

    // Exact in binary: flights land on whole frames.
    static constexpr float kFrame = 0.0625f;

    struct Hit {
        std::string who;
        float amount;
        bool operator==(const Hit&) const = default;
    };

    template <class T = Damageable>
    T& Body(const std::string& name, engine::Vector3 position, const TeamData* team,
            float health = 100.0f, int layer = kUnitLayer) {
        T& damageable = Spawn<T>(name, health, team, [&](T& d) {
            engine::SceneObject& object = d.sceneObject();
            object.transform().SetPosition(position);
            object.SetLayer(layer);
            object.template AddComponent<engine::SphereCollider>().radius = 0.5f;
            object.template AddComponent<engine::Rigidbody>().isKinematic = true;
        });
        damageable.OnDamaged.Add(
            [this, name](Damageable*, const DamageType*, const TeamData*, float amount) {
                hits.push_back({name, amount});
            });
        return damageable;
    }

    // An object holding one projectile kind, not yet initialised.
    template <class T>
    T& Shot(engine::Vector3 position, const std::string& name = "Shot") {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }

    // A kinematic trigger sphere on the shot's object, as bullet templates have.
    static void MakeTrigger(engine::Component& shot, float radius) {
        auto& sphere = shot.sceneObject().AddComponent<engine::SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
        shot.sceneObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    }

    void Frames(int count) { app->StepFrames(count); }

    TeamData players = combat_test::Named<TeamData>("Players");
    TeamData enemies = combat_test::Named<TeamData>("Enemies");
    std::vector<Hit> hits;
};

}  // namespace projectile_test

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectBase.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/DamageElement.hpp"
#include "combat/Damageable.hpp"
#include "combat/ITargetLock.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "framework/stats/Stat.hpp"

namespace effects_test {

// Exact binary fractions, so timers land on whole frames.
inline constexpr float kQuarter = 0.25f;
inline constexpr float kFine = 0.015625f;  // 1/64 s
inline constexpr std::uint32_t kSeed = 7u;

// What the movers, the sensor and the animator were asked, in order.
using CallLog = std::vector<std::string>;

// A mover that only records what the effects ask of it.
class ProbeMover : public EnemyMoverBase {
public:
    CallLog* calls = nullptr;
    bool frozen() const { return _isFrozen; }

    void SetCurrentAnimationSpeed() override { Record("SetCurrentAnimationSpeed"); }
    void Freeze() override {
        EnemyMoverBase::Freeze();
        Record("Freeze");
    }
    void Unfreeze() override {
        EnemyMoverBase::Unfreeze();
        Record("Unfreeze");
    }
    void ResumeMovement(float fadeDuration) override {
        Record("ResumeMovement " + std::to_string(fadeDuration));
    }

private:
    void Record(std::string call) {
        if (calls) calls->push_back(std::move(call));
    }
};

// A sensor whose lock a test sets.
class LockingSensor : public UnitSensor2D {
public:
    void Lock(Damageable& target) { _lockedTarget = &target; }
    bool locked() const { return static_cast<bool>(_lockedTarget); }
};

class ProbeAnimator : public CharacterAnimationBase {
public:
    std::vector<float> freezes;
    void FreezeFor(float duration) override { freezes.push_back(duration); }
};

// An effect kind that records each scaled application and keeps the base's books.
class RecordingEffect : public DamageEffectBase {
public:
    struct Application {
        float value;
        float duration;
    };
    std::vector<Application> applied;

    void OnEffectApplied(engine::Vector3 from, float effectValue, float effectDuration,
                         const engine::ObjectTemplate* effectVFX,
                         const DamageEffectType* damageEffectType, Callback onEffectApplied,
                         Callback onEffectEnd) override {
        applied.push_back({effectValue, effectDuration});
        DamageEffectBase::OnEffectApplied(from, effectValue, effectDuration, effectVFX,
                                          damageEffectType, std::move(onEffectApplied),
                                          std::move(onEffectEnd));
    }
};

// A scene installer whose bindings a test writes inline.
class InlineInstaller : public engine::Installer {
public:
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override {
        if (install) install(context);
    }
};

// The assets of one test: two teams, two elements, the five kinds and their configured types.
struct Assets {
    TeamData player{"Player"};
    TeamData enemy{"Enemy"};
    DamageElement fire{"Fire", nullptr, "Fire"};
    DamageElement ice{"Ice", nullptr, "Ice"};
    DamageEffect dotKind{"Poison", nullptr, "Poison"};
    DamageEffect slowKind{"Slow", nullptr, "Slow"};
    DamageEffect stunKind{"Stun", nullptr, "Stun"};
    DamageEffect knockbackKind{"Knockback", nullptr, "Knockback"};
    DamageEffect killKind{"InstaKill", nullptr, "InstaKill"};

    DamageEffectType Type(const DamageEffect& kind, const DamageElement* element = nullptr) const {
        DamageEffectType type;
        type.name = kind.name;
        type.effect = &kind;
        type.element = element;
        return type;
    }
};

// A stat holding one value.
class TestStat : public Stat {
public:
    TestStat(std::string statName, float value) {
        name = std::move(statName);
        defaultValue = value;
        currentValue = value;
    }
};

// One application, a scene whose context gives each unit part its siblings, the log captured
// and the random stream seeded.
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kQuarter);
        installer.install = [](engine::Context& c) {
            c.Bind<Damageable>().FromSibling();
            c.Bind<UnitSensor2D>().FromSibling();
            c.Bind<ITargetLock>().FromSibling();
            c.Bind<CharacterAnimationBase>().FromChildren(true);
        };
        app->scenes().Register("Battle", [this](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&installer};
            });
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kQuarter);
    }
    ~EffectsFixture() override {
        engine::Time::SetTimeScale(1.0f);
        app.reset();
    }

    engine::Scene& scene() { return *app->scenes().activeScene(); }

    // Builds `build` into a fresh object (woken and injected as one batch) and runs the frame
    // of its start step.
    engine::SceneObject& Spawn(std::function<void(engine::SceneObject&)> build,
                               engine::Vector3 position = {}) {
        templates.push_back(std::make_unique<engine::ObjectTemplate>(
            engine::ObjectTemplate{"Unit", std::move(build)}));
        engine::SceneObject* object =
            engine::Spawn(*templates.back(), position, engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr);
        app->Step(app->frameStep());
        return *object;
    }

    struct Target {
        engine::SceneObject* object = nullptr;
        Damageable* health = nullptr;
        DamageEffectController* controller = nullptr;
    };

    // An enemy of 100 health with its effect hub; `parts` adds the rest (effect kinds, mover,
    // sensor...) before it wakes.
    Target SpawnTarget(std::function<void(engine::SceneObject&)> parts = {},
                       const TeamData* team = nullptr, engine::Vector3 position = {}) {
        Target target;
        const TeamData* side = team ? team : &assets.enemy;
        engine::SceneObject& object = Spawn(
            [&target, side, parts](engine::SceneObject& root) {
                target.health = &root.AddComponent<Damageable>();
                target.health->teamData = side;
                target.health->startingHealth = 100.0f;
                target.controller = &root.AddComponent<DamageEffectController>();
                if (parts) parts(root);
            },
            position);
        target.object = &object;
        return target;
    }

    // Steps n frames of the current frame step.
    void Frames(int count) { app->StepFrames(count); }

    engine::CapturingLogSink log;  // made first, so it sees the application's end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    InlineInstaller installer;
    Assets assets;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

}  // namespace effects_test

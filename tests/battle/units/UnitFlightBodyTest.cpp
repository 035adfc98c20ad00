/*
 * Flies real units, wired by dependency injection, to show that a flight depends on the body's
 * animation controller. The fixture registers a scene whose context installs the bindings, loads
 * it, and steps once to bring it up. SpawnUnit then builds a unit with or without a body and steps
 * again before handing it back. The tests start a flight, advance the clock and look at the
 * position, the body's state and the landing callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/animation/CharacterAnimationController.hpp"
#include "battle/units/UnitController.hpp"
#include "combat/Damageable.hpp"
#include "combat/EffectsFx.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

using engine::Vector3;

// 1/64 s is exact in binary, so summing frames adds no rounding error.
constexpr float kStep = 0.015625f;

class InlineInstaller : public engine::Installer {
public:
    // Must be set before the scene loads, since calling an empty std::function throws.
    std::function<void(engine::Context&)> install;
    void InstallBindings(engine::Context& context) override { install(context); }
};

// Units whose parts find each other as the unit template's installer gives them.
class UnitFlightBodyTest : public ::testing::Test {
protected:
    UnitFlightBodyTest() {
        engine::Random::Seed(3u);
        app->SetFrameStep(kStep);
        // Damageable sits on the unit's root next to the controller, while the animation is on the
        // Body child and has to be looked up among the children. EffectsFx shares that child with
        // the animation controller.
        installer.install = [](engine::Context& c) {
            c.Bind<Damageable>().FromSibling();
            c.Bind<EffectsFx>().FromSibling();
            c.Bind<CharacterAnimationBase>().FromChildren(true);
        };
        app->scenes().Register("Battle", [this](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&installer};
            });
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
    }
    // Members are destroyed in reverse order, so `installer` and `templates` would go before
    // `app`. Resetting the application first lets it shut down while both still exist.
    ~UnitFlightBodyTest() override { app.reset(); }

    UnitController& SpawnUnit(bool withBody) {
        UnitController* made = nullptr;
        templates.push_back(std::make_unique<engine::ObjectTemplate>(
            engine::ObjectTemplate{"Unit", [&made, withBody, this](engine::SceneObject& root) {
                                       root.AddComponent<Damageable>();
                                       made = &root.AddComponent<UnitController>();
                                       // Stopping here leaves a unit with no animation controller,
                                       // and `body` stays null.
                                       if (!withBody) return;
                                       engine::SceneObject& art = root.CreateChild("Body");
                                       art.AddComponent<engine::SpriteRenderer>();
                                       art.AddComponent<EffectsFx>();
                                       body = &art.AddComponent<CharacterAnimationController>();
                                   }}));
        // The setup callback runs inside this call, while the local `made` it writes to is alive.
        // Templates are held by unique_ptr, so their addresses stay put when the vector grows.
        engine::Spawn(*templates.back(), Vector3(1.0f, 0.0f, 0.0f), engine::Quaternion::Identity());
        app->Step(kStep);
        return *made;
    }

    engine::CapturingLogSink log;
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    InlineInstaller installer;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    CharacterAnimationController* body = nullptr;
};

TEST_F(UnitFlightBodyTest, WithoutAnAnimationControllerAFlightDoesNothing) {
    UnitController& unit = SpawnUnit(false);
    int landed = 0;
    unit.FlyToTargetAndLand(
        Vector3(4.0f, -3.0f, 0.0f), [&] { ++landed; }, false, 2.0f, 0.5f);
    app->Advance(5.0f);
    EXPECT_EQ(unit.transform().position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(landed, 0);
}

TEST_F(UnitFlightBodyTest, AFlownUnitsBodyPopsOutFliesLandsAndIdles) {
    UnitController& unit = SpawnUnit(true);
    ASSERT_NE(body, nullptr);
    std::vector<std::string> seen;
    unit.FlyToTargetAndLand(
        Vector3(4.0f, -3.0f, 0.0f),
        [&] { seen.push_back(body->isIdling ? "landed idling" : "landed"); }, false, 2.0f, 0.5f);
    app->Advance(0.25f + 0.3f + 0.1f);  // the dip, the pop-out, part of the flight
    EXPECT_TRUE(body->isFlying);
    EXPECT_TRUE(seen.empty());
    // Far more time than the flight needs, so a second landing report would show up in `seen`.
    app->Advance(5.0f);
    EXPECT_FALSE(body->isFlying);
    EXPECT_TRUE(body->isIdling);
    EXPECT_EQ(seen, (std::vector<std::string>{"landed idling"}));
    EXPECT_EQ(unit.transform().position(), Vector3(4.0f, -3.0f, 0.0f));
}

}  // namespace

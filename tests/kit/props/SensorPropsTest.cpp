/*
 * Checks the sensor, the ring that scales with a radius, and the prop that sinks when sensed. The
 * enter and exit handlers are called directly, so no bodies have to overlap and the order of the
 * calls is exactly the one written. Where an animation is involved, steps are run between the
 * calls to catch it halfway or finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "kit/props/Effector.hpp"
#include "kit/props/RadiusScaleController.hpp"
#include "kit/props/SensorTrigger.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

// Stands in for a real prop: a component the sensor can find on a collider's object through
// IEffector, which just counts the calls it gets.
class CountingEffector : public engine::Component, public IEffector {
public:
    int enters = 0;
    int exits = 0;
    void OnEnterSensor(SensorTrigger&) override { ++enters; }
    void OnExitSensor(SensorTrigger&) override { ++exits; }
};

class SensorPropsTest : public kit_test::KitFixture {};

TEST_F(SensorPropsTest, SensorTellsEachEffectorOnceAndIgnoresStrangers) {
    LoadKit({});
    engine::SceneObject& sensorObject = scene().CreateObject("Sensor");
    auto& sphere = sensorObject.AddComponent<engine::SphereCollider>();
    sphere.radius = 2.0f;
    // The sink has to exist before the sensor is added, because the sensor inspects its collider
    // at that moment. It warns and also corrects the collider, as the isTrigger check shows.
    engine::CapturingLogSink log;
    auto& sensor = sensorObject.AddComponent<SensorTrigger>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SphereCollider on Sensor should be set as trigger"));
    EXPECT_TRUE(sphere.isTrigger);
    sensorObject.transform().SetLocalScale({3, 3, 3});
    // The collider's radius times the object's scale: 2 x 3 = 6.
    EXPECT_FLOAT_EQ(sensor.GetCurrentRadius(), 6.0f);

    engine::SceneObject& prop = scene().CreateObject("Prop");
    auto& propCollider = prop.AddComponent<engine::BoxCollider>();
    auto& effector = prop.AddComponent<CountingEffector>();
    engine::SceneObject& stranger = scene().CreateObject("Stone");
    auto& strangerCollider = stranger.AddComponent<engine::BoxCollider>();
    int raised = 0;
    sensor.onEffectorEnter.Add([&](IEffector*) { ++raised; });
    sensor.OnTriggerEnter(propCollider);
    // The same collider again must neither notify the effector nor raise the event a second time.
    // The stone has no effector and is left out of the count.
    sensor.OnTriggerEnter(propCollider);
    sensor.OnTriggerEnter(strangerCollider);
    EXPECT_EQ(effector.enters, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sensor.ActiveEffectorsCount(), 1);
    // Exits mirror this: one from a stranger and a repeated one change nothing, so the count ends
    // at 0 and not below.
    sensor.OnTriggerExit(strangerCollider);
    sensor.OnTriggerExit(propCollider);
    sensor.OnTriggerExit(propCollider);
    EXPECT_EQ(effector.exits, 1);
    EXPECT_EQ(sensor.ActiveEffectorsCount(), 0);

    engine::CapturingLogSink missing;
    scene().CreateObject("Bare").AddComponent<SensorTrigger>();
    EXPECT_TRUE(missing.Contains(engine::LogLevel::Error, "Missing SphereCollider on Bare"));
}

TEST_F(SensorPropsTest, RadiusCurveMatchesItsKeysAndReverseRestartsAtTheTop) {
    LoadKit({});
    engine::SceneObject& sensorObject = scene().CreateObject("Sensor");
    engine::SceneObject& ring = scene().CreateObject("Ring");
    ring.AddComponent<engine::MeshRenderer>();
    auto& controller = ring.AddComponent<RadiusScaleController>();
    controller.sensorTransform = &sensorObject.transform();
    // Pairs of radius and expected scale. The same value is expected on x and z.
    const float keys[][2] = {{0, 0}, {5, 7.8f}, {8.32f, 13.9f}, {30, 53.733734f}};
    for (const auto& key : keys) {
        controller.UpdateScale(key[0]);
        EXPECT_FLOAT_EQ(sensorObject.transform().localScale().x, key[1]) << key[0];
        EXPECT_FLOAT_EQ(sensorObject.transform().localScale().z, key[1]);
    }
    controller.UpdateRadius(12.0f);
    EXPECT_FLOAT_EQ(ring.GetComponent<engine::MeshRenderer>()->GetFloat("_PlayerRadius"), 12.0f);
    // The last key left the scale at its top value, so a reading below 53 shows that the animation
    // begins again from the bottom.
    controller.AnimateRadiusAndScale();
    Steps(20);
    EXPECT_GT(sensorObject.transform().localScale().x, 0.0f);
    EXPECT_LT(sensorObject.transform().localScale().x, 53.0f);
    controller.ReverseAnimation();
    // Reversing jumps to the full size at once, whatever size had been reached, and shrinks to 0
    // from there.
    EXPECT_FLOAT_EQ(sensorObject.transform().localScale().x, 53.733734f);
    Steps(70);
    EXPECT_FLOAT_EQ(sensorObject.transform().localScale().x, 0.0f);
}

TEST_F(SensorPropsTest, EffectorSinksAndOnlyAWholeSinkCanPopBack) {
    LoadKit({});
    engine::SceneObject& prop = scene().CreateObject("Prop");
    prop.transform().SetPosition({2, 0, 0});
    auto& effector = prop.AddComponent<Effector>();
    engine::SceneObject& sensorObject = scene().CreateObject("Sensor");
    // Set as a trigger before the sensor is added, so the sensor finds nothing to correct.
    sensorObject.AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& sensor = sensorObject.AddComponent<SensorTrigger>();
    effector.OnEnterSensor(sensor);
    Steps(10);
    effector.OnExitSensor(sensor);  // mid-sink: ignored
    // The sink runs on to its end at y -2 in spite of the early exit, and the prop's scale is back
    // at one.
    Steps(30);
    EXPECT_TRUE(effector.IsUnderground());
    EXPECT_NEAR(prop.transform().position().y, -2.0f, 1e-4f);
    EXPECT_EQ(prop.transform().localScale(), engine::Vector3::one());
    // The same call now works, because the prop is fully underground.
    effector.OnExitSensor(sensor);
    Steps(40);
    EXPECT_FALSE(effector.IsUnderground());
    EXPECT_NEAR(prop.transform().position().y, 0.0f, 1e-4f);
}

}  // namespace

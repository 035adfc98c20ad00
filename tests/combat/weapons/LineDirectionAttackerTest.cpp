/*
 * Fires one shell from a disabled attacker whose object is turned sideways, then steps the app by
 * hand and compares the recorded path with one that runs along world z at the first listed
 * target's x. The fixture supplies the targets, the shell count and the trace, which gains one
 * position per frame of the flight. The shell must be gone at the end of its move, and a second
 * attack with an emptied sensor must launch nothing.
 */
#include "combat/weapons/LineDirectionAttacker.hpp"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"

namespace {

using engine::Vector3;
using targeting_test::Build;
using weapons_test::kShell;
using weapons_test::ListSensor;

class LineDirectionAttackerTest : public weapons_test::WeaponFixture {};

TEST_F(LineDirectionAttackerTest, SendsItsObjectAlongWorldForwardFromTheTargetsX) {
    app->SetFrameStep(0.25f);
    Damageable& target = Target("Target", {-3.0f, 0.0f, 7.0f});
    Damageable& other = Target("Other", {4.0f, 0.0f, 7.0f});
    engine::SceneObject& object = Build("Line", {5.0f, 0.0f, 0.0f}, [&](engine::SceneObject& root) {
        auto& sensor = root.AddComponent<ListSensor>();
        sensor.listed = {engine::Ref<Damageable>(target), engine::Ref<Damageable>(other)};
        auto& attacker = root.AddComponent<LineDirectionAttacker>();
        attacker.sensor = engine::Ref<DamageableSensorBase>(sensor);
        attacker.SetMuzzlePoint(&root.CreateChild("Muzzle").transform());
        attacker.muzzlePoint->SetLocalPosition({0.0f, 1.0f, 2.0f});
        attacker.attackerPrefab = &kShell;
        attacker.speed = 10.0f;
        attacker.moveDistance = 10.0f;
        attacker.SetEnabled(false);
    });
    // Its own facing plays no part.
    object.transform().SetRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    auto& line = *object.GetComponent<LineDirectionAttacker>();
    // Read after the turn, which swings the muzzle's offset of 2 from the z axis to the x axis.
    const Vector3 muzzle = line.MuzzlePoint()->position();

    line.Attack();
    EXPECT_EQ(Shells(), 1);
    Frames(2);  // 0.5 s of the 1 s move
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace.back(), Vector3(-3.0f, muzzle.y, muzzle.z + 5.0f));
    Frames(2);
    EXPECT_EQ(trace.back(), Vector3(-3.0f, muzzle.y, muzzle.z + 10.0f));
    EXPECT_EQ(Shells(), 0);
    // The sent object's own template deals the damage; the attacker deals none.
    EXPECT_EQ(target.CurrentHealth(), 100.0f);

    line.sensor.Get()->GetComponent<ListSensor>()->listed.clear();
    line.Attack();
    EXPECT_EQ(Shells(), 0);
}

}  // namespace

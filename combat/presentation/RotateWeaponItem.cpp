/*
 * Adds rotationSpeed times the frame's game time to the z Euler angle on each update and writes x
 * and y back as read.
 */
#include "combat/presentation/RotateWeaponItem.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RotateWeaponItem::OnUpdate() {
    Component::OnUpdate();
    engine::Vector3 euler = transform().eulerAngles();
    euler.z += rotationSpeed * engine::Time::deltaTime();
    transform().SetEulerAngles(euler);
}

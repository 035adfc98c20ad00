/*
 * Switches a beam across the lanes and passes its multiplier to units that touch it. SetLaser
 * updates the state, multiplier, colour and view together, and OnTriggerEnter reads the first two
 * at the moment of contact. OnCreate ends by switching the beam off, so it hurts nobody until a
 * later SetLaser call.
 */
#include "battle/lanes/LaneLaserController.hpp"

#include "battle/units/CombatUnit.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/LineRenderer.hpp"

void LaneLaserController::OnCreate() {
    engine::Component::OnCreate();
    _rb = GetComponent<engine::Rigidbody>();
    _bc = GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = _bc.Get()) box->isTrigger = true;
    SetLaser(false, 0.0f);
}

void LaneLaserController::SetLaser(bool state, float damageMulti) {
    _isOn = state;
    damageMultiplier = damageMulti;
    engine::LineRenderer* line = laserLineRenderer.Get();
    // A multiplier of 0 leaves the line's last colour.
    if (line && damageMulti > 0.0f) {
        const float range = maxDamageMulti - minDamageMulti;
        // With limits 0.2 and 0.5, a multiplier of 0.35 lands halfway along the gradient; equal
        // limits would divide by zero, so they take its start.
        const float t =
            range == 0.0f ? 0.0f : engine::Clamp01((damageMulti - minDamageMulti) / range);
        const engine::Color color = rayColorDamage.Evaluate(t);
        line->SetEndColors(color, color);
    }
    if (engine::SceneObject* view = laserView.Get()) view->SetActive(_isOn);
}

void LaneLaserController::OnTriggerEnter(engine::Collider& other) {
    if (!_isOn) return;
    CombatUnit* unit = other.sceneObject().GetComponent<CombatUnit>();
    // Only units walking across lanes; flying ones pass over.
    if (unit && unit->LaneLaserDamagable()) unit->OnLaneLaserHit(damageMultiplier);
}

/*
 * Casts the unit's light. CastRays hides the pool, takes one pooled ray per output from RayAt, and
 * CastFrom measures the distance with a physics raycast, sets the ray and hands it to the unit it
 * hit. Rays are reused between casts and switched on and off instead of being destroyed.
 */
#include "board/LightSourceUnit.hpp"

#include <string>

#include "board/RayController.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

void LightSourceUnit::OnActivated() {
    UnitBase::OnActivated();
}

void LightSourceUnit::OnDeactivated() {
    UnitBase::OnDeactivated();
    HideAll(outputRays);
    if (beamLoopSource) beamLoopSource->Stop();
}

void LightSourceUnit::OnBattleStart() {
    UnitBase::OnBattleStart();
    if (beamLoopSource) beamLoopSource->Play();
}

void LightSourceUnit::AddIncomingRay(RayController*) {}

void LightSourceUnit::Hide(RayController& ray) {
    if (ray.sceneObject().active()) ray.sceneObject().SetActive(false);
}

void LightSourceUnit::Show(RayController& ray) {
    if (!ray.sceneObject().active()) ray.sceneObject().SetActive(true);
}

void LightSourceUnit::HideAll(const std::vector<engine::Ref<RayController>>& pool) {
    for (const auto& ray : pool)
        if (ray) Hide(*ray);
}

RayController* LightSourceUnit::RayAt(std::vector<engine::Ref<RayController>>& pool,
                                      std::size_t index) {
    // An empty entry falls through and gets a new ray.
    if (index < pool.size() && pool[index]) return pool[index].Get();
    if (!LightRayPrefab) {
        engine::Log::Error("LightSourceUnit on '" + name() + "' has no LightRayPrefab.");
        return nullptr;
    }
    engine::SceneObject* object = engine::Spawn(*LightRayPrefab, &transform());
    RayController* ray = object ? object->GetComponent<RayController>() : nullptr;
    if (!ray) {
        engine::Log::Error("LightRayPrefab '" + LightRayPrefab->name +
                           "' carries no RayController.");
        // Without this, each cast with a template lacking the component would leave one more
        // object under the unit.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Entry i stays with output i, also when an earlier output had no ray.
    if (index >= pool.size()) pool.resize(index + 1);
    // With one entry and index 3, the pool has grown to 4 and entries 1 and 2 stay empty until
    // their outputs ask for a ray.
    pool[index] = ray;
    return ray;
}

void LightSourceUnit::CastFrom(const engine::Transform& output, RayController& ray, float power) {
    const engine::Vector3 origin = output.position();
    const engine::Vector3 direction = output.forward();
    const float range = IsPipeUnit ? GridUnitDistanceForPipe : kRayLength;
    const auto hit = engine::Physics::Raycast(origin, direction, range, unitLayerMask);
    // The search goes up through the parents, so the collider may sit on a child of the unit.
    UnitBase* unit = hit && hit->collider
                         ? hit->collider->sceneObject().GetComponentInParent<UnitBase>()
                         : nullptr;
    if (IsPipeUnit) {
        // The ray was hidden before the cast and stays hidden.
        if (!unit) return;
        Show(ray);
        ray.SetRay(origin, hit->point, power, false);
        // Handed over only after SetRay, so the unit receives a ray that already has this cast's
        // power and end points.
        unit->AddIncomingRay(&ray);
        return;
    }
    Show(ray);
    if (!hit) {
        ray.SetRay(origin, origin + direction * kRayLength, power, true);
        return;
    }
    // A hit on something that is not a unit still stops the ray there, but it is drawn as unused.
    ray.SetRay(origin, hit->point, power, unit == nullptr);
    if (unit) unit->AddIncomingRay(&ray);
}

void LightSourceUnit::CastRays() {
    // Covers the whole pool, so a ray whose output is now missing goes dark too.
    HideAll(outputRays);
    for (std::size_t i = 0; i < SourceOutputs.size(); ++i) {
        const engine::Transform* output = SourceOutputs[i].Get();
        if (!output) continue;
        RayController* ray = RayAt(outputRays, i);
        if (!ray) continue;
        // RayAt may have spawned this ray after HideAll ran. It has to be off before the cast,
        // because a pipe ray that meets no unit is never touched again.
        Hide(*ray);
        CastFrom(*output, *ray, SourcePower);
    }
}

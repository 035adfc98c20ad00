#include "combat/weapons/SciFiBeamScriptCustom.hpp"

#include <optional>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"

namespace {
engine::Ref<engine::SceneObject> Make(const engine::ObjectTemplate* prefab, engine::Vector3 at) {
    if (!prefab) return {};
    return engine::Spawn(*prefab, at, engine::Quaternion::Identity());
}

void Drop(engine::Ref<engine::SceneObject>& part) {
    if (engine::SceneObject* object = part.Get()) engine::Destroy(object);
    part = nullptr;
}
}  // namespace

void SciFiBeamScriptCustom::ActivateBeam(engine::Vector3 start, engine::Vector3 direction) {
    // Made once: a visual without a start template would otherwise make its other parts again
    // at every shot.
    if (!beamStart && !beamEnd && !beam) {
        beamStart = Make(beamStartPrefab, start);
        beamEnd = Make(beamEndPrefab, start);
        beam = Make(beamLineRendererPrefab, start);
        if (engine::SceneObject* made = beam.Get())
            line = made->GetComponentInChildren<engine::LineRenderer>();
    }
    isActive = true;
    ShootBeamInDir(start, direction);
}

void SciFiBeamScriptCustom::ShootBeamInDir(engine::Vector3 start, engine::Vector3 direction) {
    if (!isActive) return;
    engine::LineRenderer* drawn = line.Get();
    if (drawn) {
        if (drawn->positionCount() != 2) drawn->SetPositionCount(2);
        drawn->SetPosition(0, start);
    }
    if (engine::SceneObject* part = beamStart.Get()) part->transform().SetPosition(start);

    engine::Vector3 end = start + direction * kOpenLength;
    // A beam with no heading stays a point and casts nothing.
    if (direction.SqrMagnitude() > 0.0f)
        if (const std::optional<engine::RaycastHit> hit =
                engine::Physics::Raycast(start, direction))
            end = hit->point - direction.Normalized() * beamEndOffset;

    if (engine::SceneObject* part = beamEnd.Get()) part->transform().SetPosition(end);
    if (drawn) drawn->SetPosition(1, end);
    engine::SceneObject* head = beamStart.Get();
    engine::SceneObject* tail = beamEnd.Get();
    if (head && tail) {
        head->transform().LookAt(tail->transform().position());
        tail->transform().LookAt(head->transform().position());
    }
    if (!drawn) return;
    if (engine::Material* material = drawn->sharedMaterial) {
        // A length scale of 0 or less has no repeat to count; the tiling stays.
        if (textureLengthScale > 0.0f)
            material->mainTextureScale = {(start - end).Magnitude() / textureLengthScale, 1.0f};
        material->mainTextureOffset.x -= engine::Time::deltaTime() * textureScrollSpeed;
    }
}

void SciFiBeamScriptCustom::DeactivateBeam() {
    Drop(beamStart);
    Drop(beamEnd);
    Drop(beam);
    line = nullptr;
    isActive = false;
}

// The parts stand in the scene on their own; they go with the visual.
void SciFiBeamScriptCustom::OnDestroy() {
    DeactivateBeam();
}

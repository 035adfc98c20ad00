#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

// Draws a beam as a start object, an end object and a two-point line whose texture scrolls a
// step at every shot. The parts are made on the first activation and live until deactivation
// (or until this visual goes).
class SciFiBeamScriptCustom : public engine::Component {
public:
    // Editor-set. The beam's object carries the line renderer.
    const engine::ObjectTemplate* beamLineRendererPrefab = nullptr;
    const engine::ObjectTemplate* beamStartPrefab = nullptr;
    const engine::ObjectTemplate* beamEndPrefab = nullptr;
    engine::Ref<engine::SceneObject> beamStart;
    engine::Ref<engine::SceneObject> beamEnd;
    engine::Ref<engine::SceneObject> beam;
    engine::Ref<engine::LineRenderer> line;
    // How far short of what the ray meets the beam ends.
    float beamEndOffset = 1.0f;
    float textureScrollSpeed = 8.0f;
    // World length of one texture repeat along the line.
    float textureLengthScale = 3.0f;
    bool isActive = false;

    // A beam missing its ray meets nothing within this many direction lengths.
    static constexpr float kOpenLength = 100.0f;

    void ActivateBeam(engine::Vector3 start, engine::Vector3 direction);
    void ShootBeamInDir(engine::Vector3 start, engine::Vector3 direction);
    void DeactivateBeam();

    void OnDestroy() override;
};

#pragma once

#include <vector>

#include "board/LightSourceUnit.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// A reflector: a ray that comes in through the port facing where it comes from leaves through
// every other port of the same set. Each port set takes one ray per refresh, which also ends
// chains of reflectors that would pass light round in a ring. With the run inventory's
// reflectorUnitPowerMultiply the reflected power is the incoming power times SourcePower,
// otherwise SourcePower alone.
class ReflectorUnit : public LightSourceUnit {
public:
    // Largest angle, in degrees, between a port's forward axis and the way to a ray's object
    // for the port to face that ray.
    static constexpr float kFacingAngle = 0.1f;

    // Shows the item's level; may be none.
    engine::Ref<engine::TextLabel> levelText;
    // A second, independent set of ports.
    bool additionalSourceOutputsEnabled = false;
    std::vector<engine::Ref<engine::Transform>> AdditionalSourceOutputs;
    // The ray accepted by the second set.
    std::vector<engine::Ref<RayController>> incomingRaysAdditional;
    // The pooled rays of the second set.
    std::vector<engine::Ref<RayController>> outputRaysAdditional;

    void OnCreate() override;
    void OnStart() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;
    void SetFrozenMaterial() override;
    void CastRays() override;

    // Whether a port of the set faces the ray.
    bool EvaluateInputSource(const RayController* ray, bool additional) const;
    // Whether the set's incoming ray faces a port of the set other than `source`.
    bool EvaluateReflectionSource(const engine::Transform* source, bool additional) const;

    // The angle in degrees between two vectors (0 for a zero vector).
    static float Angle(engine::Vector3 a, engine::Vector3 b);
    static bool Faces(const engine::Transform& port, const RayController& ray);

private:
    void CastSet(const std::vector<engine::Ref<engine::Transform>>& ports,
                 std::vector<engine::Ref<RayController>>& pool,
                 const std::vector<engine::Ref<RayController>>& incoming, bool additional);
    void SetImagesMaterial(engine::Material* material);

    std::vector<engine::Ref<engine::Image>> _materialImages;
};

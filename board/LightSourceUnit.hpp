#pragma once

#include <cstddef>
#include <vector>

#include "board/UnitBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AudioSource;
}  // namespace engine
class RayController;

// A light source on the board: one straight ray from each output point along its forward axis,
// ending on the first board unit it meets (which is handed the ray) or running out into the
// distance. The pipe variant casts short rays that only show when they reach a unit.
class LightSourceUnit : public UnitBase {
public:
    static constexpr float kRayLength = 100.0f;

    // Casts pipe rays: short range, only onto units.
    bool IsPipeUnit = false;
    float GridUnitDistanceForPipe = 1.5f;
    float SourcePower = 1.0f;
    // Its root carries a RayController.
    const engine::ObjectTemplate* LightRayPrefab = nullptr;
    // The output points; a ray leaves each along the point's forward axis.
    std::vector<engine::Ref<engine::Transform>> SourceOutputs;
    // The pooled rays, entry i belonging to the i-th casting output.
    std::vector<engine::Ref<RayController>> outputRays;
    // Plays while the fight runs; may be none.
    engine::Ref<engine::AudioSource> beamLoopSource;
    engine::Ref<engine::Transform> mainSourceConnectionPoint;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    // A source takes no light.
    void AddIncomingRay(RayController* ray) override;
    virtual void CastRays();

    engine::Transform* MainSourceConnectionPoint() const { return mainSourceConnectionPoint.Get(); }

protected:
    // The pool's entry i, made from LightRayPrefab as a child of the unit when there is none
    // yet; null (logged) without a template.
    RayController* RayAt(std::vector<engine::Ref<RayController>>& pool, std::size_t index);
    // One ray from the output along its forward axis with the given power (pipe or normal
    // variant), handed to the unit it reaches.
    void CastFrom(const engine::Transform& output, RayController& ray, float power);
    static void HideAll(const std::vector<engine::Ref<RayController>>& pool);
    static void Hide(RayController& ray);
    static void Show(RayController& ray);
};

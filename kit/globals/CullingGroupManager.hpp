#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/CullingGroup.hpp"

// The scene's registry of bounding spheres for one culling group on the main camera. Indices
// are handed out once and never taken back; the sphere array only grows.
class CullingGroupManager : public engine::Component {
public:
    // Editor-set: the array's size at creation and the step it grows by.
    int sphereCountAllocation = 1000;

    engine::CullingGroup& Group() { return _group; }
    int sphereArrayLength() const { return static_cast<int>(_spheres.size()); }

    void OnCreate() override;
    void OnDestroy() override;

    int ReserveSphere();
    // An index outside the array is logged and ignored.
    void SetPositionAndRadius(int index, const engine::Vector3& position, float radius);
    // The sphere becomes a point there: its earlier radius is not kept.
    void SetPosition(int index, const engine::Vector3& position);
    void SetDistanceReferencePoint(const engine::Vector3& position);

private:
    engine::CullingGroup _group;
    std::vector<engine::BoundingSphere> _spheres;
    int _currentIndex = 0;
};

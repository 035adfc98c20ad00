/*
 * Owns an array of bounding spheres and keeps a culling group pointed at it. A caller reserves an
 * index, then writes that sphere through SetPositionAndRadius or SetPosition. The group is given a
 * raw pointer to the array, so whatever reallocates the array must hand the group the new address.
 */
#include "kit/globals/CullingGroupManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"

void CullingGroupManager::OnCreate() {
    engine::Component::OnCreate();
    _group.targetCamera = engine::Camera::main();
    // At least one sphere is allocated, even when the editor value is zero or negative.
    _spheres.assign(static_cast<std::size_t>(std::max(1, sphereCountAllocation)), {});
    _group.SetBoundingSpheres(_spheres.data(), sphereArrayLength());
}

void CullingGroupManager::OnDestroy() {
    // The group is disposed of first, while the array it points to still exists.
    _group.Dispose();
    _spheres.clear();
    _spheres.shrink_to_fit();
    engine::Component::OnDestroy();
}

int CullingGroupManager::ReserveSphere() {
    const int index = _currentIndex++;
    // Growing early keeps the count sent to the group, _currentIndex + 1, within the array. With
    // 1000 spheres, index 997 still fits; index 998 gives 1000 >= 1000 and grows the array to
    // 2000.
    if (index + 2 >= sphereArrayLength()) {
        _spheres.resize(_spheres.size() +
                        static_cast<std::size_t>(std::max(1, sphereCountAllocation)));
        // The group reads the array where it lives, so it must see the new one at once.
        _group.SetBoundingSpheres(_spheres.data(), sphereArrayLength());
        _group.SetBoundingSphereCount(_currentIndex + 1);
    }
    return index;
}

void CullingGroupManager::SetPositionAndRadius(int index, const engine::Vector3& position,
                                               float radius) {
    if (index < 0 || index >= sphereArrayLength()) {
        engine::Log::Warning("CullingGroupManager on '" + name() + "': sphere " +
                             std::to_string(index) + " is outside its " +
                             std::to_string(sphereArrayLength()) + " spheres.");
        return;
    }
    _spheres[static_cast<std::size_t>(index)] = {position, radius};
    _group.SetBoundingSpheres(_spheres.data(), sphereArrayLength());
    // The count covers the handed-out indices plus one; reserving without growth does not send it,
    // so it is brought up to date here.
    _group.SetBoundingSphereCount(_currentIndex + 1);
}

void CullingGroupManager::SetPosition(int index, const engine::Vector3& position) {
    SetPositionAndRadius(index, position, 0.0f);
}

void CullingGroupManager::SetDistanceReferencePoint(const engine::Vector3& position) {
    _group.SetDistanceReferencePoint(position);
}

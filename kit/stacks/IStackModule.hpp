#pragma once

#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"

// A visible pile of unit previews.
class IStackModule {
public:
    virtual ~IStackModule() = default;
    virtual bool CanPush() = 0;
    virtual void Push(engine::SceneObject& preview) = 0;
    virtual bool CanPop(int index) = 0;
    virtual engine::SceneObject* Pop() = 0;
    virtual engine::SceneObject* Pop(int index) = 0;
    // Where the next preview goes, in world space.
    virtual engine::Vector3 GetOpenPosition() = 0;
    virtual void Clear() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/*
 * Declares a pile with a single column, whose list of previews and running height are changed
 * together by its methods.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/routine/Routine.hpp"
#include "kit/stacks/IStackModule.hpp"

// One capped column.
class LinearStackModule : public engine::Component, public IStackModule {
public:
    // Enforced by CanPush alone; Push does not check it, so callers ask first.
    int maxStack = 100;
    float stackGap = 0.2f;
    float stackFollowSpeed = 0.5f;
    engine::Transform* stackRoot = nullptr;
    std::vector<engine::SceneObject*> resourcePreviews;

    bool CanPush() override { return static_cast<int>(resourcePreviews.size()) < maxStack; }
    void Push(engine::SceneObject& preview) override;
    bool CanPop(int index) override {
        return index >= 0 && index < static_cast<int>(resourcePreviews.size());
    }
    engine::SceneObject* Pop() override;
    engine::SceneObject* Pop(int index) override;
    engine::Vector3 GetOpenPosition() override;
    // Empties the pile one preview a frame: the previews there now, not ones pushed meanwhile.
    void Clear() override;
    void Show() override;
    void Hide() override;
    void RearrangeStack();

private:
    // Takes its list by value, because resourcePreviews can change between the frames it runs
    // over.
    engine::Routine ClearPreviews(std::vector<engine::SceneObject*> previews);
    // Without a stackRoot the pile stands on the component's own transform.
    engine::Transform& Root() { return stackRoot ? *stackRoot : transform(); }

    float _lastStackHeight = 0.0f;
};

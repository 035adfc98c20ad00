/*
 * Declares the pile with several columns, where a preview's place depends on its index in the
 * list.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "kit/stacks/IStackModule.hpp"

// Several columns filled row by row, without a cap.
class MultiStackModule : public engine::Component, public IStackModule {
public:
    float stackGap = 0.2f;
    std::vector<engine::Transform*> stackRoots;
    std::vector<engine::SceneObject*> resourcePreviews;

    bool CanPush() override { return true; }
    void Push(engine::SceneObject& preview) override;
    bool CanPop(int index) override {
        return index >= 0 && index < static_cast<int>(resourcePreviews.size());
    }
    engine::SceneObject* Pop() override;
    engine::SceneObject* Pop(int index) override;
    engine::Vector3 GetOpenPosition() override;
    void Clear() override {}
    void Show() override {}
    void Hide() override {}
    void RearrangeStack();

private:
    // Needs at least one stack root, which both callers check before using it.
    void Place(engine::SceneObject& preview);

    // The cursor names the next free place; Place wraps it to 0 after the last column and then
    // raises the row.
    int _lastColumnIndex = 0;
    float _lastRowHeight = 0.0f;
};

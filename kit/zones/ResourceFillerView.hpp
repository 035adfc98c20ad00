/*
 * Declares a view that swaps between two scales of one panel. OnCreate derives both from the
 * panel's own scale, so it must run before the first focus change.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "kit/zones/IResourceTriggerView.hpp"

// What is still missing, and a fill of what has been paid; grows while focused.
class ResourceFillerView : public engine::Component, public IResourceTriggerView {
public:
    engine::SceneObject* ui = nullptr;
    engine::TextLabel* requiredText = nullptr;
    engine::Image* fillImg = nullptr;
    engine::Image* previewImg = nullptr;
    // A factor on the panel's own scale: 1.2 turns a scale of 2 into 2.4.
    float focusedScale = 1.2f;

    void OnCreate() override;
    void UpdateView(const ResourceData* requiredResource, float currentRequiredAmount,
                    float totalRequiredAmount) override;
    void Focus() override;
    void Unfocus() override;
    void Hide() override;

private:
    void ScaleTo(engine::Vector3 scale);

    // The latest scale change, kept so that the next one can stop it.
    engine::TweenHandle _tween;
    engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 _largeScale{1.0f, 1.0f, 1.0f};
};

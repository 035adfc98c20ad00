/*
 * Declares a price panel whose parts are optional, each being checked for null before use. Focus
 * and Unfocus need OnCreate to have run first, as it stores the resting place and the camera.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "kit/zones/IResourceTriggerView.hpp"

// Paid so far over the price, zooming toward the camera while the player stands in the zone.
class ResourceCountView : public engine::Component, public IResourceTriggerView {
public:
    engine::Transform* ui = nullptr;
    engine::TextLabel* currentText = nullptr;
    engine::TextLabel* requiredText = nullptr;
    engine::Image* previewImg = nullptr;
    float uiTransitionTime = 1.0f;
    // Distance in world units from this object, not from the panel, so repeated focusing does not
    // add up.
    float zoomAmount = 25.0f;

    void OnCreate() override;
    void UpdateView(const ResourceData* requiredResource, float currentRequiredAmount,
                    float totalRequiredAmount) override;
    void Focus() override;
    void Unfocus() override;
    void Hide() override;

private:
    engine::Vector3 _zoomOutLocalPos;
    engine::Quaternion _zoomOutLocalRot;
    engine::Transform* _camera = nullptr;
};

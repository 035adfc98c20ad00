/*
 * Shows the paid amount over the price on a panel that moves toward the camera on focus and back
 * on unfocus. The panel's resting place and the main camera are recorded once at creation, and
 * both moves depend on them.
 */
#include "kit/zones/ResourceCountView.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/utilities/NumberFormat.hpp"

void ResourceCountView::OnCreate() {
    if (ui) {
        _zoomOutLocalPos = ui->localPosition();
        _zoomOutLocalRot = ui->localRotation();
    }
    if (engine::Camera* camera = engine::Camera::main()) _camera = &camera->transform();
}

void ResourceCountView::UpdateView(const ResourceData* requiredResource,
                                   float currentRequiredAmount, float totalRequiredAmount) {
    // Less than 1 missing counts as paid up, so the panel is hidden and its texts are left as they
    // were.
    if (currentRequiredAmount < 1.0f) {
        engine::Log::Info("currentRequiredAmount is less than 1");
        if (ui) ui->sceneObject().SetActive(false);
        return;
    }
    // Halves go to the even neighbour.
    const float paid = std::nearbyint(totalRequiredAmount - currentRequiredAmount);
    // With a price of 100 and 37.4 missing, 62.6 is paid and the label reads 63.
    if (currentText) currentText->text = std::to_string(static_cast<long long>(paid));
    if (requiredText) requiredText->text = "/" + FormatShortest(totalRequiredAmount);
    if (previewImg && requiredResource) previewImg->sprite = requiredResource->unitPreviewSprite;
}

void ResourceCountView::Focus() {
    if (!ui || !_camera) return;
    const engine::Vector3 towards = _camera->position() - ui->position();
    const float distance = towards.Magnitude();
    // A camera almost on top of the panel gives no usable direction; zero avoids the division and
    // sends the panel to this object's position.
    const engine::Vector3 direction =
        distance > 1e-5f ? towards / distance : engine::Vector3::zero();
    engine::Tween::Move(*ui, transform().position() + direction * zoomAmount, uiTransitionTime);
}

void ResourceCountView::Unfocus() {
    if (ui) engine::Tween::LocalMove(*ui, _zoomOutLocalPos, uiTransitionTime);
}

void ResourceCountView::Hide() {
    if (ui) ui->sceneObject().SetActive(false);
}

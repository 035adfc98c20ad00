/*
 * Shows the missing amount as a number and the paid share as a fill, and scales the panel on
 * focus. Both scales are fixed at creation, so focusing again does not enlarge it further.
 */
#include "kit/zones/ResourceFillerView.hpp"

#include <cmath>
#include <string>

#include "engine/tween/Tween.hpp"
#include "framework/resources/ResourceData.hpp"

void ResourceFillerView::OnCreate() {
    if (!ui) return;
    _startScale = ui->transform().localScale();
    _largeScale = _startScale * focusedScale;
}

void ResourceFillerView::UpdateView(const ResourceData* requiredResource,
                                    float currentRequiredAmount, float totalRequiredAmount) {
    if (requiredText) {
        // Rounded up, so 0.2 missing still reads 1.
        requiredText->text =
            std::to_string(static_cast<long long>(std::ceil(currentRequiredAmount)));
    }
    if (previewImg && requiredResource) previewImg->sprite = requiredResource->unitPreviewSprite;
    // With a price of 50 and 20 missing the fill is 0.6; a zero price would divide by zero.
    if (fillImg && totalRequiredAmount != 0.0f)
        fillImg->SetFillAmount(1.0f - currentRequiredAmount / totalRequiredAmount);
}

void ResourceFillerView::ScaleTo(engine::Vector3 scale) {
    if (!ui) return;
    // Ends the running tween first, or two would drive the same scale.
    _tween.Kill();
    _tween = engine::Tween::Scale(ui->transform(), scale, 0.25f).SetEase(engine::Ease::InSine);
}

void ResourceFillerView::Focus() {
    ScaleTo(_largeScale);
}

void ResourceFillerView::Unfocus() {
    ScaleTo(_startScale);
}

void ResourceFillerView::Hide() {
    if (ui) ui->SetActive(false);
}

/*
 * Fills a reward card from a resource entry and listens to its button while enabled. The button is
 * reached through the feedback component, which OnCreate looks up when none was assigned.
 */
#include "meta/play/InfoPanelClaimableCardItemView.hpp"

#include "framework/utilities/NumberFormat.hpp"
#include "framework/views/ButtonFeedback.hpp"

void InfoPanelClaimableCardItemView::OnCreate() {
    if (!buttonFeedback) buttonFeedback = GetComponent<ButtonFeedback>();
}

void InfoPanelClaimableCardItemView::OnEnable() {
    Component::OnEnable();
    if (ButtonFeedback* feedback = buttonFeedback.Get())
        if (engine::Button* button = feedback->Button())
            _subscriptions +=
                button->OnClick.Connect(this, &InfoPanelClaimableCardItemView::OnItemView);
}

void InfoPanelClaimableCardItemView::OnDisable() {
    Component::OnDisable();
    // Without this, each later enabling would add another click connection.
    _subscriptions.Clear();
}

void InfoPanelClaimableCardItemView::SetItemData(const ResourceAmountData& entry) {
    // Returning here leaves the previous name, icon and amount in place.
    if (!entry.resourceData) return;
    _resourceName = entry.resourceData->name;
    _resourceIcon = entry.resourceData->unitPreviewSprite;
    if (engine::Image* image = icon.Get()) image->sprite = _resourceIcon;
    // The amount is kept as a float, and the label is formatted from that same value.
    _amount = static_cast<float>(entry.amount);
    if (engine::TextLabel* text = amountText.Get()) text->text = FormatShortest(_amount);
}

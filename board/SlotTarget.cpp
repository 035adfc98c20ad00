/*
 * Gives a slot its weapon and decides when it is lit. Init derives the tolerance that
 * SetAnchorDirection compares with, so it has to run before the direction test means anything.
 */
#include "board/SlotTarget.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "framework/records/BagItemData.hpp"

void SlotTarget::Init(const ::ItemDetails& itemDetails, int numberOfSkills) {
    _itemDetails = itemDetails;
    if (engine::Image* image = slotSkillImage.Get(); image && itemDetails.bagItemData)
        image->sprite = itemDetails.bagItemData->shopSprite();
    // A wheel of n slots leaves each one a zone of a cosine of 1 / n wide.
    _offset = numberOfSkills > 0 ? (1.0f / static_cast<float>(numberOfSkills)) * 0.5f : 0.0f;
}

void SlotTarget::SetAnchorDirection(engine::Vector3 direction) {
    const engine::Vector3 up = transform().up().Normalized();
    // Only the slot's up is normalized here, so the direction must come in at unit length. With 8
    // slots the offset is 0.0625: the dot product must exceed 0.9375, about 20 degrees either
    // side.
    _isActive = engine::Vector3::Dot(direction, up) > 1.0f - _offset;
    ShowHighlight(_isActive);
}

void SlotTarget::Highlight() {
    _isActive = true;
    ShowHighlight(true);
}

void SlotTarget::ResetSkillImageRotation() {
    if (engine::Image* image = slotSkillImage.Get())
        image->transform().SetRotation(engine::Quaternion::Identity());
}

void SlotTarget::ShowHighlight(bool shown) {
    if (engine::Image* image = highlighter.Get()) image->SetEnabled(shown);
}

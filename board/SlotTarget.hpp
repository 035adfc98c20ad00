#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Image.hpp"
#include "framework/records/InventoryData.hpp"

// One slot of the merge wheel: a placed weapon's icon, lit while the slot turns under the
// wheel's pointer.
class SlotTarget : public engine::Component {
public:
    engine::Ref<engine::Image> slotSkillImage;
    // Shown while the slot is under the pointer.
    engine::Ref<engine::Image> highlighter;

    // Takes the weapon and sizes the catch zone for a wheel of `numberOfSkills` slots.
    void Init(const ::ItemDetails& itemDetails, int numberOfSkills);
    // The slot is under the pointer when its up direction is within the catch zone of the
    // pointer's direction.
    void SetAnchorDirection(engine::Vector3 direction);
    // Lights the slot as if it stood under the pointer.
    void Highlight();
    // Icons stay upright on the wheel.
    void ResetSkillImageRotation();

    const ::ItemDetails& ItemDetails() const { return _itemDetails; }
    bool IsActive() const { return _isActive; }
    // Half the catch zone's width, in cosine units.
    float Offset() const { return _offset; }

private:
    void ShowHighlight(bool shown);

    ::ItemDetails _itemDetails;
    bool _isActive = false;
    float _offset = 0.0f;
};

#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class BagItemData;

// A result card of the merge wheel: the weapon and the level it went from and to.
class SlotCardView : public engine::Component {
public:
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> fromLevelText;
    engine::Ref<engine::TextLabel> toLevelText;
    engine::Ref<engine::Image> fromSprite;
    engine::Ref<engine::Image> toSprite;

    void Show(const BagItemData* from, const BagItemData* to);
};

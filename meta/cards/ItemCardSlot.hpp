#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/views/ButtonFeedback.hpp"

class BagItemCardView;

// Turns a deck strip's card into an empty slot, a filled one or one that unlocks later.
class ItemCardSlot : public engine::Component {
public:
    static constexpr const char* kUnlocksAtPrefix = "UNLOCKS AT Lv.";

    // Editor-set.
    engine::Ref<ButtonFeedback> buttonFeedback;
    // Holds the "UNLOCKS AT Lv." text.
    engine::Ref<engine::SceneObject> unlockLaterPanel;
    engine::Ref<engine::SceneObject> emptyPanel;

    // Takes the card on its own object.
    void OnCreate() override;

    // The empty and locked states also hide the badge: a card that is not clickable ignores
    // the manager's upgrade news, so a badge left on would stay for good.
    void SetEmpty();
    void SetNormal();
    void SetUnlockLater(int level);

    BagItemCardView* Card() const { return _bagItemCardView.Get(); }

private:
    void SetState(bool info, bool unlockLater, bool empty, bool clickable);

    engine::Ref<BagItemCardView> _bagItemCardView;
};

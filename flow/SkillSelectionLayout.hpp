#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/LayoutGroup.hpp"

class SkillCard;
class UIView;

// Lays the dealt cards out on the choice screen: each drops from above into its slot with a
// bounce, one after the other.
class SkillSelectionLayout : public engine::Component {
public:
    static constexpr float kDropDuration = 0.5f;
    // Between the starts of two cards' drops.
    static constexpr float kCardInterval = 0.05f;
    static constexpr float kPunch = 0.3f;
    static constexpr float kPunchDuration = 0.15f;
    static constexpr float kRefreshDelay = 0.05f;
    // After the last card's start, until all have landed.
    static constexpr float kLandingTime = 0.3f;

    engine::Ref<UIView> view;
    // How far above its slot a card starts, in world units.
    float dropFromY = 2000.0f;
    engine::Ref<engine::LayoutGroup> layoutGroup;
    // The slots: dealt card i lands on slot i. They only mark positions.
    std::vector<engine::Ref<engine::Transform>> cardTransforms;
    // The dealt cards' parent.
    engine::Ref<engine::Transform> cardTransformRoot;

    void OnCreate() override;

    // Shows the screen and drops the cards in; onComplete runs once all have landed.
    void ShowCardsUI(const std::vector<engine::Ref<SkillCard>>& cards,
                     std::function<void()> onComplete);
    void HideCardsUI();
};

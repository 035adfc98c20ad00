/*
 * Shows the choice screen and animates a deal into it. ShowCardsUI activates and parents each
 * card, places it above its slot and starts its tweens with a delay that grows with its index. The
 * completion callback runs from a separate timer, not from the tweens, so changed timings must be
 * kept in step with kLandingTime.
 */
#include "flow/SkillSelectionLayout.hpp"

#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "flow/SkillCard.hpp"
#include "framework/views/UIView.hpp"

void SkillSelectionLayout::OnCreate() {
    engine::Component::OnCreate();
    // The markers are switched off at creation, but ShowCardsUI still reads their positions.
    for (const auto& slot : cardTransforms)
        if (engine::Transform* marker = slot.Get()) marker->sceneObject().SetActive(false);
}

void SkillSelectionLayout::ShowCardsUI(const std::vector<engine::Ref<SkillCard>>& cards,
                                       std::function<void()> onComplete) {
    if (UIView* screen = view.Get()) screen->Show(false);
    int dealt = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SkillCard* card = cards[i].Get();
        if (!card) continue;
        ++dealt;
        engine::Transform& cardTransform = card->transform();
        card->sceneObject().SetActive(true);
        cardTransform.SetLocalScale(engine::Vector3::one());
        cardTransform.SetParent(cardTransformRoot.Get());
        engine::Transform* slot = i < cardTransforms.size() ? cardTransforms[i].Get() : nullptr;
        if (!slot) {
            engine::Log::Warning("SkillSelectionLayout on '" + name() + "' has no slot " +
                                 std::to_string(i) + "; the card stays where it is.");
            // A card without a slot is already active and parented, but gets no drop, punch or
            // delayed Refresh.
            continue;
        }
        // The index counts null entries too, so a gap keeps its slot and its turn: card 2 starts
        // after 0.1 seconds even if card 1 is null.
        const float delay = static_cast<float>(i) * kCardInterval;
        const engine::Vector3 end = slot->position();
        cardTransform.SetPosition(end + engine::Vector3(0.0f, dropFromY, 0.0f));
        // Unscaled: the screen is shown while the game's time stands still.
        engine::Tween::Move(cardTransform, end, kDropDuration)
            .SetEase(engine::Ease::OutBounce)
            .SetDelay(delay)
            .SetUnscaled(true);
        engine::Tween::PunchScale(cardTransform, engine::Vector3(kPunch, kPunch, kPunch),
                                  kPunchDuration, 10, 1.0f)
            .SetDelay(delay)
            .SetUnscaled(true);
        engine::Tween::InvokeLater(*card, kRefreshDelay, &SkillCard::Refresh, true);
    }
    // Three cards give 2 * 0.05 + 0.3 = 0.4 seconds. Requiring a dealt card also keeps size() - 1
    // from wrapping around on an empty list, which still completes after 0.3.
    const float landed = dealt > 0
                             ? static_cast<float>(cards.size() - 1) * kCardInterval + kLandingTime
                             : kLandingTime;
    if (onComplete) engine::Tween::DelayedCall(landed, std::move(onComplete), true).SetOwner(*this);
}

void SkillSelectionLayout::HideCardsUI() {
    if (UIView* screen = view.Get()) screen->Hide();
}

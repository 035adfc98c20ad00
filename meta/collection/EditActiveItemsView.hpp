#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class AllItemsListView;
class BagItemCardView;
class BagItemData;
class CpCalculator;
class UIView;

namespace engine {
class SignalBus;
}

// The deck edit screen: opens on the edit command, turns every tap on its grid into a deck save,
// and shows the deck's combat power, with a rising "old > new" label when it changes.
class EditActiveItemsView : public engine::Component {
public:
    static constexpr float kSubscribeDelay = 1.0f;
    static constexpr float kSecondUpdateDelay = 0.5f;
    static constexpr float kRiseFadeDuration = 3.0f;
    static constexpr float kRiseHeight = 2.5f;
    static constexpr float kRiseDuration = 1.0f;
    static constexpr const char* kRiseFormat = "{0} > <color=#{1}>{2}</color>";

    // Editor-set.
    engine::Ref<UIView> view;
    // The grid of this screen.
    engine::Ref<AllItemsListView> activeItemsListView;
    engine::Ref<engine::CanvasGroup> battleCanvasGroup;
    engine::Ref<engine::TextLabel> battleText;
    engine::Ref<engine::TextLabel> playerCpText;
    engine::Ref<engine::Image> combatPowerImage;
    engine::Ref<engine::Image> iconImage;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnEditActiveCommand();
    void OnItemSelected(const BagItemData* itemData, bool openDetails);
    void UpdateCp();
    void UpdateCpImmediate();
    void ShowActiveCombatPower();
    void HideActiveCombatPower();
    void OnShowed();

    // "old > new" with the new value in green.
    static std::string RiseText(int oldCp, int cp);

private:
    // Each card of the grid once; a grid rebuilt after an unlock still saves the deck.
    void SubscribeCards();

    engine::SignalBus* _signal = nullptr;
    const CpCalculator* _cpCalculator = nullptr;
    int _cpOfOldItems = 0;
    int _cpOfCurrentItems = 0;
    engine::Vector3 _startBattleCanvasGroupPosition;
    engine::TweenSequence _sequence;
    engine::TweenHandle _subscribeCall;
    std::vector<engine::Ref<BagItemCardView>> _subscribedCards;
    engine::ScopedConnections _cardSubscriptions;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

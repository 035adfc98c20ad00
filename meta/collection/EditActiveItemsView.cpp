/*
 * Shows the combat power of the active items and plays a rising, fading label when it changes.
 * Signals about upgrades or the active items lead to UpdateCpImmediate, which stores the new
 * value, and on to ShowActiveCombatPower, which compares it with _cpOfOldItems and then makes it
 * the old one. A tap on a card of the grid is turned into ActiveItemsUpdated, which comes back
 * here as such an update. Inject must run before OnEnable, which uses the bus unchecked.
 */
#include "meta/collection/EditActiveItemsView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/views/UIView.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/progress/CpCalculator.hpp"

namespace {

// The lambdas copy the pointer because they run after this function has returned. A duration of 0
// makes it a plain setting of the alpha that can stand as a step in a sequence.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float alpha, float duration) {
    engine::CanvasGroup* target = &group;
    return engine::Tween::To<float>([target] { return target->alpha; },
                                    [target](float value) { target->alpha = value; }, alpha,
                                    duration)
        .SetOwner(group);
}

}  // namespace

void EditActiveItemsView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _cpCalculator = resolver.TryResolve<CpCalculator>();
    if (!_cpCalculator)
        engine::Log::Error("EditActiveItemsView on '" + name() + "': no CpCalculator is bound.");
}

void EditActiveItemsView::OnStart() {
    Component::OnStart();
    // Until the screen is first shown the label rises from where the scene placed it.
    if (battleCanvasGroup)
        _startBattleCanvasGroupPosition = battleCanvasGroup->transform().position();
    _cpOfOldItems = _cpCalculator ? static_cast<int>(std::ceil(_cpCalculator->GetOverallCp())) : 0;
    // Hidden before the first update, because that update may start the label at once; in the
    // other order it would be stopped straight away.
    HideActiveCombatPower();
    UpdateCp();
}

void EditActiveItemsView::OnEnable() {
    Component::OnEnable();
    _subscriptions += _signal->Connect<MainMenuInstaller::EditActiveItemsCommand>(
        this, &EditActiveItemsView::OnEditActiveCommand);
    _subscriptions += _signal->Connect<MainMenuInstaller::ItemStatsUpgraded>(
        this, &EditActiveItemsView::UpdateCp);
    _subscriptions += _signal->Connect<MainMenuInstaller::ActiveItemsUpdated>(
        this, &EditActiveItemsView::UpdateCp);
    if (UIView* screen = view.Get())
        _subscriptions += screen->OnShowed.Connect(this, &EditActiveItemsView::OnShowed);
    // Decided: every build of the grid is subscribed, not only the one there a second after
    // the screen is enabled.
    if (AllItemsListView* grid = activeItemsListView.Get())
        _subscriptions += grid->OnInit.Connect(this, &EditActiveItemsView::SubscribeCards);
    _subscribeCall = engine::Tween::InvokeLater(*this, kSubscribeDelay,
                                                &EditActiveItemsView::SubscribeCards, true);
}

void EditActiveItemsView::OnDisable() {
    Component::OnDisable();
    _subscribeCall.Kill();
    _cardSubscriptions.Clear();
    // Has to be emptied together with the connections: SubscribeCards would skip cards still
    // listed here after the next enable, and their taps would go unheard.
    _subscribedCards.clear();
    _subscriptions.Clear();
}

// Can run twice for the same build, from OnInit and from the delayed call, so cards already listed
// are skipped: after ten cards were connected, a second run connects none. Connecting them again
// would fire the signal twice for one tap. Cards that are gone are dropped first, which keeps the
// list from growing with each rebuild.
void EditActiveItemsView::SubscribeCards() {
    const AllItemsListView* grid = activeItemsListView.Get();
    if (!grid) return;
    std::erase_if(_subscribedCards, [](const engine::Ref<BagItemCardView>& card) { return !card; });
    for (const engine::Ref<BagItemCardView>& card : grid->AllItemCards()) {
        BagItemCardView* live = card.Get();
        if (!live || std::find(_subscribedCards.begin(), _subscribedCards.end(), live) !=
                         _subscribedCards.end())
            continue;
        _cardSubscriptions += live->OnSelected.Connect(this, &EditActiveItemsView::OnItemSelected);
        _subscribedCards.push_back(card);
    }
}

void EditActiveItemsView::OnEditActiveCommand() {
    if (UIView* screen = view.Get()) screen->Show(false);
}

void EditActiveItemsView::OnShowed() {
    if (battleCanvasGroup)
        _startBattleCanvasGroupPosition = battleCanvasGroup->transform().position();
}

void EditActiveItemsView::OnItemSelected(const BagItemData*, bool) {
    // The same tap reaches the card's deck toggle; the collection saves on this signal at once
    // and again a second later, so the toggled deck is written whichever runs first.
    _signal->Fire(MainMenuInstaller::ActiveItemsUpdated{});
}

// The second pass picks up a deck that changes only after the signal, as when a card's toggle
// handles the tap later than this view does.
void EditActiveItemsView::UpdateCp() {
    UpdateCpImmediate();
    engine::Tween::InvokeLater(*this, kSecondUpdateDelay, &EditActiveItemsView::UpdateCpImmediate);
}

void EditActiveItemsView::UpdateCpImmediate() {
    // Rounded up before it is compared, so going from 120.2 to 120.9 is no change: both give 121.
    _cpOfCurrentItems =
        _cpCalculator ? static_cast<int>(std::ceil(_cpCalculator->GetCpOfActiveItems())) : 0;
    if (playerCpText) playerCpText->text = std::to_string(_cpOfCurrentItems);
    ShowActiveCombatPower();
}

std::string EditActiveItemsView::RiseText(int oldCp, int cp) {
    return std::to_string(oldCp) + " > <color=#" +
           engine::Color{0.0f, 1.0f, 0.0f, 1.0f}.ToHexRGBA() + ">" + std::to_string(cp) +
           "</color>";
}

void EditActiveItemsView::ShowActiveCombatPower() {
    const int cp = _cpOfCurrentItems;
    if (battleText) battleText->text = RiseText(_cpOfOldItems, cp);
    // An unchanged value leaves a running animation alone, so the second pass of UpdateCp does not
    // restart it.
    if (cp == _cpOfOldItems) return;
    _sequence.Kill();
    if (engine::CanvasGroup* group = battleCanvasGroup.Get()) {
        engine::Transform& at = group->transform();
        group->sceneObject().SetActive(true);
        // A run that was cut short leaves the label part of the way up, so each new run starts
        // again from the stored position.
        at.SetPosition(_startBattleCanvasGroupPosition);
        engine::Ref<engine::CanvasGroup> groupRef(group);
        // The first step sets the alpha back to 1, since an earlier run may have left it lower.
        // Inserting the move at 0 lets the label rise during the fade and not after it.
        _sequence = engine::Tween::Sequence()
                        .Append(FadeGroup(*group, 1.0f, 0.0f))
                        .Append(FadeGroup(*group, 0.0f, kRiseFadeDuration))
                        .Insert(0.0f, engine::Tween::MoveY(
                                          at, _startBattleCanvasGroupPosition.y + kRiseHeight,
                                          kRiseDuration))
                        .OnComplete([groupRef] {
                            // Goes through a Ref, so a group destroyed before the sequence
                            // completes is left alone.
                            if (engine::CanvasGroup* live = groupRef.Get())
                                live->sceneObject().SetActive(false);
                        })
                        .SetOwner(*group);
    }
    _cpOfOldItems = cp;
}

void EditActiveItemsView::HideActiveCombatPower() {
    _sequence.Kill();
    if (battleCanvasGroup) battleCanvasGroup->sceneObject().SetActive(false);
}

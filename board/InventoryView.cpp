/*
 * Turns button presses into calls on the inventory, signals or events, and switches the parts of
 * the refresh button between three looks. Inject supplies the signal bus that OnEnable connects
 * to, so it has to run first for the view to open and close by signal. The fight button closes the
 * view indirectly: it fires a signal that the view itself listens to. The image and text parts may
 * be unset, and are then skipped.
 */
#include "board/InventoryView.hpp"

#include "board/InventoryManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/signals/CombatSignals.hpp"

void InventoryView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _inventory = resolver.Resolve<InventoryManager>();
}

void InventoryView::OnEnable() {
    // Without a bus the buttons below are still connected; only opening and closing by signal is
    // lost.
    if (_signal) {
        _subscriptions +=
            _signal->Connect<CombatSignals::OpenInventory>(this, &InventoryView::OnOpenInventory);
        _subscriptions += _signal->Connect<CombatSignals::InventoryModificationCompleted>(
            this, &InventoryView::OnInventoryModificationCompleted);
    }
    if (refreshButton)
        _subscriptions += refreshButton->OnClick.Connect([this] { ClickRefreshButton(); });
    if (fightButton) _subscriptions += fightButton->OnClick.Connect([this] { ClickFightButton(); });
    if (guaranteed2Button)
        _subscriptions +=
            guaranteed2Button->OnRewarded.Connect(this, &InventoryView::GuaranteedLevelTwoRefresh);
}

void InventoryView::OnStart() {
    // The ad mark stays off until ShowRvRefresh turns it on.
    SetShown(rvImage.Get(), false);
}

void InventoryView::OnDisable() {
    _subscriptions.Clear();
}

const engine::Sprite* InventoryView::SilverCoinsSprite() const {
    return silverCoinsImage ? silverCoinsImage->sprite : nullptr;
}

void InventoryView::ClickRefreshButton() {
    if (!_inventory) {
        engine::Log::Error("InventoryView on '" + name() + "' has no InventoryManager.");
        return;
    }
    // The same call is made in all three looks; the view does not pass on which one is showing.
    _inventory->RefreshItems();
}

void InventoryView::ClickFightButton() {
    if (!_inventory) {
        engine::Log::Error("InventoryView on '" + name() + "' has no InventoryManager.");
        return;
    }
    // With no active item the signal is not fired, so the view stays open under the hint.
    if (!_inventory->HasActiveItems()) {
        ShowDisclaimer();
        return;
    }
    // Nothing is hidden here: the signal comes back through the subscription made in OnEnable, and
    // OnInventoryModificationCompleted hides the view.
    if (_signal) _signal->Fire(CombatSignals::InventoryModificationCompleted{});
}

void InventoryView::ShowFreeRefresh() {
    _showingRvRefresh = false;
    SetShown(silverCoinsImage.Get(), false);
    SetShown(silverCoinsText.Get(), false);
    SetShown(refreshText.Get(), false);
    SetShown(freeRefreshText.Get(), true);
}

void InventoryView::ShowAllowedRefresh() {
    _showingRvRefresh = false;
    SetShown(rvImage.Get(), false);
    // Undoes the red that ShowRvRefresh leaves on the text.
    if (silverCoinsText) silverCoinsText->color = engine::Color::white();
    SetShown(silverCoinsImage.Get(), true);
    SetShown(silverCoinsText.Get(), true);
    SetShown(refreshText.Get(), true);
    SetShown(freeRefreshText.Get(), false);
}

void InventoryView::ShowRvRefresh() {
    _showingRvRefresh = true;
    SetShown(rvImage.Get(), true);
    if (silverCoinsText) silverCoinsText->color = engine::Color::red();
    SetShown(silverCoinsImage.Get(), true);
    SetShown(silverCoinsText.Get(), true);
    SetShown(refreshText.Get(), true);
    SetShown(freeRefreshText.Get(), false);
}

void InventoryView::ShowDisclaimer() {
    engine::Image* image = disclaimerImager.Get();
    if (!image) return;
    // Stops the fade of an earlier press. Left running, it would go on lowering the alpha and
    // switch the image off while the new hint is showing.
    engine::Tween::KillOn(image);
    image->sceneObject().SetActive(true);
    // The last fade ended at alpha 0, so the image has to be made opaque again before the delay
    // begins.
    image->color.a = 1.0f;
    // The callbacks run later and hold a Ref, so they can test whether the image is still there.
    engine::Ref<engine::Image> target(image);
    // The hint stays opaque for 1.5 seconds, then fades for 1 second, and is switched off about
    // 2.5 seconds after the press.
    engine::Tween::Value<float>(1.0f, 0.0f, 1.0f,
                                [target](float alpha) {
                                    if (target) target->color.a = alpha;
                                })
        .SetDelay(1.5f)
        .SetTarget(image)
        .SetOwner(*image)
        .OnComplete([target] {
            if (target) target->sceneObject().SetActive(false);
        });
}

void InventoryView::GuaranteedLevelTwoRefresh(const std::string& placement) {
    (void)placement;
    OnRefreshLevelTwo.Raise();
}

void InventoryView::OnOpenInventory() {
    if (view) view->Show(false);
}

void InventoryView::OnInventoryModificationCompleted() {
    if (view) view->Hide();
}

void InventoryView::SetShown(engine::Component* part, bool shown) {
    if (part) part->sceneObject().SetActive(shown);
}

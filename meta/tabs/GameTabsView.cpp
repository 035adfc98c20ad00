/*
 * Recomputes two tab dots from what the item manager and the talent tree say can be upgraded. A
 * pass runs at start, and a resource update heard while enabled runs one at once and asks for
 * another after kSecondRefreshDelay. The managers are optional, and a missing one counts as
 * nothing to upgrade, which turns its dot off.
 */
#include "meta/tabs/GameTabsView.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/talents/TalentTree.hpp"

void GameTabsView::Inject(engine::Resolver& resolver) {
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _talentTree = resolver.TryResolve<TalentTree>();
}

// The subscription hears only later changes, so the first state of the dots is set here.
void GameTabsView::OnStart() {
    Component::OnStart();
    if (const PlayerResource* wallet = _playerResource.Get())
        OnResourceUpdate(wallet->Resources());
    else
        OnResourceUpdate({});
}

void GameTabsView::OnEnable() {
    Component::OnEnable();
    if (PlayerResource* wallet = _playerResource.Get())
        _subscriptions += wallet->OnResourceUpdated.Connect(this, &GameTabsView::OnResourceUpdate);
}

void GameTabsView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// The dictionary goes unread because the managers are asked directly, which is why OnStart can
// pass an empty one.
void GameTabsView::OnResourceUpdate(const ResourceDictionary&) {
    UpdateNotifications();
    engine::Tween::InvokeLater(*this, kSecondRefreshDelay, &GameTabsView::UpdateNotifications);
}

void GameTabsView::UpdateNotifications() {
    if (TabButton* shop = shopTabButton.Get()) {
        const BagItemsManager* items = _bagItemsManager.Get();
        shop->ShowNotification(items && items->CanUpgradeAnyItem());
    }
    if (TabButton* talents = talentTabButton.Get()) {
        const TalentTree* tree = _talentTree.Get();
        talents->ShowNotification(tree && tree->CanUpgradeAnyTalent());
    }
}

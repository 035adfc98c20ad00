#include "content/ItemUpgradesInBattle.hpp"

#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "meta/BagItemsManager.hpp"

void ItemUpgradesInBattle::OnEnable() {
    Component::OnEnable();
    BagItemsManager* manager = bagItemsManager.Get();
    if (!manager || !content) return;
    const GameContent* game = content;
    _subscriptions +=
        manager->OnStatsRefreshed.Connect([game] { items_content::FollowUpgrades(*game); });
}

void ItemUpgradesInBattle::OnStart() {
    Component::OnStart();
    // A first run refreshes nothing: the types hold what the menu of this run left them.
    if (content) items_content::FollowUpgrades(*content);
}

void ItemUpgradesInBattle::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

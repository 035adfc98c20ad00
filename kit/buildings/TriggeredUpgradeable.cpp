/*
 * Raises a level each time the trigger is satisfied and puts the next price on that trigger.
 * Starting, upgrading and loading a record all end in StatusUpdate, which works from _currentLevel
 * alone.
 */
#include "kit/buildings/TriggeredUpgradeable.hpp"

#include <string>

#include "engine/core/Log.hpp"

void TriggeredUpgradeable::OnStart() {
    StatusUpdate();
}

void TriggeredUpgradeable::OnEnable() {
    if (!trigger || !_subscriptions.empty()) return;
    _subscriptions += trigger->OnTriggerSatisfied.Connect(this, &TriggeredUpgradeable::Upgrade);
}

void TriggeredUpgradeable::OnDisable() {
    _subscriptions.Clear();
}

void TriggeredUpgradeable::StatusUpdate() {
    if (!trigger) return;
    // A loaded level above maxLevel counts as the top too.
    if (_currentLevel >= maxLevel) {
        trigger->Hide();
        return;
    }
    // Costs are looked up by the level being bought: at level 1 the price is that of level 2.
    const int next = _currentLevel + 1;
    if (!costData || !costData->HasCost(next)) {
        // The price stays as it is rather than dropping to nothing.
        engine::Log::Warning("TriggeredUpgradeable: no cost for level " + std::to_string(next) +
                             ", the price stays");
        return;
    }
    const float price = *costData->GetCostOfLevel(next);
    trigger->SetRequiredAmount(price);
    trigger->SetCurrentRequiredAmount(price);
}

void TriggeredUpgradeable::Upgrade() {
    // Raised before OnSave, so a listener that calls GetEntity there gets the new level.
    ++_currentLevel;
    OnSave.Raise();
    OnUpgrade.Raise(_currentLevel);
    if (upgradeEffect) upgradeEffect->Play();
    StatusUpdate();
}

void TriggeredUpgradeable::SetEntity(const UpgradeEntity& record) {
    _currentLevel = record.currentLevel;
    StatusUpdate();
}

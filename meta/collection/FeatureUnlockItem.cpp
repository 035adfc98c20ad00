/*
 * Listens for ItemUnlocked on the signal bus while enabled, filters the item by its elements and
 * passes its sprite and name to the feature announcement. Inject must run before OnEnable, which
 * uses the stored bus unchecked.
 */
#include "meta/collection/FeatureUnlockItem.hpp"

#include <algorithm>

#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"

void FeatureUnlockItem::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _featureUnlockedView = resolver.TryResolve<FeatureUnlockedView>();
    _gameLoader = resolver.TryResolve<GameLoader>();
}

void FeatureUnlockItem::OnEnable() {
    Component::OnEnable();
    _subscriptions +=
        _signal->Connect<MainMenuInstaller::ItemUnlocked>(this, &FeatureUnlockItem::OnItemUnlocked);
}

void FeatureUnlockItem::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void FeatureUnlockItem::OnItemUnlocked(const MainMenuInstaller::ItemUnlocked& signal) {
    const BagItemData* item = signal.BagItemData;
    if (!item || !item->itemType) return;
    const auto& elements = item->itemType->elements;
    // One shared element is enough to suppress the announcement. Null elements are skipped, so a
    // null entry in avoidShowingElements matches nothing, and an empty list suppresses nothing.
    const bool avoided = std::any_of(elements.begin(), elements.end(), [&](const ElementData* e) {
        return e && std::find(avoidShowingElements.begin(), avoidShowingElements.end(), e) !=
                        avoidShowingElements.end();
    });
    if (avoided) return;
    if (FeatureUnlockedView* announcement = _featureUnlockedView.Get())
        announcement->ShowNewFeature(item->shopSprite(), item->itemType->name,
                                     TargetPositionName::WeaponBag);
}

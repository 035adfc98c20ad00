/*
 * Keeps the number of deck slots in the GameLoader's saved integers and grants another when the
 * progression reaches a listed level. OnStart saves the new count, lengthens the deck and
 * announces the slot. MaxSlots is the one reader of the saved count and also repairs it.
 */
#include "meta/SlotsManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"

void SlotsManager::Inject(engine::Resolver& resolver) {
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _gameLoader = resolver.TryResolve<GameLoader>();
    _featureUnlockView = resolver.TryResolve<FeatureUnlockedView>();
    _signal = &resolver.signalBus();
}

void SlotsManager::OnStart() {
    Component::OnStart();
    GameLoader* loader = _gameLoader.Get();
    if (!loader) return;
    const int progression = loader->CurrentProgression();
    for (const int value : unlockSlotsAtLevel) {
        if (value != progression) continue;
        const auto first = std::find(unlockSlotsAtLevel.begin(), unlockSlotsAtLevel.end(), value);
        const int k = static_cast<int>(first - unlockSlotsAtLevel.begin());
        const int slots = MaxSlots();
        // The target is the default plus one slot per listed level up to this one. With a default
        // of 3 and levels 2 and 5, progression 5 gives k = 1 and a target of 5: a saved 4 grows to
        // 5, and the next start there adds nothing.
        if (slots >= defaultSlots + k + 1) continue;
        // Saved before SyncSlots, which reads the count back through MaxSlots.
        loader->SaveInt(loader->MaxSlotsKey, std::clamp(slots + 1, 0, kMaxSlotsCap));
        SyncSlots();
        engine::Tween::InvokeLater(*this, kAnimationDelay, &SlotsManager::ShowNewSlot, true);
        _signal->Fire(MainMenuInstaller::SlotsIncreased{});
    }
}

void SlotsManager::ShowNewSlot() {
    if (FeatureUnlockedView* view = _featureUnlockView.Get())
        view->ShowNewFeature(slotSprite, kSlotFeatureName, TargetPositionName::WeaponBag);
}

int SlotsManager::MaxSlots() {
    GameLoader* loader = _gameLoader.Get();
    // Keeps the clamp's lower bound from passing the cap when defaultSlots is above it.
    const int low = std::min(defaultSlots, kMaxSlotsCap);
    if (!loader) return low;
    const int saved = loader->LoadInt(loader->MaxSlotsKey, defaultSlots);
    const int slots = std::clamp(saved, low, kMaxSlotsCap);
    if (slots != saved) {
        engine::Log::Warning("SlotsManager: the saved \"" + loader->MaxSlotsKey + "\" of " +
                             std::to_string(saved) + " is out of range; " + std::to_string(slots) +
                             " is used and saved.");
        loader->SaveInt(loader->MaxSlotsKey, slots);
    }
    return slots;
}

void SlotsManager::SyncSlots() {
    BagItemsManager* items = _bagItemsManager.Get();
    ItemDatabase* database = items ? items->itemDatabase : nullptr;
    if (!database) return;
    const std::size_t slots = static_cast<std::size_t>(std::max(MaxSlots(), 0));
    // Never shortens the deck, so no active item is dropped; new positions hold null.
    if (database->activeItems.size() < slots) database->activeItems.resize(slots, nullptr);
}

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class BagItemsManager;
class FeatureUnlockedView;
class GameLoader;

namespace engine {
class SignalBus;
}

// The number of the deck's slots, saved under "MaxSlots": defaultSlots for a new player, one
// more at each menu start whose progression matches the next entry of unlockSlotsAtLevel, never
// more than kMaxSlotsCap.
class SlotsManager : public engine::Component {
public:
    static constexpr int kMaxSlotsCap = 9;
    static constexpr float kAnimationDelay = 1.0f;
    static constexpr const char* kSlotFeatureName = "Slot";

    // Editor-set.
    int defaultSlots = 6;
    // Entry k: the progression at which the count becomes defaultSlots + k + 1.
    std::vector<int> unlockSlotsAtLevel;
    const engine::Sprite* slotSprite = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // The saved count, read within defaultSlots..kMaxSlotsCap: a damaged value is repaired
    // (logged) rather than overrunning the deck strip or leaving the bag impossible to fill.
    int MaxSlots();
    int MaxSlotIndex() { return MaxSlots() - 1; }
    int DefaultSlots() const { return defaultSlots; }
    const std::vector<int>& UnlockSlotsAtLevel() const { return unlockSlotsAtLevel; }
    // Pads the deck with empty positions up to MaxSlots; a longer deck is left as it is.
    void SyncSlots();

private:
    void ShowNewSlot();

    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<FeatureUnlockedView> _featureUnlockView;
    engine::SignalBus* _signal = nullptr;
};

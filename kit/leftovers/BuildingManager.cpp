/*
 * Draws offers of buildings, from a scripted sequence or at random from the unlocked items of the
 * database. GetBuildings chooses between the two and moves currentForcedBuildingIndex past the
 * scripted entries it hands out. The two logging helpers go through it as well, so calling them
 * uses up scripted entries. StartSelection stores an offer in _randomBuildings, and
 * OnBuildingSelected later looks a card up there. Merging works apart from this, on
 * buildingsLevelItemDatas.
 */
#include "kit/leftovers/BuildingManager.hpp"

#include <algorithm>
#include <string>

#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/scenes/GameLoader.hpp"

namespace {

// Accepts a null item or one without a type, so a log line can be built for either.
std::string TypeName(const BagItemData* item) {
    return item && item->itemType ? item->itemType->name : std::string("none");
}

}  // namespace

void BuildingManager::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _playerResource = resolver.Resolve<PlayerResource>();
    // The loader is optional: GetBuildings tests it before use and offers random buildings without
    // it.
    _gameLoader = resolver.TryResolve<GameLoader>();
    _playerHealth = resolver.TryResolve<PlayerHealth>();
}

void BuildingManager::OnStart() {
    engine::Component::OnStart();
    if (buildingsDatabase) buildingsDatabase->activeItems.clear();
    // An entry for the currency, so the wallet reports it from the start.
    if (PlayerResource* wallet = _playerResource.Get()) wallet->GainResource(upgradeResource, 0.0f);
    currentForcedBuildingIndex = 0;
    engine::Tween::InvokeLater(
        *this, 0.5f, [](BuildingManager&) {}, true);
}

// Scripted entries come first and random ones fill the rest. With a sequence of 4, an index of 3
// and a count of 3, remaining and n are 1, two random buildings are added and the index becomes 4,
// so the next call is wholly random.
std::vector<const BagItemData*> BuildingManager::GetBuildings(int count) {
    count = std::max(0, count);
    // The index is a public field; a negative value would put `from` before the start of the
    // sequence.
    currentForcedBuildingIndex = std::max(0, currentForcedBuildingIndex);
    const int remaining =
        static_cast<int>(forcedBuildingSequence.size()) - currentForcedBuildingIndex;
    const bool firstLevel = _gameLoader && _gameLoader->CurrentProgression() == 1;
    // On this path the index stays where it is, so the script is not used up by random offers.
    if (!useForcedBuildings || remaining <= 0 || !firstLevel) return GetRandomBuildings(count);
    const int n = std::min(count, remaining);
    const auto from = forcedBuildingSequence.begin() + currentForcedBuildingIndex;
    std::vector<const BagItemData*> buildings(from, from + n);
    if (n < count) {
        // The top-up is drawn from all unlocked buildings, whatever the script has just given, and
        // may hold fewer than count - n.
        const std::vector<const BagItemData*> topUp = GetRandomBuildings(count - n);
        buildings.insert(buildings.end(), topUp.begin(), topUp.end());
    }
    currentForcedBuildingIndex += n;
    return buildings;
}

// Draws without putting back: each pick is erased from a local copy of the candidates, so the
// database list is left alone.
std::vector<const BagItemData*> BuildingManager::GetRandomBuildings(int count) {
    std::vector<const BagItemData*> candidates;
    if (buildingsDatabase)
        for (const BagItemData* item : buildingsDatabase->allItems)
            if (item && item->itemType && !item->itemType->isLocked) candidates.push_back(item);
    if (candidates.empty()) {
        engine::Log::Warning("No unlocked buildings in the database.");
        return {};
    }
    // With 2 candidates and a count of 3 this is 2, so callers must accept a short list.
    const int draws = std::min(std::max(0, count), static_cast<int>(candidates.size()));
    std::vector<const BagItemData*> drawn;
    drawn.reserve(static_cast<std::size_t>(draws));
    for (int i = 0; i < draws; ++i) {
        // The integer range leaves out its upper end, so pick is a valid index; candidates cannot
        // run empty here because draws is at most their number.
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        drawn.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
    return drawn;
}

void BuildingManager::TestGetBuildings() {
    std::string text = "Selected Buildings:\n";
    for (const BagItemData* item : GetBuildings(kOfferSize))
        text += "- " + TypeName(item) + " (Level " + std::to_string(item->itemLevel) + ")\n";
    engine::Log::Info(text);
}

void BuildingManager::LogRandomBuildings() {
    const std::vector<const BagItemData*> buildings = GetBuildings(kOfferSize);
    if (buildings.empty()) {
        engine::Log::Info("No active buildings available to log.");
        return;
    }
    for (std::size_t i = 0; i < buildings.size(); ++i)
        engine::Log::Info("Random Building " + std::to_string(i + 1) +
                          ": Name = " + buildings[i]->name +
                          ", Level = " + std::to_string(buildings[i]->itemLevel) +
                          ", Type = " + TypeName(buildings[i]));
}

// Looks for the same itemType exactly one level up: a level 2 item finds a level 3 entry, never a
// level 4 one. The first match in the list wins, and null means that the next level is not listed.
const BagItemData* BuildingManager::GetMergedUpItem(const BagItemData* itemData) const {
    if (!itemData) return nullptr;
    for (const BagItemData* candidate : buildingsLevelItemDatas)
        if (candidate && candidate->itemType == itemData->itemType &&
            candidate->itemLevel == itemData->itemLevel + 1)
            return candidate;
    return nullptr;
}

// A null item also counts as maxed out, since the lookup returns null for it.
bool BuildingManager::IsItemMaxedOut(const BagItemData* itemData) const {
    return GetMergedUpItem(itemData) == nullptr;
}

// The price grows with the current level: level 3 costs 3 * 100 = 300 coins, and details without
// an item cost 0.
int BuildingManager::GetRequiredCoinsForUpgrade(const ItemDetails& attackerDetails) const {
    return attackerDetails.bagItemData
               ? attackerDetails.bagItemData->itemLevel * kCoinsPerUpgradeLevel
               : 0;
}

void BuildingManager::OnBuildingSelected(int selectedCardIndex) {
    // The index refers to the offer last stored by StartSelection; before the first one the list
    // is empty and every index is turned away.
    if (selectedCardIndex < 0 || selectedCardIndex >= static_cast<int>(_randomBuildings.size())) {
        engine::Log::Warning("Invalid selected card index: " + std::to_string(selectedCardIndex));
        return;
    }
    const BagItemData* item = _randomBuildings[static_cast<std::size_t>(selectedCardIndex)];
    engine::Log::Info("Selected Building: " + TypeName(item) +
                      ", Level: " + std::to_string(item ? item->itemLevel : 0));
}

void BuildingManager::StartSelection(std::function<void(const BagItemData*)> onSelected) {
    (void)onSelected;
    // Replaces the previous offer, so card indices from an earlier one no longer apply.
    _randomBuildings = GetBuildings(kOfferSize);
}

/*
 * Declares a component that keeps the sources of building offers, the place reached in the
 * scripted order and the offer now on show. Its item and database pointers are raw and are not
 * deleted here, so what they point to must outlive their use. The offer on show and the scripted
 * index are separate state: drawing with GetBuildings moves the index but leaves the stored offer
 * unchanged.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/InventoryData.hpp"

class BagItemData;
class GameLoader;
class ItemDatabase;
class PlayerHealth;
class PlayerResource;
class ResourceData;

// The three-building offer of a board-game prototype: a scripted order of offers on the first
// level, otherwise unlocked buildings drawn without repeats.
class BuildingManager : public engine::Component {
public:
    static constexpr int kCoinsPerUpgradeLevel = 100;
    static constexpr int kOfferSize = 3;

    ItemDatabase* buildingsDatabase = nullptr;
    // The list GetMergedUpItem searches for the next level; random offers come from
    // buildingsDatabase instead.
    std::vector<const BagItemData*> buildingsLevelItemDatas;
    const ResourceData* upgradeResource = nullptr;
    // Takes effect only while the loader reports progression 1 and the sequence has entries left.
    bool useForcedBuildings = false;
    std::vector<const BagItemData*> forcedBuildingSequence;
    // The next scripted entry to hand out; OnStart sets it back to 0.
    int currentForcedBuildingIndex = 0;
    float _healthIncreasePerWallUpgrade = 0.0f;

    const std::vector<ItemDetails>& AttackerDetailsList() const { return _attackerDetailsList; }
    const std::vector<const BagItemData*>& RandomBuildings() const { return _randomBuildings; }

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    std::vector<const BagItemData*> GetBuildings(int count);
    std::vector<const BagItemData*> GetRandomBuildings(int count);
    void ResetForcedBuildingSequence() { currentForcedBuildingIndex = 0; }
    void TestGetBuildings();
    void LogRandomBuildings();
    bool IsItemMaxedOut(const BagItemData* itemData) const;
    const BagItemData* GetMergedUpItem(const BagItemData* itemData) const;
    int GetRequiredCoinsForUpgrade(const ItemDetails& attackerDetails) const;
    void OnBuildingSelected(int selectedCardIndex);
    void StartSelection(std::function<void(const BagItemData*)> onSelected);
    void StartSelection(const std::vector<const BagItemData*>& buildings,
                        std::function<void(const BagItemData*)> onSelected) {
        (void)buildings;
        (void)onSelected;
    }
    void HandleBuildingSelection(const BagItemData* selectedBuildingData) {
        (void)selectedBuildingData;
    }

private:
    std::vector<ItemDetails> _attackerDetailsList;
    // Filled by the StartSelection that takes only a callback; OnBuildingSelected uses the card
    // index on it.
    std::vector<const BagItemData*> _randomBuildings;
    engine::Ref<PlayerResource> _playerResource;
    // Null when the resolver has no loader, which rules out scripted offers.
    GameLoader* _gameLoader = nullptr;
    engine::Ref<PlayerHealth> _playerHealth;
};

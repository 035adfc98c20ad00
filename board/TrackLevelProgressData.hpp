#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

class BagItemData;

// An item in a saved battle: kept as the item asset's name, and resolved through the run
// inventory's catalogue when the battle is restored.
struct BagItemReference {
    std::string name;
    // Null in a record read from the store until it is resolved.
    const ::BagItemData* item = nullptr;

    BagItemReference() = default;
    explicit BagItemReference(const ::BagItemData* data);
    bool operator==(const BagItemReference& other) const { return name == other.name; }
};

// The battle's snapshot after its last completed wave, patched while the board is open.
struct TrackLevelProgressData {
    // 0: nothing to resume.
    int LastPlayedWaveNumber = 0;
    int AvailableSilverCoins = 0;
    bool AvailableRefreshTokens = false;
    // Truncated toward zero.
    int PlayerCurrentHealth = 0;
    // Indices into the skill selection's card list, without repeats.
    std::vector<int> SelectedSkillsIndexNumbers;
    // In dock order.
    std::vector<BagItemReference> ExistingDockBagItems;
    // The usable cells, in the grid's active-list order.
    std::vector<engine::Vector2> ListOfActiveCells;

    bool operator==(const TrackLevelProgressData&) const = default;
};

// One item on the grid.
struct BagItemPlacementData {
    BagItemReference BagItemData;
    // In square order.
    std::vector<engine::Vector2> PlacementCellsCoordinates;
    engine::Vector3 LastKnownPosition;

    bool operator==(const BagItemPlacementData&) const = default;
};

void to_json(nlohmann::json& json, const BagItemReference& reference);
void from_json(const nlohmann::json& json, BagItemReference& reference);
void to_json(nlohmann::json& json, const TrackLevelProgressData& data);
void from_json(const nlohmann::json& json, TrackLevelProgressData& data);
void to_json(nlohmann::json& json, const BagItemPlacementData& data);
void from_json(const nlohmann::json& json, BagItemPlacementData& data);

// A won level stores no snapshot: null under the key.
template <>
struct nlohmann::adl_serializer<std::optional<TrackLevelProgressData>> {
    static void to_json(nlohmann::json& json, const std::optional<TrackLevelProgressData>& data) {
        if (data)
            json = *data;
        else
            json = nullptr;
    }
    static void from_json(const nlohmann::json& json, std::optional<TrackLevelProgressData>& data) {
        if (json.is_null())
            data.reset();
        else
            data = json.get<TrackLevelProgressData>();
    }
};

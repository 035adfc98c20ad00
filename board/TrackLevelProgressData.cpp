/*
 * Converts the battle snapshot and the grid placements to JSON and back through the free functions
 * that nlohmann::json finds by argument type. Items travel as bare names, so a record that has
 * been read holds no item pointers until they are resolved elsewhere. The member names are the
 * stored format: each writer and its reader must change together, or existing saves stop loading.
 */
#include "board/TrackLevelProgressData.hpp"

#include <stdexcept>

#include "engine/save/SaveStore.hpp"
#include "framework/records/BagItemData.hpp"

namespace {

nlohmann::json Point(engine::Vector2 v) {
    return nlohmann::json{{"x", v.x}, {"y", v.y}};
}

engine::Vector2 ReadPoint(const nlohmann::json& json) {
    engine::Vector2 v;
    engine::ReadNumber(json, "x", v.x);
    engine::ReadNumber(json, "y", v.y);
    return v;
}

// Starts from an explicit array so that no points are written as [] and not as null, which
// ReadPoints would reject.
nlohmann::json Points(const std::vector<engine::Vector2>& points) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::Vector2& p : points) list.push_back(Point(p));
    return list;
}

// A missing member throws from at(), and one of another type throws here, since iterating over an
// object or a single value would otherwise pass without complaint.
std::vector<engine::Vector2> ReadPoints(const nlohmann::json& json, const char* member) {
    const nlohmann::json& list = json.at(member);
    if (!list.is_array()) throw std::runtime_error(std::string(member) + " is not a list");
    std::vector<engine::Vector2> points;
    for (const nlohmann::json& entry : list) points.push_back(ReadPoint(entry));
    return points;
}

}  // namespace

// Null data gives an empty name, and so compares equal to a default reference.
BagItemReference::BagItemReference(const ::BagItemData* data)
    : name(data ? data->name : std::string()), item(data) {}

void to_json(nlohmann::json& json, const BagItemReference& reference) {
    json = reference.name;
}

void from_json(const nlohmann::json& json, BagItemReference& reference) {
    reference.name = json.get<std::string>();
    // Drops a pointer left from earlier use of the record, which could belong to a different name.
    // Equality looks at the name alone, so a record still equals its saved copy before it is
    // resolved.
    reference.item = nullptr;
}

void to_json(nlohmann::json& json, const TrackLevelProgressData& data) {
    json = nlohmann::json{{"LastPlayedWaveNumber", data.LastPlayedWaveNumber},
                          {"AvailableSilverCoins", data.AvailableSilverCoins},
                          {"AvailableRefreshTokens", data.AvailableRefreshTokens},
                          {"PlayerCurrentHealth", data.PlayerCurrentHealth},
                          {"SelectedSkillsIndexNumbers", data.SelectedSkillsIndexNumbers},
                          {"ExistingDockBagItems", data.ExistingDockBagItems},
                          {"ListOfActiveCells", Points(data.ListOfActiveCells)}};
}

// Fills the record in place, member by member. A throw part way leaves the earlier members already
// overwritten, so the target should be discarded on failure.
void from_json(const nlohmann::json& json, TrackLevelProgressData& data) {
    engine::ReadNumber(json, "LastPlayedWaveNumber", data.LastPlayedWaveNumber);
    engine::ReadNumber(json, "AvailableSilverCoins", data.AvailableSilverCoins);
    data.AvailableRefreshTokens = json.at("AvailableRefreshTokens").get<bool>();
    engine::ReadNumber(json, "PlayerCurrentHealth", data.PlayerCurrentHealth);
    const nlohmann::json& skills = json.at("SelectedSkillsIndexNumbers");
    if (!skills.is_array()) throw std::runtime_error("SelectedSkillsIndexNumbers is not a list");
    // Without this, reading into a used record would append to its old indices.
    data.SelectedSkillsIndexNumbers.clear();
    for (std::size_t i = 0; i < skills.size(); ++i) {
        int index = 0;
        // ReadNumber takes an object and a member name, so each bare element is wrapped first: 4
        // becomes {"i": 4}.
        engine::ReadNumber(nlohmann::json{{"i", skills[i]}}, "i", index);
        data.SelectedSkillsIndexNumbers.push_back(index);
    }
    json.at("ExistingDockBagItems").get_to(data.ExistingDockBagItems);
    data.ListOfActiveCells = ReadPoints(json, "ListOfActiveCells");
}

void to_json(nlohmann::json& json, const BagItemPlacementData& data) {
    json = nlohmann::json{{"BagItemData", data.BagItemData},
                          {"PlacementCellsCoordinates", Points(data.PlacementCellsCoordinates)},
                          {"LastKnownPosition",
                           {{"x", data.LastKnownPosition.x},
                            {"y", data.LastKnownPosition.y},
                            {"z", data.LastKnownPosition.z}}}};
}

void from_json(const nlohmann::json& json, BagItemPlacementData& data) {
    json.at("BagItemData").get_to(data.BagItemData);
    data.PlacementCellsCoordinates = ReadPoints(json, "PlacementCellsCoordinates");
    // The position is required as well: at() throws when it is absent.
    const nlohmann::json& position = json.at("LastKnownPosition");
    engine::ReadNumber(position, "x", data.LastKnownPosition.x);
    engine::ReadNumber(position, "y", data.LastKnownPosition.y);
    engine::ReadNumber(position, "z", data.LastKnownPosition.z);
}

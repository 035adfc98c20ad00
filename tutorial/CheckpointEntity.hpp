/*
 * Plain records of goal progress and their JSON form; nlohmann::json finds the free functions by
 * argument-dependent lookup, so they must stay in the namespace of the structs. The list record
 * converts its elements through the functions for a single goal.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The saved state of one goal, restored by its position in the controller's list.
struct CheckpointEntity {
    // Written for the reader of the save; restoring doesn't compare it with the goal's name.
    std::string name;
    // When true, loading also marks the goal's preconditions completed.
    bool preconditionsMet = false;
    bool presented = false;
    bool completed = false;

    bool operator==(const CheckpointEntity&) const = default;
};

struct CheckpointControllerEntity {
    std::vector<CheckpointEntity> checkpoints;

    bool operator==(const CheckpointControllerEntity&) const = default;
};

inline void to_json(nlohmann::json& json, const CheckpointEntity& entity) {
    json = nlohmann::json{{"name", entity.name},
                          {"preconditionsMet", entity.preconditionsMet},
                          {"presented", entity.presented},
                          {"completed", entity.completed}};
}

inline void from_json(const nlohmann::json& json, CheckpointEntity& entity) {
    // at() throws when a key is missing, so a record lacking one of the four fields is rejected,
    // not filled with defaults.
    json.at("name").get_to(entity.name);
    json.at("preconditionsMet").get_to(entity.preconditionsMet);
    json.at("presented").get_to(entity.presented);
    json.at("completed").get_to(entity.completed);
}

inline void to_json(nlohmann::json& json, const CheckpointControllerEntity& entity) {
    json = nlohmann::json{{"checkpoints", entity.checkpoints}};
}

inline void from_json(const nlohmann::json& json, CheckpointControllerEntity& entity) {
    json.at("checkpoints").get_to(entity.checkpoints);
}

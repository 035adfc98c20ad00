#pragma once

#include <nlohmann/json.hpp>

// A scene's marker record: it says the scene has been saved; it carries nothing yet.
struct LevelEntity {};

inline void to_json(nlohmann::json& json, const LevelEntity&) {
    json = nlohmann::json::object();
}

// Nothing to read yet.
inline void from_json(const nlohmann::json&, LevelEntity&) {}

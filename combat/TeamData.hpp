#pragma once

#include <string>

// A side of the battle. A team is the asset's identity: two sides are on the same team when they
// hold the same asset, and two missing teams count as the same team.
class TeamData {
public:
    std::string name;
};

#pragma once

#include <string>

// How a weapon picks its targets among those its sensor holds; an item type names one. The
// kinds of picker derive from it.
class AttackTargetBase {
public:
    std::string name;

    virtual ~AttackTargetBase() = default;

protected:
    AttackTargetBase() = default;
};

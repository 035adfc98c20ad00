#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// What an enemy card shows of a unit kind.
class IEnemyCardInfo {
public:
    virtual const std::string& UnitName() const = 0;
    virtual const std::string& UnitDescription() const = 0;
    virtual const engine::Sprite* UnitIcon() const = 0;

protected:
    ~IEnemyCardInfo() = default;
};

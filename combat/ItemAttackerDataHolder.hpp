#pragma once

#include "engine/core/Component.hpp"

// Sits beside an item's weapon attacker and tells it which item (and level) it fights for.
class ItemAttackerDataHolder : public engine::Component {};

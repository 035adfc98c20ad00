#pragma once

#include "engine/core/Component.hpp"

// The piece of an item on the board, which the player drags, places, sells and merges.
class BagDraggableItem : public engine::Component {};

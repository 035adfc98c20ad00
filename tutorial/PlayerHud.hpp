#pragma once

#include "engine/core/Component.hpp"

// Marks the object from which indicators point.
class PlayerHud : public engine::Component {};

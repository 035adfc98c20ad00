#pragma once

#include "engine/core/Component.hpp"

// The root of a tower that a board unit places: a sensor and an attacker under one controller.
class TowerController : public engine::Component {};

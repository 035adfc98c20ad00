#pragma once

#include "engine/core/Component.hpp"

// The hit feedback of an arena enemy, on a child of the enemy: damage numbers, material flashes
// and the death look. It is given the enemy's Damageable from its parents.
class EnemyFeedback : public engine::Component {};

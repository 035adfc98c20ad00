#pragma once

#include "engine/core/Component.hpp"

// The unfinished player-versus-player mode's spawner; it has no behaviour yet.
class PvPSpawner : public engine::Component {};

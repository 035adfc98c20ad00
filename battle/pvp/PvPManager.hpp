#pragma once

#include "engine/core/Component.hpp"

// The unfinished player-versus-player mode's manager; it has no behaviour yet.
class PvPManager : public engine::Component {};

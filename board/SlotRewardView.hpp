#pragma once

#include "engine/core/Component.hpp"

// The after-boss merge wheel of the battle scene: a wheel of the placed weapons that merges the
// one it stops on. The battle installer binds it as the scene's single instance.
class SlotRewardView : public engine::Component {};

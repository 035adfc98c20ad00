#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Vector2.hpp"

// Where the character's machine hears its input: an amount while held, and the release.
class CharacterMoverInputBase : public engine::Component {
public:
    engine::Event<engine::Vector2> onInputMovement;
    engine::Event<> onInputReleased;

protected:
    CharacterMoverInputBase() = default;
};

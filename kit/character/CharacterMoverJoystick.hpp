/*
 * Listens, between OnEnable and OnDisable, to the stick looked up in OnCreate, so OnCreate must
 * run first; the results leave through the two events of the base.
 */
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/TouchStick.hpp"
#include "kit/character/CharacterMoverInputBase.hpp"

// The machine's input from the scene's touch stick.
class CharacterMoverJoystick : public CharacterMoverInputBase {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void JoystickExecuted(engine::TouchStick& joystick, engine::Vector2 amount);

private:
    engine::Ref<engine::TouchStick> _joystick;
    engine::ScopedConnection _connection;
};

/*
 * Passes the touch stick's amounts on as movement input while enabled, and takes the release from
 * the pointer going up, not from the stick.
 */
#include "kit/character/CharacterMoverJoystick.hpp"

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"

void CharacterMoverJoystick::OnCreate() {
    _joystick = sceneObject().scene().FindComponent<engine::TouchStick>();
}

void CharacterMoverJoystick::OnEnable() {
    // With no stick in the scene nothing is connected, and only releases are raised.
    if (engine::TouchStick* stick = _joystick.Get())
        _connection = stick->OnExecuted.Connect(this, &CharacterMoverJoystick::JoystickExecuted);
}

void CharacterMoverJoystick::OnDisable() {
    _connection.Reset();
}

void CharacterMoverJoystick::OnUpdate() {
    if (engine::Input::GetPointerUp()) onInputReleased.Raise();
}

void CharacterMoverJoystick::JoystickExecuted(engine::TouchStick& joystick,
                                              engine::Vector2 amount) {
    (void)joystick;
    onInputMovement.Raise(amount);
}

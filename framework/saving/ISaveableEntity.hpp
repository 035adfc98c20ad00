#pragma once

#include "engine/core/Event.hpp"

// A component whose state a saver keeps as one record of type T.
template <class T>
class ISaveableEntity {
public:
    virtual ~ISaveableEntity() = default;

    // Raised when the state changed and should be written; the saver subscribes its Save.
    engine::Event<> OnSave;

    // Takes over a loaded record.
    virtual void SetEntity(const T& entity) = 0;
    // The current state.
    virtual T GetEntity() const = 0;
    // The state of a new player.
    virtual T GetEntityDefault() const = 0;
};

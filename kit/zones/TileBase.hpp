#pragma once

#include "engine/core/Component.hpp"

// Marks a ground tile and whether the player stands on it.
class TileBase : public engine::Component {
public:
    float length = 0.0f;
    bool visualBlockingTile = false;

    float Length() const { return length; }
    bool VisualBlockingTile() const { return visualBlockingTile; }
    bool PlayerOnTile() const { return _playerOnTile; }

    void OnCharacterEnter() { _playerOnTile = true; }
    virtual void OnCharacterExit() { _playerOnTile = false; }

protected:
    bool _playerOnTile = false;
};

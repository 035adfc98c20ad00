#pragma once

#include "combat/presentation/Interactable.hpp"

// A wall that squashes flat and back when struck; strikes while it squashes are ignored until
// its reset 0.55 s of game time later.
class WallInteractable : public Interactable {
public:
    void OnStart() override;
    void DoDefault() override;
    // Ends an interaction: the depth back to its start, every tween of the wall stopped.
    void ResetInteraction();
    bool IsInteracting() const { return _isInteracting; }

private:
    float _z = 1.0f;
    bool _isInteracting = false;
};

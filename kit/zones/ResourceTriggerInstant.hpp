#pragma once

#include "engine/ui/Image.hpp"
#include "kit/zones/TriggerBase.hpp"

// Satisfied at once by an accepted entry; its filler shows whether the player is in.
class ResourceTriggerInstant : public TriggerBase {
public:
    engine::Image* filler = nullptr;

    void OnPlayerEnter(PlayerResource* playerResource) override;
    void OnPlayerExit(PlayerResource* playerResource) override;
};

#pragma once

#include "kit/zones/TriggerBase.hpp"

// A zone satisfied by an accepted entry.
class TriggerInstantSatisfy : public TriggerBase {
public:
    void OnPlayerEnter(PlayerResource* playerResource) override;
};

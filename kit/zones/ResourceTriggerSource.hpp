#pragma once

#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/zones/TriggerBase.hpp"

// A one-time giver: the first accepted entry flies everything it holds in as one unit.
class ResourceTriggerSource : public TriggerBase {
public:
    int value = 0;
    const ResourceData* resource = nullptr;
    engine::TextLabel* resourcesLeftText = nullptr;
    engine::Image* preview = nullptr;

    void OnStart() override;
    void OnPlayerEnter(PlayerResource* playerResource) override;
    int ResourcesLeft() const { return _resourcesLeft; }

private:
    int _resourcesLeft = 0;
};

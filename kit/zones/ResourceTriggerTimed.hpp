#pragma once

#include "engine/ui/Image.hpp"
#include "kit/zones/TriggerBase.hpp"

// Fills while the player stays; satisfied once per visit when full.
class ResourceTriggerTimed : public TriggerBase {
public:
    float timeToFinish = 1.0f;
    engine::Image* progressImg = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void OnPlayerExit(PlayerResource* playerResource) override;
    void ResetFill();
    float Progress() const { return _progress; }

private:
    void ShowProgress();

    float _currentTime = 0.0f;
    float _progress = 0.0f;
};

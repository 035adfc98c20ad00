#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "kit/zones/TriggerBase.hpp"

// A zone satisfied once the player has stayed in it for `delay` seconds; leaving loses the
// progress. The filler shows it from 0 to 1 while the panel is shown.
class TriggerBaseDelayed : public TriggerBase {
public:
    float delay = 1.0f;
    engine::Ref<engine::CanvasGroup> fillPanel;
    engine::Ref<engine::Image> filler;

    void SetDelay(float value) { delay = value; }
    void ResetTrigger();

    void OnStart() override;
    void OnUpdate() override;
    void OnPlayerEnter(PlayerResource* playerResource) override;
    void OnPlayerExit(PlayerResource* playerResource) override;

    float CurrentTime() const { return _currentTime; }

protected:
    bool _inTrigger = false;
    float _currentTime = 0.0f;
    // The per-frame timer runs while set.
    bool _timerDisposable = false;
};

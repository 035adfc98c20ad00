#pragma once

#include "board/UnitBase.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class AudioClip;
class Canvas;
class SignalBus;
struct ObjectTemplate;
}  // namespace engine
class SoundManager;
class Stat;

// A power unit that blocks its cell until the rays reaching it during fights have worn it down;
// then it breaks and its cell accepts items again. Its wear persists across waves and board
// refreshes, for the whole level.
class BlockerUnit : public UnitBase {
public:
    static constexpr float kBreakDuration = 0.125f;

    // A blocker that is not destructible never fills and never shows a rate.
    bool isDestructible = true;
    // The fill capacity.
    Stat* blockerFillValueStat = nullptr;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> UnitIconImageBG;
    engine::Ref<engine::Image> UnitIconImageFill;
    // Showing or hiding it means its parent object.
    engine::Ref<engine::TextLabel> rateText;
    // The break effect; may be none.
    const engine::ObjectTemplate* destroyVFX = nullptr;
    float currentFillValue = 0.0f;
    float currentFillRate = 0.0f;
    const engine::AudioClip* destroyClip = nullptr;
    // The blocker is worn through.
    engine::Event<> OnValueFill;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;

    virtual void OnUnitValueFilled();
    void OnUpdate() override;
    virtual void FillByValue(float value);
    virtual void UpdateFillRateByValue(float value);

    void UpdateRateText();

    float CurrentFillRate() const { return currentFillRate; }
    float Capacity() const;
    bool IsBroken() const { return _broken; }

private:
    void ShowWear();
    void FinishBreak();

    engine::Ref<SoundManager> _soundManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::TweenHandle _breakTween;
    bool _broken = false;
    // Ends with the unit.
    engine::ScopedConnection _valueFilled;
};

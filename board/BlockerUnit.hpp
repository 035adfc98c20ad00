#pragma once

#include "board/FillingUnitBase.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class AudioClip;
class SignalBus;
struct ObjectTemplate;
}  // namespace engine
class Stat;

// A power unit that blocks its cell until the rays reaching it during fights have worn it down;
// then it breaks and its cell accepts items again. Its wear persists across waves and board
// refreshes, for the whole level.
class BlockerUnit : public FillingUnitBase {
public:
    static constexpr float kBreakDuration = 0.125f;

    // A blocker that is not destructible never fills and never shows a rate.
    bool isDestructible = true;
    // The fill capacity.
    Stat* blockerFillValueStat = nullptr;
    // The break effect; may be none.
    const engine::ObjectTemplate* destroyVFX = nullptr;
    const engine::AudioClip* destroyClip = nullptr;

    void Inject(engine::Resolver& resolver) override;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;

    // The blocker is worn through: it breaks.
    void OnUnitValueFilled() override;
    void OnUpdate() override;
    // Wear that never restarts: full once, and only until broken.
    void FillByValue(float value) override;

    float Capacity() const override;
    bool IsBroken() const { return _broken; }

private:
    void ShowWear();
    void FinishBreak();

    engine::SignalBus* _signalBus = nullptr;
    engine::TweenHandle _breakTween;
    bool _broken = false;
};

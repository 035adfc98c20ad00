#pragma once

#include "board/UnitBase.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class AudioClip;
class Canvas;
}  // namespace engine
class SoundManager;
class Stat;

// A power unit whose full fill buffs the player (coins, armour). Its fill starts from 0 at every
// activation, deactivation and fight start.
class BuffUnitBase : public UnitBase {
public:
    // The fill capacity.
    Stat* unitSpawnCooldownStat = nullptr;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> UnitIconImageBG;
    engine::Ref<engine::Image> UnitIconImageFill;
    // Showing or hiding it means its parent object.
    engine::Ref<engine::TextLabel> rateText;
    float currentFillValue = 0.0f;
    float currentFillRate = 0.0f;
    const engine::AudioClip* fillClip = nullptr;
    // The fill completed.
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

protected:
    engine::Ref<SoundManager> _soundManager;

private:
    void ShowFill();

    // Ends with the unit.
    engine::ScopedConnection _valueFilled;
};

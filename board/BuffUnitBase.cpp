/*
 * Charges a unit from the rays that reach it: a new ray raises the fill rate, and the update turns
 * rate times frame time into fill, measured against unitSpawnCooldownStat. What a full fill does
 * is left to OnUnitValueFilled, which plays a sound here and which subclasses extend.
 */
#include "board/BuffUnitBase.hpp"

#include <algorithm>

#include "board/RayController.hpp"
#include "board/UnitFill.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/stats/Stat.hpp"

float BuffUnitBase::Capacity() const {
    return UnitFill::Capacity(unitSpawnCooldownStat);
}

// ---- States ---------------------------------------------------------------------------------

void BuffUnitBase::OnActivated() {
    UnitBase::OnActivated();
    currentFillRate = 0.0f;
    currentFillValue = 0.0f;
    UnitFill::ShowActivated(UnitIconImageFill.Get(), rateText.Get(), true);
}

void BuffUnitBase::OnDeactivated() {
    UnitBase::OnDeactivated();
    currentFillRate = 0.0f;
    currentFillValue = 0.0f;
    UnitFill::ShowDeactivated(UnitIconImageFill.Get(), rateText.Get());
}

void BuffUnitBase::OnBattleStart() {
    // The rate is not reset here, since rays connected before the fight have already set it; only
    // the fill restarts.
    StartBattle(currentFillRate > 0.0f);
    ShowLabel(rateText.Get(), false);
    currentFillValue = 0.0f;
    ShowFill();
}

void BuffUnitBase::AddIncomingRay(RayController* ray) {
    // A ray listed twice would have its power counted twice in the rate.
    if (!ray || HasIncomingRay(ray)) return;
    UnitBase::AddIncomingRay(ray);
    UpdateFillRateByValue(ray->RayPower());
    UpdateRateText();
    // Rays that arrive during the fight (after a blocker broke) bring the fight look with them.
    if (battleReady && currentFillRate > 0.0f) ShowActiveLook();
}

// ---- Fill -----------------------------------------------------------------------------------

void BuffUnitBase::OnUpdate() {
    UnitBase::OnUpdate();
    if (!UnitFill::Fills(*this, currentFillRate)) return;
    // A rate of 5 over a frame of 0.02 seconds adds 0.1, so a capacity of 10 takes about 2
    // seconds.
    FillByValue(currentFillRate * engine::Time::deltaTime());
}

// ---- Action ---------------------------------------------------------------------------------

void BuffUnitBase::OnUnitValueFilled() {
    if (fillClip && _soundManager) _soundManager->Play(fillClip);
}

/*
 * Drives the fill of a unit. FillByValue adds to currentFillValue through the UnitFill helpers,
 * which are handed OnValueFill to raise on a full fill. OnStart connects that event to the virtual
 * OnUnitValueFilled, so each kind reacts to its own fill; one completed before then does not reach
 * it.
 */
#include "board/FillingUnitBase.hpp"

#include "board/UnitFill.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/SoundManager.hpp"

void FillingUnitBase::Inject(engine::Resolver& resolver) {
    UnitBase::Inject(resolver);
    _soundManager = resolver.TryResolve<SoundManager>();
}

void FillingUnitBase::OnStart() {
    UnitBase::OnStart();
    canvas = UnitFill::SetUpCanvas(*this);
    UnitFill::SetUpIcons(ItemData(), UnitIconImageBG.Get(), UnitIconImageFill.Get());
    _valueFilled = OnValueFill.Connect(this, &FillingUnitBase::OnUnitValueFilled);
    ShowLabel(rateText.Get(), false);
}

void FillingUnitBase::ShowFill() {
    UnitFill::ShowFill(UnitIconImageFill.Get(), UnitFill::Ratio(currentFillValue, Capacity()));
}

void FillingUnitBase::FillByValue(float value) {
    if (!isActivated) return;
    // The icon is redrawn only when AddAndRestart answers true.
    if (UnitFill::AddAndRestart(currentFillValue, value, Capacity(), OnValueFill)) ShowFill();
}

void FillingUnitBase::UpdateFillRateByValue(float value) {
    currentFillRate = UnitFill::AddRate(currentFillRate, value);
}

void FillingUnitBase::UpdateRateText() {
    UnitFill::ShowRate(rateText.Get(), currentFillRate, Capacity());
}

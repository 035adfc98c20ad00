#pragma once

#include "board/UnitBase.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Canvas;
}  // namespace engine
class SoundManager;

// A power unit that fills at the power of the rays reaching it and acts on a full fill: the
// fill icon, the canvas, the rate label and the fill step its kinds share. What it fills toward
// (Capacity) and what a full fill does (OnUnitValueFilled) are each kind's own.
class FillingUnitBase : public UnitBase {
public:
    // The first canvas among the children, found when the unit starts.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> UnitIconImageBG;
    engine::Ref<engine::Image> UnitIconImageFill;
    // Showing or hiding it means its parent object.
    engine::Ref<engine::TextLabel> rateText;
    float currentFillValue = 0.0f;
    // Ray power per second: the sum of the incoming rays' powers, never below 0.
    float currentFillRate = 0.0f;
    // The fill completed.
    engine::Event<> OnValueFill;

    void Inject(engine::Resolver& resolver) override;
    // The canvas, the icons, the unit's own full fill heard, the rate label hidden.
    void OnStart() override;

    virtual void OnUnitValueFilled() = 0;
    // Once full the fill restarts at 0 and OnValueFill is raised; only while activated.
    virtual void FillByValue(float value);
    virtual void UpdateFillRateByValue(float value);

    // The plain rate label.
    virtual void UpdateRateText();

    float CurrentFillRate() const { return currentFillRate; }
    // The fill capacity, from the kind's own stat.
    virtual float Capacity() const = 0;

protected:
    // Shows the fill on the fill icon.
    void ShowFill();

    engine::Ref<SoundManager> _soundManager;

private:
    // Ends with the unit.
    engine::ScopedConnection _valueFilled;
};

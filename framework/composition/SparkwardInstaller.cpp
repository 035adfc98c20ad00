/*
 * Builds the bindings for a single lane unit in two lists, the concrete parts first and then the
 * target lock interface. Most parts are bound as siblings; the character animation is bound from
 * the children instead.
 */
#include "framework/composition/SparkwardInstaller.hpp"

#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/ITargetLock.hpp"

BindingList SparkwardInstaller::Bindings() const {
    BindingList list;
    list.Sibling<UnitSensor2D>()
        .Sibling<UnitMover2D>()
        .Sibling<UnitController>()
        .Sibling<UnitAttackerBase>()
        .Sibling<EffectsFx>()
        .Children<CharacterAnimationBase>(true)
        .Signal<PlayerUnitSpawned>(true);
    return list;
}

BindingList SparkwardInstaller::InterfaceBindings() const {
    BindingList list;
    list.Sibling<ITargetLock>();
    return list;
}

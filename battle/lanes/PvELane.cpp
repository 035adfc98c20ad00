/*
 * Keeps one lane's unit list and drives its enemy warning. OnCreate records the warning's authored
 * scale and icon, which SetEnemyIndicator builds on, so it has to run before the first indicator
 * call; OnStart makes such a call with probability 0. OnStart also resolves the box zones that
 * LaneWidth measures.
 */
#include "battle/lanes/PvELane.hpp"

#include <algorithm>

#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"

namespace {
constexpr float kMinIndicatorScale = 0.75f;
constexpr float kShadowFadeDuration = 0.1f;
}  // namespace

void PvELane::OnCreate() {
    engine::Component::OnCreate();
    if (engine::SceneObject* holder = EnemyWarningHolder.Get())
        _defaultScale = holder->transform().localScale();
    if (engine::Image* icon = EnemyWarningIcon.Get()) _defaultWarningIconSprite = icon->sprite;
}

void PvELane::OnStart() {
    engine::Component::OnStart();
    // The cast gives null for a zone that is not a box, and LaneWidth then falls back to
    // laneWidth.
    spawnZoneRectPlayer = dynamic_cast<SpawnZoneRect*>(spawnZonePlayer.Get());
    spawnZoneRectEnemy = dynamic_cast<SpawnZoneRect*>(spawnZoneEnemy.Get());
    SetEnemyIndicator(0.0f, nullptr);
}

void PvELane::AddUnit(CombatUnit* unit) {
    if (!unit || Contains(unit)) return;
    units.emplace_back(unit);
}

void PvELane::RemoveUnit(CombatUnit* unit) {
    if (!unit) return;
    auto found =
        std::find_if(units.begin(), units.end(),
                     [unit](const engine::Ref<CombatUnit>& listed) { return listed == unit; });
    if (found != units.end()) units.erase(found);
}

bool PvELane::Contains(const CombatUnit* unit) const {
    return std::any_of(units.begin(), units.end(), [unit](const engine::Ref<CombatUnit>& listed) {
        return listed.Get() == unit;
    });
}

SpawnZoneBase* PvELane::GetSpawnZone(bool isPlayerUnit) const {
    return isPlayerUnit ? spawnZonePlayer.Get() : spawnZoneEnemy.Get();
}

float PvELane::LaneWidth(bool isPlayerUnit) const {
    const SpawnZoneRect* box = isPlayerUnit ? spawnZoneRectPlayer.Get() : spawnZoneRectEnemy.Get();
    if (!box) return laneWidth;
    // A lane along x is measured across on y: a box of 10 by 3 gives a width of 3.
    return isHorizontalLane ? box->Size().y : box->Size().x;
}

void PvELane::SetEnemyIndicator(float probability, const engine::Sprite* warningSpriteOverride) {
    if (engine::Image* icon = EnemyWarningIcon.Get()) {
        // Without an override the recorded icon returns, so an earlier override does not stick.
        if (warningSpriteOverride)
            icon->sprite = warningSpriteOverride;
        else if (_defaultWarningIconSprite)
            icon->sprite = _defaultWarningIconSprite;
    }
    if (engine::SceneObject* view = EnemyWarningView.Get()) view->SetActive(probability > 0.0f);

    // Probability 0.4 gives 0.75 and 0.9 gives 0.9; 0 also gives 0.75, but the view is hidden
    // then. The same number is the shadow's target alpha.
    const float scale = engine::Clamp(probability, kMinIndicatorScale, 1.0f);
    if (engine::SceneObject* holder = EnemyWarningHolder.Get())
        holder->transform().SetLocalScale(_defaultScale * scale);

    if (engine::Image* shadow = shadowImage.Get()) {
        // Ends a fade still running from an earlier call, which would otherwise keep writing the
        // same alpha.
        engine::Tween::KillOn(shadow);
        // The callbacks run on after this method returns, so they hold a reference they can test,
        // not the raw pointer.
        engine::Ref<engine::Image> target = shadowImage;
        engine::Tween::To<float>([target] { return target ? target->color.a : 0.0f; },
                                 [target](float alpha) {
                                     if (engine::Image* image = target.Get())
                                         image->color.a = alpha;
                                 },
                                 scale, kShadowFadeDuration)
            .SetTarget(shadow)
            .SetOwner(shadow->sceneObject());
    }
}

void PvELane::RefreshLaneUnitTargets() {
    if (!refreshLockedTargetOnLaneSwitch) return;
    for (const engine::Ref<CombatUnit>& unit : units) {
        CombatUnit* listed = unit.Get();
        // A listed reference can be null, so it is tested before its sensor is looked up.
        if (!listed) continue;
        if (UnitSensor2D* sensor = listed->GetComponent<UnitSensor2D>())
            sensor->ResetLockedTarget();
    }
}

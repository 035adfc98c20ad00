/*
 * Passes light on from port to port: AddIncomingRay assigns a ray to the port set it enters by,
 * and CastRays then redraws the outputs of both sets. CastSet asks EvaluateReflectionSource which
 * ports re-emit and takes a pooled ray for each. A set accepts a ray only while its incoming list
 * is empty, so that list has to be cleared before another ray can enter. The rest swaps the
 * material of the images gathered in OnCreate as the unit's state changes.
 */
#include "board/ReflectorUnit.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BagDraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/RayController.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemData.hpp"

void ReflectorUnit::OnCreate() {
    LightSourceUnit::OnCreate();
    _materialImages.clear();
    if (materialImage) {
        std::vector<engine::Image*> images;
        materialImage->GetComponentsInChildren<engine::Image>(images, true);
        for (engine::Image* image : images) _materialImages.emplace_back(image);
    }
}

void ReflectorUnit::OnStart() {
    LightSourceUnit::OnStart();
    const ::BagDraggableItem* bag = unitBagDraggableItem.Get();
    const BagItemData* data = bag ? bag->ItemData() : nullptr;
    if (levelText && data) levelText->text = std::to_string(data->itemLevel);
}

void ReflectorUnit::OnActivated() {
    LightSourceUnit::OnActivated();
}

void ReflectorUnit::OnDeactivated() {
    LightSourceUnit::OnDeactivated();
    // The second set takes a ray only while this list is empty, so leaving the old one in would
    // shut out the next.
    incomingRaysAdditional.clear();
    HideAll(outputRaysAdditional);
    SetImagesMaterial(_inactiveMaterial);
}

void ReflectorUnit::OnBattleStart() {
    LightSourceUnit::OnBattleStart();
    SetImagesMaterial(activeMaterial);
}

void ReflectorUnit::SetFrozenMaterial() {
    LightSourceUnit::SetFrozenMaterial();
    // Without a frozen material the images keep the one they have.
    if (frozenMaterial) SetImagesMaterial(frozenMaterial);
}

void ReflectorUnit::SetImagesMaterial(engine::Material* material) {
    for (const auto& image : _materialImages)
        if (image) image->material = material;
}

float ReflectorUnit::Angle(engine::Vector3 a, engine::Vector3 b) {
    const float norms = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero vector has no direction. The 0 returned here also means that a ray whose object sits
    // exactly on the port counts as faced.
    if (norms < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the
    // clamp prevents that. The factor turns radians into degrees.
    return std::acos(std::clamp(engine::Vector3::Dot(a, b) / norms, -1.0f, 1.0f)) * 57.29578f;
}

bool ReflectorUnit::Faces(const engine::Transform& port, const RayController& ray) {
    const engine::Vector3 toRay = ray.transform().position() - port.position();
    // The tolerance is tight: at 10 units from the port, 0.1 degrees allows a sideways offset of
    // only about 0.017.
    return std::fabs(Angle(toRay, port.forward())) < kFacingAngle;
}

bool ReflectorUnit::EvaluateInputSource(const RayController* ray, bool additional) const {
    if (!ray) return false;
    const auto& ports =
        additional && additionalSourceOutputsEnabled ? AdditionalSourceOutputs : SourceOutputs;
    return std::any_of(ports.begin(), ports.end(), [ray](const engine::Ref<engine::Transform>& p) {
        return p && Faces(*p, *ray);
    });
}

bool ReflectorUnit::EvaluateReflectionSource(const engine::Transform* source,
                                             bool additional) const {
    // While the second set is disabled, a request for it falls back to the main ports and the main
    // incoming ray.
    const bool second = additional && additionalSourceOutputsEnabled;
    const auto& incoming = second ? incomingRaysAdditional : incomingRays;
    const auto& ports = second ? AdditionalSourceOutputs : SourceOutputs;
    for (const auto& ray : incoming) {
        if (!ray) continue;
        // Skipping `source` keeps light from leaving by its entry port. With ports A, B and C and
        // a ray faced by A alone, B and C re-emit and A does not.
        for (const auto& port : ports)
            if (port && port.Get() != source && Faces(*port, *ray)) return true;
    }
    return false;
}

void ReflectorUnit::AddIncomingRay(RayController* ray) {
    if (!ray) return;
    // The second set gets first choice; a ray it cannot take may still enter the main set. A ray
    // that fits neither, or finds its set occupied, is dropped without a recast.
    if (additionalSourceOutputsEnabled && incomingRaysAdditional.empty() &&
        EvaluateInputSource(ray, true))
        incomingRaysAdditional.emplace_back(ray);
    else if (incomingRays.empty() && EvaluateInputSource(ray, false))
        incomingRays.emplace_back(ray);
    else
        return;
    CastRays();
}

void ReflectorUnit::CastSet(const std::vector<engine::Ref<engine::Transform>>& ports,
                            std::vector<engine::Ref<RayController>>& pool,
                            const std::vector<engine::Ref<RayController>>& incoming,
                            bool additional) {
    const bool multiply = _inventoryManager && _inventoryManager->reflectorUnitPowerMultiply;
    std::size_t i = 0;
    for (const auto& portRef : ports) {
        const engine::Transform* port = portRef.Get();
        if (!port || !EvaluateReflectionSource(port, additional)) continue;
        RayController* ray = RayAt(pool, i);
        // Slots are counted per emitting port, so skipped ports leave no gaps in the pool. The
        // count also moves on when no ray was available.
        ++i;
        if (!ray) continue;
        Hide(*ray);
        // A port only re-emits when its set holds an incoming ray, so incoming[0] is there.
        const float d =
            multiply && !incoming.empty() && incoming[0] ? incoming[0]->RayPower() : 1.0f;
        // With multiplying on, an incoming power of 2 and a SourcePower of 1.5 give 3; with it off
        // the result is 1.5.
        CastFrom(*port, *ray, d * SourcePower);
    }
}

void ReflectorUnit::CastRays() {
    // Both pools are hidden first because a set may now emit fewer rays than last time, or none,
    // and the old ones would stay visible.
    HideAll(outputRays);
    HideAll(outputRaysAdditional);
    CastSet(SourceOutputs, outputRays, incomingRays, false);
    if (additionalSourceOutputsEnabled)
        CastSet(AdditionalSourceOutputs, outputRaysAdditional, incomingRaysAdditional, true);
}

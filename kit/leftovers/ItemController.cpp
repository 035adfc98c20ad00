/*
 * Takes a child renderer's material once at creation and recolours it at each spawn, so OnCreate
 * must come before OnSpawn.
 */
#include "kit/leftovers/ItemController.hpp"

#include "engine/core/Random.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

void ItemController::OnCreate() {
    engine::Component::OnCreate();
    if (auto* renderer = GetComponentInChildren<engine::MeshRenderer>(true))
        _itemMat = renderer->material();
}

void ItemController::OnSpawn() {
    if (!_itemMat) return;
    // Starting each channel at 0.5 rules out dark colours; alpha stays at 1.
    const float r = engine::Random::Range(0.5f, 1.0f);
    const float g = engine::Random::Range(0.5f, 1.0f);
    const float b = engine::Random::Range(0.5f, 1.0f);
    _itemMat->SetColor(engine::Material::kColorProperty, engine::Color{r, g, b, 1.0f});
}

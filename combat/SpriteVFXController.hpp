#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"

// Swaps a unit's sprite materials to an effect material and back; with useSpriteVFX the damage
// over time shows itself this way instead of with a visual object.
class SpriteVFXController : public engine::Component {
public:
    engine::Material* defaultMaterial = nullptr;
    engine::Material* vfxMaterial = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    bool useSpriteVFX = false;

    void OnStart() override;

    void SetVFXMaterial(bool isVFX);
};

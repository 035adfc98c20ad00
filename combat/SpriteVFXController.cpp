/*
 * Starts the sprites on the default material and then switches them all together on request,
 * skipping empty renderer references.
 */
#include "combat/SpriteVFXController.hpp"

void SpriteVFXController::OnStart() {
    SetVFXMaterial(false);
}

void SpriteVFXController::SetVFXMaterial(bool isVFX) {
    for (const engine::Ref<engine::SpriteRenderer>& ref : spriteRenderers)
        if (engine::SpriteRenderer* renderer = ref.Get())
            renderer->sharedMaterial = isVFX ? vfxMaterial : defaultMaterial;
}

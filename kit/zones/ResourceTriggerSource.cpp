/*
 * Hands its whole stock to the player's storage in one call on an accepted entry, then refuses
 * further entries because nothing is left.
 */
#include "kit/zones/ResourceTriggerSource.hpp"

#include <string>

#include "kit/storage/PlayerStorage.hpp"

void ResourceTriggerSource::OnStart() {
    if (preview && resource) preview->sprite = resource->unitPreviewSprite;
    _resourcesLeft = value;
    if (resourcesLeftText) resourcesLeftText->text = std::to_string(_resourcesLeft);
}

void ResourceTriggerSource::OnPlayerEnter(PlayerResource* playerResource) {
    if (_resourcesLeft <= 0 || !CanInteractWithTrigger()) return;
    _playerInteractingTrigger = true;
    auto* storage = dynamic_cast<PlayerStorage*>(playerResource);
    if (!storage) return;
    storage->GetResourceFromTarget(resource, transform().position(),
                                   static_cast<float>(_resourcesLeft), {});
    // Reached only after a handover, so a wallet of another type leaves the stock for a later
    // entry.
    _resourcesLeft = 0;
    if (resourcesLeftText) resourcesLeftText->text = "0";
}

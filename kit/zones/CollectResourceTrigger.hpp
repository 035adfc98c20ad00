#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/zones/TriggerBase.hpp"

class HapticManager;
class PlayerStorage;

// A pickup lying in the world: walking over it flies its amount into the storage.
class CollectResourceTrigger : public TriggerBase {
public:
    int amount = 1;
    bool hideColliderOnStart = true;
    const ResourceData* resource = nullptr;
    engine::Event<> OnCollect;

    const ResourceData* Resource() const { return resource; }
    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnPlayerEnter(PlayerResource* playerResource) override;
    void Activate();

private:
    engine::Ref<PlayerStorage> _playerStorage;
    HapticManager* _hapticManager = nullptr;
};

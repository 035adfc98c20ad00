#pragma once

#include <vector>

#include "kit/stacks/IStackModule.hpp"
#include "kit/storage/PlayerStorage.hpp"

// The carried storage with its units shown as a pile: gains push previews, sends leave from the
// top of the pile, and units flying in aim at its next free place.
class PlayerStorageStack : public PlayerStorage {
public:
    std::vector<const ResourceData*> resourceDatas;
    std::vector<const ResourceData*> stackables;

    void OnCreate() override;
    IStackModule* StackModule() const { return _stackModule; }

    void GainResource(const ResourceData* resourceData, float value) override;
    void ResourceUpdateEvent() override;
    engine::Vector3 GetSourcePosition(const ResourceData* resource) override;
    engine::Vector3 GetReceiveOffset() override;

    void Push(const ResourceData* resource, int units);
    engine::Vector3 Pop(const ResourceData* resource);

private:
    bool Stackable(const ResourceData* resource) const;

    IStackModule* _stackModule = nullptr;
};

/*
 * Adds a pile of previews to the amounts kept by PlayerStorage. A gain goes to the base first,
 * then Push records each unit in resourceDatas and shows a preview where the pile has room. A send
 * asks GetSourcePosition, which for a stackable resource takes a unit off and returns where its
 * flight begins.
 */
#include "kit/stacks/PlayerStorageStack.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

void PlayerStorageStack::OnCreate() {
    PlayerStorage::OnCreate();
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    // Looks at the parent's direct children, this object among them, and takes the first component
    // that is a stack module.
    for (int i = 0; i < parent->childCount(); ++i) {
        for (const auto& component : parent->GetChild(i)->sceneObject().components()) {
            if (auto* module = dynamic_cast<IStackModule*>(component.get())) {
                _stackModule = module;
                return;
            }
        }
    }
}

bool PlayerStorageStack::Stackable(const ResourceData* resource) const {
    return std::find(stackables.begin(), stackables.end(), resource) != stackables.end();
}

void PlayerStorageStack::GainResource(const ResourceData* resourceData, float value) {
    PlayerStorage::GainResource(resourceData, value);
    // A gain of 0.4 adds no unit and 2.5 rounds up to three; a negative value gives a negative
    // count, for which Push does nothing.
    if (Stackable(resourceData) && std::abs(value) >= 1.0f)
        Push(resourceData, static_cast<int>(std::ceil(value)));
}

void PlayerStorageStack::Push(const ResourceData* resource, int units) {
    for (int i = 0; i < units; ++i) {
        // Recorded even when no preview can be shown, so this list can be longer than the pile.
        resourceDatas.push_back(resource);
        if (!_stackModule || !_stackModule->CanPush() || !resource->unitPreviewObject) continue;
        if (engine::SceneObject* preview = engine::Spawn(*resource->unitPreviewObject))
            _stackModule->Push(*preview);
    }
}

engine::Vector3 PlayerStorageStack::Pop(const ResourceData* resource) {
    auto last = std::find(resourceDatas.rbegin(), resourceDatas.rend(), resource);
    if (last == resourceDatas.rend() || !_stackModule) return transform().position();
    // base() points one past the match: searching A, B, A, C for A from the back finds index 2.
    const int index = static_cast<int>(std::distance(resourceDatas.begin(), last.base()) - 1);
    resourceDatas.erase(resourceDatas.begin() + index);
    const engine::Vector3 open = _stackModule->GetOpenPosition();
    // With 103 units recorded and 100 previews shown, index 102 has no preview, so the flight
    // starts at the open place.
    if (!_stackModule->CanPop(index)) return open;
    engine::SceneObject* top = _stackModule->Pop();
    if (!top) return open;
    const engine::Vector3 from = top->transform().position();
    engine::Destroy(top);
    return from;
}

engine::Vector3 PlayerStorageStack::GetSourcePosition(const ResourceData* resource) {
    // Asking has a side effect: the unit leaves the pile, so call this once for each unit sent.
    if (Stackable(resource)) return Pop(resource);
    return PlayerStorage::GetSourcePosition(resource);
}

engine::Vector3 PlayerStorageStack::GetReceiveOffset() {
    if (!_stackModule) return engine::Vector3::zero();
    return _stackModule->GetOpenPosition() - transform().position();
}

void PlayerStorageStack::ResourceUpdateEvent() {
    PlayerStorage::ResourceUpdateEvent();
    for (const auto& [resource, amount] : Resources()) {
        if (!Stackable(resource) || !(amount < 1.0f)) continue;
        std::erase(resourceDatas, resource);
        // The pile holds one stackable resource: it goes whole.
        if (_stackModule) _stackModule->Clear();
    }
}

#pragma once

#include "engine/core/Component.hpp"
#include "framework/pooling/IAmDynamicPoolable.hpp"

namespace engine {
class Material;
}

// The pool demo's item: a fresh random light colour on every spawn.
class ItemController : public engine::Component, public IAmDynamicPoolable {
public:
    void OnSpawn() override;
    void OnDespawn() override {}

    void OnCreate() override;
    engine::Material* itemMaterial() const { return _itemMat; }

private:
    engine::Material* _itemMat = nullptr;
};

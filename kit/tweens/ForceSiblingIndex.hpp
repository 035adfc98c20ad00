#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

// Keeps the object at a fixed place beside a reference sibling.
class ForceSiblingIndex : public engine::Component {
public:
    engine::Transform* referenceSibling = nullptr;
    int offset = 0;

    void OnStart() override {
        if (referenceSibling)
            transform().SetSiblingIndex(referenceSibling->GetSiblingIndex() + offset);
    }
};

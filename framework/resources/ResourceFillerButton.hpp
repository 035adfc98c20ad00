#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"

class ResourceButton;

// A cost line: the resource, "available/amount" and a bar filled by how much of it is held.
class ResourceFillerButton : public engine::Component {
public:
    engine::Ref<ResourceButton> resourceButton;
    engine::Ref<engine::TextLabel> resourceAmountText;
    engine::Ref<engine::Image> fillImage;

    void Init(const ResourceData* resourceData, int amount, int available);

    // available / amount within [0, 1]; a requirement of nothing that is met is full.
    static float FillOf(int amount, int available);
};

#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "framework/resources/ResourceData.hpp"

class ResourceButton;

// A list of resource buttons, built anew on every show.
class ResourceListPanel : public engine::Component {
public:
    // Template of a ResourceButton.
    const engine::ObjectTemplate* resourceButtonPrefab = nullptr;
    engine::Ref<engine::Transform> parent;

    void Show(const std::vector<ResourceAmountData>& rewards);

    const std::vector<engine::Ref<ResourceButton>>& ResourceButtons() const {
        return _resourceButtons;
    }

private:
    std::vector<engine::Ref<ResourceButton>> _resourceButtons;
};

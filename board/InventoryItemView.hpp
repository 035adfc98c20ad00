#pragma once

#include <vector>

#include "board/InventorySignals.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/stats/StatPanel.hpp"
#include "framework/views/UIView.hpp"

class BagItemData;

namespace engine {
class SignalBus;
}

// The popup with a tapped item's details: picture, name, craft level, target and first stats.
class InventoryItemView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Image> itemPreview;
    engine::Ref<engine::TextLabel> itemNameText;
    engine::Ref<engine::TextLabel> itemLevelText;
    // The level text's colour at the maximum level.
    engine::Color maxTextColor = engine::Color::yellow();
    // Its root carries a StatPanel.
    const engine::ObjectTemplate* statPanelPrefab = nullptr;
    engine::Ref<engine::Transform> statsHolder;
    int showStatsCount = 3;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(const BagItemData* bagItemData);
    void ShowBagItem(const InventorySignals::BagItemDetailRequested& signal);

    const std::vector<engine::Ref<StatPanel>>& StatPanels() const { return _statPanels; }

private:
    StatPanel* AddRow();

    std::vector<engine::Ref<StatPanel>> _statPanels;
    engine::SignalBus* _signalBus = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

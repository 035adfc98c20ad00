#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

class BagItemTypeData;
class ItemsCombatManager;

// One row of the damage ranking: an item type's image, rarity frame, name and the damage it
// dealt this level, kept current while the row is enabled.
class ItemRankingUIDetails : public engine::Component {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> itemFrameImage;
    engine::Ref<engine::TextLabel> itemName;
    engine::Ref<engine::TextLabel> itemTotalDamage;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void InitItem(const BagItemTypeData* itemType);
    // Shows the item type's current total.
    void OnDamageUpdated();

    const BagItemTypeData* ItemType() const { return _itemType; }

private:
    void OnItemDamage(const BagItemTypeData* itemType, float total);
    void ShowTotal(float total);

    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    const BagItemTypeData* _itemType = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnection _damageUpdated;
};

/*
 * Shows one item type's running damage: InitItem binds the type, and totals then arrive through
 * the manager's event, filtered by type, or by asking the manager in OnDamageUpdated.
 */
#include "flow/ItemRankingUIDetails.hpp"

#include <string>

#include "combat/ItemsCombatManager.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemRarity.hpp"

void ItemRankingUIDetails::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _itemsCombatManager = resolver.TryResolve<ItemsCombatManager>();
}

void ItemRankingUIDetails::OnEnable() {
    engine::Component::OnEnable();
    if (ItemsCombatManager* manager = _itemsCombatManager.Get())
        _damageUpdated =
            manager->onItemDamageUpdated.Connect(this, &ItemRankingUIDetails::OnItemDamage);
    // Damage dealt while the row was disabled did not reach the handler, so the total is read
    // again.
    OnDamageUpdated();
}

void ItemRankingUIDetails::OnDisable() {
    engine::Component::OnDisable();
    _damageUpdated.Reset();
}

void ItemRankingUIDetails::InitItem(const BagItemTypeData* itemType) {
    _itemType = itemType;
    // Null unbinds the row but leaves the last image, name and total showing.
    if (!itemType) return;
    if (engine::Image* image = itemImage.Get()) image->sprite = itemType->GetItemSprite(false);
    if (engine::Image* frame = itemFrameImage.Get())
        frame->sprite = itemType->itemRarity ? itemType->itemRarity->frameSprite : nullptr;
    if (engine::TextLabel* label = itemName.Get()) label->text = itemType->name;
    OnDamageUpdated();
}

void ItemRankingUIDetails::OnDamageUpdated() {
    const ItemsCombatManager* manager = _itemsCombatManager.Get();
    // A row enabled before InitItem ends here; InitItem asks again once the type is known.
    if (!_itemType || !manager) return;
    ShowTotal(manager->ItemDamage(_itemType));
}

void ItemRankingUIDetails::OnItemDamage(const BagItemTypeData* itemType, float total) {
    if (itemType == _itemType) ShowTotal(total);
}

// Whole numbers, as the battle's other counters show them.
void ItemRankingUIDetails::ShowTotal(float total) {
    // Rounded up, so 12.1 reads 13 and a total of 0.2 shows as 1 instead of 0.
    if (engine::TextLabel* label = itemTotalDamage.Get())
        label->text = std::to_string(engine::CeilToInt(total));
}

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/ButtonFeedback.hpp"

class BagItemData;
class BagItemTypeData;
class BagItemsManager;
class ItemRarity;
class ItemShapeView;

// The item card of the collection, the deck strip and the battle's cooldown strip: icon, shape,
// first element, level, rarity or combat frame, shards and the upgrade badge. A tap raises
// OnSelected while its button is clickable.
class BagItemCardView : public engine::Component {
public:
    static constexpr float kUpgradeCheckDelay = 1.0f;

    // Editor-set (the validation hook fills an empty one with the sibling feedback).
    engine::Ref<ButtonFeedback> buttonFeedback;
    // Takes the rarity or combat-frame sprite.
    engine::Ref<engine::Image> itemRarityBackground;
    // The shown type's rarity, set by SetItemData.
    const ItemRarity* itemRarity = nullptr;
    engine::Ref<engine::Image> icon;
    // An overlay whose fill amount other parts drive (the battle's cooldown gauge).
    engine::Ref<engine::Image> filler;
    // Hidden together for empty and locked slots.
    engine::Ref<engine::SceneObject> elementPanel;
    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<engine::Image> elementBackground;
    engine::Ref<engine::Image> elementIcon;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<ItemShapeView> shapeView;
    // combatFrames by merge level instead of the rarity sprite.
    bool showCombatFrame = false;
    bool showUpgradeNotification = false;
    // The first for merge level 1.
    std::vector<const engine::Sprite*> combatFrames;
    bool openDetailsOnClick = true;
    // The type's upgrade level rather than the item's merge level.
    bool showUpgradeLevel = true;
    engine::Ref<engine::SceneObject> upgradeNotification;
    // The rarity's frame sprite rather than its background sprite.
    bool useFrameBg = false;
    bool showShards = false;
    engine::Ref<engine::TextLabel> shardFillText;
    engine::Ref<engine::Image> shardFillImage;

    // The item and whether its details should open.
    engine::Event<const ::BagItemData*, bool> OnSelected;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // The editor's hook when the settings change.
    void OnValidate();

    bool OpenDetailsOnClick() const { return openDetailsOnClick; }
    void SetOpenDetailsOnClick(bool open) { openDetailsOnClick = open; }
    engine::Image* Filler() const { return filler.Get(); }
    engine::Image* Icon() const { return icon.Get(); }
    const ::BagItemData* BagItemData() const { return _bagItemData; }

    // Fills the card; a missing item (or one without a type) leaves it as it was. Without a
    // manager there is no badge and no shard counter.
    void SetItemData(const ::BagItemData* itemData, BagItemsManager* bagItemsManager);
    void UpdateShards();
    // Only while the button feedback is clickable: a locked slot's badge does not change.
    void SetUpgradeable(bool state);
    // Hides the badge whatever the button: a slot emptied or locked must not keep its last
    // item's badge.
    void HideUpgradeNotification();
    void SetAdditionalInfoState(bool isActive);
    // Calls back after `delay` seconds of scaled time, while the card stays enabled; nothing
    // when its object is inactive.
    void Delay(float delay, std::function<void()> callback);
    void OnItemView();
    void OnItemUpgradeable(BagItemTypeData* itemType, bool isUpgradeable);

private:
    engine::Routine WaitThenCall(float delay, std::function<void()> callback);
    void CheckUpgradeable();

    const ::BagItemData* _bagItemData = nullptr;
    engine::Ref<BagItemsManager> _bagItemsManager;
    // The badge's subscription to the manager it was wired to; ends with the card.
    engine::ScopedConnection _upgradeableConnection;
    engine::Ref<BagItemsManager> _wiredManager;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

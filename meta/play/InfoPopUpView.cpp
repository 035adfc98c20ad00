/*
 * Builds the level information popup from the game loader's current level and world. Showing it
 * regenerates two independent sets of cards: enemies from the level, rewards from the world. Each
 * generator first destroys its old cards, then spawns from its template and keeps a reference to
 * each card, so the lists always match the latest build.
 */
#include "meta/play/InfoPopUpView.hpp"

#include <algorithm>

#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ResourceButton.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/EnemyInfoButton.hpp"

namespace {

// Destroys the cards' objects and forgets them.
template <class Card>
void Clear(std::vector<engine::Ref<Card>>& cards) {
    // A card may already have been destroyed elsewhere, so each reference is tested first. The
    // whole scene object goes, not just the card component.
    for (const engine::Ref<Card>& card : cards)
        if (card) engine::Destroy(&card->sceneObject());
    cards.clear();
}

}  // namespace

void InfoPopUpView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
}

void InfoPopUpView::OnEnable() {
    Component::OnEnable();
    if (engine::Button* button = closeButton.Get())
        _subscriptions += button->OnClick.Connect(this, &InfoPopUpView::Close);
}

void InfoPopUpView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void InfoPopUpView::Show() {
    if (UIView* own = view.Get()) own->Show(false);
    GenerateInfoPanel();
}

void InfoPopUpView::Close() {
    if (UIView* own = view.Get()) own->Hide(false);
}

void InfoPopUpView::GenerateInfoPanel() {
    GenerateEnemyCardItemView();
    GenerateClaimableItemCardView();
}

void InfoPopUpView::GenerateEnemyCardItemView() {
    // Clearing comes before the checks, so a missing level or template leaves an empty panel
    // rather than the previous level's enemies.
    Clear(_infoPanelItemCardViewList);
    const GameLoader* loader = _gameLoader.Get();
    const LevelSetting* level = loader ? loader->CurrentLevelSetting() : nullptr;
    if (!level || !enemyInfoButtonPrefab) return;
    for (const UnitData* unit : level->enemyUnits) {
        engine::SceneObject* object =
            engine::Spawn(*enemyInfoButtonPrefab, parentOfInfoPanelItemCardView.Get());
        EnemyInfoButton* card = object ? object->GetComponent<EnemyInfoButton>() : nullptr;
        // One failure ends the loop, as the same template would be used for the remaining units.
        // The object without a card is destroyed so that it doesn't linger under the parent, and
        // cards already made stay.
        if (!card) {
            engine::Log::Error("InfoPopUpView on '" + sceneObject().name() +
                               "': the enemy card template made no EnemyInfoButton.");
            if (object) engine::Destroy(object);
            return;
        }
        card->SetItemData(unit);
        _infoPanelItemCardViewList.emplace_back(card);
    }
}

// Works like the enemy cards, but takes its entries from the de-duplicated reward list. Without a
// loader or world that list is empty, so only the clearing has an effect.
void InfoPopUpView::GenerateClaimableItemCardView() {
    Clear(_infoPanelClaimableCardItems);
    if (!resourceButtonPrefab) return;
    for (const ResourceAmountData& reward : GetRewardListOfCurrentLevel()) {
        engine::SceneObject* object =
            engine::Spawn(*resourceButtonPrefab, parentOfClaimableCard.Get());
        ResourceButton* card = object ? object->GetComponent<ResourceButton>() : nullptr;
        if (!card) {
            engine::Log::Error("InfoPopUpView on '" + sceneObject().name() +
                               "': the reward card template made no ResourceButton.");
            if (object) engine::Destroy(object);
            return;
        }
        card->Init(reward.resourceData, reward.amount, nullptr);
        _infoPanelClaimableCardItems.emplace_back(card);
    }
}

std::vector<ResourceAmountData> InfoPopUpView::GetRewardListOfCurrentLevel() {
    std::vector<ResourceAmountData> rewards;
    const GameLoader* loader = _gameLoader.Get();
    if (!loader) return rewards;
    _currentLevelSetting = loader->CurrentLevelSetting();
    const WorldSetting* world = loader->CurrentWorldSetting();
    if (!world) return rewards;
    for (const ResourceAmountData& reward : world->defaultRewards) {
        // Both resource and amount must match to count as a repeat. Rewards of A 50, A 50 and A
        // 100 give two cards, A 50 and A 100; amounts are not summed.
        const bool repeated =
            std::any_of(rewards.begin(), rewards.end(), [&](const ResourceAmountData& kept) {
                return kept.resourceData == reward.resourceData && kept.amount == reward.amount;
            });
        // Appending only unseen pairs keeps the first occurrence's place in the order.
        if (!repeated) rewards.push_back(reward);
    }
    return rewards;
}

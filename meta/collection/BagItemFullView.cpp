/*
 * Fills the item detail screen from one item and passes its Upgrade and Unlock clicks on to the
 * items manager. An ItemCardOpenCommand leads to Show, which throws away the rows, chips and price
 * buttons of the last item and spawns new ones. A click redraws nothing itself: when
 * ItemStatsUpgraded arrives, Show runs again for the remembered item, the picture is animated and
 * an evolution may be announced. Inject must run before OnEnable, which uses the bus unchecked.
 */
#include "meta/collection/BagItemFullView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/AttackTargetBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceFillerButton.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatPanel.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/cards/ElementPanelCardView.hpp"
#include "meta/cards/ItemShapeView.hpp"
#include "meta/progress/CpCalculator.hpp"

namespace {

constexpr engine::Color kLockedTint{0.1f, 0.1f, 0.1f, 1.0f};

std::string RangeText(float range) {
    const char* reach = range <= BagItemFullView::kShortRange    ? "Short"
                        : range <= BagItemFullView::kMediumRange ? "Medium"
                                                                 : "Long";
    return FormatFixed(range, 1) + " (" + reach + ")";
}

}  // namespace

int BagItemFullView::EnchantedFade() {
    static const int id = engine::MaterialProperty::ToId(kEnchantedFadeName);
    return id;
}

void BagItemFullView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _cpCalculator = resolver.TryResolve<CpCalculator>();
}

void BagItemFullView::OnCreate() {
    Component::OnCreate();
    if (itemPreview) itemViewMat = itemPreview->material;
}

void BagItemFullView::OnEnable() {
    Component::OnEnable();
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ItemCardOpenCommand>(
        this, &BagItemFullView::OpenItemCard);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ItemStatsUpgraded>(
        this, &BagItemFullView::OnItemStatsUpdated);
    _subscriptions +=
        _signalBus->Connect<MainMenuInstaller::UnitEvolved>(this, &BagItemFullView::OnUnitEvolved);
    const auto onClick = [&](ButtonFeedback* feedback, void (BagItemFullView::*handler)()) {
        if (engine::Button* button = feedback ? feedback->Button() : nullptr)
            _subscriptions += button->OnClick.Connect(this, handler);
    };
    onClick(upgradeButton.Get(), &BagItemFullView::OnUpgrade);
    onClick(unlockButton.Get(), &BagItemFullView::OnUnlocked);
    if (engine::Button* button = hideButton.Get())
        _subscriptions +=
            button->OnClick.Connect(this, &BagItemFullView::DestroyElementPanelCardViews);
}

void BagItemFullView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// Returns the T of a newly spawned object, or logs and returns null. Without a parent the object
// goes under this component's own transform. An object that lacks a T is destroyed again, so a
// wrongly set template leaves no stray objects. Callers that spawn in a loop stop at the first
// null, which keeps one bad template from logging an error per entry.
template <class T>
T* BagItemFullView::SpawnUnder(const engine::ObjectTemplate* prefab, engine::Transform* parent,
                               const char* what) {
    if (!prefab) {
        engine::Log::Error("BagItemFullView on '" + name() + "' has no " + what + " template.");
        return nullptr;
    }
    engine::SceneObject* object = engine::Spawn(*prefab, parent ? parent : &transform());
    T* made = object ? object->GetComponent<T>() : nullptr;
    if (!made) {
        engine::Log::Error("BagItemFullView on '" + name() + "': the " + what +
                           " template made nothing to show.");
        if (object) engine::Destroy(object);
    }
    return made;
}

void BagItemFullView::ClearStatRows() {
    if (StatPanel* target = _targetStatPanel.Get()) engine::Destroy(&target->sceneObject());
    _targetStatPanel.Reset();
    for (const engine::Ref<StatPanel>& row : _statPanels)
        if (StatPanel* live = row.Get()) engine::Destroy(&live->sceneObject());
    _statPanels.clear();
}

void BagItemFullView::DestroyResourceButtons() {
    for (const engine::Ref<ResourceFillerButton>& button : _resourceButtons)
        if (ResourceFillerButton* live = button.Get()) engine::Destroy(&live->sceneObject());
    _resourceButtons.clear();
}

void BagItemFullView::DestroyElementPanelCardViews() {
    for (const engine::Ref<ElementPanelCardView>& chip : _elementPanelCardViews)
        if (ElementPanelCardView* live = chip.Get()) engine::Destroy(&live->sceneObject());
    _elementPanelCardViews.clear();
}

// A null item or one without a type is refused before anything is touched, so the last item stays
// on screen and remembered. The order below matters: ShowIncreases needs the rows made by
// ShowStatRows, and ShowLocked must come after the name and the increases, because it overwrites
// the one and hides the other.
void BagItemFullView::Show(const ::BagItemData* bagItemData) {
    if (!bagItemData || !bagItemData->itemType) {
        engine::Log::Warning("BagItemFullView on '" + name() + "' was asked to show no item.");
        return;
    }
    const BagItemTypeData& type = *bagItemData->itemType;
    ClearStatRows();
    if (view) view->Show(false);
    _bagItemData = bagItemData;

    if (itemPreview)
        itemPreview->sprite = type.isLocked ? bagItemData->uiSprite() : bagItemData->shopSprite();
    if (itemNameText) itemNameText->text = type.name;
    if (itemLevelText) itemLevelText->text = "Lv." + std::to_string(type.currentLevel);

    // Kept out of _statPanels: there entry i has to stay the row of stat i, which ShowIncreases
    // relies on. An item without a target type still gets this row, with no icon and an empty
    // text.
    if (StatPanel* target = SpawnUnder<StatPanel>(statPanelPrefab, statsHolder.Get(), "stat")) {
        const AttackTargetBase* picker = type.targetType;
        target->ShowStat(picker ? picker->targetIcon : nullptr, kTargetLabel,
                         picker ? picker->targetText : std::string());
        _targetStatPanel = target;
    }
    ShowStatRows(type);
    ShowIncreases(type);

    if (shapeView) shapeView->Show(type.shapeData);
    // A second open, or a close by another way than the hide button, must not pile them up.
    DestroyElementPanelCardViews();
    for (const ElementData* element : type.elements) {
        auto* chip = SpawnUnder<ElementPanelCardView>(
            elementPanelCardViewPrefab, elementPanelCardParentTransorm.Get(), "element chip");
        if (!chip) break;
        chip->InitElementCard(element);
        _elementPanelCardViews.emplace_back(chip);
    }

    // Done for towers too, although they get no price: otherwise the buttons of a unit shown
    // before would remain.
    DestroyResourceButtons();
    if (type.isTower) {
        ShowButton(upgradeButton.Get(), false, false);
        ShowButton(unlockButton.Get(), false, false);
        ShowLocked(type.isLocked);
    } else {
        const std::vector<ResourceAmountData> costs = type.GetRequiredResourcesForNextLevel();
        const PlayerResource* wallet = _playerResource.Get();
        // Without a wallet nothing is affordable and each holding counts as 0, so the prices still
        // appear but the button below them is not clickable.
        const bool affordable = wallet && wallet->HasResources(costs);
        for (const ResourceAmountData& cost : costs) {
            auto* button = SpawnUnder<ResourceFillerButton>(resourceButtonPrefab,
                                                            resourcesParent.Get(), "cost button");
            if (!button) break;
            const float held = wallet ? wallet->GetResourceAmount(cost.resourceData) : 0.0f;
            // The holding is rounded down, so 99.9 is passed on as 99 and not as a 100 the player
            // does not have.
            button->Init(cost.resourceData, cost.amount, static_cast<int>(std::floor(held)));
            _resourceButtons.emplace_back(button);
        }
        if (type.isLocked) {
            ShowButton(unlockButton.Get(), true, affordable);
            ShowButton(upgradeButton.Get(), false, false);
        } else {
            // Being able to pay is not enough: at the maximum level the button stays visible but
            // not clickable.
            ShowButton(upgradeButton.Get(), true, affordable && type.currentLevel != type.maxLevel);
            ShowButton(unlockButton.Get(), false, false);
        }
        ShowLocked(type.isLocked);
    }

    if (combatPowerText && _cpCalculator)
        combatPowerText->text = FormatFixed(_cpCalculator->GetCpOfItem(type), 0);
    if (backgroundImage && type.itemRarity)
        backgroundImage->sprite = type.itemRarity->fullScreenBackground;
}

// Makes rows for the first showStatsCount stats, or fewer when the item has fewer: 5 stats and a
// count of 3 give 3 rows. A negative count is raised to 0 before the cast, since -1 as an unsigned
// size would be huge and let every stat through.
void BagItemFullView::ShowStatRows(const BagItemTypeData& type) {
    const std::size_t count =
        std::min(type.stats.size(), static_cast<std::size_t>(std::max(showStatsCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const Stat* stat = type.stats[i];
        auto* row = SpawnUnder<StatPanel>(statPanelPrefab, statsHolder.Get(), "stat");
        if (!row) break;
        if (!stat) {
            // A null stat still takes a row, though a hidden one, so that the rows after it keep
            // the index of their stat.
            row->sceneObject().SetActive(false);
        } else if (stat->shortLabel == kRangeLabel) {
            row->ShowStat(stat->statPreview, stat->shortLabel, RangeText(stat->currentValue));
        } else {
            row->ShowStat(stat);
        }
        _statPanels.emplace_back(row);
    }
}

void BagItemFullView::ShowIncreases(const BagItemTypeData& type) {
    // Decided: at the maximum level there is no next row, so no increase is shown.
    if (type.currentLevel >= type.maxLevel) {
        HideIncreases();
        return;
    }
    // next[i] belongs to the stat numbered upgradeableStatsIndices[i], and the shorter list ends
    // the loop. With indices {0, 2}, next values {120, 7} and current values 100 and 5 for those
    // two stats, row 0 gets an increase of 20 and row 2 one of 2.
    const std::vector<float> next = type.GetNextLevelStats();
    const std::size_t entries = std::min(next.size(), type.upgradeableStatsIndices.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const int s = type.upgradeableStatsIndices[i];
        // Skips stats that have no row, such as index 4 when three rows are shown. ShowStatRows
        // makes no more rows than the item has stats, so this check also keeps the access to
        // type.stats in range.
        if (s < 0 || static_cast<std::size_t>(s) >= _statPanels.size()) continue;
        StatPanel* row = _statPanels[static_cast<std::size_t>(s)].Get();
        const Stat* stat = type.stats[static_cast<std::size_t>(s)];
        if (row && stat) row->ShowAddedStat(next[i] - stat->currentValue);
    }
}

void BagItemFullView::HideIncreases() {
    for (const engine::Ref<StatPanel>& row : _statPanels)
        if (StatPanel* live = row.Get()) live->HideAddedStat();
}

// The tint is written in both cases, so that an unlocked item shown after a locked one gets its
// colours back.
void BagItemFullView::ShowLocked(bool locked) {
    if (itemPreview) itemPreview->color = locked ? kLockedTint : engine::Color::white();
    if (!locked) return;
    HideIncreases();
    if (itemNameText) itemNameText->text = kHiddenName;
}

void BagItemFullView::ShowButton(ButtonFeedback* button, bool shown, bool clickable) {
    if (!button) return;
    button->sceneObject().SetActive(shown);
    if (shown) button->SetClickable(clickable);
}

// The enchanted fade jumps to 0.5 and runs down to 0 while the picture swings out and back. Join
// runs each scaling beside the rotation appended just before it, so the swing takes two halves of
// 0.25, 0.5 in all. A missing material skips only the fade, and the swing still plays.
void BagItemFullView::AnimateCard() {
    if (engine::Material* material = itemViewMat) {
        const int fade = EnchantedFade();
        material->SetFloat(fade, kFadeStart);
        engine::Tween::To<float>([material, fade] { return material->GetFloat(fade); },
                                 [material, fade](float value) { material->SetFloat(fade, value); },
                                 0.0f, kFadeDuration)
            .SetOwner(*this);
    }
    engine::Image* picture = itemPreview.Get();
    if (!picture) return;
    engine::Transform& at = picture->transform();
    engine::Tween::Sequence()
        .Append(engine::Tween::Rotate(at, {0.0f, 0.0f, kSwingAngle}, kSwingHalf)
                    .SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Scale(at, kSwingScale, kSwingHalf).SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::Rotate(at, {0.0f, 0.0f, 0.0f}, kSwingHalf)
                    .SetEase(engine::Ease::InOutBack))
        .Join(engine::Tween::Scale(at, 1.0f, kSwingHalf).SetEase(engine::Ease::InOutBack))
        .SetOwner(at);
}

void BagItemFullView::OnUpgrade() {
    // A locked button's click is its locked feedback only.
    if (upgradeButton && !upgradeButton->IsClickable()) return;
    BagItemsManager* manager = _bagItemsManager.Get();
    if (!manager || !_bagItemData || !_bagItemData->itemType) return;
    if (manager->UpgradeItem(*_bagItemData->itemType) && upgradeVfx) upgradeVfx->Play();
}

void BagItemFullView::OnUnlocked() {
    if (unlockButton && !unlockButton->IsClickable()) return;
    BagItemsManager* manager = _bagItemsManager.Get();
    if (!manager || !_bagItemData) return;
    if (manager->UnlockItemPaid(*_bagItemData) && upgradeVfx) upgradeVfx->Play();
}

void BagItemFullView::OpenItemCard(const MainMenuInstaller::ItemCardOpenCommand& signal) {
    Show(signal.BagItemData);
}

// Takes nothing from the signal: whichever item was upgraded, the one remembered by this screen is
// redrawn, if there is one.
void BagItemFullView::OnItemStatsUpdated() {
    const ::BagItemData* item = _bagItemData;
    if (!item || !item->itemType) return;
    DestroyElementPanelCardViews();
    Show(item);
    AnimateCard();
    const BagItemTypeData& type = *item->itemType;
    const auto& stages = type.evolutionData;
    // Looks for the stage that starts at exactly the current level: with stages at 5 and 10, level
    // 5 finds the first and level 6 finds none.
    const auto stage = std::find_if(stages.begin(), stages.end(), [&](const EvolutionData& e) {
        return e.unlockAtLevel == type.currentLevel;
    });
    engine::Log::Info("item level " + std::to_string(type.currentLevel));
    if (!type.IsAtEvolutionLevel() || stage == stages.end()) return;
    engine::Log::Info("Apply Evolution");
    // The signal carries a pointer into the type's own evolutionData, so it is good only while
    // that list is unchanged. This view receives the signal too and plays evolveVfx in
    // OnUnitEvolved.
    _signalBus->Fire(MainMenuInstaller::UnitEvolved{nullptr, &*stage});
}

void BagItemFullView::OnUnitEvolved() {
    if (evolveVfx) evolveVfx->Play();
}

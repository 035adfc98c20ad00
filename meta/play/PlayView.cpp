/*
 * Runs the play tab: it shows the current level, rebuilds the chest row and gates the start of a
 * battle on a filled deck. OnStart does the first fill; after that, world changes, chest rewards
 * and tab selections arrive through connections held while the component is enabled. The chapter
 * map is a separate view that this one shows and hides along with itself. Injection has to come
 * before enabling, because the signal bus is used there without a check.
 */
#include "meta/play/PlayView.hpp"

#include <algorithm>
#include <string>

#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/play/RewardChest.hpp"
#include "meta/tabs/TabsManager.hpp"

void PlayView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
    // The settings screen is looked up as optional, and ShowSettingPanel logs a warning when there
    // is none.
    _settingView = resolver.TryResolve<SettingView>();
    _confirmationView = resolver.Resolve<ConfirmationView>();
    _slotsManager = resolver.Resolve<SlotsManager>();
    _bagItemsManager = resolver.Resolve<BagItemsManager>();
    _tabsManager = resolver.Resolve<TabsManager>();
}

void PlayView::OnStart() {
    Component::OnStart();
    InitWorld();
    GenerateRewardChest();
}

void PlayView::OnEnable() {
    Component::OnEnable();
    // InitWorld is overloaded, so the cast is needed to pick the version that takes the world.
    if (GameLoader* loader = _gameLoader.Get())
        _subscriptions += loader->OnWorldChanged.Connect(
            this, static_cast<void (PlayView::*)(WorldSetting*)>(&PlayView::InitWorld));
    if (engine::Button* button = playButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PlayView::PlayLevel);
    if (engine::Button* button = infoButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PlayView::ShowInfoPopUp);
    if (engine::Button* button = settingButton.Get())
        _subscriptions += button->OnClick.Connect(this, &PlayView::ShowSettingPanel);
    if (engine::Button* button = levelHolder.Get())
        _subscriptions += button->OnClick.Connect(this, &PlayView::ShowLevelMaps);
    // The handler's parameter type tells which signal is meant. Each ChestRewarded rebuilds the
    // whole chest row.
    _subscriptions += _signal->Connect(this, &PlayView::OnChestRewarded);
    if (UIView* own = view.Get()) {
        _subscriptions += own->OnShowed.Connect(this, &PlayView::OnShowed);
        _subscriptions += own->OnHidden.Connect(this, &PlayView::OnHidden);
    }
    if (TabsManager* tabs = _tabsManager.Get())
        _subscriptions += tabs->OnTabSelection.Connect(this, &PlayView::OnTabSelection);
}

void PlayView::OnDisable() {
    Component::OnDisable();
    // Drops every connection at once, so enabling again doesn't make handlers run twice.
    _subscriptions.Clear();
}

void PlayView::ShowEnemy(const engine::Sprite* icon) {
    engine::Image* image = mainEnemyImage.Get();
    if (!image) return;
    image->sprite = icon;
    // A level without enemies shows no enemy picture rather than a stale or empty one.
    image->sceneObject().SetActive(icon != nullptr);
}

// Reads everything from the loader. Without a current world it returns early, and the labels and
// pictures keep what they showed before.
void PlayView::InitWorld() {
    GameLoader* loader = _gameLoader.Get();
    if (!loader) return;
    _currentLevelSetting = loader->CurrentLevelSetting();
    _currentWorldSetting = loader->CurrentWorldSetting();
    if (!_currentWorldSetting) {
        engine::Log::Warning("PlayView on '" + sceneObject().name() +
                             "': there is no current world.");
        return;
    }
    if (engine::TextLabel* text = levelName.Get())
        text->text =
            std::to_string(loader->CurrentProgression()) + ". " + _currentWorldSetting->worldName;
    if (engine::Image* image = levelSmallImage.Get())
        image->sprite = _currentWorldSetting->levelSmallIcon;
    // A missing level, an empty enemy list and a null first entry all end in a null icon, which
    // hides the picture.
    const UnitData* enemy = _currentLevelSetting && !_currentLevelSetting->enemyUnits.empty()
                                ? _currentLevelSetting->enemyUnits.front()
                                : nullptr;
    ShowEnemy(enemy ? enemy->unitIcon : nullptr);
}

// Takes the title number from the world's index plus one, so index 2 gives a title starting with
// "3. ". The enemy picture comes from the world's own enemy list, and _currentLevelSetting is left
// as it was.
void PlayView::InitWorld(WorldSetting* newWorldSetting) {
    GameLoader* loader = _gameLoader.Get();
    if (!loader || !newWorldSetting) return;
    _currentWorldSetting = newWorldSetting;
    if (engine::TextLabel* text = levelName.Get())
        text->text = std::to_string(loader->GetWorldIndex(newWorldSetting) + 1) + ". " +
                     newWorldSetting->worldName;
    if (engine::Image* image = levelSmallImage.Get())
        image->sprite = newWorldSetting->levelSmallIcon;
    const std::vector<const UnitData*> enemies = newWorldSetting->GetEnemyUnits();
    ShowEnemy(!enemies.empty() && enemies.front() ? enemies.front()->unitIcon : nullptr);
}

// Requires rewardItemPrefab to be set, which GenerateRewardChest checks before calling. A spawned
// object without a RewardChest is destroyed, and false tells the caller to stop, since further
// spawns would use the same template.
bool PlayView::AddChest(int chestNumber, LevelSetting* level, const std::string& label) {
    engine::SceneObject* object = engine::Spawn(*rewardItemPrefab, rewardItemParent.Get());
    RewardChest* chest = object ? object->GetComponent<RewardChest>() : nullptr;
    if (!chest) {
        engine::Log::Error("PlayView on '" + sceneObject().name() +
                           "': the chest template made no RewardChest.");
        if (object) engine::Destroy(object);
        return false;
    }
    _rewardChestList.emplace_back(chest);
    chest->InitRewardChest(chestNumber, level, label);
    return true;
}

void PlayView::GenerateRewardChest() {
    // The row is rebuilt from nothing each time, so chests claimed since the last build don't
    // linger.
    for (const engine::Ref<RewardChest>& chest : _rewardChestList)
        if (chest) engine::Destroy(&chest->sceneObject());
    _rewardChestList.clear();
    if (!rewardItemPrefab) {
        engine::Log::Error("PlayView on '" + sceneObject().name() + "' has no chest template.");
        return;
    }
    GameLoader* loader = _gameLoader.Get();
    if (!loader) return;
    LevelSetting* current = loader->CurrentLevelSetting();
    // A won level's chests open at its last wave, and by then the current level is the next
    // one; so every claimable chest of another level stands ahead of the current level's,
    // named after its level, until it is claimed.
    for (WorldSetting* world : loader->WorldSettings()) {
        if (!world) continue;
        for (LevelSetting* level : world->levelSettingList) {
            // The current level is skipped here because its chests are added after this loop;
            // otherwise its claimable ones would appear twice.
            if (!level || level == current) continue;
            const std::vector<ClaimState>& states = level->levelProgressData.chestStates;
            // The saved states and the configured rewards may differ in length, so only indexes
            // present in both are read: 3 states and 2 rewards give 2 chests to look at.
            const std::size_t chests = std::min(states.size(), level->chestRewards.size());
            for (std::size_t i = 0; i < chests; ++i)
                if (states[i] == ClaimState::Claimable &&
                    !AddChest(static_cast<int>(i) + 1, level, level->name))
                    return;
        }
    }
    if (!current) return;
    // The current level gets a chest for every configured reward, whatever its claim state. Chests
    // are numbered from 1, and the empty label sets them apart from those of other levels.
    for (std::size_t n = 1; n <= current->chestRewards.size(); ++n)
        if (!AddChest(static_cast<int>(n), current, std::string())) return;
}

// Reports false when the slots, items or database are missing, so PlayLevel then shows the dialog
// instead of loading.
bool PlayView::DeckIsFull() const {
    SlotsManager* slots = _slotsManager.Get();
    const BagItemsManager* items = _bagItemsManager.Get();
    if (!slots || !items || !items->itemDatabase) return false;
    const int max = slots->MaxSlots();
    const std::vector<const BagItemData*>& deck = items->itemDatabase->activeItems;
    // This size test also protects the indexing below. With 4 slots, a deck of 4 with a null at
    // index 2 is not full, while a deck of 6 is full once its first four entries are set.
    if (static_cast<int>(deck.size()) < max) return false;
    for (int i = 0; i < max; ++i)
        if (!deck[static_cast<std::size_t>(i)]) return false;
    return true;
}

void PlayView::PlayLevel() {
    // Turning checkSlotCondition off skips the deck test, and the game loads with whatever is in
    // the slots.
    if (checkSlotCondition && !DeckIsFull()) {
        if (ConfirmationView* dialog = _confirmationView.Get())
            dialog->ShowConfirmation(kEmptySlotsTitle, kEmptySlotsMessage, true, nullptr, nullptr);
        return;
    }
    if (GameLoader* loader = _gameLoader.Get()) loader->LoadGame();
}

void PlayView::ShowInfoPopUp() {
    UIView* popup = infoPopUpView.Get();
    if (!popup) return;
    // The popup reference is a plain UIView, so the component that builds the cards is looked up
    // on it. A popup without one is still shown, just without regenerated cards.
    if (InfoPopUpView* info = popup->GetComponent<InfoPopUpView>()) info->Show();
    popup->Show(false);
}

void PlayView::ShowSettingPanel() {
    if (SettingView* settings = _settingView.Get())
        settings->ShowSettingsPanel();
    else
        engine::Log::Warning("PlayView on '" + sceneObject().name() + "' has no settings screen.");
}

void PlayView::ShowLevelMaps() {
    if (UIView* maps = levelMapsView.Get()) maps->Show(false);
}

void PlayView::OnShowed() {
    ShowLevelMaps();
}

void PlayView::OnHidden() {
    if (UIView* maps = levelMapsView.Get()) maps->Hide(false);
}

// Keeps the map visible only while this view's own tab is selected.
void PlayView::OnTabSelection(int index) {
    const TabsManager* tabs = _tabsManager.Get();
    UIView* maps = levelMapsView.Get();
    if (!tabs || !maps) return;
    const std::vector<engine::Ref<UIView>>& pages = tabs->TabViews();
    // The range is checked before indexing, with negatives ruled out before the cast to an
    // unsigned type. An index outside the pages counts as another tab, so the map is hidden.
    const bool own = index >= 0 && static_cast<std::size_t>(index) < pages.size() &&
                     pages[static_cast<std::size_t>(index)].Get() == view.Get();
    if (own)
        maps->Show(false);
    else
        maps->Hide(false);
}

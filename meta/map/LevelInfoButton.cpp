/*
 * Fills one chapter card from a WorldSetting and forwards its two buttons. SetLevelData asks the
 * GameLoader for the world's index and the player's progression, derives the lock from them and
 * then sets the pictures, buttons and stage display. Inject must come first, because without a
 * loader SetLevelData does nothing.
 */
#include "meta/map/LevelInfoButton.hpp"

#include <string>

#include "battle/units/UnitData.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/play/RewardChest.hpp"

void LevelInfoButton::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.Resolve<GameLoader>();
    _signal = &resolver.signalBus();
    _infoPopUpView = resolver.Resolve<InfoPopUpView>();
}

void LevelInfoButton::OnStart() {
    Component::OnStart();
    if (engine::Button* button = levelButton.Get())
        _subscriptions += button->OnClick.Connect(this, &LevelInfoButton::OnLevelButtonClicked);
    if (engine::Button* button = infoButton.Get())
        _subscriptions += button->OnClick.Connect(this, &LevelInfoButton::ShowInfoPopUp);
}

// Pairs with OnStart, not with OnDisable, so the click handlers stay connected while the component
// is merely disabled.
void LevelInfoButton::OnDestroy() {
    _subscriptions.Clear();
    Component::OnDestroy();
}

void LevelInfoButton::ShowInfoPopUp() {
    if (InfoPopUpView* popup = _infoPopUpView.Get()) popup->Show();
}

void LevelInfoButton::SetLevelData(WorldSetting* worldSetting, UIView* view) {
    GameLoader* loader = _gameLoader.Get();
    // Returning before any assignment leaves a card that was already filled exactly as it was.
    if (!worldSetting || !loader) return;
    _worldSetting = worldSetting;
    _view = view;
    const int index = loader->GetWorldIndex(worldSetting);
    const int progression = loader->CurrentProgression();

    if (engine::TextLabel* text = levelName.Get()) text->text = worldSetting->worldName;
    if (engine::Image* image = levelSmallImage.Get()) image->sprite = worldSetting->levelSmallIcon;
    if (engine::Image* image = levelBGImage.Get()) image->sprite = worldSetting->levelBigBG;
    const std::vector<const UnitData*> enemies = worldSetting->GetEnemyUnits();
    // The first enemy stands for the world; an empty list or a null first entry clears the
    // picture.
    _unitIcon = !enemies.empty() && enemies.front() ? enemies.front()->unitIcon : nullptr;
    if (engine::Image* image = mainEnemyImage.Get()) image->sprite = _unitIcon;
    _unitName = worldSetting->worldName;

    // The index counts from 0 and progression from 1: at progression 2, indexes 0 and 1 are open
    // and index 2 is locked, since 2 < 3.
    _isLocked = progression < index + 1;
    if (_isLocked) {
        for (engine::Image* image : {levelSmallImage.Get(), mainEnemyImage.Get()})
            if (image) image->color = kLockedTint;
        for (const engine::Ref<RewardChest>& chest : _rewardChestList)
            if (chest) chest->sceneObject().SetActive(false);
    }
    if (engine::Image* lock = levelLockImage.Get()) lock->sceneObject().SetActive(_isLocked);
    if (engine::Button* button = levelButton.Get()) button->SetEnabled(!_isLocked);
    if (engine::Button* button = infoButton.Get()) button->sceneObject().SetActive(!_isLocked);

    // The level index also counts from 0: index 2 in a world of 10 levels reads "Stage 3/10" and
    // sets the slider to 0.3. A world without levels sets it to 0 instead of dividing by zero.
    const int stage = loader->GetLevelIndex(loader->CurrentLevelSetting()) + 1;
    const int stages = static_cast<int>(worldSetting->levelSettingList.size());
    if (engine::Slider* slider = stageProgressionSlider.Get())
        slider->SetValue(stages > 0 ? static_cast<float>(stage) / static_cast<float>(stages)
                                    : 0.0f);
    if (engine::TextLabel* text = stageProgressionText.Get())
        text->text = "Stage " + std::to_string(stage) + "/" + std::to_string(stages);
}

/*
 * Opens on the PauseMenuOpened signal: time is paused, the enemy cards are rebuilt from the
 * loader's current level, and the view is shown. Each button first closes the menu through
 * HidePauseMenu, which also lets time run again, and only then moves on to the settings or the
 * confirmation. A yes in the confirmation fires the EndCombat signal; a no comes back through
 * ShowPauseMenu. Inject has to run before OnEnable, which uses the signal bus without a test.
 */
#include "flow/PauseMenuView.hpp"

#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/Button.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/EnemyInfoButton.hpp"
#include "framework/views/SettingView.hpp"
#include "framework/views/UIView.hpp"

void PauseMenuView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _confirmationView = resolver.Resolve<ConfirmationView>();
    _settingsView = resolver.Resolve<SettingView>();
    _timeManager = resolver.Resolve<TimeManager>();
    _gameLoader = resolver.Resolve<GameLoader>();
}

void PauseMenuView::OnEnable() {
    engine::Component::OnEnable();
    // The buttons are optional, so a menu laid out without one of them still works; the signal
    // below is connected in any case.
    if (returnToGame)
        _subscriptions += returnToGame->OnClick.Connect(this, &PauseMenuView::ResumeGame);
    if (homeButton)
        _subscriptions += homeButton->OnClick.Connect(this, &PauseMenuView::OnHomeButtonClicked);
    if (settingButton)
        _subscriptions +=
            settingButton->OnClick.Connect(this, &PauseMenuView::OnSettingButtonClicked);
    _subscriptions +=
        _signalBus->Connect<CombatSignals::PauseMenuOpened>(this, &PauseMenuView::ShowPauseMenu);
}

void PauseMenuView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void PauseMenuView::ShowPauseMenu() {
    if (TimeManager* time = _timeManager.Get()) time->PauseGame();
    GenerateEnemyCardItemView();
    if (view) view->Show(false);
}

void PauseMenuView::HidePauseMenu() {
    if (TimeManager* time = _timeManager.Get()) time->PlayGame();
    if (view) view->Hide();
}

void PauseMenuView::ResumeGame() {
    if (TimeManager* time = _timeManager.Get()) time->PlayGame();
    HidePauseMenu();
}

// Only announces the wish to leave; ending the level is up to whoever listens to the signal.
void PauseMenuView::EndCombat() {
    _signalBus->Fire(CombatSignals::EndCombat{});
}

// Builds the cards anew on each opening, so the list follows the current level. With three
// enemies, a second opening destroys the three old cards and makes three new ones, instead of
// showing six.
void PauseMenuView::GenerateEnemyCardItemView() {
    for (engine::Ref<EnemyInfoButton>& card : _infoPanelItemCardViewList)
        if (card) engine::Destroy(&card->sceneObject());
    _infoPanelItemCardViewList.clear();
    GameLoader* loader = _gameLoader.Get();
    const LevelSetting* level = loader ? loader->CurrentLevelSetting() : nullptr;
    if (!level) return;
    if (!enemyInfoButtonPrefab) {
        // A level without enemies needs no template, so only a level that has some is worth the
        // warning.
        if (!level->enemyUnits.empty())
            engine::Log::Warning("PauseMenuView on '" + sceneObject().name() +
                                 "' has no enemy card template; no enemy is shown.");
        return;
    }
    for (const UnitData* unit : level->enemyUnits) {
        engine::SceneObject* made =
            engine::Spawn(*enemyInfoButtonPrefab, parentOfInfoPanelItemCardView.Get());
        EnemyInfoButton* card = made ? made->GetComponent<EnemyInfoButton>() : nullptr;
        // The template is the same for each enemy, so the next one would fail too: one warning,
        // then the loop ends. The object just spawned is not in the list yet and has to be
        // destroyed here, or no later rebuild would remove it.
        if (!card) {
            engine::Log::Warning("PauseMenuView on '" + sceneObject().name() +
                                 "': the enemy card template has no EnemyInfoButton.");
            if (made) engine::Destroy(made);
            return;
        }
        _infoPanelItemCardViewList.emplace_back(card);
        card->SetItemData(unit);
    }
}

void PauseMenuView::OnSettingButtonClicked() {
    HidePauseMenu();
    if (SettingView* settings = _settingsView.Get()) settings->ShowSettingsPanel();
}

void PauseMenuView::OnHomeButtonClicked() {
    HidePauseMenu();
    ConfirmationView* confirmation = _confirmationView.Get();
    if (!confirmation) return;
    // The answer can come after this component is gone, so the callbacks hold a Ref and test it
    // instead of capturing a bare this.
    engine::Ref<PauseMenuView> self(this);
    confirmation->ShowConfirmation(
        "Confirmation?", "Are you sure? You will lose all progress", true,
        [self] {
            if (self) self->EndCombat();
        },
        [self] {
            if (self) self->ShowPauseMenu();
        });
}

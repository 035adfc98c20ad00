/*
 * Picks the menu's tutorials at start and records which were finished. OnStart schedules the Show
 * methods; each starts its sequence and holds a connection to its completion, whose handler saves
 * the flag as 1 and drops the connection. Since the flag is written on completion and not on
 * showing, a tutorial left midway is offered again at a later start if its other conditions still
 * hold.
 */
#include "tutorial/FtueMenu.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/views/CelebrationView.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "tutorial/FtueSequence.hpp"

std::string FtueMenu::CelebrationMessage(const std::string& worldName) {
    return "You have travelled to " + worldName + "! \nGood luck!";
}

void FtueMenu::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.TryResolve<GameLoader>();
    _playerXp = resolver.TryResolve<PlayerXp>();
    _celebrationView = resolver.TryResolve<CelebrationView>();
}

// Reads _gameLoader unchecked, so the caller must have tested it, as OnStart does. A missing level
// record gives false, just as a failed attempt does.
bool FtueMenu::NoFailedAttempt() const {
    const LevelSetting* level = _gameLoader->CurrentLevelSetting();
    return level && level->failedAttempts == 0;
}

void FtueMenu::OnStart() {
    if (!_gameLoader) return;
    GameLoader& loader = *_gameLoader;
    // Each condition is read only once those before it hold, so a key is created only when it
    // matters. The calls are bound to this component: leaving the menu cancels them.
    if (loader.CurrentProgression() == 2 && NoFailedAttempt() && loader.LoadInt(UpgradeKey, 0) != 1)
        engine::Tween::InvokeLater(
            *this, kTutorialDelaySeconds, [](FtueMenu& menu) { menu.ShowUpgradeFtue(); }, true);
    // Progression cannot be 2 and 3 at once, so a start schedules the upgrade or the unlock
    // tutorial, not both. The ones below can come on top; FtueSequence makes sequences of one
    // scene take turns.
    if (loader.CurrentProgression() == 3 && NoFailedAttempt() && loader.LoadInt(UnlockKey, 0) != 1)
        engine::Tween::InvokeLater(
            *this, kTutorialDelaySeconds, [](FtueMenu& menu) { menu.ShowUnlockFtue(); }, true);
    // Needs two flags: the trigger at 1 and the intro not yet at 1. Its delay is 1 second against
    // 2 for the others, so it is due first.
    if (loader.LoadInt(EnemyIntroFtueKey, 0) != 1 &&
        loader.LoadInt(EnemyIntroFtueTriggerKey, 0) == 1)
        engine::Tween::InvokeLater(
            *this, kEnemyIntroDelaySeconds, [](FtueMenu& menu) { menu.ShowEnemyIntroFtue(); },
            true);
    // Tests for 0 where the others test for anything but 1: a saved 2 would hold this one back yet
    // let those through.
    if (loader.LoadInt(PlayerXpFtueKey, 0) == 0)
        engine::Tween::InvokeLater(
            *this, kTutorialDelaySeconds, [](FtueMenu& menu) { menu.ShowPlayerXpFtue(); }, true);
    if (loader.JustUnlockedNewWorld()) {
        // Cleared before the greeting, so the next start of the menu does not repeat it.
        loader.SetJustUnlockedNewWorld(false);
        const WorldSetting* world = loader.CurrentWorldSetting();
        if (_celebrationView)
            _celebrationView->ShowCelebration(
                "New World Unlocked", CelebrationMessage(world ? world->worldName : ""), nullptr);
    }
}

void FtueMenu::ShowUpgradeFtue() {
    if (!upgradeFtue) return;
    upgradeFtue->StartSequence();
    // The connection also serves a sequence that had to queue, since its notice comes when it
    // completes.
    _upgradeCompleted =
        upgradeFtue->OnSequenceCompleted.Connect(this, &FtueMenu::OnUpgradeCompleted);
}

void FtueMenu::ShowUnlockFtue() {
    if (!unlockFtue) return;
    unlockFtue->StartSequence();
    _unlockCompleted = unlockFtue->OnSequenceCompleted.Connect(this, &FtueMenu::OnUnlockCompleted);
}

void FtueMenu::ShowEnemyIntroFtue() {
    if (!enemyIntroFtue) return;
    enemyIntroFtue->StartSequence();
    _enemyIntroCompleted =
        enemyIntroFtue->OnSequenceCompleted.Connect(this, &FtueMenu::OnEnemyIntroFtueCompleted);
}

void FtueMenu::ShowPlayerXpFtue() {
    // Checked when the delay has run: the check repeats at the next start otherwise.
    if (!_playerXp || !_playerXp->CanLevelUp() || !playerXpFtue) return;
    playerXpFtue->StartSequence();
    _playerXpCompleted =
        playerXpFtue->OnSequenceCompleted.Connect(this, &FtueMenu::OnPlayerXpFtueCompleted);
}

void FtueMenu::OnUpgradeCompleted(FtueSequence* sequence) {
    if (sequence != upgradeFtue.Get()) return;
    _gameLoader->SaveInt(UpgradeKey, 1);
    _upgradeCompleted.Reset();
}

void FtueMenu::OnUnlockCompleted(FtueSequence* sequence) {
    if (sequence != unlockFtue.Get()) return;
    _gameLoader->SaveInt(UnlockKey, 1);
    _unlockCompleted.Reset();
}

void FtueMenu::OnEnemyIntroFtueCompleted(FtueSequence*) {
    _enemyIntroCompleted.Reset();
    _gameLoader->SaveInt(EnemyIntroFtueKey, 1);
}

void FtueMenu::OnPlayerXpFtueCompleted(FtueSequence* sequence) {
    if (sequence != playerXpFtue.Get()) return;
    _gameLoader->SaveInt(PlayerXpFtueKey, 1);
    _playerXpCompleted.Reset();
}

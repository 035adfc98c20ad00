#include "app/RunReport.hpp"
#include "framework/PlayerResource.hpp"

#include <cmath>
#include <iomanip>

#include "battle/WaveSpawner.hpp"
#include "board/DraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "combat/PlayerHealth.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/Button.hpp"
#include "flow/EndView.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/CombatSignals.hpp"
#include "framework/GameLoader.hpp"
#include "framework/GameSignals.hpp"
#include "framework/ResourceData.hpp"
#include "framework/SkillSignals.hpp"

namespace {

int Rounded(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

RunReport::RunReport(std::ostream& out, Options::Verbosity verbosity)
    : _out(out), _verbosity(verbosity) {}

RunReport::~RunReport() {
    if (engine::SceneContext* battle = _battle.Get())
        for (const engine::Connection c : _battleConnections)
            battle->context().signalBus().Unsubscribe(c);
    if (_projectBus)
        for (const engine::Connection c : _projectConnections) _projectBus->Unsubscribe(c);
    if (_app) _app->scenes().OnSceneLoaded.Remove(_sceneLoaded);
}

void RunReport::Attach(engine::Application& app, engine::SignalBus& projectBus) {
    _app = &app;
    _projectBus = &projectBus;
    _projectConnections.push_back(projectBus.Subscribe<GameSignals::LevelStartedSignal>(
        [this](const GameSignals::LevelStartedSignal& s) { OnLevelStarted(s.Level); }));
    _projectConnections.push_back(projectBus.Subscribe<GameSignals::LevelCompletedSignal>(
        [this](const GameSignals::LevelCompletedSignal& s) { OnLevelResult(s.Level, true); }));
    _projectConnections.push_back(projectBus.Subscribe<GameSignals::LevelFailedSignal>(
        [this](const GameSignals::LevelFailedSignal& s) { OnLevelResult(s.Level, false); }));
    _sceneLoaded = app.scenes().OnSceneLoaded.Add([this](std::string_view name) {
        if (name == scene_names::Battle) OnBattleLoaded();
    });
}

void RunReport::OnBattleLoaded() {
    engine::Scene* scene = _app->scenes().activeScene();
    engine::SceneContext* context = scene ? scene->FindComponent<engine::SceneContext>() : nullptr;
    if (!context) return;
    // The scene's bus dies with the scene, and its subscriptions with it.
    engine::SignalBus& bus = context->context().signalBus();
    _battle = context;
    _battleConnections.clear();
    _battleConnections.push_back(
        bus.Subscribe<CombatSignals::WaveCompleted>([this](const CombatSignals::WaveCompleted& s) {
            OnWaveCompleted(s.WaveNumber, s.IsLastWave);
        }));
    _battleConnections.push_back(bus.Subscribe<InventorySignals::ItemPlaced>(
        [this](const InventorySignals::ItemPlaced& s) { OnItemPlaced(s.DraggableItem); }));
    _battleConnections.push_back(
        bus.Subscribe<InventorySignals::ItemMerged>([this] { ++_merged; }));
    _battleConnections.push_back(bus.Subscribe<InventorySignals::SilverCoinCountUpdated>(
        [this](const InventorySignals::SilverCoinCountUpdated& s) {
            if (s.CoinAmount > _coinsSeen) _coinsSeen = s.CoinAmount;
        }));
    _battleConnections.push_back(
        bus.Subscribe<SkillSignals::SkillSelectionCompleted>([this] { OnCardChosen(); }));
    _spawner = scene->FindComponent<WaveSpawner>();
    std::vector<EndView*> views;
    scene->FindComponents(views, true);
    _endViews.assign(views.begin(), views.end());
    _ownedItems.clear();
    _coinsSeen = 0;
    _wallet = scene->FindComponent<PlayerResource>();
    ResetWave();
}

void RunReport::ResetWave() {
    _spawned = 0;
    _lastAlive = 0;
    _bought = 0;
    _placed = 0;
    _merged = 0;
    _card.clear();
}

void RunReport::OnLevelStarted(int level) {
    _level = level;
    _wavesDone = 0;
    _sinceResult = -1.0f;
    // Taken once the scene's savers have loaded the wallet.
    _walletAtStart.clear();
    if (const PlayerResource* wallet = _wallet.Get())
        for (const ResourceData* resource : wallet->PossibleResources())
            _walletAtStart.emplace_back(resource, wallet->GetResourceAmount(resource));
    ResetWave();
    if (Normal()) _out << "Level " << level << " started\n";
}

void RunReport::OnLevelResult(int level, bool won) {
    // The wave the level ended in, when it ended before that wave did.
    if (!won && _app && _battle)
        PrintWave("wave " + std::to_string(_wavesDone + 1) + " (unfinished)");
    (won ? _won : _lost) += 1;
    _results.push_back(won ? "won" : "lost");
    _sinceResult = 0.0f;
    _endScreenPending = true;
    _out << "Level " << level << ": " << (won ? "won" : "lost") << "\n";
}

void RunReport::OnItemPlaced(DraggableItem* item) {
    ++_placed;
    if (!item) return;
    // An item placed for the first time came from the dock: it was bought.
    for (const auto& owned : _ownedItems)
        if (owned.Get() == item) return;
    _ownedItems.emplace_back(item);
    // Fixed items are placed for free; a bought item is paid for just before it lands.
    engine::Scene* scene = _app ? _app->scenes().activeScene() : nullptr;
    const InventoryManager* inventory = scene ? scene->FindComponent<InventoryManager>() : nullptr;
    if (!inventory) return;
    if (inventory->AvailableSilverCoins() < _coinsSeen) ++_bought;
    _coinsSeen = inventory->AvailableSilverCoins();
}

void RunReport::OnCardChosen() {
    engine::Scene* scene = _app->scenes().activeScene();
    SkillSelection* pool = scene ? scene->FindComponent<SkillSelection>() : nullptr;
    if (!pool || pool->SelectedCards().empty() || !pool->SelectedCards().back()) return;
    const SkillData* skill = pool->SelectedCards().back()->SkillData();
    _card = skill ? (skill->title.empty() ? skill->name : skill->title) : "a card";
    if (Normal()) _out << "  card chosen: " << _card << "\n";
}

void RunReport::OnWaveCompleted(int waveNumber, bool isLast) {
    PrintWave("wave " + std::to_string(waveNumber) + (isLast ? " (last)" : ""));
    ++_wavesDone;
    ResetWave();
}

void RunReport::PrintWave(const std::string& label) {
    if (Normal()) {
        engine::Scene* scene = _app->scenes().activeScene();
        const PlayerHealth* base = scene ? scene->FindComponent<PlayerHealth>() : nullptr;
        const InventoryManager* inventory =
            scene ? scene->FindComponent<InventoryManager>() : nullptr;
        // The last kill of a wave ends it before this frame's count is taken.
        const WaveSpawner* spawner = _spawner.Get();
        const int alive = spawner ? spawner->ActiveUnitCount() : _lastAlive;
        const int defeated = _spawned - alive;
        _out << "  " << label << ": enemies " << _spawned << " spawned, " << defeated
             << " defeated";
        if (base)
            _out << "; base health " << Rounded(base->CurrentBaseHealth()) << "/"
                 << Rounded(base->TotalBaseHealth()) << ", armour "
                 << Rounded(base->CurrentArmorHealth());
        if (inventory) _out << "; coins " << inventory->AvailableSilverCoins();
        _out << "; items bought " << _bought << ", placed " << _placed << ", merged " << _merged
             << "\n";
    }
}

void RunReport::AfterFrame() {
    if (_sinceResult >= 0.0f) _sinceResult += engine::Time::unscaledDeltaTime();
    // Enemies alive go up only by spawning; the rise per frame is what spawned.
    if (const WaveSpawner* spawner = _spawner.Get()) {
        const int alive = spawner->ActiveUnitCount();
        if (alive > _lastAlive) _spawned += alive - _lastAlive;
        _lastAlive = alive;
    }
    if (!_endScreenPending) return;
    for (const auto& view : _endViews) {
        // Rewards are filled in as the screen opens; its button comes last.
        if (!view || !view->enabledInHierarchy()) continue;
        if (view->Rewards().empty() && !(view->completeButton && view->completeButton->IsUsable()))
            continue;
        PrintEndScreen(*view);
        _endScreenPending = false;
        return;
    }
    // A level that ends with no end screen to show (none in the scene) still completes.
    if (_endViews.empty() || !_battle) _endScreenPending = false;
}

void RunReport::PrintEndScreen(EndView& view) {
    if (!Normal()) return;
    (void)view;
    // What the wallet gained over the level: the completion and chest rewards as granted.
    _out << "  rewards:";
    bool any = false;
    if (const PlayerResource* wallet = _wallet.Get())
        for (const auto& [resource, before] : _walletAtStart) {
            const float gained = wallet->GetResourceAmount(resource) - before;
            if (gained <= 0.0f || !resource) continue;
            _out << (any ? ", " : " ") << Rounded(gained) << " " << resource->name;
            any = true;
        }
    if (!any) _out << " none";
    _out << "\n";
    if (GameLoader* loader = _app->scenes().FindComponent<GameLoader>())
        _out << "  progress saved: next level " << loader->CurrentProgression() << "\n";
}

void RunReport::PrintSummary(const std::filesystem::path& saveFile, double gameSeconds,
                             double wallSeconds) {
    _out << "Played " << levelsPlayed() << " level" << (levelsPlayed() == 1 ? "" : "s") << ": "
         << _won << " won, " << _lost << " lost.\n";
    if (!Normal()) return;
    _out << "Saved to " << saveFile.string() << "\n";
    if (wallSeconds > 0.0) {
        _out << std::fixed << std::setprecision(1) << "Simulated " << gameSeconds
             << " s of game time in " << wallSeconds << " s (" << gameSeconds / wallSeconds
             << "x real time).\n";
        _out.unsetf(std::ios::fixed);
    }
}

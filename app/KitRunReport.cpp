/*
 * Turns signals and per-frame polling into the run's printed account. Level signals come from the
 * project's context and stay connected for the whole run, while everything tied to the course's
 * scene is found by Find, dropped by Forget when the character is gone, and found again after a
 * reload. Payments take two steps: a fall in the wallet is held as a pending debit, and the next
 * sink where a unit lands takes it over. The paid sum is printed when the sink completes or once
 * the wallet has stopped sending.
 */
#include "app/KitRunReport.hpp"

#include <iomanip>

#include "content/GameScenes.hpp"
#include "content/KitSampleGoals.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/records/CostData.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/character/CharacterBaseState.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"
#include "kit/checkpoints/CheckpointsEventSender.hpp"
#include "kit/economy/ResourceCurrencyProvider.hpp"
#include "kit/economy/StatHolderView.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/TriggerBase.hpp"
#include "tutorial/Checkpoint.hpp"

KitRunReport::KitRunReport(std::ostream& out, Options::Verbosity verbosity, int levels)
    : _out(out), _verbosity(verbosity), _levels(levels) {}

// Call once, before the first level starts. The context is kept as a bare pointer for reading the
// score later, so it must outlive the report's use of it.
void KitRunReport::Attach(engine::Context& project) {
    using S = GameSignals;
    _project = &project;
    engine::SignalBus& bus = project.signalBus();
    _levelSignals += bus.Connect<S::LevelStartedSignal>(
        [this](const S::LevelStartedSignal& s) { LevelStarted(s.Level); });
    _levelSignals += bus.Connect<S::LevelCompletedSignal>(
        [this](const S::LevelCompletedSignal& s) { LevelCompleted(s.Level); });
    _levelSignals += bus.Connect<S::LevelFailedSignal>(
        [this](const S::LevelFailedSignal& s) { LevelFailed(s.Level); });
    _levelSignals += bus.Connect<S::LevelLoadSameSignal>([this] { ++_retries; });
    // Fires twice for a level, by the screen and by the level manager; NextAsked sorts out which
    // one counts.
    _levelSignals += bus.Connect<S::LevelLoadNextSignal>([this] { NextAsked(); });
}

void KitRunReport::LevelStarted(int level) {
    _level = level;
    _nextSaved = false;
    if (!Quiet()) _out << "Kit level " << level << " started\n";
}

void KitRunReport::LevelCompleted(int level) {
    ++_levelsComplete;
    // Without a project or a storage manager the score is printed as 0.
    const StorageManager* storage = _project ? _project->TryResolve<StorageManager>() : nullptr;
    // A level's result is printed however quiet the run.
    _out << "Kit level " << level << ": complete, score " << (storage ? storage->CurrentScore() : 0)
         << "\n";
}

void KitRunReport::LevelFailed(int level) {
    _out << "Kit level " << level << ": failed\n";
}

void KitRunReport::NextAsked() {
    // The screen's next comes before the level manager has stored the next level; its own
    // signal comes after.
    const int stored = engine::SaveStore::Default().LoadInt(StorageManager::CurrentLevelKey, 1);
    // On level 3 the first signal still reads 3 from the store and returns; the second reads 4 and
    // passes. _nextSaved then blocks further signals until the next level starts.
    if (_nextSaved || stored <= _level) return;
    _nextSaved = true;
    if (!Quiet()) _out << "progress saved: next level " << stored << "\n";
    // The finish time is set once, when the last level asked for has its successor saved; a
    // negative value means not finished yet.
    if (_levelsComplete >= _levels && _finishedAt < 0.0) _finishedAt = _seconds;
}

int KitRunReport::satisfiedCount() const {
    int count = 0;
    for (const Station& station : _stations) count += station.satisfied;
    return count;
}

int KitRunReport::standingCount() const {
    int count = 0;
    for (const Sink& sink : _sinks) {
        const ResourceTriggerSink* zone = sink.zone.Get();
        // The mill is left out because the result gives its level separately, and buildingCount
        // does not include it either.
        if (sink.name == kit_sample::Mill || !zone) continue;
        // Less than one whole unit still owed counts as paid: 0.4 left means standing, 1.0 does
        // not.
        count += zone->CurrentRequiredAmount() < 1.0f;
    }
    return count;
}

int KitRunReport::millLevel() const {
    const TriggeredUpgradeable* mill = _mill.Get();
    return mill ? mill->CurrentLevel() : _millLevel;
}

int KitRunReport::millTopLevel() const {
    const TriggeredUpgradeable* mill = _mill.Get();
    return mill ? mill->maxLevel : _millTop;
}

// Clears only what belongs to the scene. Level counts, retries and elapsed time run on across
// reloads, and so do the level signals.
void KitRunReport::Forget() {
    // Both values must be taken before _mill is cleared, since the getters fall back to these
    // fields once the reference is empty.
    _millLevel = millLevel();
    _millTop = millTopLevel();
    _stations.clear();
    _sinks.clear();
    _buildings.clear();
    _mill = {};
    _machine = {};
    _storage = {};
    _walletConnection.Reset();
    _goalsAndRow.Clear();
    _held.clear();
    _debited = nullptr;
    _debit = 0.0f;
    _kind.clear();
    _found = false;
}

// Returns false before adding anything if the scene or character is not there yet, so it can be
// retried every frame without duplicating entries.
bool KitRunReport::Find(engine::Application& app) {
    engine::Scene* scene = app.scenes().activeScene();
    if (!scene || scene->name() != scene_names::KitSample) return false;
    engine::SceneObject* player = scene->FindObject(kit_sample::Player);
    CharacterMoverStateMachine* machine =
        player ? player->GetComponent<CharacterMoverStateMachine>() : nullptr;
    if (!machine) return false;
    _machine = machine;
    _stations.reserve(kit_sample::kStations.size());
    for (const char* name : kit_sample::kStations) {
        // The entry is added even when its object or zone is missing, so the printed total stays
        // the full number of stations.
        Station& station = _stations.emplace_back();
        station.name = name;
        engine::SceneObject* object = scene->FindObject(name);
        TriggerBase* zone = object ? object->GetComponent<TriggerBase>() : nullptr;
        if (!zone) continue;
        // Handlers keep an index and look the entry up when called, so they do not depend on where
        // the vector holds its elements.
        const std::size_t index = _stations.size() - 1;
        station.connection = zone->OnTriggerSatisfied.Connect([this, index] {
            Station& s = _stations[index];
            // A station counts and prints once, however often its zone reports being satisfied.
            if (s.satisfied) return;
            s.satisfied = true;
            if (!Quiet()) _out << "  kit: station " << s.name << " satisfied\n";
        });
    }
    if (engine::SceneObject* wallet = scene->FindObject(kit_sample::Wallet)) {
        if (PlayerStorage* storage = wallet->GetComponent<PlayerStorage>()) {
            _storage = storage;
            // Starting from the present amounts keeps what the character already holds from being
            // printed as picked up: with 20 at the start, a change to 23 prints 3.
            _held.assign(storage->Resources().begin(), storage->Resources().end());
            _walletConnection = storage->OnResourceUpdated.Connect(
                [this](const ResourceDictionary& resources) { WalletChanged(resources); });
        }
    }
    _buildings.assign(kit_sample::kBuildings.begin(), kit_sample::kBuildings.end());
    _sinks.reserve(kit_sample::kBuildings.size() + 1);
    for (const std::string& name : _buildings) _sinks.emplace_back().name = name;
    _sinks.emplace_back().name = kit_sample::Mill;
    for (std::size_t index = 0; index < _sinks.size(); ++index) {
        Sink& sink = _sinks[index];
        engine::SceneObject* object = scene->FindObject(sink.name);
        ResourceTriggerSink* zone = object ? object->GetComponent<ResourceTriggerSink>() : nullptr;
        if (!zone) continue;
        sink.zone = zone;
        sink.landed = zone->OnResourceDrop.Connect([this, index] { Landed(_sinks[index]); });
        // An upgradeable sink reports each level gained through OnUpgrade, and the continue below
        // keeps it from also being announced as unlocked.
        if (TriggeredUpgradeable* mill = object->GetComponent<TriggeredUpgradeable>()) {
            _mill = mill;
            sink.done = mill->OnUpgrade.Connect([this, index](int level) {
                Sink& s = _sinks[index];
                // Any debit still pending is taken over first, so the payment's line is complete
                // and comes before the upgrade's.
                Landed(s);
                PrintPaid(s);
                if (!Quiet()) _out << "  kit: " << s.name << " upgraded to level " << level << "\n";
            });
            continue;
        }
        sink.done = zone->OnTriggerSatisfied.Connect([this, index] {
            Sink& s = _sinks[index];
            Landed(s);
            PrintPaid(s);
            if (!Quiet()) _out << "  kit: unlocked " << s.name << "\n";
        });
    }
    FindGoalsAndRow(*scene);
    // Taken as the baseline, so only later changes of state are printed.
    _kind = KindNow();
    _found = true;
    return true;
}

void KitRunReport::FindGoalsAndRow(engine::Scene& scene) {
    engine::SceneObject* goals = scene.FindObject(kit_sample::Goals);
    if (auto* names = goals ? goals->GetComponent<CheckpointsEventSender>() : nullptr) {
        for (Checkpoint* goal : names->checkpoints) {
            if (!goal) continue;
            _goalsAndRow +=
                goal->OnComplete.Connect([this, name = names->GetEventName(goal)](Checkpoint*) {
                    if (!Quiet()) _out << "  kit: checkpoint " << name << " completed\n";
                });
        }
    }
    engine::SceneObject* row = scene.FindObject(kit_sample::SpeedRow);
    auto* view = row ? row->GetComponent<StatHolderView>() : nullptr;
    auto* provider = row ? row->GetComponent<ResourceCurrencyProvider>() : nullptr;
    if (!view || !view->GetStat() || !provider || !provider->costData) return;
    // The handler holds a reference it can test, because the provider may be gone by the time the
    // stat increases.
    engine::Ref<ResourceCurrencyProvider> charged(*provider);
    _goalsAndRow += view->GetStat()->OnIncrease.Connect([this, charged](Stat* stat, float) {
        const ResourceCurrencyProvider* provider = charged.Get();
        if (!provider) return;
        // The row charged the price of the level it left; that debit went to no sink.
        const int level = stat->GetLevel();
        const float price = provider->costData->GetCostOfLevel(level - 1).value_or(0.0f);
        // Takes the price out of the pending debit so that no sink is credited with it: at a debit
        // of 12 and a price of 10, 2 remain. The charge must have reached WalletChanged before
        // this runs; a later one would go to the next sink.
        _debit = _debit > price ? _debit - price : 0.0f;
        if (!Quiet())
            _out << "  kit: " << stat->name << " upgraded to level " << level << " for "
                 << FormatShortest(price) << " "
                 << (provider->resourceCurrency ? provider->resourceCurrency->name : "?") << "\n";
    });
}

// Compares each amount with the one last seen. A gain is printed at once, while a loss waits in
// _debit until its destination is known.
void KitRunReport::WalletChanged(const ResourceDictionary& resources) {
    for (const auto& [resource, amount] : resources) {
        float* was = nullptr;
        for (auto& entry : _held)
            if (entry.first == resource) was = &entry.second;
        if (!was) {
            // A resource not seen before counts from zero, so its whole amount is a gain. The
            // pointer is taken after the insertion, which may move the elements.
            _held.emplace_back(resource, 0.0f);
            was = &_held.back().second;
        }
        const float change = amount - *was;
        *was = amount;
        if (change > 0.0f) {
            if (!Quiet())
                _out << "  kit: picked up " << FormatShortest(change) << " " << resource->name
                     << "\n";
        } else if (change < 0.0f) {
            _debited = resource;
            // The change is negative here, so subtracting it adds to the debit: going from 10 to 7
            // adds 3.
            _debit -= change;
        }
    }
}

// Moves the whole pending debit, so a second landing with no new debit in between adds nothing.
void KitRunReport::Landed(Sink& sink) {
    sink.paid += _debit;
    _debit = 0.0f;
}

void KitRunReport::PrintPaid(Sink& sink) {
    if (!(sink.paid > 0.0f)) return;
    const ResourceTriggerSink* zone = sink.zone.Get();
    // If the zone has gone, the resource last debited supplies the name.
    const ResourceData* resource = zone ? zone->RequiredResource() : _debited;
    if (!Quiet())
        _out << "  kit: paid " << FormatShortest(sink.paid) << " "
             << (resource ? resource->name : std::string("?")) << " into " << sink.name << "\n";
    // Cleared in a quiet run too, and it keeps the per-frame pass from printing a sum that a
    // completion handler has already printed.
    sink.paid = 0.0f;
}

std::string KitRunReport::KindNow() const {
    CharacterMoverStateMachine* machine = _machine.Get();
    if (!machine || !machine->CurrentState()) return {};
    const CharacterStateGenerator& generator = *machine->StateGenerator();
    CharacterBaseState* root = machine->CurrentState();
    // Tested before the sub-state, so a fall is reported as such whatever state lies beneath it.
    if (generator.GetStateEnumFromStateClass(root) == CharacterState::Fall) return "Fall";
    return root->CurrentSubState
               ? ToString(generator.GetStateEnumFromStateClass(root->CurrentSubState))
               : ToString(generator.GetStateEnumFromStateClass(root));
}

void KitRunReport::AfterFrame(engine::Application& app, float seconds) {
    // Counted before the early returns, so frames spent loading are part of the game time.
    _seconds += seconds;
    // An empty reference to the character is the sign that the scene was replaced; the search for
    // the new one starts in the same frame.
    if (_found && !_machine) Forget();
    if (!_found && !Find(app)) return;
    const std::string kind = KindNow();
    if (kind != _kind) {
        _kind = kind;
        if (!Quiet()) _out << "  kit: state " << kind << "\n";
    }
    // A payment's line once its units have all landed.
    const PlayerStorage* storage = _storage.Get();
    // Waiting until nothing is being sent gathers a stream of single units into one line per sink.
    if (!storage || storage->Sending() || storage->SendingAmountSerially() > 0) return;
    for (Sink& sink : _sinks) PrintPaid(sink);
}

void KitRunReport::PrintResult() {
    // Frames run after the finish do not lengthen the result: finished at 81.2 and stopped at
    // 95.0, it prints 81.2.
    const double at = _finishedAt >= 0.0 ? _finishedAt : _seconds;
    _out << std::fixed << std::setprecision(1) << "Kit course: " << _levelsComplete << " of "
         << _levels << " levels complete, " << _retries << " retries; the last level "
         << satisfiedCount() << " of " << stationCount() << " stations satisfied, "
         << standingCount() << " of " << buildingCount() << " buildings up, the mill at level "
         << millLevel() << " of " << millTopLevel() << " in " << at << " s\n";
    _out.unsetf(std::ios::fixed);
}

void KitRunReport::PrintSaved(const std::filesystem::path& saveFile, double wallSeconds) {
    if (Quiet()) return;
    _out << "Saved to " << saveFile.string() << "\n";
    // Guards the division below; 90 s of game time in 30 s of real time prints as 3.0x.
    if (wallSeconds > 0.0) {
        _out << std::fixed << std::setprecision(1) << "Simulated " << _seconds
             << " s of game time in " << wallSeconds << " s (" << _seconds / wallSeconds
             << "x real time).\n";
        _out.unsetf(std::ios::fixed);
    }
}

#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/resources/PlayerResource.hpp"

namespace engine {
class Application;
class Context;
class Scene;
}  // namespace engine
class CharacterMoverStateMachine;
class PlayerStorage;
class ResourceTriggerSink;
class TriggeredUpgradeable;

// The printed account of the kit's sample course, level by level: each level as it starts,
// completes (with its score) or fails, and the next level saved; on the course, each station as
// it is satisfied, each change of the character's root or ground kind, what the character picks
// up, what it pays into each sink, each building that goes up and each level the mill gains,
// each goal completed and each level of the walking speed bought; and the run's result.
class KitRunReport {
public:
    // `levels`: the levels the run is to complete.
    KitRunReport(std::ostream& out, Options::Verbosity verbosity, int levels = 1);

    // Listens to the level signals of the project's context (its storage holds the score).
    void Attach(engine::Context& project);
    // Looks at the course after a frame of `seconds` of game time.
    void AfterFrame(engine::Application& app, float seconds);

    int stationCount() const { return static_cast<int>(_stations.size()); }
    int satisfiedCount() const;
    int buildingCount() const { return static_cast<int>(_buildings.size()); }
    int standingCount() const;
    int millLevel() const;
    int millTopLevel() const;
    int levelsComplete() const { return _levelsComplete; }

    void PrintResult();
    void PrintSaved(const std::filesystem::path& saveFile, double wallSeconds);

private:
    struct Station {
        std::string name;
        bool satisfied = false;
        engine::ScopedConnection connection;
    };
    // A sink and what has been paid into it since its last line.
    struct Sink {
        std::string name;
        engine::Ref<ResourceTriggerSink> zone;
        float paid = 0.0f;
        engine::ScopedConnection landed;
        engine::ScopedConnection done;
    };

    bool Find(engine::Application& app);
    // The scene has gone (a level reloads): its course is looked for again.
    void Forget();
    void LevelStarted(int level);
    void LevelCompleted(int level);
    void LevelFailed(int level);
    void NextAsked();
    // The goals' completions and the speed row's purchases.
    void FindGoalsAndRow(engine::Scene& scene);
    // "Fall", "GroundedFlat" or "GroundedUneven".
    std::string KindNow() const;
    void WalletChanged(const ResourceDictionary& resources);
    // The debit of the unit now landing goes to the sink it lands in.
    void Landed(Sink& sink);
    void PrintPaid(Sink& sink);
    bool Quiet() const { return _verbosity == Options::Verbosity::Quiet; }

    std::ostream& _out;
    Options::Verbosity _verbosity;
    int _levels;
    engine::Context* _project = nullptr;
    engine::ScopedConnections _levelSignals;
    int _level = 0;
    bool _nextSaved = false;
    int _levelsComplete = 0;
    int _retries = 0;
    // The mill as last seen, for the result once its scene has gone.
    int _millLevel = 0;
    int _millTop = 0;
    std::vector<Station> _stations;
    std::vector<Sink> _sinks;
    std::vector<std::string> _buildings;
    engine::Ref<TriggeredUpgradeable> _mill;
    engine::Ref<CharacterMoverStateMachine> _machine;
    engine::Ref<PlayerStorage> _storage;
    engine::ScopedConnection _walletConnection;
    engine::ScopedConnections _goalsAndRow;
    // The wallet as last seen, and a debit not yet matched with the sink it went into.
    std::vector<std::pair<const ResourceData*, float>> _held;
    const ResourceData* _debited = nullptr;
    float _debit = 0.0f;
    std::string _kind;
    double _seconds = 0.0;
    double _finishedAt = -1.0;
    bool _found = false;
};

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
class Scene;
}  // namespace engine
class CharacterMoverStateMachine;
class PlayerStorage;
class ResourceTriggerSink;
class TriggeredUpgradeable;

// The printed account of the kit's sample course: each station as it is satisfied, each change
// of the character's root or ground kind, what the character picks up, what it pays into each
// sink, each building that goes up and each level the mill gains, each goal completed, each level
// of the walking speed bought, and the course's result.
class KitRunReport {
public:
    KitRunReport(std::ostream& out, Options::Verbosity verbosity);

    // Looks at the course after a frame of `seconds` of game time.
    void AfterFrame(engine::Application& app, float seconds);

    int stationCount() const { return static_cast<int>(_stations.size()); }
    int satisfiedCount() const;
    int buildingCount() const { return static_cast<int>(_buildings.size()); }
    int standingCount() const;
    int millLevel() const;
    int millTopLevel() const;
    bool complete() const;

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
    // The goals' completions and the speed row's purchases.
    void FindGoalsAndRow(engine::Scene& scene);
    // "Fall", "GroundedFlat" or "GroundedUneven".
    std::string KindNow() const;
    void WalletChanged(const ResourceDictionary& resources);
    // The debit of the unit now landing goes to the sink it lands in.
    void Landed(Sink& sink);
    void PrintPaid(Sink& sink);
    void CheckComplete();
    bool Quiet() const { return _verbosity == Options::Verbosity::Quiet; }

    std::ostream& _out;
    Options::Verbosity _verbosity;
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

#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class Application;
}
class CharacterMoverStateMachine;

// The printed account of the kit's sample course: each station as it is satisfied, each change
// of the character's root or ground kind, and the course's result.
class KitRunReport {
public:
    KitRunReport(std::ostream& out, Options::Verbosity verbosity);

    // Looks at the course after a frame of `seconds` of game time.
    void AfterFrame(engine::Application& app, float seconds);

    int stationCount() const { return static_cast<int>(_stations.size()); }
    int satisfiedCount() const;
    bool allSatisfied() const { return _found && satisfiedCount() == stationCount(); }

    void PrintResult();
    void PrintSaved(const std::filesystem::path& saveFile, double wallSeconds);

private:
    struct Station {
        std::string name;
        bool satisfied = false;
        engine::ScopedConnection connection;
    };

    bool Find(engine::Application& app);
    // "Fall", "GroundedFlat" or "GroundedUneven".
    std::string KindNow() const;

    std::ostream& _out;
    Options::Verbosity _verbosity;
    std::vector<Station> _stations;
    engine::Ref<CharacterMoverStateMachine> _machine;
    std::string _kind;
    double _seconds = 0.0;
    double _finishedAt = -1.0;
    bool _found = false;
};

#include "app/KitRunReport.hpp"

#include <iomanip>

#include "content/GameScenes.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "kit/character/CharacterBaseState.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/character/CharacterStateGenerator.hpp"
#include "kit/zones/TriggerBase.hpp"

KitRunReport::KitRunReport(std::ostream& out, Options::Verbosity verbosity)
    : _out(out), _verbosity(verbosity) {}

int KitRunReport::satisfiedCount() const {
    int count = 0;
    for (const Station& station : _stations) count += station.satisfied;
    return count;
}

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
        Station& station = _stations.emplace_back();
        station.name = name;
        engine::SceneObject* object = scene->FindObject(name);
        TriggerBase* zone = object ? object->GetComponent<TriggerBase>() : nullptr;
        if (!zone) continue;
        const std::size_t index = _stations.size() - 1;
        station.connection = zone->OnTriggerSatisfied.Connect([this, index] {
            Station& s = _stations[index];
            if (s.satisfied) return;
            s.satisfied = true;
            if (_verbosity != Options::Verbosity::Quiet)
                _out << "  kit: station " << s.name << " satisfied\n";
            if (satisfiedCount() == stationCount()) _finishedAt = _seconds;
        });
    }
    _kind = KindNow();
    _found = true;
    return true;
}

std::string KitRunReport::KindNow() const {
    CharacterMoverStateMachine* machine = _machine.Get();
    if (!machine || !machine->CurrentState()) return {};
    const CharacterStateGenerator& generator = *machine->StateGenerator();
    CharacterBaseState* root = machine->CurrentState();
    if (generator.GetStateEnumFromStateClass(root) == CharacterState::Fall) return "Fall";
    return root->CurrentSubState
               ? ToString(generator.GetStateEnumFromStateClass(root->CurrentSubState))
               : ToString(generator.GetStateEnumFromStateClass(root));
}

void KitRunReport::AfterFrame(engine::Application& app, float seconds) {
    _seconds += seconds;
    if (!_found && !Find(app)) return;
    const std::string kind = KindNow();
    if (kind != _kind) {
        _kind = kind;
        if (_verbosity != Options::Verbosity::Quiet) _out << "  kit: state " << kind << "\n";
    }
}

void KitRunReport::PrintResult() {
    const double at = _finishedAt >= 0.0 ? _finishedAt : _seconds;
    _out << std::fixed << std::setprecision(1) << "Kit course: " << satisfiedCount() << " of "
         << stationCount() << " stations satisfied in " << at << " s\n";
    _out.unsetf(std::ios::fixed);
}

void KitRunReport::PrintSaved(const std::filesystem::path& saveFile, double wallSeconds) {
    if (_verbosity == Options::Verbosity::Quiet) return;
    _out << "Saved to " << saveFile.string() << "\n";
    if (wallSeconds > 0.0) {
        _out << std::fixed << std::setprecision(1) << "Simulated " << _seconds
             << " s of game time in " << wallSeconds << " s (" << _seconds / wallSeconds
             << "x real time).\n";
        _out.unsetf(std::ios::fixed);
    }
}

#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillPreconditionBase.hpp"

namespace engine {
class SignalBus;
}

class SkillCard;
class SkillData;
class SkillSelection;
class WaveSpawner;

// Holds until a skill of its group is picked, and again from the next wave start or wave end:
// a card guarded so is picked at most once per wave phase. It listens only while enabled, so it
// sits on an active object (not on a resting card).
class PreconditionNotSelectedInWave : public SkillPreconditionBase {
public:
    std::vector<SkillData*> skillsGroup;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsSatisfied() const override { return !_isSelectedInThisWave; }

    bool IsSelectedInThisWave() const { return _isSelectedInThisWave; }

private:
    void OnWaveStarted();
    void OnWaveCompleted(int waveIndex, bool isLastWave);
    void OnSkillSelected(SkillCard* card);
    void Reset();

    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<SkillSelection> _skillSelection;
    engine::SignalBus* _signal = nullptr;
    bool _isSelectedInThisWave = false;
    // What this precondition listens to while enabled.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

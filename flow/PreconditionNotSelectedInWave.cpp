/*
 * Keeps one flag, set by a pick from the skill group and cleared at a wave's start and end. The
 * flag changes only through events, so IsSatisfied is a plain read, and picks made while this is
 * disabled go unnoticed.
 */
#include "flow/PreconditionNotSelectedInWave.hpp"

#include "battle/lanes/WaveSpawner.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"

void PreconditionNotSelectedInWave::Inject(engine::Resolver& resolver) {
    _waveSpawner = engine::Ref<WaveSpawner>(resolver.Resolve<WaveSpawner>());
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
    _signal = &resolver.signalBus();
}

void PreconditionNotSelectedInWave::OnEnable() {
    SkillPreconditionBase::OnEnable();
    using P = PreconditionNotSelectedInWave;
    if (WaveSpawner* spawner = _waveSpawner.Get()) {
        _subscriptions += spawner->OnWaveCompleted.Connect(this, &P::OnWaveCompleted);
        _subscriptions += spawner->OnWaveStarted.Connect(this, &P::OnWaveStarted);
    }
    // The group is read only here, so a skill added to it later is not heard before the next
    // OnEnable.
    for (SkillData* skill : skillsGroup)
        if (skill) _subscriptions += skill->OnSelected.Connect(this, &P::OnSkillSelected);
}

void PreconditionNotSelectedInWave::OnDisable() {
    SkillPreconditionBase::OnDisable();
    _subscriptions.Clear();
}

void PreconditionNotSelectedInWave::OnWaveStarted() {
    Reset();
}

void PreconditionNotSelectedInWave::OnWaveCompleted(int, bool) {
    Reset();
}

void PreconditionNotSelectedInWave::OnSkillSelected(SkillCard*) {
    _isSelectedInThisWave = true;
}

void PreconditionNotSelectedInWave::Reset() {
    _isSelectedInThisWave = false;
    // The flag is cleared first, so that a refinement asking this precondition already gets the
    // new answer.
    if (SkillSelection* selection = _skillSelection.Get()) selection->RefineAvailableCards();
}

#include "flow/PreconditionNotSelectedInWave.hpp"

#include "battle/WaveSpawner.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"

void PreconditionNotSelectedInWave::Inject(engine::Resolver& resolver) {
    _waveSpawner = engine::Ref<WaveSpawner>(resolver.Resolve<WaveSpawner>());
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
    _signal = &resolver.signalBus();
}

void PreconditionNotSelectedInWave::OnEnable() {
    SkillPreconditionBase::OnEnable();
    if (WaveSpawner* spawner = _waveSpawner.Get()) {
        spawner->OnWaveCompleted.Add(this, &PreconditionNotSelectedInWave::OnWaveCompleted);
        spawner->OnWaveStarted.Add(this, &PreconditionNotSelectedInWave::OnWaveStarted);
        _listenedSpawner = engine::Ref<WaveSpawner>(spawner);
    }
    for (SkillData* skill : skillsGroup) {
        if (!skill) continue;
        skill->OnSelected.Add(this, &PreconditionNotSelectedInWave::OnSkillSelected);
        _listenedSkills.push_back(skill);
    }
}

void PreconditionNotSelectedInWave::OnDisable() {
    SkillPreconditionBase::OnDisable();
    if (WaveSpawner* spawner = _listenedSpawner.Get()) {
        spawner->OnWaveCompleted.Remove(this, &PreconditionNotSelectedInWave::OnWaveCompleted);
        spawner->OnWaveStarted.Remove(this, &PreconditionNotSelectedInWave::OnWaveStarted);
    }
    _listenedSpawner.Reset();
    for (SkillData* skill : _listenedSkills)
        skill->OnSelected.Remove(this, &PreconditionNotSelectedInWave::OnSkillSelected);
    _listenedSkills.clear();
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
    if (SkillSelection* selection = _skillSelection.Get()) selection->RefineAvailableCards();
}

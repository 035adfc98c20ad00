/*
 * Prepares a level's wave list: numbering, unit weight scaling and the split of progress points.
 * NormalizeWaves puts each waveNumber back to a new wave's 0, so OnValidate has to run after it.
 * ResetProgressor works from the current number of waves and needs another run when that changes.
 */
#include "battle/lanes/LevelWaveData.hpp"

#include <cmath>

namespace {
constexpr float kNormalizeTolerance = 0.05f;
}

Wave LevelWaveData::NormalizeWave(const Wave& wave) {
    Wave copy = Wave::CopyPlayFields(wave);
    float sum = 0.0f;
    for (const UnitWeight& weight : copy.unitWeights) sum += weight.weight;
    // Weights 2 and 6 become 0.25 and 0.75; a sum of 1.03 is left alone.
    if (sum > 0.0f && std::fabs(sum - 1.0f) > kNormalizeTolerance)
        for (UnitWeight& weight : copy.unitWeights) weight.weight /= sum;
    return copy;
}

void LevelWaveData::OnValidate() {
    for (std::size_t i = 0; i < waves.size(); ++i) waves[i].waveNumber = static_cast<int>(i) + 1;
}

void LevelWaveData::NormalizeWaves() {
    for (Wave& wave : waves) wave = NormalizeWave(wave);
}

void LevelWaveData::ResetProgressor() {
    const int count = static_cast<int>(waves.size());
    waveProgressor.waveBasedPoints.assign(waves.size(), 0);
    // No waves, nothing to spread.
    if (count == 0) return;
    const int each =
        static_cast<int>(std::floor(static_cast<double>(waveProgressor.progressionPoints) / count));
    // 15 points over 4 waves: each is 3 and the remainder 3, giving 3, 4, 4, 4.
    const int remainder = waveProgressor.progressionPoints - each * count;
    for (int i = 0; i < count; ++i)
        waveProgressor.waveBasedPoints[static_cast<std::size_t>(i)] =
            each + (i >= count - remainder ? 1 : 0);
}

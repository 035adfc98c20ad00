#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/di/Lifecycle.hpp"
#include "engine/di/Resolver.hpp"

class HapticManager;

// The player's settings switches and a few integers, in the default save store. Reading never
// writes; an absent key reads as its default.
class StorageManager : public engine::InitializeStep, public engine::DisposeStep {
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view HapticsKey = "HapticsKey";
    static constexpr std::string_view SfxKey = "SfxKey";
    static constexpr std::string_view MusicKey = "MusicKey";

    // Raised when the music switch is set.
    engine::Event<> MusicValueChanged;
    // Key names other parts keep their integers under.
    std::string FailHintShowed = "FailHintShowedKey";
    std::string IsLevelInProgressKey = "IsLevelInProgressKey";

    void Inject(engine::Resolver& resolver);
    void Initialize() override {}
    void Dispose() override {}

    bool IsHapticOn() const;
    void SetIsHapticOn(bool on);
    bool IsSfxOn() const;
    void SetIsSfxOn(bool on);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool on);
    int CurrentLevel() const;
    void SetCurrentLevel(int level);

    int LoadInt(std::string_view key, int defaultValue) const;
    void SaveInt(std::string_view key, int value);

    // In memory only.
    int CurrentScore() const { return _currentScore; }
    void SetCurrentScore(int score) { _currentScore = score; }
    void ResetCurrentScore() { _currentScore = 0; }

private:
    // Lazy: the haptic manager is made with this store, so it cannot be asked for while this
    // one is being made.
    engine::Lazy<HapticManager> _hapticManager;
    int _currentScore = 0;
};

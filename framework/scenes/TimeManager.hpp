#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

// Owns the game's time scale: normal play at the chosen speed, or paused by a dialog. A scene
// load always resumes play at the chosen speed.
class TimeManager : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void PauseGame();
    void PlayGame();
    // The speed of normal play from now on, applied at once (also while paused).
    void UpdateTimescale(float timeScale);

    bool IsPlaying() const { return _isPlaying; }
    float DefaultTimeScale() const { return _defaultTimeScale; }

private:
    void OnSceneLoaded(std::string_view sceneName);

    float _defaultTimeScale = 1.0f;
    bool _isPlaying = true;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

/*
 * Keeps the engine's time scale in step with a play flag: pausing writes zero but leaves the
 * chosen speed in _defaultTimeScale, from which PlayGame and each scene load restore it. The
 * scene-load subscription lasts only while the component is enabled.
 */
#include "framework/scenes/TimeManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"

void TimeManager::OnCreate() {
    engine::Time::SetTimeScale(_defaultTimeScale);
}

void TimeManager::OnEnable() {
    _subscriptions += engine::Application::Current().scenes().OnSceneLoaded.Connect(
        this, &TimeManager::OnSceneLoaded);
}

void TimeManager::OnDisable() {
    _subscriptions.Clear();
}

void TimeManager::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    _isPlaying = false;
}

void TimeManager::PlayGame() {
    _isPlaying = true;
    engine::Time::SetTimeScale(_defaultTimeScale);
}

void TimeManager::UpdateTimescale(float timeScale) {
    _defaultTimeScale = timeScale;
    engine::Time::SetTimeScale(timeScale);
}

void TimeManager::OnSceneLoaded(std::string_view) {
    _isPlaying = true;
    engine::Time::SetTimeScale(_defaultTimeScale);
}

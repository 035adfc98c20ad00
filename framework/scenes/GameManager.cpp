/*
 * Hands the frame-rate target and the never-sleep screen setting to the engine on creation.
 */
#include "framework/scenes/GameManager.hpp"

#include "engine/core/Application.hpp"

namespace Quarnel {

void GameManager::OnCreate() {
    engine::Application::Current().SetTargetFrameRate(kTargetFrameRate);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
}

}  // namespace Quarnel

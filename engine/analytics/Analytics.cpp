/*
 * Turns each game start or finish into a debug log line and an event appended to the list. Callers
 * reach the service through Current and must test its result for null.
 */
#include "engine/analytics/Analytics.hpp"

#include "engine/core/Log.hpp"

namespace engine {

Analytics::Analytics(Application&) {}

Analytics* Analytics::Current() {
    if (!Application::HasCurrent()) {
        Log::Error("Analytics: no application is running; nothing is sent.");
        return nullptr;
    }
    return &Application::Current().GetSystem<Analytics>();
}

void Analytics::GameStarted(int level, AnalyticsProperties properties) {
    Log::Debug("Analytics: game started, level " + std::to_string(level));
    // The values follow the field order of AnalyticsEvent; a start has no result, so success and
    // score are stored as false and 0.
    _events.push_back(
        {AnalyticsEvent::Kind::GameStarted, level, false, 0.0f, std::move(properties)});
}

void Analytics::GameFinished(bool success, float score, int level, AnalyticsProperties properties) {
    Log::Debug(std::string("Analytics: game finished, ") + (success ? "success" : "failure") +
               ", score " + std::to_string(score) + ", level " + std::to_string(level));
    _events.push_back(
        {AnalyticsEvent::Kind::GameFinished, level, success, score, std::move(properties)});
}

}  // namespace engine

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"

namespace engine {

// Extra key-value properties an analytics event may carry.
using AnalyticsProperties = std::vector<std::pair<std::string, std::string>>;

// One call made to the publisher's analytics service.
struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };
    Kind kind = Kind::GameStarted;
    int level = 0;
    // GameFinished only.
    bool success = false;
    float score = 0.0f;
    AnalyticsProperties properties;
};

// The analytics service of the running application. Headless, it records (and logs at Debug)
// each call in order; a backend may send the same calls on. One per application, made on
// first use.
class Analytics final : public FrameSystem {
public:
    explicit Analytics(Application& app);
    void Step(FramePhase) override {}

    // The current application's service, or nullptr (logged) without an application.
    static Analytics* Current();

    void GameStarted(int level, AnalyticsProperties properties = {});
    void GameFinished(bool success, float score, int level, AnalyticsProperties properties = {});

    // Every call so far, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return _events; }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace engine

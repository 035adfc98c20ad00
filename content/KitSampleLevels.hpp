#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "framework/signals/GameSignals.hpp"

namespace engine {
class Scene;
class SignalBus;
}  // namespace engine
class LevelManagerDemo;
class PlayerRagdoll;
class ResourceTriggerSink;
class StorageManager;
class TriggeredUpgradeable;
class UIManager;

// The names a host finds in the course's level screens.
namespace kit_sample {
// The object holding the level manager and the course's level rules.
inline constexpr const char* LevelFlow = "Level Manager";
// The pre-level hint: it catches no tap, so tapping it taps the world behind it.
inline constexpr const char* StartHint = "Tap To Start";
inline constexpr const char* NextButton = "Next Level";
inline constexpr const char* RetryButton = "Retry";

// A record key of this level's own: the stored level after the base ("KitBridgePaid_2"), so
// that each level builds the course again.
std::string LevelKey(const std::string& base);
}  // namespace kit_sample

// The course played as levels, what an editor's event lists would hold: each zone paid and each
// upgrade of the mill adds progress and score; once the level has started and every building
// stands it is complete; a fall off the course fails it. The complete screen's next asks the
// level manager for the next level once, and a retry or a next reloads the scene.
class KitLevelFlow : public engine::Component {
public:
    static constexpr int kScorePerPayment = 10;

    engine::Ref<LevelManagerDemo> levelManager;
    std::vector<engine::Ref<ResourceTriggerSink>> buildings;
    engine::Ref<TriggeredUpgradeable> mill;
    engine::Ref<PlayerRagdoll> ragdoll;
    engine::Ref<engine::Transform> player;
    // Below this height the character has fallen off the course.
    float fallHeight = -5.0f;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrationButton;

    bool started() const { return _started; }
    bool completed() const { return _completed; }
    bool failed() const { return _failed; }
    // A reload has been asked for.
    bool leaving() const { return _leaving; }

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Started(const GameSignals::LevelStartedSignal& signal);
    void Paid();
    bool AllUp() const;
    void LoadSame();
    void LoadNext();
    void Reload();

    engine::SignalBus* _bus = nullptr;
    StorageManager* _storage = nullptr;
    bool _started = false;
    bool _completed = false;
    bool _failed = false;
    bool _leaving = false;
    // The frame in which a reload was asked for, or -1.
    std::int64_t _reloadFrame = -1;
    engine::ScopedConnections _subscriptions;
};

// The level screens over the course (before, during, complete, failed, settings), the level
// manager with its game manager, switchboard and level saver, and the rules above, bound to the
// course's buildings, mill and character already in the scene.
void BuildKitSampleLevels(engine::Scene& scene);

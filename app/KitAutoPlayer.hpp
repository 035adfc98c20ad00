#pragma once

#include <string>
#include <vector>

#include "app/TouchDriver.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Application;
class Scene;
class SceneObject;
class RectTransform;
}  // namespace engine
class KitLevelFlow;
class PlayerStorage;
class ResourceCurrencyProvider;
class ResourceData;
class ResourceTriggerSink;
class StatHolderView;
class TriggerBase;
class TriggeredUpgradeable;

// Plays levels of the kit's sample course through the input layer, as a player: it taps outside
// the interface to start a level, plays the course, and taps next on the complete screen (or
// retry on the fail screen). On the course it presses in the joystick's area,
// drags toward where it is going and re-aims the held finger as the character walks, and lifts
// it where it must stand. It walks the course's itinerary: it waits in each station until the
// station is satisfied; for each sink it fetches what the sink lacks (walking over pickups,
// standing in the tree or the quarry) and stands in it until paid, the mill level after level
// to its top; and it walks over the bridge. It taps the walking speed's row whenever it can pay
// the next level and keep what the bridge still lacks, and gathers the coins lying about for that
// level too while it fetches coins for the bridge.
class KitAutoPlayer {
public:
    // `stepBudgetSeconds`: game seconds a step (a station, a sink, a mill level, a walk, a
    // screen's wait) may take before the run gives up on it. `levels`: the levels to complete.
    KitAutoPlayer(engine::Application& app, float stepBudgetSeconds, int levels = 1);

    // Decides and feeds this frame's touch; call before every application step.
    void BeforeFrame(float frameSeconds);

    // Every level asked for is complete and the next one asked for.
    bool finished() const { return _levelsDone >= _levels; }
    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }
    int levelsDone() const { return _levelsDone; }
    int retries() const { return _retries; }

private:
    struct Step {
        kit_sample::StepKind kind;
        std::string name;
        engine::Ref<engine::SceneObject> object;
        engine::Ref<TriggerBase> zone;
        engine::Ref<ResourceTriggerSink> sink;
        engine::Ref<TriggeredUpgradeable> upgradeable;
        bool satisfied = false;
        engine::ScopedConnection connection;
    };
    // Where to go this frame: `stand` lifts the finger there; `wait` lifts it where it is.
    struct Move {
        engine::Vector3 target;
        bool stand = false;
        bool wait = false;
    };

    // Before the level, on the course, on the complete screen, on the fail screen.
    enum class Phase { Start, Play, Next, Retry };

    // The loaded scene's pieces; false while there is none (or the one left is still there).
    bool Find();
    void Begin();
    void PlayCourse(float frameSeconds);
    // Taps the scene's button of that name once it can take the tap.
    void TapButton(const char* name);
    // Waits out a screen within the step budget.
    bool Overdue(float frameSeconds, const char* what);
    void Leave();
    bool Done(const Step& step) const;
    std::string Failure(const Step& step) const;
    Move PlanPay(ResourceTriggerSink& sink);
    Move PlanFetch(const ResourceData* resource);
    // A point out of the zone, away from its middle.
    engine::Vector3 WayOut(const engine::SceneObject& zone) const;
    void Steer(const Move& move);
    void FindSpeedRow(engine::Scene& scene);
    // Taps the speed row when it is time to buy; true while the finger is busy with that.
    bool BuySpeed();
    // The next speed level's price when it is paid in `resource` (0 otherwise or at the top).
    float SpeedReserve(const ResourceData* resource) const;
    bool PickupLies(const ResourceData* resource) const;

    engine::Application* _app;
    float _budget;
    int _levels;
    int _levelsDone = 0;
    int _retries = 0;
    Phase _phase = Phase::Start;
    // The shown screen's button has been tapped.
    bool _answered = false;
    engine::Ref<KitLevelFlow> _flow;
    // The flow of the scene being left, until the reload has replaced it.
    engine::Ref<KitLevelFlow> _leftFlow;
    TouchDriver _touch;
    std::vector<Step> _steps;
    engine::Ref<engine::SceneObject> _player;
    engine::Ref<engine::RectTransform> _joystick;
    engine::Ref<PlayerStorage> _storage;
    engine::Ref<engine::SceneObject> _pickups;
    engine::Ref<StatHolderView> _speedRow;
    engine::Ref<ResourceCurrencyProvider> _speedPrices;
    engine::Ref<ResourceTriggerSink> _bridge;
    // The speed level at the last tap of the row: a tap that bought nothing is not repeated.
    int _speedTappedAt = 0;
    bool _found = false;
    int _next = 0;
    int _millLevel = 0;
    float _spent = 0.0f;
    bool _arrived = false;
    std::string _failure;
};

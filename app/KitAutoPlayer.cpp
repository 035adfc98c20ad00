/*
 * Plays the sample's levels through touches, one decision per frame. A level is found in the
 * active scene, started with a tap, played through its course, and answered with the next or retry
 * button, after which the successor scene is searched anew. During the course a step gives a place
 * to go or a wait, and steering turns that into a drag on the joystick; a speed purchase may
 * borrow the finger in between. One finger and one running time count are shared by all phases, so
 * each change of phase or step has to reset the count.
 */
#include "app/KitAutoPlayer.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "content/GameScenes.hpp"
#include "content/KitSampleGoals.hpp"
#include "content/KitSampleLevels.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TouchStick.hpp"
#include "framework/records/CostData.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/economy/ResourceCurrencyProvider.hpp"
#include "kit/economy/StatHolderView.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/CollectResourceTrigger.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/ResourceTriggerSource.hpp"
#include "kit/zones/ResourceTriggerTimed.hpp"
#include "kit/zones/TriggerBase.hpp"

namespace {

using kit_sample::StepKind;

// Closer than this to where it must stand, the finger lifts; the character slides a little.
constexpr float kArriveDistance = 0.4f;
// Further than this again (pushed, slid out), it walks back.
constexpr float kLeaveDistance = 1.0f;
// Closer than this to a point on the way, it heads for the next one.
constexpr float kPassDistance = 0.6f;
// How far from a zone's middle it walks to leave the zone.
constexpr float kWayOutDistance = 3.5f;

// Drops the height, so distances are measured on the ground; world z becomes the y that the
// joystick is pushed along.
engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.z};
}

}  // namespace

KitAutoPlayer::KitAutoPlayer(engine::Application& app, float stepBudgetSeconds, int levels)
    : _app(&app), _budget(stepBudgetSeconds), _levels(levels) {}

// Returns false while the flow just left still exists or a required object is missing, and
// BeforeFrame then tries again on the next frame. The wallet and the pickups are optional.
bool KitAutoPlayer::Find() {
    if (_leftFlow) return false;
    engine::Scene* scene = _app->scenes().activeScene();
    if (!scene || scene->name() != scene_names::KitSample) return false;
    engine::SceneObject* player = scene->FindObject(kit_sample::Player);
    engine::SceneObject* joystick = scene->FindObject(kit_sample::Joystick);
    engine::SceneObject* flow = scene->FindObject(kit_sample::LevelFlow);
    if (!player || !joystick || !joystick->GetComponent<engine::RectTransform>() || !flow ||
        !flow->GetComponent<KitLevelFlow>())
        return false;
    _flow = flow->GetComponent<KitLevelFlow>();
    _player = player;
    _joystick = *joystick->GetComponent<engine::RectTransform>();
    if (engine::SceneObject* wallet = scene->FindObject(kit_sample::Wallet))
        _storage = wallet->GetComponent<PlayerStorage>();
    _pickups = scene->FindObject(kit_sample::Pickups);
    _steps.clear();
    FindSpeedRow(*scene);
    _steps.reserve(kit_sample::kItinerary.size());
    for (const kit_sample::Step& planned : kit_sample::kItinerary) {
        Step& step = _steps.emplace_back();
        step.kind = planned.kind;
        step.name = planned.name;
        engine::SceneObject* object = scene->FindObject(planned.name);
        step.object = object;
        // A step without its object stays in the list, and PlayCourse fails it as soon as its turn
        // comes.
        if (!object) continue;
        step.sink = object->GetComponent<ResourceTriggerSink>();
        step.upgradeable = object->GetComponent<TriggeredUpgradeable>();
        TriggerBase* zone = object->GetComponent<TriggerBase>();
        step.zone = zone;
        if (zone && planned.kind == StepKind::Station) {
            // The handler looks its step up by index. A station satisfied ahead of its turn stays
            // marked, so its step passes at once when it is reached.
            const std::size_t index = _steps.size() - 1;
            step.connection =
                zone->OnTriggerSatisfied.Connect([this, index] { _steps[index].satisfied = true; });
        }
    }
    _found = true;
    _next = 0;
    _phase = Phase::Start;
    Begin();
    return true;
}

// Must run whenever a new step or phase starts, or it would inherit the time already spent and the
// arrival of the one before.
void KitAutoPlayer::Begin() {
    _spent = 0.0f;
    _arrived = false;
    _millLevel = 0;
}

bool KitAutoPlayer::Done(const Step& step) const {
    switch (step.kind) {
        case StepKind::Station:
            return step.satisfied;
        // Uses the passing distance, not the arrival one, so the character runs on through a way
        // point without stopping.
        case StepKind::Walk: {
            const engine::SceneObject* player = _player.Get();
            const engine::SceneObject* object = step.object.Get();
            return player && object &&
                   (Flat(object->transform().position()) - Flat(player->transform().position()))
                           .Magnitude() <= kPassDistance;
        }
        // When a step has both components the upgradeable decides, so it is paid level after level
        // up to maxLevel. A plain sink is done once less than 1 is lacking: 0.4 left counts as
        // paid.
        case StepKind::Pay:
            if (const TriggeredUpgradeable* mill = step.upgradeable.Get())
                return mill->CurrentLevel() >= mill->maxLevel;
            if (const ResourceTriggerSink* sink = step.sink.Get())
                return sink->CurrentRequiredAmount() < 1.0f;
            return false;
    }
    return false;
}

std::string KitAutoPlayer::Failure(const Step& step) const {
    const std::string within = " within " + FormatShortest(_budget) + " s of game time";
    switch (step.kind) {
        case StepKind::Station:
            return "station " + step.name + " was not satisfied" + within;
        case StepKind::Walk:
            return step.name + " was not reached" + within;
        case StepKind::Pay:
            // Names the level that was being paid for: stuck at level 2, the message speaks of
            // level 3.
            if (const TriggeredUpgradeable* mill = step.upgradeable.Get())
                return step.name + " was not upgraded to level " +
                       std::to_string(mill->CurrentLevel() + 1) + within;
            return step.name + " was not paid off" + within;
    }
    return step.name + within;
}

// Leaves on the side where the player already stands, so the way out does not cross the middle.
// With the zone at (10, 0, 4) and the player at (10, 0, 5), the direction is (0, 0, 1) and the
// target (10, 0, 7.5). Within 0.1 of the middle there is no usable direction, so +x is taken
// instead of dividing by almost nothing.
engine::Vector3 KitAutoPlayer::WayOut(const engine::SceneObject& zone) const {
    const engine::Vector3 middle = zone.transform().position();
    engine::Vector3 away = _player->transform().position() - middle;
    away.y = 0.0f;
    const float distance = away.Magnitude();
    away = distance > 0.1f ? away / distance : engine::Vector3{1.0f, 0.0f, 0.0f};
    return middle + away * kWayOutDistance;
}

// Tries the sources in order: a pickup lying on the ground, one still in the air, then the supply
// zone of this resource. When none of them helps now, the result is a wait.
KitAutoPlayer::Move KitAutoPlayer::PlanFetch(const ResourceData* resource) {
    const engine::Vector3 here = _player->transform().position();
    // Pickups to walk over first, the nearest one; thrown ones still in the air are waited for.
    bool inFlight = false;
    float nearest = std::numeric_limits<float>::max();
    Move move;
    if (engine::SceneObject* pickups = _pickups.Get()) {
        engine::Transform& parent = pickups->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            engine::SceneObject& object = parent.GetChild(i)->sceneObject();
            auto* pickup = object.GetComponent<CollectResourceTrigger>();
            if (!object.activeInHierarchy() || !pickup || pickup->Resource() != resource) continue;
            if (!pickup->Collider || !pickup->Collider->enabled()) {
                inFlight = true;
                continue;
            }
            const float distance =
                (Flat(object.transform().position()) - Flat(here)).SqrMagnitude();
            // Squared distances are enough to find the nearest, and they spare a root per pickup.
            if (distance < nearest) {
                nearest = distance;
                move.target = object.transform().position();
            }
        }
    }
    if (nearest < std::numeric_limits<float>::max()) return move;
    if (inFlight) {
        move.wait = true;
        return move;
    }
    engine::Scene* scene = _app->scenes().activeScene();
    for (const kit_sample::Supply& supply : kit_sample::kSupplies) {
        if (!scene || !resource || resource->name != supply.resource) continue;
        engine::SceneObject* zone = scene->FindObject(supply.zone);
        if (!zone) break;
        if (auto* source = zone->GetComponent<ResourceTriggerSource>()) {
            // An empty source ends the search, so the plan falls through to the wait at the end.
            if (source->ResourcesLeft() <= 0) break;
            return {zone->transform().position(), true, false};
        }
        if (auto* timed = zone->GetComponent<ResourceTriggerTimed>()) {
            // Filled on this visit: it fills again only once left and entered anew.
            if (timed->PlayerInteractingTrigger() && timed->Progress() > 1.0f)
                return {WayOut(*zone), false, false};
            return {zone->transform().position(), true, false};
        }
    }
    // Nothing to fetch now (what was taken may still be flying in).
    move.wait = true;
    // The wait still uses up the step's budget, so a resource that does not come ends in a failure
    // and not in an endless stand.
    return move;
}

KitAutoPlayer::Move KitAutoPlayer::PlanPay(ResourceTriggerSink& sink) {
    PlayerStorage* storage = _storage.Get();
    engine::SceneObject& zone = sink.sceneObject();
    if (!storage) return {zone.transform().position(), true, false};
    const bool inZone = sink.PlayerInteractingTrigger();
    // Tested before the amount held, so a payment under way is not abandoned for a fetch.
    if (inZone && (storage->Sending() || storage->SendingAmountSerially() > 0))
        return {zone.transform().position(), true, false};
    const float held = storage->Spendable(sink.RequiredResource());
    if (held < sink.CurrentRequiredAmount()) return PlanFetch(sink.RequiredResource());
    // Gathers a little extra for the next speed level while pickups lie about. With 20 required,
    // 22 held and a speed price of 5, 22 is less than 25, so a lying pickup is fetched first; with
    // none lying, the player goes to pay.
    if (!inZone && held < sink.CurrentRequiredAmount() + SpeedReserve(sink.RequiredResource()) &&
        PickupLies(sink.RequiredResource()))
        return PlanFetch(sink.RequiredResource());
    // A payment that ended (a purchase made, a series run out) starts again on a fresh entry.
    if (inZone) return {WayOut(zone), false, false};
    return {zone.transform().position(), true, false};
}

// Turns a plan into finger movement. It uses the player and the joystick untested, so the caller
// must have checked both, as PlayCourse does.
void KitAutoPlayer::Steer(const Move& move) {
    engine::SceneObject* player = _player.Get();
    engine::RectTransform* joystick = _joystick.Get();
    if (move.wait) {
        if (_touch.Holding()) _touch.Release();
        return;
    }
    const engine::Vector2 flat = Flat(move.target) - Flat(player->transform().position());
    const float distance = flat.Magnitude();
    // Two distances keep the character from twitching at its goal: having arrived at 0.3 it may
    // slide to 0.8 without a new touch, and only beyond 1.0 does it walk back.
    if (move.stand) {
        if (!_arrived && distance <= kArriveDistance)
            _arrived = true;
        else if (_arrived && distance > kLeaveDistance)
            _arrived = false;
        if (_arrived) {
            if (_touch.Holding()) _touch.Release();
            return;
        }
    } else {
        _arrived = false;
        // So close there is no direction left, and the division by the distance below would give a
        // wild aim.
        if (distance < 1e-4f) return;
    }
    // Pushed up for world forward (+z), right for +x, full deflection.
    const float radius = joystick->GetComponent<engine::TouchStick>()
                             ? joystick->GetComponent<engine::TouchStick>()->radius
                             : 100.0f;
    const engine::Vector2 press = screen_targets::CentreOf(*joystick);
    // For a target 3 to the right and 4 ahead the distance is 5, so with a radius of 100 the
    // finger aims 60 right of and 80 above the stick's centre.
    const engine::Vector2 aim = press + flat / distance * radius;
    // A finger already on the stick is only moved. One busy with another gesture is left to finish
    // it, and steering resumes on a later frame.
    if (_touch.Holding())
        _touch.MoveHeld(aim);
    else if (!_touch.Busy())
        _touch.DragAndHold(press, aim, 1, 2);
}

// Counts time for the waits outside the steps, such as a start or an answer that does not come.
// Course steps count their own, because a mill restarts the count at each level.
bool KitAutoPlayer::Overdue(float frameSeconds, const char* what) {
    _spent += frameSeconds;
    if (_spent <= _budget) return false;
    _failure = std::string(what) + " within " + FormatShortest(_budget) + " s of game time";
    _touch.Cancel();
    return true;
}

void KitAutoPlayer::TapButton(const char* name) {
    // One tap: its release is fed before the frame that takes it as a click.
    if (_touch.Busy() || _answered) return;
    engine::Scene* scene = _app->scenes().activeScene();
    engine::SceneObject* object = scene ? scene->FindObject(name) : nullptr;
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !object->activeInHierarchy()) return;
    // With no point to tap, or a tap that is refused, the flag stays false and the next frame
    // tries again.
    if (const auto point = screen_targets::TapPointOf(*button)) _answered = _touch.Tap(*point);
}

void KitAutoPlayer::Leave() {
    // The next frames still show the scene being left; its successor is found once it has gone.
    _leftFlow = _flow;
    _flow = {};
    _found = false;
    _steps.clear();
    _phase = Phase::Start;
    _answered = false;
}

void KitAutoPlayer::BeforeFrame(float frameSeconds) {
    // Runs ahead of every return below, so a gesture already begun goes on even after the play has
    // failed or finished.
    _touch.BeforeFrame();
    if (failed() || finished()) {
        if (_touch.Holding()) _touch.Release();
        return;
    }
    if (!_found && !Find()) return;
    KitLevelFlow* flow = _flow.Get();
    // An answer counts once the flow is gone, or once it is leaving and the finger is idle;
    // waiting for the finger lets the tap's release through first.
    const bool answering = _phase == Phase::Next || _phase == Phase::Retry;
    // The screen answered: the scene reloads (it may have done so within the frame).
    if (answering && _answered && (!flow || (flow->leaving() && !_touch.Busy()))) {
        _phase == Phase::Next ? ++_levelsDone : ++_retries;
        Leave();
        return;
    }
    // The scene went away without an answered screen, so it is left without counting a level or a
    // retry.
    if (!flow) {
        Leave();
        return;
    }
    switch (_phase) {
        case Phase::Start: {
            // Leaving the switch here lets the course begin within the same frame. A level that
            // has started by itself needs no tap.
            if (flow->started()) {
                _phase = Phase::Play;
                _answered = false;
                Begin();
                break;
            }
            if (Overdue(frameSeconds, "the level was not started")) return;
            // The hint catches no tap: a tap on it is a tap on the world outside the interface.
            engine::Scene* scene = _app->scenes().activeScene();
            engine::SceneObject* hint = scene ? scene->FindObject(kit_sample::StartHint) : nullptr;
            auto* rect = hint ? hint->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect || _touch.Busy() || _answered) return;
            const engine::Vector2 point = screen_targets::CentreOf(*rect);
            // A hint that is off the screen is not tapped; the next frame looks again, until the
            // budget runs out.
            if (screen_targets::OnScreen(point)) _answered = _touch.Tap(point);
            return;
        }
        case Phase::Play:
            break;
        case Phase::Next:
        case Phase::Retry: {
            const bool next = _phase == Phase::Next;
            if (Overdue(frameSeconds,
                        next ? "the next level was not asked for" : "the level was not retried"))
                return;
            TapButton(next ? kit_sample::NextButton : kit_sample::RetryButton);
            return;
        }
    }
    // Completion is asked first when the phase is chosen, so it wins if both hold. The fresh start
    // of the count gives the closing screen a budget of its own.
    if (flow->completed() || flow->failed()) {
        // The level is over: the finger lifts and the screen that shows is answered.
        _touch.Cancel();
        _phase = flow->completed() ? Phase::Next : Phase::Retry;
        _answered = false;
        Begin();
        return;
    }
    PlayCourse(frameSeconds);
}

void KitAutoPlayer::PlayCourse(float frameSeconds) {
    if (_next >= static_cast<int>(_steps.size())) {
        // The course is done; the level completes on the next frame.
        if (_touch.Holding()) _touch.Release();
        // Time keeps counting here, so a level that does not complete after its last step still
        // ends in a failure.
        Overdue(frameSeconds, "the level was not completed");
        return;
    }
    // True means the finger belongs to the purchase this frame; the step neither steers nor spends
    // time.
    if (BuySpeed()) return;
    Step& step = _steps[static_cast<std::size_t>(_next)];
    if (Done(step)) {
        ++_next;
        Begin();
        return;
    }
    // Each level of the mill has a budget of its own.
    if (const TriggeredUpgradeable* mill = step.upgradeable.Get()) {
        if (mill->CurrentLevel() != _millLevel) _spent = 0.0f;
        _millLevel = mill->CurrentLevel();
    }
    _spent += frameSeconds;
    engine::SceneObject* target = step.object.Get();
    // A player, target or joystick that has vanished fails the step at once, without waiting for
    // the budget.
    if (_spent > _budget || !_player || !target || !_joystick) {
        _failure = Failure(step);
        _touch.Cancel();
        return;
    }
    // Stations are stood on, while way points are walked through. A pay step with a sink replaces
    // this plan with its own.
    Move move{target->transform().position(), step.kind == StepKind::Station, false};
    if (step.kind == StepKind::Pay) {
        if (ResourceTriggerSink* sink = step.sink.Get()) move = PlanPay(*sink);
    }
    Steer(move);
}

void KitAutoPlayer::FindSpeedRow(engine::Scene& scene) {
    // Level 0 matches no level BuySpeed acts on, as it asks for at least 1, so the first purchase
    // is not mistaken for one already tapped.
    _speedTappedAt = 0;
    if (engine::SceneObject* row = scene.FindObject(kit_sample::SpeedRow)) {
        _speedRow = row->GetComponent<StatHolderView>();
        _speedPrices = row->GetComponent<ResourceCurrencyProvider>();
    }
    if (engine::SceneObject* bridge = scene.FindObject(kit_sample::kBuildings[0]))
        _bridge = bridge->GetComponent<ResourceTriggerSink>();
}

// The price of the next speed level in this resource. It is 0 when the row is missing, sells for
// another currency or has no further level, so callers can add or subtract it without a check.
float KitAutoPlayer::SpeedReserve(const ResourceData* resource) const {
    const StatHolderView* row = _speedRow.Get();
    const ResourceCurrencyProvider* prices = _speedPrices.Get();
    if (!row || !prices || !prices->costData || !row->GetStat() ||
        prices->resourceCurrency != resource || row->CurrentLevel() < 1 ||
        row->CurrentLevel() >= row->GetStat()->maxLevel)
        return 0.0f;
    return prices->costData->GetCostOfLevel(row->CurrentLevel()).value_or(0.0f);
}

// Must accept the same pickups as PlanFetch does; if it were looser, PlanPay could send the player
// to a supply zone for the mere speed reserve.
bool KitAutoPlayer::PickupLies(const ResourceData* resource) const {
    engine::SceneObject* pickups = _pickups.Get();
    if (!pickups) return false;
    engine::Transform& parent = pickups->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::SceneObject& object = parent.GetChild(i)->sceneObject();
        const auto* pickup = object.GetComponent<CollectResourceTrigger>();
        if (object.activeInHierarchy() && pickup && pickup->Resource() == resource &&
            pickup->Collider && pickup->Collider->enabled())
            return true;
    }
    return false;
}

// Buys a speed level on the side when it costs the course nothing it needs. The result tells
// PlayCourse whether to hold still this frame.
bool KitAutoPlayer::BuySpeed() {
    StatHolderView* row = _speedRow.Get();
    const PlayerStorage* storage = _storage.Get();
    // A speed below the row's first level (set from outside) has no price to ask about.
    if (!row || !storage || !row->upgradeButton || row->CurrentLevel() < 1 || !row->CanUpgrade())
        return false;
    // While the tap for this level is under way the course waits for it; a finger busy with
    // something else does not hold the course up.
    if (_touch.Busy()) return _speedTappedAt == row->CurrentLevel();
    // One tap per level: if it bought nothing, it is not repeated until the level changes.
    if (_speedTappedAt == row->CurrentLevel()) return false;
    if (storage->Sending() || storage->SendingAmountSerially() > 0) return false;
    // What the bridge still lacks is kept for it.
    if (const ResourceTriggerSink* bridge = _bridge.Get();
        bridge && bridge->CurrentRequiredAmount() >= 1.0f) {
        // With 10 lacking at the bridge, 14 held and a price of 5, only 9 would remain, so the
        // purchase waits; with 15 held it goes ahead.
        const float price = SpeedReserve(bridge->RequiredResource());
        if (storage->Spendable(bridge->RequiredResource()) - price <
            bridge->CurrentRequiredAmount())
            return false;
    }
    // The finger steering the joystick has to lift before it can tap, so the tap itself comes on a
    // later frame.
    if (_touch.Holding()) {
        _touch.Release();
        return true;
    }
    const std::optional<engine::Vector2> point = screen_targets::TapPointOf(*row->upgradeButton);
    if (!point || !_touch.Tap(*point)) return false;
    // Noted only after the tap was accepted, so a refused one can be tried again.
    _speedTappedAt = row->CurrentLevel();
    return true;
}

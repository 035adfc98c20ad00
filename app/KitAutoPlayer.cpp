#include "app/KitAutoPlayer.hpp"

#include <cmath>

#include "content/GameScenes.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TouchStick.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "kit/zones/TriggerBase.hpp"

namespace {

// Closer than this to a station's middle, the finger lifts; the character slides a little.
constexpr float kArriveDistance = 0.4f;
// Further than this again (pushed, slid out), it walks back.
constexpr float kLeaveDistance = 1.0f;

}  // namespace

KitAutoPlayer::KitAutoPlayer(engine::Application& app, float stationBudgetSeconds)
    : _app(&app), _budget(stationBudgetSeconds) {}

bool KitAutoPlayer::Find() {
    engine::Scene* scene = _app->scenes().activeScene();
    if (!scene || scene->name() != scene_names::KitSample) return false;
    engine::SceneObject* player = scene->FindObject(kit_sample::Player);
    engine::SceneObject* joystick = scene->FindObject(kit_sample::Joystick);
    if (!player || !joystick || !joystick->GetComponent<engine::RectTransform>()) return false;
    _player = player;
    _joystick = *joystick->GetComponent<engine::RectTransform>();
    for (const char* name : kit_sample::kStations) {
        engine::SceneObject* object = scene->FindObject(name);
        Station& station = _stations.emplace_back();
        station.name = name;
        station.object = object;
        TriggerBase* zone = object ? object->GetComponent<TriggerBase>() : nullptr;
        station.zone = zone;
        if (zone) {
            const std::size_t index = _stations.size() - 1;
            station.connection = zone->OnTriggerSatisfied.Connect(
                [this, index] { _stations[index].satisfied = true; });
        }
    }
    _found = true;
    return true;
}

void KitAutoPlayer::BeforeFrame(float frameSeconds) {
    _touch.BeforeFrame();
    if (!_found && !Find()) return;
    if (failed() || finished()) {
        if (_touch.Holding()) _touch.Release();
        return;
    }
    Station& station = _stations[static_cast<std::size_t>(_next)];
    if (station.satisfied) {
        ++_next;
        _spent = 0.0f;
        _arrived = false;
        return;
    }
    _spent += frameSeconds;
    engine::SceneObject* player = _player.Get();
    engine::SceneObject* target = station.object.Get();
    engine::RectTransform* joystick = _joystick.Get();
    if (_spent > _budget || !player || !target || !joystick) {
        _failure = "station " + station.name + " was not satisfied within " +
                   FormatShortest(_budget) + " s of game time";
        _touch.Cancel();
        return;
    }
    const engine::Vector3 offset = target->transform().position() - player->transform().position();
    const engine::Vector2 flat{offset.x, offset.z};
    const float distance = flat.Magnitude();
    if (!_arrived && distance <= kArriveDistance)
        _arrived = true;
    else if (_arrived && distance > kLeaveDistance)
        _arrived = false;
    if (_arrived) {
        if (_touch.Holding()) _touch.Release();
        return;
    }
    // Pushed up for world forward (+z), right for +x, full deflection.
    const float radius = joystick->GetComponent<engine::TouchStick>()
                             ? joystick->GetComponent<engine::TouchStick>()->radius
                             : 100.0f;
    const engine::Vector2 press = screen_targets::CentreOf(*joystick);
    const engine::Vector2 aim = press + flat / distance * radius;
    if (_touch.Holding())
        _touch.MoveHeld(aim);
    else if (!_touch.Busy())
        _touch.DragAndHold(press, aim, 1, 2);
}

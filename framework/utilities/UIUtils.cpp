/*
 * Turns game values into user-interface motion and text, and tells whether a screen point hits the
 * interface. A resource payout runs as a chain of tween callbacks: MoveResourcesWithAnimation
 * spawns and scatters the icons, FlyToCounter sends each one to its counter, and Arrive punches
 * the counter, fires the haptic and destroys the icon. The callbacks check their references first,
 * so the chain stops quietly once this component or the icon is gone. The raycast functions share
 * one static pointer record, rebuilt when the event system changes.
 */
#include "framework/utilities/UIUtils.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/resources/DynamicResourceView.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/utilities/NumberFormat.hpp"

namespace {

// Seconds of the last leg of an icon's flight, onto its counter.
constexpr float kFlyToCounterSeconds = 0.5f;
constexpr float kCounterPunchScale = 1.25f;
// Length of one half of the punch; growing and shrinking back take 0.4 seconds together.
constexpr float kCounterPunchSeconds = 0.2f;

// A float that holds a whole number (or more than an int holds) as an int, saturating.
int SaturatingInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in a float while the largest int is not, so the limit is tested with >=.
    // Casting a float outside the int range is undefined, hence the tests before the cast.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    // Fractions are cut towards zero: 2.5 gives 2 and -2.5 gives -2.
    return static_cast<int>(value);
}

// Two digits at least, the sign in front ("05", "-01").
std::string TwoDigits(int value) {
    // FormatTime passes only -59 to 59, so the negation cannot overflow. The zero is added before
    // the sign: -5 becomes "5", "05", then "-05".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void UIUtils::Inject(engine::Resolver& resolver) {
    _hapticManager = resolver.Resolve<HapticManager>();
    // Looked up when an icon reaches its counter: scenes without counters never ask.
    _dynamicResourceView = resolver.ResolveLazy<DynamicResourceView>();
}

engine::Routine UIUtils::IncrementScore(int from, int to, float duration,
                                        std::function<void(int)> onUpdate,
                                        std::function<void()> onComplete) {
    const int start = from;
    // In single precision, as the text always was; the difference in 64 bits cannot overflow.
    const float change = static_cast<float>(static_cast<std::int64_t>(to) - start);
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so nothing is divided by it and only the final
    // value is reported. Otherwise the first report is `from` itself, made before any waiting.
    while (elapsed < duration) {
        // Linear in time: from 100 to 200 over 2 seconds, 0.5 seconds in gives 100 + 100 * 0.25 =
        // 125.
        const float value =
            static_cast<float>(start) + change * engine::Clamp01(elapsed / duration);
        if (onUpdate) onUpdate(SaturatingInt(value));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Reports the integer itself, because a float cannot hold every large int: 16777217 would come
    // out as 16777216.
    if (onUpdate) onUpdate(to);
    if (onComplete) onComplete();
}

// The tween callbacks keep `resource` as a plain pointer, so it must outlive the whole flight.
// `from` is read only during the call.
void UIUtils::MoveResourcesWithAnimation(engine::Transform& from, const ResourceData* resource,
                                         int score, float scale, float spreadFactor,
                                         float moveToResourceDuration) {
    if (!resource) {
        engine::Log::Error("UIUtils: no resource to fly to its counter.");
        return;
    }
    // Written as a negation so that a NaN scale is rejected too.
    if (!(scale > 0.0f)) {
        // Any score over a zero scale would ask for endless icons.
        engine::Log::Error("UIUtils: the icons of " + resource->name +
                           " need a scale above 0; none fly.");
        return;
    }
    // A score of 25 at scale 10 gives floor(2.5) = 2 icons. A score below the scale, zero or
    // negative gives none, as the loop does not run.
    const int count = SaturatingInt(std::floor(static_cast<float>(score) / scale));
    const int uiLayer = engine::Layers::NameToLayer("UI");
    const engine::Vector3 start = from.position();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& icon = sceneObject().CreateChild("ResourceImage");
        // If the layer name is not found, the icon keeps the layer it was created with.
        if (uiLayer >= 0) icon.SetLayer(uiLayer);
        auto& image = icon.AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.sprite = resource->unitPreviewSprite;
        engine::Transform& t = icon.transform();
        t.SetPosition(start);
        t.SetRotation(engine::Quaternion::Identity());
        t.SetLocalScale(engine::Vector3::one());

        const float dx = engine::Random::Range(-spreadFactor, spreadFactor);
        const float dy = engine::Random::Range(-spreadFactor, spreadFactor);
        // Random delays spread the icons out in time: with a move of 1 second each one waits
        // between 0 and 0.5 seconds, so they do not all set off for the counter together.
        const float delay = engine::Random::Range(0.0f, moveToResourceDuration / 2.0f);
        const engine::Ref<UIUtils> self(this);
        const engine::Ref<engine::SceneObject> iconRef(icon);
        // User-interface effects run on unscaled time, so they also play under a paused game.
        engine::Tween::Move(t, start + engine::Vector3{dx, dy, 0.0f}, moveToResourceDuration)
            .SetDelay(delay)
            .SetUnscaled(true)
            .OnComplete([self, iconRef, resource] {
                if (self && iconRef) self->FlyToCounter(*iconRef.Get(), resource);
            });
    }
}

void UIUtils::FlyToCounter(engine::SceneObject& icon, const ResourceData* resource) {
    DynamicResourceView* counters = _dynamicResourceView.Get();
    // Looked up for each icon when its burst ends, so the flight aims at where the counter is at
    // that moment.
    engine::Transform* target = counters ? counters->GetResourceTransform(resource) : nullptr;
    engine::Transform& t = icon.transform();
    if (!target)
        engine::Log::Warning("UIUtils: no counter for " + resource->name +
                             "; its icon stays where it is.");
    // Without a counter the icon ends where this leg starts rather than at the world's origin.
    const engine::Vector3 end = target ? target->position() : t.position();
    const engine::Ref<UIUtils> self(this);
    const engine::Ref<engine::SceneObject> iconRef(icon);
    // The counter may vanish during the flight; Arrive then gets null and skips the punch, but
    // still removes the icon.
    const engine::Ref<engine::Transform> targetRef(target);
    engine::Tween::Move(t, end, kFlyToCounterSeconds)
        .SetUnscaled(true)
        .OnComplete([self, iconRef, targetRef] {
            if (self && iconRef) self->Arrive(*iconRef.Get(), targetRef.Get());
        });
}

void UIUtils::Arrive(engine::SceneObject& icon, engine::Transform* target) {
    if (target) {
        // Icons can land while an earlier punch is still running. Starting again from scale 1
        // keeps the counter from growing further with each arrival.
        target->SetLocalScale(engine::Vector3::one());
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(*target, kCounterPunchScale, kCounterPunchSeconds))
            .Append(engine::Tween::Scale(*target, 1.0f, kCounterPunchSeconds))
            .SetUnscaled(true)
            .SetOwner(*target);
    }
    if (_hapticManager) _hapticManager->HapticNotification(HapticNotificationType::Success);
    engine::Destroy(&icon);
}

std::string UIUtils::MakeKmb(int num) {
    // Negative numbers take this branch too and are written in full: -5000 gives "-5000".
    if (num < 1000) return std::to_string(num);
    // The limits below are compared in single precision. 999999999 rounds to 1e9 as a float, so it
    // falls through to the last branch and reads "1.0B" rather than "1000.0M".
    const float value = static_cast<float>(num);
    if (value < 1000000.0f) return FormatFixed(value / 1000.0f, 1) + "K";
    if (value < 1e9f) return FormatFixed(value / 1000000.0f, 1) + "M";
    return FormatFixed(value / 1e9f, 1) + "B";
}

std::string UIUtils::FormatTime(int timeInSeconds) {
    // The components of a time span: both carry the sign of a negative time.
    const int minutes = timeInSeconds / 60 % 60;
    // 3725 seconds is 62 whole minutes, 2 after dropping the hour, and 5 seconds: "02m 05s". -65
    // gives "-01m -05s".
    const int seconds = timeInSeconds % 60;
    return TwoDigits(minutes) + "m " + TwoDigits(seconds) + "s";
}

float UIUtils::Mod(int a, float n) {
    const float remainder = std::fmod(static_cast<float>(a), n);
    // fmod takes the sign of a, so a remainder on the other side of zero from n is moved by one n:
    // for -1 and 5 it is -1 + 5 = 4, for 7 and -5 it is 2 - 5 = -3. An exact multiple stays zero,
    // and n = 0 gives NaN.
    if (remainder != 0.0f && std::signbit(remainder) != std::signbit(n)) return remainder + n;
    return remainder;
}

bool UIUtils::IsPointOverGui(engine::Vector2 screenPosition) const {
    // Asked every frame by input watchers: the list keeps its capacity between calls.
    static std::vector<engine::RaycastResult> results;
    RaycastGui(screenPosition, currentGuiLayers, results);
    const bool over = !results.empty();
    // Drops the hits, and the object references in them, before the next call; clear leaves the
    // capacity as it is.
    results.clear();
    return over;
}

std::vector<engine::RaycastResult> UIUtils::RaycastGui(engine::Vector2 screenPosition,
                                                       engine::LayerMask layerMask) {
    std::vector<engine::RaycastResult> results;
    RaycastGui(screenPosition, layerMask, results);
    return results;
}

void UIUtils::RaycastGui(engine::Vector2 screenPosition, engine::LayerMask layerMask,
                         std::vector<engine::RaycastResult>& results) {
    // Cleared before anything can fail, so a caller reusing its list never sees hits from an
    // earlier call.
    results.clear();
    engine::EventSystem* eventSystem = GetEventSystem();
    if (!eventSystem) {
        engine::Log::Error(
            "Failed to RaycastGui because your scene doesn't have an event system! To add one, "
            "use the editor's menu: Create > UI > Event System.");
        return;
    }
    // The pointer record is kept for one event system and made anew when another takes over, for
    // instance after a scene change.
    if (_tempEventSystem.Get() != eventSystem || !_tempPointerEventData) {
        _tempEventSystem = eventSystem;
        _tempPointerEventData = std::make_unique<engine::PointerEventData>();
    }
    _tempPointerEventData->position = screenPosition;
    eventSystem->RaycastAll(*_tempPointerEventData, results);
    // Runs from back to front, so an erase shifts only entries already checked and the front-first
    // order survives. The test comes before the decrement, which lets the unsigned index reach 0
    // and handles an empty list.
    for (std::size_t i = results.size(); i-- > 0;) {
        const engine::SceneObject* object = results[i].sceneObject.Get();
        if (!object || !layerMask.Contains(object->layer()))
            results.erase(results.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

engine::EventSystem* UIUtils::GetEventSystem() {
    if (engine::EventSystem* current = engine::EventSystem::current()) return current;
    // Current() is asked for only once an application is known to exist.
    if (!engine::Application::HasCurrent()) return nullptr;
    return engine::Application::Current().scenes().FindComponent<engine::EventSystem>();
}

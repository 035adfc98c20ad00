#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine {

class Transform;

// Makes tweens, sequences and delayed calls on the current application's TweenRunner. Each one
// starts at the next tween update (see TweenRunner for the timing rules) and is returned as a
// handle for the fluent settings. Without an application they log an error and return an empty
// handle.
//
// Transform tweens are bound to their transform's object (they end, silently, when it is
// destroyed) and have the transform as target for KillOn. Positions are world positions
// unless the name says Local; scale, punch and shake work on the local values.
class Tween {
public:
    Tween() = delete;

    // Reads the start through the getter when the tween starts, writes through the setter.
    template <TweenValue T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end,
                          float duration) {
        return Make(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                    duration, nullptr, nullptr);
    }
    // From a fixed start to an end, each value handed to onValue.
    template <TweenValue T>
    static TweenHandle Value(T from, T to, float duration,
                             std::type_identity_t<std::function<void(T)>> onValue) {
        return Make(std::make_unique<ValueDriver<T>>(from, to, std::move(onValue)), duration,
                    nullptr, nullptr);
    }

    static TweenHandle Move(Transform& transform, Vector3 end, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
    static TweenHandle MoveX(Transform& transform, float end, float duration);
    static TweenHandle MoveY(Transform& transform, float end, float duration);
    static TweenHandle MoveZ(Transform& transform, float end, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float end, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float end, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
    // Moves by `by` from wherever the transform is; several on one transform add up.
    static TweenHandle MoveAdditive(Transform& transform, Vector3 by, float duration);
    static TweenHandle LocalMoveAdditive(Transform& transform, Vector3 by, float duration);

    static TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    static TweenHandle Scale(Transform& transform, float end, float duration);
    static TweenHandle Scale(Transform& transform, Vector3 end, float duration);

    // Swings towards punch and back, `swings` times, decaying to rest at the start.
    static TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration,
                                     int swings = 10, float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration,
                                  int swings = 10, float elasticity = 1.0f);
    // Punch in Euler degrees.
    static TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration,
                                     int swings = 10, float elasticity = 1.0f);

    // Random offsets up to strength (per axis; a zero axis does not shake), about
    // `shakesPerSecond`, each turned from the last by up to `randomness` degrees (0..180), fading
    // out when asked, ending at the start. Reproducible from engine::Random's seed.
    static TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength,
                                     int shakesPerSecond = 10, float randomness = 90.0f,
                                     bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1.0f,
                                     int shakesPerSecond = 10, float randomness = 90.0f,
                                     bool fadeOut = true);
    // Strength in Euler degrees.
    static TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength,
                                     int shakesPerSecond = 10, float randomness = 90.0f,
                                     bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90.0f,
                                     int shakesPerSecond = 10, float randomness = 90.0f,
                                     bool fadeOut = true);
    // Offsets added to the starting local scale (a strength as large as the scale can pass
    // through zero).
    static TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength,
                                  int shakesPerSecond = 10, float randomness = 90.0f,
                                  bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1.0f,
                                  int shakesPerSecond = 10, float randomness = 90.0f,
                                  bool fadeOut = true);

    // To end in `jumps` arcs that rise `jumpPower` on y above the straight line.
    static TweenHandle Jump(Transform& transform, Vector3 end, float jumpPower, int jumps,
                            float duration);

    // From the position at the start through every waypoint, at constant speed.
    static TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                            PathOptions options = {});

    static TweenSequence Sequence();

    // Calls back after `delay` seconds (a zero delay: at the next tween update, never inside
    // this call). Bind it to an owner with SetOwner.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback,
                                   bool unscaled = false);

    // Runs operation(component) after `seconds`, unless the component has been destroyed by
    // then; a lambda taking T& or a member function of T. The component is the call's owner
    // and its target, so KillOn(&component) cancels it.
    template <class T, class F>
    static TweenHandle InvokeLater(T& component, float seconds, F&& operation,
                                   bool unscaled = false) {
        static_assert(std::is_base_of_v<Object, T>, "InvokeLater binds to an engine object");
        static_assert(std::is_invocable_v<std::decay_t<F>&, T&>,
                      "the operation is called with the component");
        // The component owns the call, so the runner drops it once the component is
        // destroyed: a plain pointer is safe here and keeps small calls off the heap.
        T* target = &component;
        return MakeCall(
            seconds,
            [target, operation = std::forward<F>(operation)]() mutable {
                std::invoke(operation, *target);
            },
            unscaled, &component, &component);
    }

    // Kills the tweens set on that target (not the ones nested in sequences); returns how many.
    static int KillOn(const void* target, bool complete = false);
    // Whether a tween set on that target is still active (the same ones KillOn would kill).
    static bool HasAnyOn(const void* target);
    static void KillAll(bool complete = false);

private:
    static TweenHandle Make(std::unique_ptr<TweenDriver> driver, float duration, const void* target,
                            Object* owner);
    static TweenHandle MakeCall(float delay, std::function<void()> call, bool unscaled,
                                const void* target, Object* owner);
};

}  // namespace engine

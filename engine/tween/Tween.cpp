/*
 * Builds the driver for each kind of tween and hands it to the application's TweenRunner,
 * returning a handle to what the runner made. The transform functions pick a driver and its
 * settings and go through TransformTween, while the templates in the header come in through Make
 * and MakeCall. The functions that create something look the runner up first and return an empty
 * result after logging when there is none. Those that kill or query treat a missing runner as
 * nothing to do.
 */
#include "engine/tween/Tween.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TransformDrivers.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine {

namespace {

// The returned pointer can be null, so callers test it before use.
TweenRunner* RunnerOrLog() {
    TweenRunner* runner = TweenRunner::Find();
    if (!runner) Log::Error("Tweens need an Application; nothing made.");
    return runner;
}

// Makes a driver of type D from the transform and the remaining arguments, then registers it with
// the transform as target, which KillOn matches, and its scene object as owner, which bounds the
// tween's life. The driver is only allocated once a runner is found.
template <class D, class... A>
TweenHandle TransformTween(Transform& transform, float duration, A&&... args) {
    TweenRunner* runner = RunnerOrLog();
    if (!runner) return {};
    return TweenHandle(runner->CreateTween(std::make_unique<D>(transform, std::forward<A>(args)...),
                                           duration, &transform, &transform.sceneObject()));
}

// Raises a count below 1 to 1 with a warning, where the drivers' own limits would do it silently;
// what names the setting in the message.
int AtLeastOne(int count, const char* what) {
    if (count >= 1) return count;
    Log::Warning(std::string("Tween: ") + what + " must be 1 or more; using 1.");
    return 1;
}

// Every shake draws its offsets the same way; only the channel they are added to differs.
// Without a runner nothing is drawn, so a refused shake leaves the random stream alone.
TweenHandle Shake(Transform& transform, ShakeChannel channel, float duration, Vector3 strength,
                  int shakesPerSecond, float randomness, bool fadeOut) {
    // TransformTween checks for a runner too, but its arguments, MakeOffsets among them, are
    // evaluated before it is entered.
    if (!RunnerOrLog()) return {};
    return TransformTween<ShakeDriver>(
        transform, duration, channel,
        ShakeDriver::MakeOffsets(duration, strength, AtLeastOne(shakesPerSecond, "shakesPerSecond"),
                                 randomness, fadeOut));
}

}  // namespace

// Takes ownership of the driver; without a runner it is destroyed on return. To and Value pass no
// target and no owner.
TweenHandle Tween::Make(std::unique_ptr<TweenDriver> driver, float duration, const void* target,
                        Object* owner) {
    TweenRunner* runner = RunnerOrLog();
    if (!runner) return {};
    return TweenHandle(runner->CreateTween(std::move(driver), duration, target, owner));
}

// Shared by DelayedCall, which has no target or owner, and InvokeLater, which passes its component
// as both.
TweenHandle Tween::MakeCall(float delay, std::function<void()> call, bool unscaled,
                            const void* target, Object* owner) {
    TweenRunner* runner = RunnerOrLog();
    if (!runner) return {};
    return TweenHandle(runner->CreateCall(delay, std::move(call), unscaled, target, owner));
}

// The axis argument is left at kAllAxes, so x, y and z are all overwritten at each update.
TweenHandle Tween::Move(Transform& transform, Vector3 end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::Position, end);
}

TweenHandle Tween::LocalMove(Transform& transform, Vector3 end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::LocalPosition, end);
}

// The axis index must match the slot that holds end. The zeros are never reached as positions:
// MoveDriver::Begin replaces them with the start's values, and Apply keeps the live ones.
TweenHandle Tween::MoveX(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::Position,
                                      Vector3{end, 0.0f, 0.0f}, 0);
}

TweenHandle Tween::MoveY(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::Position,
                                      Vector3{0.0f, end, 0.0f}, 1);
}

TweenHandle Tween::MoveZ(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::Position,
                                      Vector3{0.0f, 0.0f, end}, 2);
}

// As MoveX, but the value is read and written relative to the parent.
TweenHandle Tween::LocalMoveX(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::LocalPosition,
                                      Vector3{end, 0.0f, 0.0f}, 0);
}

TweenHandle Tween::LocalMoveY(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::LocalPosition,
                                      Vector3{0.0f, end, 0.0f}, 1);
}

TweenHandle Tween::LocalMoveZ(Transform& transform, float end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::LocalPosition,
                                      Vector3{0.0f, 0.0f, end}, 2);
}

// The false selects world position; the local variant below passes true.
TweenHandle Tween::MoveAdditive(Transform& transform, Vector3 by, float duration) {
    return TransformTween<AdditiveMoveDriver>(transform, duration, false, by);
}

TweenHandle Tween::LocalMoveAdditive(Transform& transform, Vector3 by, float duration) {
    return TransformTween<AdditiveMoveDriver>(transform, duration, true, by);
}

// endEuler is in degrees, and mode decides whether the angles themselves are blended, which allows
// turns beyond 180 degrees, or the rotations.
TweenHandle Tween::Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    return TransformTween<RotateDriver>(transform, duration, false, endEuler, mode);
}

TweenHandle Tween::LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                               RotateMode mode) {
    return TransformTween<RotateDriver>(transform, duration, true, endEuler, mode);
}

// Same factor on all three axes.
TweenHandle Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

// Scale is just another vector channel, so the move driver serves it too.
TweenHandle Tween::Scale(Transform& transform, Vector3 end, float duration) {
    return TransformTween<MoveDriver>(transform, duration, VectorChannel::LocalScale, end);
}

// swings counts the whole tween, not a second: 10 swings over 2 seconds make 5 a second at linear
// progress. The offset is added to the local position.
TweenHandle Tween::PunchPosition(Transform& transform, Vector3 punch, float duration, int swings,
                                 float elasticity) {
    return TransformTween<PunchDriver>(transform, duration, PunchChannel::LocalPosition, punch,
                                       AtLeastOne(swings, "swings"), elasticity);
}

// The punch is added to the starting scale, not multiplied: a punch of 0.5 on a scale of 1 peaks
// just below 1.5, as the swing has already begun to decay.
TweenHandle Tween::PunchScale(Transform& transform, Vector3 punch, float duration, int swings,
                              float elasticity) {
    return TransformTween<PunchDriver>(transform, duration, PunchChannel::LocalScale, punch,
                                       AtLeastOne(swings, "swings"), elasticity);
}

// The swing is applied as a rotation on top of the starting local rotation.
TweenHandle Tween::PunchRotation(Transform& transform, Vector3 punch, float duration, int swings,
                                 float elasticity) {
    return TransformTween<PunchDriver>(transform, duration, PunchChannel::LocalRotation, punch,
                                       AtLeastOne(swings, "swings"), elasticity);
}

// Here the count is a rate, unlike a punch's swings: 10 a second over 2 seconds draws 20 offsets.
TweenHandle Tween::ShakePosition(Transform& transform, float duration, Vector3 strength,
                                 int shakesPerSecond, float randomness, bool fadeOut) {
    return Shake(transform, ShakeChannel::LocalPosition, duration, strength, shakesPerSecond,
                 randomness, fadeOut);
}

// One number means the same strength on each axis, so all three shake; pass a vector with a zero
// to hold an axis still.
TweenHandle Tween::ShakePosition(Transform& transform, float duration, float strength,
                                 int shakesPerSecond, float randomness, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength},
                         shakesPerSecond, randomness, fadeOut);
}

// The drawn vectors serve as Euler angles here, so strength limits the degrees about each axis.
TweenHandle Tween::ShakeRotation(Transform& transform, float duration, Vector3 strength,
                                 int shakesPerSecond, float randomness, bool fadeOut) {
    return Shake(transform, ShakeChannel::LocalRotation, duration, strength, shakesPerSecond,
                 randomness, fadeOut);
}

TweenHandle Tween::ShakeRotation(Transform& transform, float duration, float strength,
                                 int shakesPerSecond, float randomness, bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3{strength, strength, strength},
                         shakesPerSecond, randomness, fadeOut);
}

// Offsets are added to the scale, so the same strength distorts a small object relatively more
// than a large one.
TweenHandle Tween::ShakeScale(Transform& transform, float duration, Vector3 strength,
                              int shakesPerSecond, float randomness, bool fadeOut) {
    return Shake(transform, ShakeChannel::LocalScale, duration, strength, shakesPerSecond,
                 randomness, fadeOut);
}

TweenHandle Tween::ShakeScale(Transform& transform, float duration, float strength,
                              int shakesPerSecond, float randomness, bool fadeOut) {
    return ShakeScale(transform, duration, Vector3{strength, strength, strength}, shakesPerSecond,
                      randomness, fadeOut);
}

// duration comes last here but second in TransformTween, so the arguments change order on the way.
// end is a world position, and a negative jumpPower makes the arcs dip below the line.
TweenHandle Tween::Jump(Transform& transform, Vector3 end, float jumpPower, int jumps,
                        float duration) {
    if (jumps < 1) {
        Log::Warning("Tween: a jump needs 1 or more jumps; using 1.");
        jumps = 1;
    }
    return TransformTween<JumpDriver>(transform, duration, end, jumpPower, jumps);
}

// An empty list only warns; the tween is still made, and its driver holds the start as its single
// point.
TweenHandle Tween::Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                        PathOptions options) {
    // Tested before the move below empties the vector.
    if (waypoints.empty()) Log::Warning("Tween: a path without waypoints stays where it is.");
    return TransformTween<PathDriver>(transform, duration, std::move(waypoints), options);
}

// Nothing is added here; the caller fills the sequence through the returned object.
TweenSequence Tween::Sequence() {
    TweenRunner* runner = RunnerOrLog();
    if (!runner) return {};
    return TweenSequence(runner->CreateSequence());
}

// No object bounds the call's life until the handle is given an owner, so whatever the callback
// captures must stay valid until it runs.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    return MakeCall(delay, std::move(callback), unscaled, nullptr, nullptr);
}

// Uses Find directly, so calling it without an application, as during shutdown, logs no error and
// reports 0 kills.
int Tween::KillOn(const void* target, bool complete) {
    TweenRunner* runner = TweenRunner::Find();
    return runner ? runner->KillOn(target, complete) : 0;
}

// Without a runner no tween can be active, hence false.
bool Tween::HasAnyOn(const void* target) {
    TweenRunner* runner = TweenRunner::Find();
    return runner && runner->HasAnyOn(target);
}

// complete is passed on unchanged, and a missing runner makes this a no-op.
void Tween::KillAll(bool complete) {
    if (TweenRunner* runner = TweenRunner::Find()) runner->KillAll(complete);
}

}  // namespace engine

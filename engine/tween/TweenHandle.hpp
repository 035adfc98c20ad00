#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Easing.hpp"

namespace engine {

class AnimationCurve;
class Object;
class Transform;

// How a tween plays its loops after the first: from the start again, back and forth (the
// backward loops play the forward one in reverse), or each loop carrying on from where the
// previous one ended.
enum class LoopType { Restart, BackAndForth, Incremental };

// Identifies one tween, sequence or delayed call. Serials never repeat within a run, so a handle
// to something that has ended (or that belonged to an earlier application) matches nothing.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

// What every handle can ask and do. Operations on a stale or empty handle do nothing; queries
// answer as for a tween that is gone.
class TweenHandleBase {
public:
    TweenId id() const { return _id; }
    // From creation until it completes, is killed, or its owner is destroyed.
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    // Seconds played since the start delay ended: in the current loop, or over all loops.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops it for good. With complete, it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end (the end of the current loop for infinite loops), fires OnComplete and
    // ends. Asked from inside one of its own callbacks, it happens right after that update.
    void Complete() const;

    bool operator==(const TweenHandleBase&) const = default;

protected:
    enum class Hook { Start, Step, LoopComplete, Complete, Kill };

    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenId id) : _id(id) {}

    void ApplyEase(Ease ease) const;
    void ApplyEaseCurve(const AnimationCurve& curve) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyUnscaled(bool unscaled) const;
    void ApplyRelative(bool relative) const;
    void ApplyTarget(const void* target) const;
    void ApplyOwner(Object& owner) const;
    void ApplyOwner(Transform& owner) const;
    void ApplyHook(Hook hook, std::function<void()> callback) const;
    void ApplyPause() const;
    void ApplyPlay() const;
    void ApplyRestart() const;

    TweenId _id;
};

// The fluent settings, returning the handle they were called on.
template <class Self>
class TweenSettings : public TweenHandleBase {
public:
    // Default for tweens: the runner's default ease; for sequences (their own timeline): Linear.
    Self SetEase(Ease ease) const {
        ApplyEase(ease);
        return self();
    }
    // The curve maps progress 0..1 to eased progress (0 at 0 and 1 at 1 for a plain ease).
    Self SetEase(const AnimationCurve& curve) const {
        ApplyEaseCurve(curve);
        return self();
    }
    // Seconds before the first loop starts; once, not again per loop. Before it starts only.
    Self SetDelay(float seconds) const {
        ApplyDelay(seconds);
        return self();
    }
    // -1 (or any negative count) loops forever; 0 counts as 1. Before it starts only.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        ApplyLoops(count, type);
        return self();
    }
    // Unscaled tweens run on Time::unscaledDeltaTime and keep going at time scale 0.
    Self SetUnscaled(bool unscaled) const {
        ApplyUnscaled(unscaled);
        return self();
    }
    // The end becomes start + end, the start being read when the tween starts.
    Self SetRelative(bool relative = true) const {
        ApplyRelative(relative);
        return self();
    }
    // The key KillOn and HasAnyOn look for.
    Self SetTarget(const void* target) const {
        ApplyTarget(target);
        return self();
    }
    // Binds the tween to an owner's life: once it is destroyed the tween never runs again and
    // none of its callbacks fire. Disabling or deactivating the owner does not stop it.
    Self SetOwner(Object& owner) const {
        ApplyOwner(owner);
        return self();
    }
    Self SetOwner(Transform& owner) const {
        ApplyOwner(owner);
        return self();
    }

    Self OnStart(std::function<void()> callback) const {
        ApplyHook(Hook::Start, std::move(callback));
        return self();
    }
    // After every update that moved it.
    Self OnStep(std::function<void()> callback) const {
        ApplyHook(Hook::Step, std::move(callback));
        return self();
    }
    // At the end of each loop, the last one included; at most once per update.
    Self OnLoopComplete(std::function<void()> callback) const {
        ApplyHook(Hook::LoopComplete, std::move(callback));
        return self();
    }
    Self OnComplete(std::function<void()> callback) const {
        ApplyHook(Hook::Complete, std::move(callback));
        return self();
    }
    // When it ends for any reason other than its owner being destroyed.
    Self OnKill(std::function<void()> callback) const {
        ApplyHook(Hook::Kill, std::move(callback));
        return self();
    }

    Self Pause() const {
        ApplyPause();
        return self();
    }
    Self Play() const {
        ApplyPlay();
        return self();
    }
    // Back to the start (start values shown at once), its delay to wait again, playing.
    Self Restart() const {
        ApplyRestart();
        return self();
    }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

class TweenHandle final : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenSettings(id) {}
};

// A timeline of tweens, intervals and callbacks. It owns what it holds: nested tweens do not run
// on their own and cannot be controlled one by one. A nested tween's delay and loops are read
// when it is added (infinite loops count as one). Items can be added until the sequence starts.
class TweenSequence final : public TweenSettings<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : TweenSettings(id) {}

    // At the end of the sequence.
    TweenSequence Append(const TweenHandleBase& tween) const;
    // With the item appended or inserted last (at the start when there is none).
    TweenSequence Join(const TweenHandleBase& tween) const;
    TweenSequence Insert(float atTime, const TweenHandleBase& tween) const;
    // A wait of seconds at the end.
    TweenSequence AppendWait(float seconds) const;
    // Pushes everything added so far later by seconds.
    TweenSequence PrependWait(float seconds) const;
    TweenSequence AppendCall(std::function<void()> callback) const;
    TweenSequence InsertCall(float atTime, std::function<void()> callback) const;

    operator TweenHandle() const { return TweenHandle(_id); }
};

}  // namespace engine

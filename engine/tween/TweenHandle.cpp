/*
 * Turns handle calls into reads and changes of the runner's records. A handle holds just an id, so
 * a call finds the current runner and resolves the id again; if either is missing, queries give a
 * neutral answer and setters return. Settings are written straight into the record, while ending,
 * restarting and adding to a sequence go through the runner, which may put them off while the
 * record is being updated. Delay, loops and the relative flag must be set before the start,
 * because playback builds on them.
 */
#include "engine/tween/TweenHandle.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine {

namespace {

// Nested tweens are run by their sequence; controlling one alone would tear the timeline.
bool RefuseNested(bool nested, const char* what) {
    if (nested) Log::Warning(std::string("Tween: ") + what + " a nested tween; use its sequence.");
    return nested;
}

// Returns the flag it was given, so a caller can test and warn in one condition.
bool RefuseStarted(bool started, const char* what) {
    if (started) Log::Warning(std::string("Tween: ") + what + " must be set before it starts.");
    return started;
}

}  // namespace

// Handles reach the runner's records through this friend.
struct TweenAccess {
    static TweenRunner::Record* Get(TweenId id) {
        TweenRunner* runner = TweenRunner::Find();
        return runner ? runner->Resolve(id) : nullptr;
    }
};

// An owner can be destroyed before the next step gets to kill its record, so finding the record is
// not enough.
bool TweenHandleBase::IsActive() const {
    TweenRunner* runner = TweenRunner::Find();
    if (!runner) return false;
    const TweenRunner::Record* r = runner->Resolve(_id);
    return r && !runner->OwnerGone(*r);
}

bool TweenHandleBase::IsPlaying() const {
    TweenRunner* runner = TweenRunner::Find();
    if (!runner) return false;
    const TweenRunner::Record* r = runner->Resolve(_id);
    return r && !runner->OwnerGone(*r) && r->playing && !r->finished;
}

// With loops of 1.5 seconds, half a second into loop index 2 gives 3.5, or 0.5 without loops. The
// delay is counted in delayLeft and is not part of this.
float TweenHandleBase::Elapsed(bool includeLoops) const {
    TweenRunner* runner = TweenRunner::Find();
    const TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r) return 0.0f;
    const double loops = includeLoops ? static_cast<double>(r->loop) * r->duration : 0.0;
    return static_cast<float>(loops + r->position);
}

float TweenHandleBase::Duration(bool includeLoops) const {
    TweenRunner* runner = TweenRunner::Find();
    const TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r) return 0.0f;
    if (!includeLoops) return static_cast<float>(r->duration);
    // Must come before the product, since the -1 of endless loops would give a negative length.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

int TweenHandleBase::CompletedLoops() const {
    TweenRunner* runner = TweenRunner::Find();
    const TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r) return 0;
    // The loop index equals the number of loops before this one, and a loop resting on its end
    // counts as done. A finished tween of 3 loops has index 2 and atLoopEnd set, giving 3.
    const std::int64_t done = r->loop + (r->atLoopEnd ? 1 : 0);
    // The 64-bit count of an endless tween can outgrow an int, so the answer stops at the largest
    // one.
    return static_cast<int>(std::min<std::int64_t>(done, std::numeric_limits<int>::max()));
}

void TweenHandleBase::Kill(bool complete) const {
    TweenRunner* runner = TweenRunner::Find();
    TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot kill")) return;
    // CompleteRecord kills the record itself after showing the end, so no second call is needed.
    if (complete)
        runner->CompleteRecord(*r);
    else
        runner->KillRecord(*r, true);
}

void TweenHandleBase::Complete() const {
    TweenRunner* runner = TweenRunner::Find();
    TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot complete")) return;
    runner->CompleteRecord(*r);
}

void TweenHandleBase::ApplyEase(Ease ease) const {
    if (TweenRunner::Record* r = TweenAccess::Get(_id)) {
        r->ease = ease;
        // Eased looks at the curve first, so one left here would hide the new ease.
        r->curve.reset();
    }
}

void TweenHandleBase::ApplyEaseCurve(const AnimationCurve& curve) const {
    // The record gets its own curve, which Eased prefers over the ease until ApplyEase drops it.
    if (TweenRunner::Record* r = TweenAccess::Get(_id))
        r->curve = std::make_unique<AnimationCurve>(curve);
}

void TweenHandleBase::ApplyDelay(float seconds) const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot delay") ||
        RefuseStarted(r->started, "a delay"))
        return;
    // NaN needs its own test because comparing it with 0 is false.
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Warning("Tween: a delay must be 0 or more seconds; using 0.");
        seconds = 0.0f;
    }
    r->delay = seconds;
    // The step counts delayLeft down, while delay keeps the full wait for a restart.
    r->delayLeft = seconds;
}

void TweenHandleBase::ApplyLoops(int count, LoopType type) const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot set the loops of") ||
        RefuseStarted(r->started, "loops"))
        return;
    // Whole changes are added by a tween's driver in ApplyTween; sequences and calls have no such
    // step.
    if (type == LoopType::Incremental && r->kind != TweenRunner::Kind::Tween) {
        Log::Warning("Tween: incremental loops apply to tweens only; restarting instead.");
        type = LoopType::Restart;
    }
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopType = type;
}

void TweenHandleBase::ApplyUnscaled(bool unscaled) const {
    if (TweenRunner::Record* r = TweenAccess::Get(_id)) r->unscaled = unscaled;
}

void TweenHandleBase::ApplyRelative(bool relative) const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    // Begin works the start into the end once, so the flag has no effect after that.
    if (!r || RefuseStarted(r->started, "relative")) return;
    r->relative = relative;
}

// KillOn and HasAnyOn compare this pointer with their argument without reading through it, and a
// null target matches nothing there.
void TweenHandleBase::ApplyTarget(const void* target) const {
    if (TweenRunner::Record* r = TweenAccess::Get(_id)) r->target = target;
}

void TweenHandleBase::ApplyOwner(Object& owner) const {
    if (TweenRunner::Record* r = TweenAccess::Get(_id)) {
        r->owned = true;
        r->owner = Ref<Object>(&owner);
    }
}

void TweenHandleBase::ApplyOwner(Transform& owner) const {
    ApplyOwner(owner.sceneObject());
}

void TweenHandleBase::ApplyHook(Hook hook, std::function<void()> callback) const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    if (!r) return;
    // Replacing a callback while it runs would destroy it mid-call.
    if (r->busy > 0) {
        Log::Warning("Tween: callbacks cannot be changed from inside its own update; ignored.");
        return;
    }
    // The block is made on first use. A nested tween without one can take the short path in
    // SeekChild.
    TweenRunner::Callbacks& c = TweenRunner::Find()->CallbacksOf(*r);
    switch (hook) {
        case Hook::Start:
            c.onStart = std::move(callback);
            break;
        case Hook::Step:
            c.onStep = std::move(callback);
            break;
        case Hook::LoopComplete:
            c.onLoopComplete = std::move(callback);
            break;
        case Hook::Complete:
            c.onComplete = std::move(callback);
            break;
        case Hook::Kill:
            c.onKill = std::move(callback);
            break;
    }
}

void TweenHandleBase::ApplyPause() const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    // A nested tween gets its time from SeekChild, which does not look at the playing flag, so
    // pausing it alone would not hold it.
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot pause")) return;
    r->playing = false;
}

// Lifts a pause and goes on from the same position; nothing is rewound.
void TweenHandleBase::ApplyPlay() const {
    TweenRunner::Record* r = TweenAccess::Get(_id);
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot play")) return;
    r->playing = true;
}

void TweenHandleBase::ApplyRestart() const {
    TweenRunner* runner = TweenRunner::Find();
    TweenRunner::Record* r = runner ? runner->Resolve(_id) : nullptr;
    if (!r || RefuseNested(r->parent != TweenRunner::kNoParent, "cannot restart")) return;
    runner->RestartRecord(*r);
}

// The runner works out the time for Append and Join, so the 0.0 goes unused. The same handle is
// returned even when the runner turns the item away, so a chain of calls can go on.
TweenSequence TweenSequence::Append(const TweenHandleBase& tween) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::Append, 0.0, tween.id(), {});
    return *this;
}

TweenSequence TweenSequence::Join(const TweenHandleBase& tween) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::Join, 0.0, tween.id(), {});
    return *this;
}

// atTime counts from the start of the sequence, and the tween's own delay is added on top of it.
TweenSequence TweenSequence::Insert(float atTime, const TweenHandleBase& tween) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::Insert, atTime, tween.id(), {});
    return *this;
}

TweenSequence TweenSequence::AppendWait(float seconds) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::AppendWait, seconds, {}, {});
    return *this;
}

TweenSequence TweenSequence::PrependWait(float seconds) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::PrependWait, seconds, {}, {});
    return *this;
}

// An empty id goes along with the callback, and its serial of 0 is how Traverse tells a call from
// a tween.
TweenSequence TweenSequence::AppendCall(std::function<void()> callback) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::AppendCall, 0.0, {},
                              std::move(callback));
    return *this;
}

TweenSequence TweenSequence::InsertCall(float atTime, std::function<void()> callback) const {
    if (TweenRunner* runner = TweenRunner::Find())
        runner->AddToSequence(_id, TweenRunner::Placement::InsertCall, atTime, {},
                              std::move(callback));
    return *this;
}

}  // namespace engine

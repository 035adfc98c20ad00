/*
 * Runs tweens, sequences and delayed calls as pooled records that move on in the tween phase. Step
 * walks the records outside any sequence: StepStandalone uses up the delay and starts them,
 * Advance turns time into a loop and a position, and MoveTo stores these, shows them and fires
 * callbacks. For a sequence, showing means moving a playhead that seeks its children. Callbacks
 * may call back into the runner, so a kill just marks the record, completing or restarting a busy
 * one waits for its update to end, and slots are freed by Compact after the walk.
 */
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// Shared by every runner of the process, so a handle from an earlier application matches nothing.
std::uint64_t g_nextSerial = 1;

// Past this many loops in one step (a tiny duration and a huge step) the count saturates.
constexpr double kMaxLoopsPerStep = 1e15;

double SafeSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Warning(std::string("Tween ") + what + " must be 0 or more seconds; using 0.");
        return 0.0;
    }
    return seconds;
}

}  // namespace

TweenRunner::TweenRunner(Application& app) {
    app.AddPhaseHandler(FramePhase::Tweens, *this);
}

TweenRunner::~TweenRunner() = default;

// Null without a current application, which turns handle calls into no-ops.
TweenRunner* TweenRunner::Find() {
    if (!Application::HasCurrent()) return nullptr;
    return &Application::Current().GetSystem<TweenRunner>();
}

// Serial 0 means an empty id. A reused slot carries a newer serial, so an old id does not reach
// the new record, and a killed record is gone for callers at once although its slot is freed
// later.
TweenRunner::Record* TweenRunner::Resolve(TweenId id) {
    if (id.serial == 0 || id.slot >= _slotCount) return nullptr;
    Record& r = At(id.slot);
    return r.serial == id.serial && !r.killed ? &r : nullptr;
}

const TweenRunner::Record* TweenRunner::Resolve(TweenId id) const {
    if (id.serial == 0 || id.slot >= _slotCount) return nullptr;
    const Record& r = At(id.slot);
    return r.serial == id.serial && !r.killed ? &r : nullptr;
}

// Records live in chunks held by pointer, so growing the pool does not move them. Code up the call
// stack can keep its Record reference while a callback makes new tweens.
TweenId TweenRunner::Allocate(Kind kind, double duration) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        if (_slotCount == _chunks.size() * kChunkSize)
            _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
        slot = _slotCount++;
    }
    Record& r = At(slot);
    r.serial = g_nextSerial++;
    r.slot = slot;
    r.kind = kind;
    r.duration = duration;
    r.ease = kind == Kind::Tween ? _defaultEase : Ease::Linear;
    // Every record begins outside a sequence; Compact takes it off this list once it is nested or
    // freed.
    _standalone.push_back(slot);
    return {slot, r.serial};
}

TweenId TweenRunner::CreateTween(std::unique_ptr<TweenDriver> driver, float duration,
                                 const void* target, Object* owner) {
    const TweenId id = Allocate(Kind::Tween, SafeSeconds(duration, "duration"));
    Record& r = At(id.slot);
    r.driver = std::move(driver);
    r.target = target;
    if (owner) {
        r.owned = true;
        r.owner = Ref<Object>(owner);
    }
    return id;
}

TweenId TweenRunner::CreateSequence() {
    // The length starts at 0 and grows as AddToSequence places items.
    const TweenId id = Allocate(Kind::Sequence, 0.0);
    At(id.slot).sequence = std::make_unique<SequenceData>();
    return id;
}

TweenId TweenRunner::CreateCall(float delay, std::function<void()> call, bool unscaled,
                                const void* target, Object* owner) {
    // The delay is stored as the duration, and MoveTo makes the call when a loop ends. A call of 2
    // seconds set to 3 loops is therefore made at 2, 4 and 6 seconds.
    const TweenId id = Allocate(Kind::Call, SafeSeconds(delay, "call delay"));
    Record& r = At(id.slot);
    r.unscaled = unscaled;
    r.target = target;
    if (owner) {
        r.owned = true;
        r.owner = Ref<Object>(owner);
    }
    CallbacksOf(r).call = std::move(call);
    return id;
}

void TweenRunner::Step(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    _stepping = true;
    // What callbacks make during this pass lands past `count` and waits for the next update.
    const std::size_t count = _standalone.size();
    // Walks by index because a callback that makes a tween can reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = At(_standalone[i]);
        if (r.killed || r.parent != kNoParent) continue;
        if (OwnerGone(r)) {
            // Killed silently, since callbacks must not fire once the owner is gone.
            KillRecord(r, false);
            continue;
        }
        if (!r.playing) continue;
        StepStandalone(r, r.unscaled ? unscaled : scaled);
    }
    _stepping = false;
    // Waits until the walk is over, because compacting shortens the list and resets records the
    // walk may be using.
    if (_needsCompact) Compact();
}

void TweenRunner::StepStandalone(Record& r, double dt) {
    // A standing clock moves nothing, but what takes no time still happens.
    if (!(dt > 0.0) && !(r.delayLeft <= 0.0 && r.duration <= 0.0)) return;
    ++r.busy;
    bool go = true;
    if (r.delayLeft > 0.0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.0) {
            go = false;
        } else {
            // Time beyond the delay goes into the first loop: with 0.1 left, a step of 0.25 leaves
            // dt at 0.15.
            dt = -r.delayLeft;
            r.delayLeft = 0.0;
        }
    }
    if (go && !r.started) {
        Start(r);
        // The onStart callback may have killed it, and then nothing more is shown.
        go = !r.killed;
    }
    if (go) Advance(r, dt);
    --r.busy;
    if (r.killed) return;
    // Requests left by callbacks are carried out now that busy is down again. Finishing comes
    // first, then completing, then restarting.
    if (r.finished) {
        KillRecord(r, true);
    } else if (r.completeRequested) {
        r.completeRequested = false;
        CompleteRecord(r);
    } else if (r.restartRequested) {
        r.restartRequested = false;
        RestartRecord(r);
    }
}

// Runs once per record, because a restart leaves started set; a relative end is thus not moved by
// the start a second time. The flag is set before onStart fires, so settings that must come before
// the start are already refused in there.
void TweenRunner::Start(Record& r) {
    r.started = true;
    if (r.driver) r.driver->Begin(r.relative);
    Fire(r, &Callbacks::onStart);
}

void TweenRunner::Advance(Record& r, double dt) {
    const double duration = r.duration;
    std::int64_t loop = r.loop;
    double position = r.position;
    // A record resting on a loop's end shows that end until this next step opens the following
    // loop at 0.
    if (r.atLoopEnd) {
        ++loop;
        position = 0.0;
    }
    bool atEnd = false;
    bool finished = false;
    // Without length there is nothing to measure: a finite record ends all its loops in this step,
    // while an endless one ends one loop per step.
    if (duration <= 0.0) {
        atEnd = true;
        if (r.loops >= 0) {
            loop = r.loops - 1;
            finished = true;
        }
    } else {
        // With a duration of 1, position 0.8 plus 0.5 gives 1.3, so one loop is crossed and the
        // next stands at 0.3. Reaching exactly 2.0 from loop 0 crosses two, yet shows the end of
        // loop 1, hence the minus 1 below.
        position += dt;
        if (position >= duration) {
            // Whole loops and remainder from one exact remainder, so they always agree.
            const double rest = std::fmod(position, duration);
            // Rounding removes the error of the division, and the cap keeps the cast to 64 bits in
            // range.
            const double whole =
                std::min(std::round((position - rest) / duration), kMaxLoopsPerStep);
            const auto crossed = static_cast<std::int64_t>(whole);
            if (rest <= 0.0) {
                // Landing exactly on a loop's end shows that end; the next loop begins later.
                loop += crossed - 1;
                position = duration;
                atEnd = true;
            } else {
                loop += crossed;
                position = rest;
            }
            // At or past the end of the last loop, leftover time is dropped and the record rests
            // on that end.
            if (r.loops >= 0 && (loop > r.loops - 1 || (loop == r.loops - 1 && atEnd))) {
                loop = r.loops - 1;
                position = duration;
                atEnd = true;
                finished = true;
            }
        }
    }
    MoveTo(r, loop, position, atEnd, finished);
}

// Stores the new place before showing it, so a callback asking a handle for its elapsed time gets
// the new answer. Callbacks can kill the record, which is why the flag is read again before each
// further step.
void TweenRunner::MoveTo(Record& r, std::int64_t loop, double position, bool atLoopEnd,
                         bool finished) {
    const std::int64_t fromLoop = r.loop;
    const bool fromEnd = r.atLoopEnd;
    r.loop = loop;
    r.position = position;
    r.atLoopEnd = atLoopEnd;
    // Loop ends passed by this move that were not reported already.
    const std::int64_t endsPassed = (loop - fromLoop) - (fromEnd ? 1 : 0) + (atLoopEnd ? 1 : 0);
    ++r.busy;
    if (r.kind == Kind::Tween)
        ApplyTween(r, loop, position);
    else if (r.kind == Kind::Sequence)
        MoveSequence(r, fromLoop, loop, position);
    if (!r.killed) Fire(r, &Callbacks::onStep);
    // From the middle of loop 0 to the middle of loop 2 the count is 2; from an end already shown
    // into the next loop it is 0; moving backward it is 0 or less. However many ends were passed,
    // the callbacks fire once.
    if (!r.killed && endsPassed > 0) {
        if (r.kind == Kind::Call) Fire(r, &Callbacks::call);
        if (!r.killed) Fire(r, &Callbacks::onLoopComplete);
    }
    if (!r.killed) {
        // Fires on the change to finished, not while the record stays there. Moving back from the
        // end clears the flag, so a child can complete again on a later pass.
        if (finished && !r.finished) {
            r.finished = true;
            Fire(r, &Callbacks::onComplete);
        } else if (!finished) {
            r.finished = false;
        }
    }
    --r.busy;
}

float TweenRunner::Eased(const Record& r, float progress) {
    // A curve is evaluated afresh and leaves the remembered ease untouched.
    if (r.curve) return r.curve->Evaluate(progress);
    // Tweens joined in a sequence (a bob and a tilt) often share ease and progress: an ease is
    // a pure function, so the last answer stands for the same ease and the same bits.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(progress);
    if (r.ease != _lastEase.ease || bits != _lastEase.progressBits) {
        _lastEase.ease = r.ease;
        _lastEase.progressBits = bits;
        _lastEase.eased = Evaluate(r.ease, progress);
    }
    return _lastEase.eased;
}

void TweenRunner::ApplyTween(Record& r, std::int64_t loop, double position) {
    if (!r.driver) return;
    // A tween without length goes straight to its end value.
    double progress = r.duration > 0.0 ? std::clamp(position / r.duration, 0.0, 1.0) : 1.0;
    float increments = 0.0f;
    // Odd loops run backward: 0.3 into loop 1 of a 1 second tween gives progress 0.7. Flipping
    // before the ease makes the way back retrace the way forward.
    if (r.loopType == LoopType::BackAndForth && (loop & 1) != 0)
        progress = 1.0 - progress;
    else if (r.loopType == LoopType::Incremental)
        increments = static_cast<float>(loop);
    r.driver->Apply(Eased(r, static_cast<float>(progress)), increments);
}

// Gives the playhead time for a loop and position. The sequence's ease bends the timeline as a
// whole, and one that swings back makes time run backward for a while, which Traverse handles.
double TweenRunner::TimelineTime(const Record& r, std::int64_t loop, double position) {
    if (r.duration <= 0.0) return 0.0;
    double progress = std::clamp(position / r.duration, 0.0, 1.0);
    if (r.loopType == LoopType::BackAndForth && (loop & 1) != 0) progress = 1.0 - progress;
    // Linear time skips the conversion to float and so keeps its double precision.
    if (!r.curve && r.ease == Ease::Linear) return progress * r.duration;
    return static_cast<double>(Eased(r, static_cast<float>(progress))) * r.duration;
}

void TweenRunner::MoveSequence(Record& r, std::int64_t fromLoop, std::int64_t toLoop,
                               double toPosition) {
    // When one step crosses several loops, the children see the rest of the old loop and then the
    // new one; the loops between are not played.
    if (toLoop > fromLoop) {
        // Finish the loop it was in, then begin the new one.
        Traverse(r, TimelineTime(r, fromLoop, r.duration));
        if (r.killed) return;
        // Going back and forth, a loop begins where the one before it ended, so nothing needs
        // rewinding.
        if (r.loopType != LoopType::BackAndForth) {
            Rewind(r);
            r.sequence->ResetPlayhead();
        }
    }
    if (!r.killed) Traverse(r, TimelineTime(r, toLoop, toPosition));
}

// Moves the playhead and brings the entries it passes along. The new playhead is stored before any
// child moves or callback runs.
void TweenRunner::Traverse(Record& sequence, double to) {
    SequenceData& data = *sequence.sequence;
    const double from = data.playhead;
    data.playhead = to;
    // Locked once the sequence starts, so the entries do not change under the loop.
    const std::vector<Entry>& entries = data.entries;
    if (to >= from) {
        // Forward over (from, to], in timeline order.
        for (std::size_t i = data.settled; i < entries.size() && !sequence.killed; ++i) {
            const Entry& e = entries[i];
            // Entries are sorted by start, so none after this one can be due.
            if (e.start > to) break;
            // An entry ending exactly on the old playhead was handled last time. A call at 1.0 is
            // made when going from 0.9 to 1.0, but not again from 1.0 to 1.1.
            if (!(e.start + e.length > from)) continue;
            if (e.child.serial == 0) {
                if (e.callback) e.callback();
            } else {
                // An entry passed in a single step still reaches its end: with start 1, length 0.5
                // and the playhead at 2, the child is sought at 0.5.
                SeekChild(e.child, std::clamp(to - e.start, 0.0, e.length));
            }
        }
        // Counts the leading entries that are over, so the next forward walk can begin after them.
        // A short entry behind a longer one still running is not counted yet; the end test above
        // skips it.
        while (data.settled < entries.size() &&
               entries[data.settled].start + entries[data.settled].length <= to)
            ++data.settled;
    } else {
        // Going back reopens entries, so the next forward walk has to begin at the first one
        // again.
        data.settled = 0;
        // Backward over [to, from), in reverse order.
        for (std::size_t i = entries.size(); i-- > 0 && !sequence.killed;) {
            const Entry& e = entries[i];
            // A call exactly on the turning point was made on the way forward and is left out
            // here.
            if (!(e.start < from) || e.start + e.length < to) continue;
            if (e.child.serial == 0) {
                if (e.callback) e.callback();
            } else {
                SeekChild(e.child, std::clamp(to - e.start, 0.0, e.length));
            }
        }
    }
}

// Puts a child at a time within its whole run, all loops counted, whether that lies ahead of or
// behind its present place.
void TweenRunner::SeekChild(TweenId childId, double time) {
    Record* child = Resolve(childId);
    // A child killed earlier leaves its entry behind, and the timeline simply passes it by.
    if (!child) return;
    Record& c = *child;
    if (OwnerGone(c)) {
        KillRecord(c, false);
        return;
    }
    ++c.busy;
    if (!c.started) Start(c);
    if (!c.killed) {
        const double duration = c.duration;
        const int loops = std::max(c.loops, 1);
        if (duration <= 0.0 || time >= duration * loops) {
            MoveTo(c, loops - 1, duration, true, true);
        } else if (time < duration) {
            // Within the first loop: what the division below would give, without it.
            if (c.kind == Kind::Tween && !c.callbacks && c.loop == 0 && !c.atLoopEnd) {
                // What MoveTo does when no loop ends and there is nothing to call back.
                c.position = time;
                ApplyTween(c, 0, time);
                if (!c.killed) c.finished = false;
            } else {
                MoveTo(c, 0, time, false, false);
            }
        } else {
            // With loops of 1 second, time 1.25 is loop 1 at 0.25. Time 2.0 has no remainder and
            // shows the end of loop 1, matching how Advance treats an exact landing.
            const double rest = std::fmod(time, duration);
            const auto loop = static_cast<std::int64_t>(std::round((time - rest) / duration));
            if (rest <= 0.0 && loop > 0)
                MoveTo(c, loop - 1, duration, true, false);
            else
                MoveTo(c, loop, rest, false, false);
        }
    }
    --c.busy;
}

// Puts the children back by setting their fields and applying tweens directly instead of through
// MoveTo, so no step or loop callbacks fire.
void TweenRunner::Rewind(Record& sequence) {
    // Latest first, so that the earliest tween of a property leaves its start value showing.
    const std::vector<Entry>& entries = sequence.sequence->entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].child.serial == 0) continue;
        Record* child = Resolve(entries[i].child);
        // A child that has not started has read no start value, so there is nothing to put back.
        if (!child || !child->started) continue;
        Record& c = *child;
        if (OwnerGone(c)) {
            KillRecord(c, false);
            continue;
        }
        c.loop = 0;
        c.position = 0.0;
        c.atLoopEnd = false;
        c.finished = false;
        ++c.busy;
        if (c.kind == Kind::Tween) {
            ApplyTween(c, 0, 0.0);
        } else if (c.kind == Kind::Sequence) {
            Rewind(c);
            c.sequence->ResetPlayhead();
        }
        --c.busy;
    }
}

void TweenRunner::CompleteRecord(Record& r) {
    if (r.killed || r.parent != kNoParent || r.finished) return;
    // Completing from inside a callback would nest one update in another, so the request is left
    // for StepStandalone.
    if (r.busy > 0) {
        r.completeRequested = true;
        return;
    }
    if (OwnerGone(r)) {
        KillRecord(r, false);
        return;
    }
    ++r.busy;
    // Skips the remaining delay. A tween that has not started must still do so, as its start
    // values are read there and a relative end depends on them.
    r.delayLeft = 0.0;
    if (!r.started) Start(r);
    if (!r.killed) {
        // Infinite loops end with the loop they are in.
        const std::int64_t loop = r.loops < 0 ? r.loop : r.loops - 1;
        // A finite record jumps to the end of its last loop. For 2 back-and-forth loops that is
        // loop 1 played backward, which leaves the start showing.
        MoveTo(r, loop, r.duration, true, true);
    }
    --r.busy;
    if (!r.killed) KillRecord(r, true);
}

void TweenRunner::RestartRecord(Record& r) {
    if (r.killed || r.parent != kNoParent) return;
    if (r.busy > 0) {
        r.restartRequested = true;
        return;
    }
    if (OwnerGone(r)) {
        KillRecord(r, false);
        return;
    }
    r.loop = 0;
    r.position = 0.0;
    r.atLoopEnd = false;
    r.finished = false;
    r.delayLeft = r.delay;
    r.playing = true;
    // Before the first start no value has been shown, so resetting the clock and delay is enough.
    if (!r.started) return;
    ++r.busy;
    if (r.kind == Kind::Tween) {
        ApplyTween(r, 0, 0.0);
    } else if (r.kind == Kind::Sequence) {
        Rewind(r);
        r.sequence->ResetPlayhead();
    }
    --r.busy;
}

// Marks the record and queues its slot; the memory stays until Compact, so a callback can kill its
// own tween while it runs. The mark is set before anything else fires, which makes a repeated kill
// return at once.
void TweenRunner::KillRecord(Record& r, bool fireCallbacks) {
    if (r.killed) return;
    r.killed = true;
    _needsCompact = true;
    _killed.push_back(r.slot);
    if (r.sequence) {
        for (const Entry& e : r.sequence->entries) {
            if (e.child.serial == 0) continue;
            // Children end with their sequence, and their onKill callbacks fire before its own.
            if (Record* child = Resolve(e.child)) KillRecord(*child, fireCallbacks);
        }
    }
    if (fireCallbacks && !OwnerGone(r)) Fire(r, &Callbacks::onKill);
}

void TweenRunner::Fire(Record& r, Hook hook) {
    if (!r.callbacks) return;
    const std::function<void()>& callback = (*r.callbacks).*hook;
    if (!callback) return;
    // While busy is up, ApplyHook refuses to replace the running callback, and completing or
    // restarting is put off.
    ++r.busy;
    callback();
    --r.busy;
}

void TweenRunner::AddToSequence(TweenId sequenceId, Placement placement, double time,
                                TweenId childId, std::function<void()> callback) {
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence) {
        Log::Warning("Tween sequence: not an active sequence; item ignored.");
        return;
    }
    Record& s = *sequence;
    // Traverse walks the entries by reference and settled is an index into them, so the list has
    // to stay as it is once playing.
    if (s.started || s.busy > 0) {
        Log::Warning("Tween sequence: items can only be added before it starts; item ignored.");
        return;
    }
    // The parent's entry took over this sequence's length when it was nested, so the length may
    // not grow any more.
    if (s.parent != kNoParent) {
        Log::Warning("Tween sequence: a nested sequence cannot take more items; item ignored.");
        return;
    }
    if (std::isnan(time) || time < 0.0) {
        Log::Warning("Tween sequence: times must be 0 or more seconds; using 0.");
        time = 0.0;
    }
    SequenceData& data = *s.sequence;
    // Inserts after entries with an equal start, so items at the same time run in the order they
    // were added.
    const auto place = [&data](Entry entry) {
        const auto at =
            std::upper_bound(data.entries.begin(), data.entries.end(), entry.start,
                             [](double start, const Entry& other) { return start < other.start; });
        data.entries.insert(at, std::move(entry));
    };
    switch (placement) {
        case Placement::Append:
        case Placement::Join:
        case Placement::Insert: {
            Record* child = Resolve(childId);
            if (!child) {
                Log::Warning("Tween sequence: the tween to add is not active; ignored.");
                return;
            }
            Record& c = *child;
            // Neither side has a parent and the two differ, so a sequence cannot end up inside
            // itself, however deep the nesting.
            if (&c == &s || c.parent != kNoParent) {
                Log::Warning("Tween sequence: that tween already belongs to a sequence; ignored.");
                return;
            }
            if (c.started || c.busy > 0) {
                Log::Warning("Tween sequence: a tween that has started cannot be added; ignored.");
                return;
            }
            if (c.loops < 0) {
                Log::Warning("Tween sequence: nested tweens cannot loop forever; one loop kept.");
                c.loops = 1;
            }
            const double at = placement == Placement::Append ? s.duration
                              : placement == Placement::Join ? data.lastPlaced
                                                             : time;
            Entry entry;
            // Appending a tween with delay 0.5, duration 1 and 2 loops to a 2 second sequence
            // gives start 2.5, length 2 and a new end of 4.5. ApplyDelay and ApplyLoops refuse
            // nested tweens, which keeps these numbers valid.
            entry.start = at + c.delay;
            entry.length = c.duration * c.loops;
            entry.child = childId;
            place(std::move(entry));
            // Kept without the delay, so a joined tween lines up with the slot and not with the
            // delayed start.
            data.lastPlaced = at;
            s.duration = std::max(s.duration, at + c.delay + c.duration * c.loops);
            c.parent = sequenceId.slot;
            // The delay is now part of the entry's start and must not be waited a second time.
            c.delayLeft = 0.0;
            // Left in the step's list (a step may be walking it) until the next compaction.
            _needsCompact = true;
            return;
        }
        case Placement::AppendWait:
            s.duration += time;
            return;
        case Placement::PrependWait:
            // All starts move by the same amount, so the order holds. Moving lastPlaced along
            // keeps a later Join beside the same tween.
            for (Entry& e : data.entries) e.start += time;
            data.lastPlaced += time;
            s.duration += time;
            return;
        case Placement::AppendCall:
        case Placement::InsertCall: {
            Entry entry;
            entry.start = placement == Placement::AppendCall ? s.duration : time;
            entry.callback = std::move(callback);
            // A call has no length of its own, but one inserted past the end stretches the
            // sequence to reach it.
            s.duration = std::max(s.duration, entry.start);
            place(std::move(entry));
            return;
        }
    }
}

int TweenRunner::KillOn(const void* target, bool complete) {
    // Null stands for no target, so it must not match the tweens that have none.
    if (!target) return 0;
    int killed = 0;
    // Only what exists now: OnKill and OnComplete callbacks may make new tweens.
    const std::size_t count = _standalone.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = At(_standalone[i]);
        if (r.killed || r.parent != kNoParent || r.target != target) continue;
        ++killed;
        if (complete)
            CompleteRecord(r);
        else
            KillRecord(r, true);
    }
    return killed;
}

// Tests each record in full, because killed and nested ones stay in the list until the next
// compaction.
bool TweenRunner::HasAnyOn(const void* target) const {
    if (!target) return false;
    for (std::uint32_t slot : _standalone) {
        const Record& r = At(slot);
        if (!r.killed && r.parent == kNoParent && r.target == target && !OwnerGone(r)) return true;
    }
    return false;
}

// Nested records are passed over because they end with their sequence. Tweens made by callbacks
// during this pass lie past count and live on.
void TweenRunner::KillAll(bool complete) {
    const std::size_t count = _standalone.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = At(_standalone[i]);
        if (r.killed || r.parent != kNoParent) continue;
        if (complete)
            CompleteRecord(r);
        else
            KillRecord(r, true);
    }
}

// A sequence counts as one, whatever it holds.
int TweenRunner::ActiveCount() const {
    int count = 0;
    for (std::uint32_t slot : _standalone) {
        const Record& r = At(slot);
        if (!r.killed && r.parent == kNoParent && !OwnerGone(r)) ++count;
    }
    return count;
}

TweenRunner::Callbacks& TweenRunner::CallbacksOf(Record& r) {
    if (!r.callbacks) {
        if (_spareCallbacks.empty()) {
            r.callbacks = std::make_unique<Callbacks>();
        } else {
            // Compact emptied this block before storing it, so no callback of its former record is
            // left.
            r.callbacks = std::move(_spareCallbacks.back());
            _spareCallbacks.pop_back();
        }
    }
    return *r.callbacks;
}

void TweenRunner::Compact() {
    _needsCompact = false;
    // Freed in creation order, as a walk over every record would: the pool then hands out slots
    // in the same order whatever order things were killed in.
    std::sort(_killed.begin(), _killed.end(),
              [this](std::uint32_t a, std::uint32_t b) { return At(a).serial < At(b).serial; });
    for (const std::uint32_t slot : _killed) {
        Record& r = At(slot);
        // The callback block goes back to the spares, so a steady stream of delayed calls
        // reuses blocks instead of allocating one per call, whichever slot it lands in.
        std::unique_ptr<Callbacks> callbacks = std::move(r.callbacks);
        // Releases the driver and sequence data and clears the serial, so old ids stop matching.
        r = Record{};
        if (callbacks) {
            *callbacks = Callbacks{};
            _spareCallbacks.push_back(std::move(callbacks));
        }
        _free.push_back(slot);
    }
    _killed.clear();
    // Relies on the reset above, since a freed slot is known by its serial of 0. Removing it
    // before the slot is handed out again keeps a slot from being listed, and stepped, twice.
    std::erase_if(_standalone, [this](std::uint32_t slot) {
        const Record& r = At(slot);
        return r.serial == 0 || r.parent != kNoParent;
    });
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

struct TweenAccess;

// Steps every tween, sequence and delayed call at FramePhase::Tweens. Made on first use through
// Application::GetSystem<TweenRunner>() (Tween's functions do that).
//
// Timing rules:
// - A tween made before the tween phase of a frame is first updated in that phase, with the
//   frame's whole step; one made during the tween phase (from a callback) waits for the next.
// - Scaled tweens run on Time::deltaTime, unscaled ones on Time::unscaledDeltaTime. While its
//   clock stands still (time scale 0) a tween does not move; what takes no time at all (a
//   zero-length tween, a zero delay call) still happens at the next update.
// - A zero-length tween with infinite loops completes one loop per update.
// - A tween bound to an owner (transform tweens to their object, others through SetOwner) is
//   dropped without callbacks once the owner has been destroyed (at the end of the frame in
//   which Destroy was called).
// - Records live in a pool; stepping allocates nothing. Killing from a callback is safe: what is
//   killed stays inert until the end of the update, then its slot is reused.
class TweenRunner final : public FrameSystem {
public:
    explicit TweenRunner(Application& app);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Step(FramePhase phase) override;

    // The current application's runner (made if needed); null when no application exists.
    static TweenRunner* Find();

    // A tween of `duration` seconds driven by `driver`; target and owner may be null.
    TweenId CreateTween(std::unique_ptr<TweenDriver> driver, float duration, const void* target,
                        Object* owner);
    TweenId CreateSequence();
    // Runs `call` once `delay` seconds have passed (at each loop's end with loops).
    TweenId CreateCall(float delay, std::function<void()> call, bool unscaled, const void* target,
                       Object* owner);

    // Kills the running (not nested) tweens set on that target; returns how many.
    int KillOn(const void* target, bool complete = false);
    bool HasAnyOn(const void* target) const;
    void KillAll(bool complete = false);
    // Tweens, sequences and delayed calls that are active and not nested in a sequence.
    int ActiveCount() const;

    Ease defaultEase() const { return _defaultEase; }
    // The ease new tweens get (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

private:
    friend class TweenHandleBase;
    friend class TweenSequence;
    friend struct TweenAccess;

    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    enum class Kind : std::uint8_t { Tween, Sequence, Call };
    enum class Placement { Append, Join, Insert, AppendWait, PrependWait, AppendCall, InsertCall };

    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onStep;
        std::function<void()> onLoopComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
        std::function<void()> call;  // a delayed call's own work
    };

    // One item on a sequence's timeline: a nested tween or a callback (child.serial == 0).
    struct Entry {
        double start = 0.0;
        double length = 0.0;
        TweenId child;
        std::function<void()> callback;
    };

    struct SequenceData {
        std::vector<Entry> entries;  // by start time, equal starts in the order added
        // The timeline time shown last; -infinity before the start of a loop.
        double playhead = -std::numeric_limits<double>::infinity();
        double lastPlaced = 0.0;  // where the last appended or inserted tween starts
        // Every entry before this one ends at or before the playhead, so a forward move, which
        // only visits entries ending past where it starts, begins here. Back to 0 whenever the
        // playhead goes back.
        std::size_t settled = 0;

        void ResetPlayhead() {
            playhead = -std::numeric_limits<double>::infinity();
            settled = 0;
        }
    };

    // Exactly two cache lines on a 128-byte boundary: a step reads fields from all over a
    // record, and a frame's records are rarely still cached from the last one.
    struct alignas(128) Record {
        double duration = 0.0;  // one loop
        double position = 0.0;  // in the current loop, 0..duration
        double delayLeft = 0.0;
        std::int64_t loop = 0;  // index of the current loop
        std::unique_ptr<TweenDriver> driver;
        std::unique_ptr<Callbacks> callbacks;
        std::unique_ptr<AnimationCurve> curve;
        std::uint32_t parent = kNoParent;  // the sequence holding it
        int loops = 1;                     // negative: infinite
        Ref<Object> owner;
        std::unique_ptr<SequenceData> sequence;
        std::uint64_t serial = 0;  // 0 for a free slot
        double delay = 0.0;
        const void* target = nullptr;
        std::uint32_t slot = 0;  // its own place in the pool
        Kind kind = Kind::Tween;
        std::uint8_t busy = 0;  // inside its own update or callbacks
        LoopType loopType : 8 = LoopType::Restart;
        Ease ease : 8 = Ease::Linear;
        bool killed : 1 = false;
        bool started : 1 = false;
        bool playing : 1 = true;
        bool atLoopEnd : 1 = false;  // the current loop has ended; the next begins on the next move
        bool finished : 1 = false;
        bool relative : 1 = false;
        bool unscaled : 1 = false;
        bool owned : 1 = false;
        bool completeRequested : 1 = false;
        bool restartRequested : 1 = false;
    };
    static_assert(sizeof(Record) == 128);

    using Hook = std::function<void()> Callbacks::*;

    Record& At(std::uint32_t slot) { return _chunks[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    const Record& At(std::uint32_t slot) const {
        return _chunks[slot >> kChunkBits][slot & (kChunkSize - 1)];
    }
    // The record of a live (not killed) tween, or null.
    Record* Resolve(TweenId id);
    const Record* Resolve(TweenId id) const;
    TweenId Allocate(Kind kind, double duration);

    void StepStandalone(Record& r, double dt);
    void Advance(Record& r, double dt);
    void Start(Record& r);
    void MoveTo(Record& r, std::int64_t loop, double position, bool atLoopEnd, bool finished);
    void ApplyTween(Record& r, std::int64_t loop, double position);
    double TimelineTime(const Record& r, std::int64_t loop, double position);
    void MoveSequence(Record& r, std::int64_t fromLoop, std::int64_t toLoop, double toPosition);
    void Traverse(Record& sequence, double to);
    void SeekChild(TweenId child, double time);
    void Rewind(Record& sequence);
    void CompleteRecord(Record& r);
    void RestartRecord(Record& r);
    void KillRecord(Record& r, bool fireCallbacks);
    void Fire(Record& r, Hook hook);
    float Eased(const Record& r, float progress);
    bool OwnerGone(const Record& r) const { return r.owned && !r.owner; }
    void AddToSequence(TweenId sequence, Placement placement, double time, TweenId child,
                       std::function<void()> callback);
    void Compact();
    // The record's callback block: its own, else one given back by an ended record, else new.
    Callbacks& CallbacksOf(Record& r);

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    // Chunks never move, so a record stays put while callbacks make new ones.
    std::vector<std::unique_ptr<Record[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    // Callback blocks of ended records, cleared, for the next record that needs one: tweens
    // with callbacks and delayed calls come and go all through a battle.
    std::vector<std::unique_ptr<Callbacks>> _spareCallbacks;
    // Slots killed since the last compaction, the only records it has to clear.
    std::vector<std::uint32_t> _killed;
    // The slots of live records not nested in a sequence, in creation order: what a step walks.
    // Killed ones and ones nested since leave it at the next compaction.
    std::vector<std::uint32_t> _standalone;
    // The last ease worked out (see Eased).
    struct EaseMemo {
        Ease ease = Ease::Linear;
        std::uint32_t progressBits = 0;
        float eased = 0.0f;  // Evaluate(Linear, 0)
    } _lastEase;
    Ease _defaultEase = Ease::OutQuad;
    bool _stepping = false;
    bool _needsCompact = false;
};

}  // namespace engine

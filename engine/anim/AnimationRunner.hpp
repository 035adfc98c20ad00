#pragma once

#include <vector>

#include "engine/core/Application.hpp"

namespace engine {

class Animator;
class AnimationStatePlayer;

// Steps every enabled Animator, then every enabled AnimationStatePlayer, at FramePhase::Tweens
// (after the per-frame updates and routines, before the late updates, so late updates see this
// frame's poses). Each kind goes in the order its components were enabled. Made on first use; the
// components register themselves while enabled.
//
// Components enabled during a step wait for the next frame; one disabled during a step is not
// stepped again. The lists keep their storage, so a frame allocates nothing once warm.
class AnimationRunner final : public FrameSystem {
public:
    explicit AnimationRunner(Application& app);
    AnimationRunner(const AnimationRunner&) = delete;
    AnimationRunner& operator=(const AnimationRunner&) = delete;

    void Step(FramePhase phase) override;

    void Add(Animator& animator) { _animators.Add(&animator); }
    void Remove(Animator& animator) { _animators.Remove(&animator); }
    void Add(AnimationStatePlayer& player) { _players.Add(&player); }
    void Remove(AnimationStatePlayer& player) { _players.Remove(&player); }

    int animatorCount() const { return _animators.Count(); }
    int playerCount() const { return _players.Count(); }

private:
    // Raw pointers of enabled components; removal leaves a hole that the end of a step closes.
    template <class T>
    class List {
    public:
        void Add(T* item) { _items.push_back(item); }
        void Remove(T* item) {
            for (auto& entry : _items) {
                if (entry == item) {
                    entry = nullptr;
                    _holes = true;
                    return;
                }
            }
        }
        template <class F>
        void Each(F&& step) {
            const std::size_t count = _items.size();
            for (std::size_t i = 0; i < count; ++i)
                if (T* item = _items[i]) step(*item);
        }
        void Compact() {
            if (!_holes) return;
            std::erase(_items, nullptr);
            _holes = false;
        }
        int Count() const {
            int n = 0;
            for (const T* item : _items) n += item != nullptr;
            return n;
        }

    private:
        std::vector<T*> _items;
        bool _holes = false;
    };

    List<Animator> _animators;
    List<AnimationStatePlayer> _players;
};

}  // namespace engine

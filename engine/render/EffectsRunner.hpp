#pragma once

#include <vector>

#include "engine/core/Application.hpp"

namespace engine {

class ParticleSystem;
class TrailRenderer;

// Steps every enabled particle system, then every enabled trail, at FramePhase::Tweens (after the
// per-frame updates and routines, before the late updates, so late updates see this frame's
// effects). Each kind goes in the order its components were enabled. Made on first use; the
// components register themselves while enabled.
//
// Components enabled during a step wait for the next frame; one disabled during a step is not
// stepped again. The lists keep their storage, so a frame allocates nothing once warm.
class EffectsRunner final : public FrameSystem {
public:
    explicit EffectsRunner(Application& app);
    EffectsRunner(const EffectsRunner&) = delete;
    EffectsRunner& operator=(const EffectsRunner&) = delete;

    void Step(FramePhase phase) override;

    void Add(ParticleSystem& system) { _systems.Add(&system); }
    void Remove(ParticleSystem& system) { _systems.Remove(&system); }
    void Add(TrailRenderer& trail) { _trails.Add(&trail); }
    void Remove(TrailRenderer& trail) { _trails.Remove(&trail); }

    int particleSystemCount() const { return _systems.Count(); }
    int trailCount() const { return _trails.Count(); }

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

    List<ParticleSystem> _systems;
    List<TrailRenderer> _trails;
};

}  // namespace engine

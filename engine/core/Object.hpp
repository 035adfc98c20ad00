#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

namespace detail {

// Shared by an object and every Ref to it; outlives the object while refs remain.
// Single-threaded by design, so the count is a plain integer.
struct LifeBlock {
    bool alive = true;
    // Set once the engine has destroyed the object (its OnDestroy ran), which can be before the
    // memory goes; handlers bound to it stop running from then on.
    bool destroyed = false;
    std::uint32_t refs = 1;
};

inline void Retain(LifeBlock* block) {
    if (block) ++block->refs;
}

// Out of line: the optimiser cannot follow the count across refs and warned of uses after a
// free that cannot happen.
void FreeLifeBlock(LifeBlock* block);

inline void Release(LifeBlock* block) {
    if (block && --block->refs == 0) FreeLifeBlock(block);
}

}  // namespace detail

// Base of scene objects and components: an identity and a life that refs can observe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    // False once Destroy was called; the object itself goes at the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    detail::LifeBlock* LifeBlockOf() const { return _life; }

protected:
    friend class Scene;
    friend class SceneObject;
    bool _pendingDestroy = false;

private:
    detail::LifeBlock* _life;
    std::uint64_t _instanceId;
};

}  // namespace engine

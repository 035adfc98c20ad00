/*
 * Numbers objects upwards from 1 and marks their shared life block dead before releasing it, so
 * remaining holders can tell.
 */
#include "engine/core/Object.hpp"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

void detail::FreeLifeBlock(LifeBlock* block) {
    delete block;
}

Object::Object() : _life(new detail::LifeBlock), _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    _life->alive = false;
    _life->destroyed = true;
    detail::Release(_life);
}

}  // namespace engine

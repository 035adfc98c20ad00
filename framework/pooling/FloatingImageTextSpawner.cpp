/*
 * Takes a popup from one of two pools, starts it and returns it to the same pool through the
 * popup's completion callback. Inject must have supplied the pools before Spawn is called; without
 * the pool it needs, a call logs an error and shows nothing. The text overload uses the
 * component's own duration, the image overload the caller's.
 */
#include "framework/pooling/FloatingImageTextSpawner.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"

void FloatingImageTextSpawner::Inject(engine::Resolver& resolver) {
    _floatingImageTextPool = resolver.Resolve<FloatingImageText::Pool>();
    _floatingImagePool = resolver.Resolve<FloatingImage::Pool>();
}

void FloatingImageTextSpawner::Spawn(engine::Vector3 position, const std::string& content,
                                     const engine::Sprite* sprite, engine::Color textColor,
                                     float strength) {
    FloatingImageText::Pool* pool = _floatingImageTextPool;
    if (!pool) {
        engine::Log::Error("FloatingImageTextSpawner on '" + name() + "' has no text popup pool.");
        return;
    }
    FloatingImageText* popup = pool->Spawn();
    // A pool that yields no popup makes the call end quietly, and nothing is shown.
    if (!popup) return;
    // The completion runs long after this call returns, when the spawner or the popup may be gone.
    // It therefore holds references that can be tested, and touches the raw pool pointer only once
    // both tests pass.
    engine::Ref<FloatingImageTextSpawner> self(this);
    engine::Ref<FloatingImageText> item(popup);
    popup->Initialization(
        position, time,
        [self, item, pool] {
            // Without the spawner its scene, and the pool with it, is going away.
            if (self && item) pool->Despawn(item.Get());
        },
        content, sprite, textColor, strength);
}

void FloatingImageTextSpawner::Spawn(engine::Vector3 position, float size,
                                     const engine::Sprite* sprite, float duration) {
    FloatingImage::Pool* pool = _floatingImagePool;
    if (!pool) {
        engine::Log::Error("FloatingImageTextSpawner on '" + name() + "' has no image popup pool.");
        return;
    }
    FloatingImage* popup = pool->Spawn();
    if (!popup) return;
    engine::Ref<FloatingImageTextSpawner> self(this);
    engine::Ref<FloatingImage> item(popup);
    popup->Initialization(
        position, duration,
        [self, item, pool] {
            // The same guard as for text popups: the pool pointer is used only while the spawner
            // that received it still exists.
            if (self && item) pool->Despawn(item.Get());
        },
        size, sprite);
}

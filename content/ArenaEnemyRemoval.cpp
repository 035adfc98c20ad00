/*
 * Destroys the arena enemy's scene object when its EnemyBehavior raises onDeath; the handler lives
 * only while the component is enabled, and OnCreate must find the behavior first.
 */
#include "content/ArenaEnemyRemoval.hpp"

#include "battle/arena/EnemyBehavior.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

void ArenaEnemyRemoval::OnCreate() {
    Component::OnCreate();
    _behavior = GetComponent<EnemyBehavior>();
}

void ArenaEnemyRemoval::OnEnable() {
    Component::OnEnable();
    if (EnemyBehavior* behavior = _behavior.Get())
        _subscriptions += behavior->onDeath.Connect([this] { engine::Destroy(&sceneObject()); });
}

void ArenaEnemyRemoval::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

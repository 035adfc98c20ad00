#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"

class PoolManager;

// Marks an instance made by PoolManager with the template it was made from.
class PooledSceneObject : public engine::Component {
public:
    const engine::ObjectTemplate* objectTemplate = nullptr;

    // Waiting in its template's queue, as opposed to handed out.
    bool IsWaiting() const { return _waiting; }

private:
    friend class PoolManager;
    bool _waiting = false;
};

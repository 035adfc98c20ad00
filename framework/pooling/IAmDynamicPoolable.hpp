#pragma once

// A part of an object that PoolManager hands out and takes back.
class IAmDynamicPoolable {
public:
    virtual ~IAmDynamicPoolable() = default;
    // Before the object is activated by a spawn.
    virtual void OnSpawn() = 0;
    // When the object is given back, before it is put away.
    virtual void OnDespawn() = 0;
};

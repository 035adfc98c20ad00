#pragma once

class ItemDatabase;

// The item collection as the rewards read it: its catalogue and the scene it runs in.
class IBagItemsState {
public:
    // Null when no catalogue is set.
    virtual const ItemDatabase* GetItemDatabase() const = 0;
    virtual bool IsInLevel() const = 0;

protected:
    ~IBagItemsState() = default;
};

#pragma once

#include <string>

// Names one use of an item; the board matches an item's use with a grid's by asset identity.
class BagItemUseData {
public:
    std::string name;
};

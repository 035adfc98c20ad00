#pragma once

#include "tutorial/CheckpointPresenterBase.hpp"

// Writes a line when its goal is presented.
class CheckpointPresenterLog : public CheckpointPresenterBase {
public:
    void Present() override;
};

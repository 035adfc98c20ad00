#pragma once

#include "engine/core/Ref.hpp"
#include "tutorial/FtueStep.hpp"

class FTUEControllerMenu;

// Shows the menu's hand lessons and completes once none of them shows any more, so that the
// tutorial sequences take turns with them on the one mask.
class FtueStepHandLessons : public FtueStep {
public:
    engine::Ref<FTUEControllerMenu> controller;

    void StartStep() override;
    void OnUpdate() override;

private:
    bool _waiting = false;
};

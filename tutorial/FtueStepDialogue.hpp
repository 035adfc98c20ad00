#pragma once

#include <string>

#include "tutorial/FtueStep.hpp"

class FocusedMaskView;

// Types an instruction in the focused dialogue box; the player's acknowledgement completes it.
class FtueStepDialogue : public FtueStep {
public:
    std::string instructions;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;

private:
    FocusedMaskView* _focusedMaskView = nullptr;
};

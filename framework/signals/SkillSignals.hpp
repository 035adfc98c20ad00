#pragma once

// The skill card screen's signals.
class SkillSignals {
public:
    struct SkillSelectionStarted {};
    struct SkillSelectionCompleted {};
};

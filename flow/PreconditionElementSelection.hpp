#pragma once

#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillPreconditionBase.hpp"

class ElementData;
class SkillSelection;

// Holds once enough picks of one element's skills were made (with `consecutive`, only the
// unbroken run of the newest picks counts).
class PreconditionElementSelection : public SkillPreconditionBase {
public:
    const ElementData* elementData = nullptr;
    int selectionCount = 0;
    bool consecutive = false;

    void Inject(engine::Resolver& resolver) override;
    bool IsSatisfied() const override;
    // The picks that count, newest first.
    int CountSelections() const;

private:
    engine::Ref<SkillSelection> _skillSelection;
};

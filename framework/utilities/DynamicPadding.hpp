#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/GridLayoutGroup.hpp"

// Keeps a grid's left padding in proportion to the screen width, as laid out for a reference
// width; it follows a rotation of the screen.
class DynamicPadding : public engine::Component {
public:
    int referenceScreenWidth = 1080;
    int referencePaddingLeft = 385;
    // Taken from the same object when the scene starts.
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;

    void OnStart() override;
    void OnUpdate() override;

    void AdjustPadding();
};

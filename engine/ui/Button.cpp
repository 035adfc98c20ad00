/*
 * Funnels pointer clicks and clicks from code through one usability check before OnClick.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    Click();
}

bool Button::Click() {
    if (!IsUsable()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine

#include "board/UnitBase.hpp"

void UnitBase::OnDeactivated() {
    isActivated = false;
    battleReady = false;
}

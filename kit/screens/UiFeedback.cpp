/*
 * Passes a haptic request on to the injected manager, and does nothing when that is null.
 */
#include "kit/screens/UiFeedback.hpp"

#include "framework/audio/HapticManager.hpp"

void UiFeedback::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _hapticManager = resolver.Resolve<HapticManager>();
}

void UiFeedback::PlayHapticSelection() {
    if (_hapticManager) _hapticManager->HapticSelection();
}

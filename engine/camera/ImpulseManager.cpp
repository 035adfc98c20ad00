/*
 * Keeps the raised impulses in a list and works out their combined offset on demand, from each
 * one's age on the frame clock. Step does nothing, so finished impulses leave the list only while
 * OffsetAt walks it or through Clear.
 */
#include "engine/camera/ImpulseManager.hpp"

#include "engine/core/Time.hpp"

namespace engine {

ImpulseManager::ImpulseManager(Application& app) {
    (void)app;
    _impulses.reserve(32);
}

ImpulseManager& ImpulseManager::Current() {
    return Application::Current().GetSystem<ImpulseManager>();
}

void ImpulseManager::Raise(const ImpulseDefinition& definition, Vector3 velocity) {
    _impulses.push_back({definition, velocity, Time::timePrecise(), Time::unscaledTimePrecise()});
}

Vector3 ImpulseManager::OffsetAt(int channelMask) {
    const double now = Time::timePrecise();
    const double nowUnscaled = Time::unscaledTimePrecise();
    Vector3 offset;
    for (std::size_t i = 0; i < _impulses.size();) {
        const Impulse& impulse = _impulses[i];
        // Start and now must come from the same clock for the age to mean anything.
        const double start =
            impulse.definition.ignoreTimeScale ? impulse.startUnscaled : impulse.startTime;
        const float t =
            static_cast<float>((impulse.definition.ignoreTimeScale ? nowUnscaled : now) - start);
        // Tested before the channel mask, so impulses this caller does not hear expire too.
        if (t >= impulse.definition.duration()) {
            // Order does not matter to a sum: the last impulse fills the gap, and i stays put to
            // examine it next.
            _impulses[i] = _impulses.back();
            _impulses.pop_back();
            continue;
        }
        if ((impulse.definition.channel & channelMask) != 0)
            offset += impulse.velocity * impulse.definition.SignalAt(t);
        ++i;
    }
    return offset;
}

}  // namespace engine

/*
 * Holds the parts of Component that reach into its scene object, chiefly switching the component
 * on and off.
 */
#include "engine/core/Component.hpp"

#include "engine/core/SceneObject.hpp"

namespace engine {

Component::~Component() = default;

void Component::Inject(Resolver& resolver) {
    (void)resolver;
}

const std::string& Component::name() const {
    return _object->name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so for an uncreated component or an inactive object only the
    // flag changes.
    if (_destroyed || !_created || !_object->_awake || !_object->activeInHierarchy()) return;
    if (enabled)
        SceneObject::EnableComponent(*this);
    else
        SceneObject::DisableComponent(*this);
}

}  // namespace engine

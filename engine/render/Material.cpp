/*
 * Reads the main colour through an id resolved once, defaulting to white.
 */
#include "engine/render/Material.hpp"

namespace engine {

Color Material::color() const {
    static const int id = MaterialProperty::ToId(kColorProperty);
    Color value = Color::white();
    _properties.TryGetColor(id, value);
    return value;
}

}  // namespace engine

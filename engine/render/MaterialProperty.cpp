/*
 * Interns shader property names as ids in one registry and stores values against those ids in
 * small unsorted lists. Setting by name registers it, while reading by name only looks it up, so
 * queries never grow the registry. The registry lives for the whole run and ids are never removed.
 */
#include "engine/render/MaterialProperty.hpp"

#include <map>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// names[id] and ids[name] mirror each other, so both must grow together. std::less<> lets a
// string_view be looked up without building a std::string.
struct Registry {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

int MaterialProperty::ToId(std::string_view name) {
    if (name.empty()) {
        Log::Error("A shader property needs a name.");
        return -1;
    }
    Registry& registry = TheRegistry();
    if (auto it = registry.ids.find(name); it != registry.ids.end()) return it->second;
    // The next id is the index its name is about to take: with three names registered, the fourth
    // gets 3.
    const int id = static_cast<int>(registry.names.size());
    registry.names.emplace_back(name);
    registry.ids.emplace(std::string(name), id);
    return id;
}

int MaterialProperty::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    auto it = registry.ids.find(name);
    return it == registry.ids.end() ? -1 : it->second;
}

std::string_view MaterialProperty::NameOf(int id) {
    const Registry& registry = TheRegistry();
    if (id < 0 || id >= static_cast<int>(registry.names.size())) return {};
    return registry.names[static_cast<std::size_t>(id)];
}

void PropertyBlock::SetFloat(int id, float value) {
    if (id < 0) return;  // a refused name, already logged
    for (auto& entry : _floats) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    // Reached only when no entry has this id, which keeps ids unique in the list.
    _floats.push_back({id, value});
}

// Leaves out untouched on a miss, so callers can preset their default. Id -1 always misses, since
// the setters refuse negative ids.
bool PropertyBlock::TryGetFloat(int id, float& out) const {
    for (const auto& entry : _floats) {
        if (entry.id == id) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

float PropertyBlock::GetFloat(int id) const {
    float value = 0.0f;
    TryGetFloat(id, value);
    return value;
}

bool PropertyBlock::HasFloat(int id) const {
    float ignored;
    return TryGetFloat(id, ignored);
}

void PropertyBlock::SetColor(int id, Color value) {
    if (id < 0) return;
    for (auto& entry : _colors) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    _colors.push_back({id, value});
}

bool PropertyBlock::TryGetColor(int id, Color& out) const {
    for (const auto& entry : _colors) {
        if (entry.id == id) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

Color PropertyBlock::GetColor(int id) const {
    Color value = Color::clear();
    TryGetColor(id, value);
    return value;
}

bool PropertyBlock::HasColor(int id) const {
    Color ignored;
    return TryGetColor(id, ignored);
}

void PropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
}

void PropertyBlock::CopyFrom(const PropertyBlock& other) {
    // vector::assign must not be given iterators into the same vector.
    if (this == &other) return;
    _floats.assign(other._floats.begin(), other._floats.end());
    _colors.assign(other._colors.begin(), other._colors.end());
}

}  // namespace engine

/*
 * Merges the two editor-set lists and the found installers into one run order, dropping nulls and
 * repeats.
 */
#include "engine/di/ContextComponent.hpp"

#include <algorithm>

namespace engine {

ContextComponent::~ContextComponent() = default;

std::vector<Installer*> ContextComponent::GatherInstallers(
    const std::vector<ComponentInstaller*>& found) const {
    std::vector<Installer*> result;
    // An installer both listed and found keeps its first place: listed A, B and found B, C give A,
    // B, C.
    const auto add = [&result](Installer* installer) {
        if (installer && std::find(result.begin(), result.end(), installer) == result.end())
            result.push_back(installer);
    };
    for (Installer* installer : installers) add(installer);
    for (const auto& installer : objectInstallers) add(installer.Get());
    for (ComponentInstaller* installer : found) add(installer);
    return result;
}

}  // namespace engine

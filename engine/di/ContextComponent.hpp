#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"

namespace engine {

// The common base of ProjectContext, SceneContext and ObjectContext: a component owning a
// Context and the editor-set lists of its installers.
//
// When the context starts it runs, once each and in this order: the data-asset installers in
// `installers`, the scene-object installers in `objectInstallers`, then every other
// ComponentInstaller found on the context's objects (in scene order, or hierarchy order for an
// object context) that is not inside a nested ObjectContext. An installer that wakes after its
// context started does not run (a warning says so).
class ContextComponent : public Component {
public:
    ~ContextComponent() override;

    // Editor-set: data-asset installers (owned by the content's asset set).
    std::vector<Installer*> installers;
    // Editor-set: installers on scene objects, run before the ones found.
    std::vector<Ref<ComponentInstaller>> objectInstallers;

    Context& context() { return _context; }
    const Context& context() const { return _context; }

    // The installers to run, from the lists above and those found on the context's objects.
    std::vector<Installer*> GatherInstallers(const std::vector<ComponentInstaller*>& found) const;

protected:
    ContextComponent() = default;

    Context _context;
};

}  // namespace engine

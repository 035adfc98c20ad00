/*
 * Ends the nested context with its object and logs an error if that context had not started by
 * OnCreate. End can run twice, from OnDestroy and then the destructor.
 */
#include "engine/di/ObjectContext.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ObjectContext::~ObjectContext() {
    _context.End();
}

void ObjectContext::OnCreate() {
    if (_context.started()) return;
    Log::Error("ObjectContext on '" + name() +
               "' did not start: its scene has no ProjectContext or SceneContext injecting it, or "
               "it was added after its object woke. Its installers did not run.");
}

void ObjectContext::OnDestroy() {
    _context.End();
}

}  // namespace engine

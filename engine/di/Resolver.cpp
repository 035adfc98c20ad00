/*
 * Carries a request from a component or service to its context: the Resolver records who asks, and
 * ResolveKey passes that along so a binding can be chosen by requester. ContextLink and
 * ReportLazyUnreachable serve handles that resolve later, when the context may be gone.
 */
#include "engine/di/Resolver.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Context.hpp"

namespace engine {

namespace detail {

ContextLink::ContextLink(Context& context) : _context(&context), _life(context.lifeBlock()) {}

void ReportLazyUnreachable(const std::type_info& type, bool neverInjected) {
    Log::Error("Lazy<" + TypeName(type) + ">::Get: " +
               (neverInjected ? "the handle was never made by a resolver"
                              : "its context has been destroyed") +
               "; returns nullptr.");
}

}  // namespace detail

// typeid on the dereferenced pointer gives the component's dynamic type, not Component; a null
// requester leaves the type null.
Resolver::Resolver(Context& context, Component* requester)
    : Resolver(&context, requester, requester ? &typeid(*requester) : nullptr) {}

Resolver::Resolver(Context& context, const std::type_info& serviceType)
    : Resolver(&context, nullptr, &serviceType) {}

SignalBus& Resolver::signalBus() const {
    return _context->signalBus();
}

std::string Resolver::RequesterName() const {
    if (_requester)
        return detail::TypeName(typeid(*_requester)) + " on '" + _requester->name() + "'";
    if (_requesterType) return detail::TypeName(*_requesterType);
    return _context->label();
}

detail::Found Resolver::ResolveKey(std::size_t key, const std::type_info& type, bool report) const {
    return _context->ResolveBinding(key, type, *this, report);
}

}  // namespace engine

/*
 * Runs one conversion through ConvertibleResources with the configured resource and amount, then
 * writes a log line for each resulting entry.
 */
#include "framework/resources/ConvertibleResourcesLogger.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/resources/ConvertibleResources.hpp"

void ConvertibleResourcesLogger::Inject(engine::Resolver& resolver) {
    _convertibleResources = resolver.Resolve<ConvertibleResources>();
}

void ConvertibleResourcesLogger::GetAndLog() {
    ConvertibleResources* converter = _convertibleResources.Get();
    if (!converter) {
        engine::Log::Error("ConvertibleResourcesLogger on '" + name() +
                           "' has no ConvertibleResources.");
        return;
    }
    const auto converted = converter->GetConvertedResources(resource, amount);
    // The converter has already logged why there is no list, so nothing is added here; an empty
    // list also passes, and prints nothing.
    if (!converted) return;
    for (const ResourceAmountData& line : *converted)
        engine::Log::Info((line.resourceData ? line.resourceData->name : std::string("null")) +
                          ": " + std::to_string(line.amount));
}

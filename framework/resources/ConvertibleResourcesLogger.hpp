#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/resources/ResourceData.hpp"

class ConvertibleResources;

// Debug helper: converts a set amount of one random resource and logs what came out. The
// conversion is a real one and moves the saved position on.
class ConvertibleResourcesLogger : public engine::Component {
public:
    const ResourceData* resource = nullptr;
    int amount = 0;

    void Inject(engine::Resolver& resolver) override;
    void GetAndLog();

private:
    engine::Ref<ConvertibleResources> _convertibleResources;
};

#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/saving/EntitySaver.hpp"

// Keeps the forced-outcome positions of the scene's ConvertibleResources, one entry per random
// resource in list order.
class ConvertibleResourcesSaver : public EntitySaver<std::vector<ConvertibleResourceEntity>> {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const std::vector<ConvertibleResourceEntity>& entity) override;
    std::vector<ConvertibleResourceEntity> GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(_convertibleResources); }

private:
    engine::Ref<ConvertibleResources> _convertibleResources;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

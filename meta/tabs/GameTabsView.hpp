#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/resources/PlayerResource.hpp"

class BagItemsManager;
class TabButton;
class TalentTree;

// Lights the collection and talent tabs' dots while something there can be paid for.
class GameTabsView : public engine::Component {
public:
    // The wallet's views settle within a second; the dots are looked at again then.
    static constexpr float kSecondRefreshDelay = 1.0f;

    // Editor-set.
    engine::Ref<TabButton> shopTabButton;
    engine::Ref<TabButton> talentTabButton;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateNotifications();
    void OnResourceUpdate(const ResourceDictionary& resources);

private:
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<PlayerResource> _playerResource;
    engine::Ref<TalentTree> _talentTree;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};

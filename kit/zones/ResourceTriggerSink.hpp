/*
 * Declares a paid zone with a view, a marker and a collider, all optional. Three switches choose
 * what satisfaction does, and they combine: the zone can reset its price, stop the transfer and
 * hide its view in one go.
 */
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "kit/zones/IResourceTriggerView.hpp"
#include "kit/zones/ResourceTriggerBase.hpp"

class PlayerStorage;

// The pay-in zone: standing in it sends the carried resource unit by unit.
class ResourceTriggerSink : public ResourceTriggerBase {
public:
    bool hideAfterSatisfy = true;
    bool resetTrigger = true;
    bool stopSinkAfterSatisfied = true;
    engine::Collider* _collider = nullptr;
    engine::SceneObject* visual = nullptr;
    engine::Event<> OnViewUpdate;

    void OnCreate() override;
    void UpdateView() override;
    void OnPlayerEnter(PlayerResource* playerResource) override;
    void OnPlayerExit(PlayerResource* playerResource) override;
    void TriggerSatisfied() override;
    void Init() override;
    void PostReceiveResource(const ResourceData* resource, float amount) override;

    void Show();
    void Hide();
    float GetRequiredAmount(float startingRequired, int numTimes) const {
        (void)numTimes;
        return startingRequired;
    }
    bool Shown() const { return _show; }

private:
    void SetColliderOn(bool on);

    // Set by an accepted entry and kept after the exit, so that satisfaction can stop the
    // transfer.
    engine::Ref<PlayerStorage> _playerStorage;
    bool _show = false;
    // Found among this object's components in OnCreate; null if there is none.
    IResourceTriggerView* _view = nullptr;
};

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "combat/DamageableSensorBase.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/physics/ContactListener.hpp"

// A sensor filled by the contacts of the trigger collider on its object: a collider whose object
// carries `tag` and a Damageable of a target team is listed while it can be damaged, and leaves
// the list on exit (while it can still be damaged), on death, or once destroyed.
//
// Contacts are checked every physics step for every collider inside, so membership is a binary
// search over the listed targets' instance ids, never a scan of the list.
class DamageableSensorTrigger : public DamageableSensorBase, public engine::ContactListener {
public:
    // Editor-set: the scene tag a collider's object must carry to count.
    std::string tag;

    const DamageableList& GetDamageables() override { return _activeDamageables; }
    const std::vector<DamageableDistance>& GetDamageablesWithDistances(
        const engine::Transform* fromTransform) override;
    const DamageableList* GetUpdatedDistances(engine::Vector3 from) override;
    // Unlists the target and ends the death subscription its listing made, so a target struck
    // off the list again and again while it stays inside holds one subscription, not one per
    // strike. Its next staying contact lists it again, at the end.
    void RemoveDamageable(Damageable& damageable) override;

    // Forgets every target (and its death subscriptions) and turns the sensor off until
    // StartSensor: it accepts nothing and answers nothing from GetUpdatedDistances.
    void StopSensor();
    void StartSensor();

    // Offered to the editor for choosing the tag.
    std::vector<std::string> GetAllTags() const { return {}; }
    static float SqDistanceFromThis(engine::Vector3 source, engine::Vector3 target) {
        return (target - source).SqrMagnitude();
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The collider's Damageable when the collider counts for this sensor.
    Damageable* Qualify(engine::Collider& other) const;
    void AddDamageable(Damageable& damageable);
    bool IsListed(const Damageable& damageable) const;
    void RemoveListed(Damageable& damageable);
    void PurgeDestroyed();
    void OnTargetHealthEnd(Damageable* damageable, const TeamData* fromTeam, float hitAmount);
    void EndLastSubscription(const Damageable& damageable);
    void DropSubscriptions();

    DamageableList _activeDamageables;
    std::vector<DamageableDistance> _damageableDistances;
    bool _isActive = true;
    // Instance ids of the listed targets, sorted.
    std::vector<std::uint64_t> _listedIds;
    // One entry per death subscription held (a target that came back holds one per entry), so
    // stopping the sensor can take every one of them back; they end with the sensor too.
    using DeathSubscription = std::pair<engine::Ref<Damageable>, engine::ScopedConnection>;
    std::vector<DeathSubscription> _subscriptions;
    std::vector<std::pair<float, Damageable*>> _sortScratch;
};

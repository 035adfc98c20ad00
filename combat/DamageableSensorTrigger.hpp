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
    // Unlists the target (a weapon struck it off); its next staying contact lists it again, at
    // the end, with the death subscription it already holds, so a target struck again and again
    // while it stays inside holds one subscription, not one per strike.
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

    void OnCreate() override;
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
    struct DeathSubscription {
        engine::Ref<Damageable> target;
        engine::ScopedConnection connection;
        // Kept for the target's next listing (it was struck off the list, not gone out).
        bool awaitsRelisting = false;
    };
    std::vector<DeathSubscription> _subscriptions;
    int _awaitingRelisting = 0;
    DeathSubscription* LastSubscription(const Damageable& damageable);
    std::vector<std::pair<float, Damageable*>> _sortScratch;
};

/*
 * Maintains a list of targets from trigger contacts and sorts it by distance on request. Contacts
 * add and remove targets, and a target's death notice takes it off too. Three collections must
 * agree: the target list, a sorted list of its ids for quick lookup, and the death subscriptions.
 * A target removed by hand keeps its subscription, marked as awaiting relisting, so that a
 * continuing contact can list it again without subscribing twice. A counter holds the number of
 * such marks.
 */
#include "combat/DamageableSensorTrigger.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"

namespace {

// A NaN key would break the sort's ordering; such a target goes last.
float SortKey(float sqDistance) {
    return std::isnan(sqDistance) ? std::numeric_limits<float>::infinity() : sqDistance;
}

}  // namespace

const std::vector<DamageableDistance>& DamageableSensorTrigger::GetDamageablesWithDistances(
    const engine::Transform* fromTransform) {
    const engine::Vector3 from = fromTransform ? fromTransform->position() : transform().position();
    _damageableDistances.clear();
    for (const engine::Ref<Damageable>& entry : _activeDamageables) {
        Damageable* damageable = entry.Get();
        // Destroyed entries are skipped here but left in the list; GetUpdatedDistances is what
        // purges them.
        if (!damageable) continue;
        _damageableDistances.push_back(
            {entry, SqDistanceFromThis(from, damageable->transform().position())});
    }
    return _damageableDistances;
}

const DamageableList* DamageableSensorTrigger::GetUpdatedDistances(engine::Vector3 from) {
    if (!_isActive) return nullptr;
    // Has to come before the loop, which dereferences every entry without a null test.
    PurgeDestroyed();
    _sortScratch.clear();
    for (const engine::Ref<Damageable>& entry : _activeDamageables) {
        Damageable* damageable = entry.Get();
        _sortScratch.emplace_back(
            SortKey(SqDistanceFromThis(from, damageable->transform().position())), damageable);
    }
    std::sort(_sortScratch.begin(), _sortScratch.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Writes the sorted order back into the live list, so GetDamageables shows it as well. Both
    // have the same length because nothing is added or dropped after the purge. Targets at squared
    // distances 16, 4 and 9 end up as 4, 9, 16; equal distances have no fixed order. The id list
    // needs no change, as it does not follow this order.
    for (std::size_t i = 0; i < _sortScratch.size(); ++i)
        _activeDamageables[i] = _sortScratch[i].second;
    return &_activeDamageables;
}

void DamageableSensorTrigger::StopSensor() {
    // AddDamageable tests this flag, so a contact reported after the stop cannot refill the lists.
    _isActive = false;
    _damageableDistances.clear();
    _activeDamageables.clear();
    _listedIds.clear();
    DropSubscriptions();
    SetEnabled(false);
}

void DamageableSensorTrigger::StartSensor() {
    // The lists start empty after a stop and fill again through enter and stay contacts.
    _isActive = true;
    SetEnabled(true);
}

// Sensors are made in battle (a sent blade carries one), and the lists of a new one would grow
// entry by entry in the frames its first targets come in.
void DamageableSensorTrigger::OnCreate() {
    DamageableSensorBase::OnCreate();
    constexpr std::size_t kExpectedTargets = 16;
    _activeDamageables.reserve(kExpectedTargets);
    _damageableDistances.reserve(kExpectedTargets);
    _listedIds.reserve(kExpectedTargets);
    _subscriptions.reserve(kExpectedTargets);
    _sortScratch.reserve(kExpectedTargets);
}

void DamageableSensorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (Damageable* damageable = Qualify(other)) AddDamageable(*damageable);
}

// The same test as entering, every step: a target that came in invincible is listed as soon as
// it can be damaged.
void DamageableSensorTrigger::OnTriggerStay(engine::Collider& other) {
    if (Damageable* damageable = Qualify(other)) AddDamageable(*damageable);
}

// A target leaving while invincible or dead stays listed until its death notice.
void DamageableSensorTrigger::OnTriggerExit(engine::Collider& other) {
    Damageable* damageable = Qualify(other);
    if (damageable && damageable->CanBeDamaged()) RemoveListed(*damageable);
}

Damageable* DamageableSensorTrigger::Qualify(engine::Collider& other) const {
    engine::SceneObject& object = other.sceneObject();
    if (!object.HasTag(tag)) return nullptr;
    Damageable* damageable = object.GetComponent<Damageable>();
    if (!damageable) return nullptr;
    // Teams are compared by pointer, so a target without a team matches only a null entry, and an
    // empty targetTeams accepts nobody.
    const bool target = std::find(targetTeams.begin(), targetTeams.end(), damageable->TeamData()) !=
                        targetTeams.end();
    return target ? damageable : nullptr;
}

void DamageableSensorTrigger::AddDamageable(Damageable& damageable) {
    // Stay contacts call this at every step, so the listed test is what prevents duplicates.
    if (!_isActive || !damageable.CanBeDamaged() || IsListed(damageable)) return;
    _activeDamageables.emplace_back(&damageable);
    const std::uint64_t id = damageable.InstanceId();
    // Inserting at the lower bound keeps the ids sorted, which the binary searches rely on: 5 goes
    // into 3, 7, 9 between 3 and 7.
    _listedIds.insert(std::lower_bound(_listedIds.begin(), _listedIds.end(), id), id);
    // The counter spares the search through the subscriptions in the usual case, when no target
    // awaits relisting.
    if (_awaitingRelisting > 0) {
        DeathSubscription* kept = LastSubscription(damageable);
        if (kept && kept->awaitsRelisting) {
            // The old subscription is still connected, so it is taken over. A second one would
            // call the death handler twice for this target.
            kept->awaitsRelisting = false;
            --_awaitingRelisting;
            return;
        }
    }
    _subscriptions.push_back({&damageable, damageable.OnHealthEnd.Connect(
                                               this, &DamageableSensorTrigger::OnTargetHealthEnd)});
}

bool DamageableSensorTrigger::IsListed(const Damageable& damageable) const {
    return std::binary_search(_listedIds.begin(), _listedIds.end(), damageable.InstanceId());
}

void DamageableSensorTrigger::RemoveListed(Damageable& damageable) {
    const auto id = std::lower_bound(_listedIds.begin(), _listedIds.end(), damageable.InstanceId());
    // A target that is not listed is ignored, which happens when one dies after being removed by
    // hand.
    if (id == _listedIds.end() || *id != damageable.InstanceId()) return;
    _listedIds.erase(id);
    const auto entry = std::find(_activeDamageables.begin(), _activeDamageables.end(), &damageable);
    if (entry != _activeDamageables.end()) _activeDamageables.erase(entry);
}

// Entries of destroyed targets read as null; their ids are rebuilt from the survivors (only
// when something was dropped), and their subscriptions went with them.
void DamageableSensorTrigger::PurgeDestroyed() {
    const auto dead = [](const engine::Ref<Damageable>& entry) { return !entry; };
    if (std::erase_if(_activeDamageables, dead) == 0) return;
    // A destroyed target can no longer be asked for its id, so its entry cannot be picked out of
    // the id list.
    _listedIds.clear();
    for (const engine::Ref<Damageable>& entry : _activeDamageables)
        _listedIds.push_back(entry->InstanceId());
    // The survivors come in list order, which may be order of distance, so the ids must be sorted
    // again.
    std::sort(_listedIds.begin(), _listedIds.end());
    std::erase_if(_subscriptions, [this](const DeathSubscription& subscription) {
        if (subscription.target) return false;
        // Keeps the counter equal to the number of marked records; the predicate runs exactly once
        // per record, so each mark is subtracted once.
        if (subscription.awaitsRelisting) --_awaitingRelisting;
        return true;
    });
}

void DamageableSensorTrigger::RemoveDamageable(Damageable& damageable) {
    if (!IsListed(damageable)) return;
    RemoveListed(damageable);
    // The death subscription stays connected and is only marked. With A, B, C listed, removing A
    // while its contact goes on gives B, C and then B, C, A at the next stay, provided A can still
    // be damaged.
    DeathSubscription* kept = LastSubscription(damageable);
    if (kept && !kept->awaitsRelisting) {
        kept->awaitsRelisting = true;
        ++_awaitingRelisting;
    }
}

void DamageableSensorTrigger::OnTargetHealthEnd(Damageable* damageable,
                                                const TeamData* /*fromTeam*/, float /*hitAmount*/) {
    if (!damageable) return;
    // The list entry goes first, then the subscription; a target awaiting relisting has only the
    // second, and its mark is cleared with it.
    RemoveListed(*damageable);
    EndLastSubscription(*damageable);
}

DamageableSensorTrigger::DeathSubscription* DamageableSensorTrigger::LastSubscription(
    const Damageable& damageable) {
    // A target may have several records, so the search runs from the back and takes the newest
    // that is still connected. The returned pointer is valid only until the subscription vector
    // changes.
    const auto record = std::find_if(_subscriptions.rbegin(), _subscriptions.rend(),
                                     [&damageable](const DeathSubscription& s) {
                                         return s.target == &damageable && s.connection.connected();
                                     });
    return record == _subscriptions.rend() ? nullptr : &*record;
}

// The one subscribed last ends, as the event's own removal would pick; none left, nothing.
void DamageableSensorTrigger::EndLastSubscription(const Damageable& damageable) {
    DeathSubscription* record = LastSubscription(damageable);
    if (!record) return;
    if (record->awaitsRelisting) --_awaitingRelisting;
    record->connection.Reset();
    // Subtracting the start of the storage turns the pointer into an index: the third record gives
    // 2.
    _subscriptions.erase(_subscriptions.begin() + (record - _subscriptions.data()));
}

// Ended as removals are: a death notice already going on still reaches the sensor.
void DamageableSensorTrigger::DropSubscriptions() {
    for (DeathSubscription& subscription : _subscriptions) subscription.connection.Reset();
    _subscriptions.clear();
    // All marks went with the records; a leftover count would make AddDamageable search for marks
    // that no longer exist.
    _awaitingRelisting = 0;
}

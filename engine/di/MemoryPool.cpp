/*
 * Keeps pooled components in _items and refers to them by index: _free stacks the indices ready
 * for reuse, and _index maps a component back to its slot. SpawnItem pops a free index or has
 * MakeItem build a new item, and DespawnItem switches the item off and pushes its index back.
 * Items destroyed elsewhere leave dead slots, which Prune removes by compacting _items and
 * renumbering the other two containers. An index is therefore good only until the next Prune.
 */
#include "engine/di/MemoryPool.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Internal.hpp"

namespace engine {

namespace {
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
}  // namespace

MemoryPoolBase::MemoryPoolBase(Context& context, const ObjectTemplate& objectTemplate,
                               int initialSize, const std::type_info& itemType, Finder finder)
    : _context(&context),
      _template(&objectTemplate),
      _initialSize(std::max(initialSize, 0)),
      _itemType(&itemType),
      _finder(finder) {
    _inactiveTemplate.name = objectTemplate.name;
    // Items are built inactive, so a fresh item is injected but not created until spawned.
    if (objectTemplate.build) {
        _inactiveTemplate.build = [this](SceneObject& root) {
            _template->build(root);
            root.SetActive(false);
        };
    }
}

MemoryPoolBase::~MemoryPoolBase() = default;

std::string MemoryPoolBase::Label() const {
    return "MemoryPool<" + detail::TypeName(*_itemType) + "> of '" + _template->name + "'";
}

// Dead slots are not counted, so the result is right even before a Prune.
int MemoryPoolBase::numActive() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const Item& item) {
        return item.component && item.active;
    }));
}

int MemoryPoolBase::numInactive() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const Item& item) {
        return item.component && !item.active;
    }));
}

int MemoryPoolBase::numTotal() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(),
                                          [](const Item& item) { return bool(item.component); }));
}

void MemoryPoolBase::Prefill() {
    if (_initialSize == 0) return;
    _context->WhenSceneReady([this] { Reserve(_initialSize); });
}

// Live items keep their order and move down over dead ones. With items A, dead, C and _free {2,
// 1}, remap is {0, kNone, 1}, so _free becomes {1} and C is found at 1.
void MemoryPoolBase::Prune() {
    _sawDead = false;
    std::vector<std::size_t> remap(_items.size(), kNone);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i].component) continue;
        remap[i] = kept;
        if (kept != i) _items[kept] = std::move(_items[i]);
        ++kept;
    }
    _items.resize(kept);
    std::vector<std::size_t> free;
    for (std::size_t index : _free)
        if (remap[index] != kNone) free.push_back(remap[index]);
    _free.swap(free);
    _index.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) _index[_items[i].component.Get()] = i;
}

void MemoryPoolBase::Reserve(int count) {
    Prune();
    // The count includes items that are out: with 3 held, Reserve(5) makes 2.
    while (static_cast<int>(_items.size()) < count) {
        const std::size_t index = MakeItem();
        if (index == kNone) return;
        _free.push_back(index);
    }
}

// The new index is not put in _free here: Reserve adds it, while SpawnItem uses it at once.
std::size_t MemoryPoolBase::MakeItem() {
    // Pruning has to come before the push below, since it would renumber the index being returned.
    if (_sawDead) Prune();
    SceneObject* object =
        _context->Spawn(_inactiveTemplate, Vector3::zero(), Quaternion::Identity(), nullptr);
    if (!object) {
        Log::Error(Label() + " could not make an item.");
        return kNone;
    }
    // An item comes from the pool's template, which lives for the run; the inactive wrapper
    // goes with the pool, and a copy of an item is a plain fresh spawn.
    object->_spawnedFrom = _template;
    Component* component = _finder(*object);
    if (!component) {
        Log::Error(Label() + ": the template's object has no " + detail::TypeName(*_itemType) +
                   "; it is destroyed.");
        if (Application::HasCurrent()) Destroy(object);
        return kNone;
    }
    Item item;
    item.root = Ref<SceneObject>(object);
    item.component = Ref<Component>(component);
    // Null when the component does not implement Poolable; its spawns and despawns then run no
    // hooks.
    item.hooks = dynamic_cast<Poolable*>(component);
    _items.push_back(std::move(item));
    _index[component] = _items.size() - 1;
    return _items.size() - 1;
}

Component* MemoryPoolBase::SpawnItem(const Vector3* position, const Quaternion* rotation) {
    std::size_t index = kNone;
    // Dead entries are popped and skipped here; their slots stay in _items until MakeItem or
    // Reserve prunes.
    while (!_free.empty() && index == kNone) {
        const std::size_t candidate = _free.back();
        _free.pop_back();
        if (_items[candidate].component && _items[candidate].root)
            index = candidate;
        else
            _sawDead = true;
    }
    if (index == kNone) index = MakeItem();
    if (index == kNone) return nullptr;
    Component* component = _items[index].component.Get();
    SceneObject* root = _items[index].root.Get();
    // Set before activation, so that an item despawned while it wakes passes DespawnItem's active
    // check.
    _items[index].active = true;
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    // Hooks may spawn from this pool and move the items: only indices are kept across them.
    root->SetActive(true);
    // Activation can destroy the component, and hooks is a raw pointer into it.
    if (_items[index].component && _items[index].hooks) _items[index].hooks->OnSpawned();
    return component;
}

void MemoryPoolBase::DespawnItem(Component* item) {
    const auto it = item ? _index.find(item) : _index.end();
    // A destroyed item's entry can linger in _index, so the slot must still refer to this very
    // component.
    if (it == _index.end() || _items[it->second].component.Get() != item) {
        Log::Error("Despawn: the item is not from " + Label() + "; ignored.");
        return;
    }
    const std::size_t index = it->second;
    if (!_items[index].active) {
        Log::Error("Despawn: the item of " + Label() + " is already despawned; ignored.");
        return;
    }
    // Cleared before the hook, so a second despawn from inside OnDespawned is refused instead of
    // recursing.
    _items[index].active = false;
    if (_items[index].hooks) _items[index].hooks->OnDespawned();
    if (SceneObject* root = _items[index].root.Get()) root->SetActive(false);
    // Pushed last, so a Spawn made inside the hook cannot hand out this item.
    _free.push_back(index);
}

void MemoryPoolBase::DestroyItems() {
    if (Application::HasCurrent()) {
        for (const Item& item : _items)
            if (SceneObject* root = item.root.Get()) Destroy(root);
    }
    _items.clear();
    _free.clear();
    _index.clear();
}

}  // namespace engine

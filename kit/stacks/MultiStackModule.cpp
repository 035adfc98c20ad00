/*
 * Deals previews out over several columns, one per column before the next row begins. Place
 * advances a column and row cursor, and both Push and RearrangeStack go through it, so the layout
 * follows from the list order alone.
 */
#include "kit/stacks/MultiStackModule.hpp"

#include "engine/core/SceneObject.hpp"

void MultiStackModule::Place(engine::SceneObject& preview) {
    engine::Transform& t = preview.transform();
    t.SetParent(stackRoots[static_cast<std::size_t>(_lastColumnIndex)]);
    t.SetLocalPosition(engine::Vector3::up() * _lastRowHeight);
    t.SetLocalRotation(engine::Quaternion{});
    // With three columns and a gap of 0.2, the fourth preview lands in column 0 at height 0.2.
    if (++_lastColumnIndex >= static_cast<int>(stackRoots.size())) {
        _lastColumnIndex = 0;
        _lastRowHeight += stackGap;
    }
}

void MultiStackModule::Push(engine::SceneObject& preview) {
    if (stackRoots.empty()) return;
    Place(preview);
    resourcePreviews.push_back(&preview);
}

engine::SceneObject* MultiStackModule::Pop() {
    return Pop(static_cast<int>(resourcePreviews.size()) - 1);
}

engine::SceneObject* MultiStackModule::Pop(int index) {
    if (!CanPop(index)) return nullptr;
    engine::SceneObject* preview = resourcePreviews[static_cast<std::size_t>(index)];
    resourcePreviews.erase(resourcePreviews.begin() + index);
    // A removal moves each later preview back one place, so the whole layout is dealt again.
    RearrangeStack();
    return preview;
}

void MultiStackModule::RearrangeStack() {
    _lastColumnIndex = 0;
    _lastRowHeight = 0.0f;
    if (stackRoots.empty()) return;
    for (engine::SceneObject* preview : resourcePreviews) Place(*preview);
}

engine::Vector3 MultiStackModule::GetOpenPosition() {
    if (stackRoots.empty()) return transform().position();
    return stackRoots[static_cast<std::size_t>(_lastColumnIndex)]->position() +
           engine::Vector3::up() * _lastRowHeight;
}

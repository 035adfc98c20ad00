/*
 * Keeps previews in one column, in list order from the bottom up, with _lastStackHeight as the
 * offset of the next free place. Push and Pop move that offset by one stackGap, while
 * RearrangeStack rebuilds it from the list. Clear resets it at once and leaves the destroying to a
 * routine.
 */
#include "kit/stacks/LinearStackModule.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "kit/tweens/FollowXZ.hpp"

void LinearStackModule::Push(engine::SceneObject& preview) {
    engine::Transform& t = preview.transform();
    t.SetParent(&Root());
    // With a gap of 0.2, the first three previews sit at 0, 0.2 and 0.4 above the root.
    t.SetPosition(Root().position() + engine::Vector3::up() * _lastStackHeight);
    t.SetLocalRotation(engine::Quaternion{});
    resourcePreviews.push_back(&preview);
    _lastStackHeight += stackGap;
}

engine::SceneObject* LinearStackModule::Pop() {
    // An empty pile gives index -1, which CanPop refuses, so the result is null.
    return Pop(static_cast<int>(resourcePreviews.size()) - 1);
}

engine::SceneObject* LinearStackModule::Pop(int index) {
    if (!CanPop(index)) return nullptr;
    engine::SceneObject* preview = resourcePreviews[static_cast<std::size_t>(index)];
    if (auto* follower = preview->GetComponent<FollowXZ>()) follower->Stop();
    resourcePreviews.erase(resourcePreviews.begin() + index);
    _lastStackHeight -= stackGap;
    // The object is still alive here; destroying it is left to the caller.
    return preview;
}

engine::Vector3 LinearStackModule::GetOpenPosition() {
    return Root().position() + engine::Vector3::up() * _lastStackHeight;
}

void LinearStackModule::Clear() {
    _lastStackHeight = 0.0f;
    if (resourcePreviews.empty()) return;
    engine::StartRoutine(*this, ClearPreviews(resourcePreviews));
}

engine::Routine LinearStackModule::ClearPreviews(std::vector<engine::SceneObject*> previews) {
    while (!previews.empty()) {
        engine::SceneObject* last = previews.back();
        previews.pop_back();
        // A preview popped since the copy was made is no longer in the list and belongs to whoever
        // popped it, so it is not destroyed.
        auto it = std::find(resourcePreviews.begin(), resourcePreviews.end(), last);
        if (it != resourcePreviews.end()) {
            resourcePreviews.erase(it);
            engine::Destroy(last);
        }
        co_await engine::NextFrame();
    }
}

void LinearStackModule::Show() {
    for (engine::SceneObject* preview : resourcePreviews) preview->SetActive(true);
}

void LinearStackModule::Hide() {
    for (engine::SceneObject* preview : resourcePreviews) preview->SetActive(false);
}

void LinearStackModule::RearrangeStack() {
    float h = 0.0f;
    for (engine::SceneObject* preview : resourcePreviews) {
        preview->transform().SetLocalPosition(engine::Vector3::up() * h);
        h += stackGap;
    }
    _lastStackHeight = h;
}

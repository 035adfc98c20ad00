/*
 * Walks a root canvas's hierarchy, parents before children and siblings in order, and records the
 * graphics under a screen point. CollectHits seeds the walk with the root's sorting order and the
 * blocking state above it; Visit then hands owner, order and blocking down while one draw counter
 * runs through the whole walk. Raycast narrows the walk to one raycaster and sorts what it added,
 * whereas CollectHits leaves sorting to its caller.
 */
#include "engine/ui/GraphicRaycaster.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

namespace {

// What an object inherits from above. Visit takes it by value, so a change made at one object
// reaches its subtree but not its siblings.
struct WalkState {
    const GraphicRaycaster* owner = nullptr;
    int sortingOrder = 0;
    bool blocks = true;
};

// Holds what stays the same for the whole walk, plus drawIndex, which has to be shared by all
// visits to give a single front-to-back order.
struct Walk {
    const GraphicRaycaster* only;
    Vector2 screenPoint;
    std::uint64_t rootOrder;
    bool overlay;
    std::vector<RaycastResult>* results;
    int drawIndex = 0;

    // `parent` is the rectangle of the object's parent (null when it has none), of `parentSize`,
    // synced by this walk; the root syncs within its own parent.
    void Visit(SceneObject& object, WalkState state, bool isRoot, const RectTransform* parent,
               Vector2 parentSize) {
        if (!object.activeInHierarchy()) return;
        if (Canvas* canvas = object.GetComponent<Canvas>()) {
            // A disabled canvas takes its whole subtree out of the walk, nested canvases included.
            if (!canvas->enabled()) return;
            // A nested canvas that does not override sorting keeps the order inherited from above;
            // the root's own order was already set by CollectHits.
            if (!isRoot && canvas->overrideSorting) state.sortingOrder = canvas->sortingOrder;
            if (auto* raycaster = object.GetComponent<GraphicRaycaster>();
                raycaster && raycaster->enabledInHierarchy())
                state.owner = raycaster;
        }
        RectTransform* rect = object.GetComponent<RectTransform>();
        // Below the root a canvas is nested and drives nothing.
        Vector2 size;
        if (rect && isRoot) {
            rect->SyncTransform();
            size = rect->size();
        } else if (rect) {
            size = rect->SyncTransformWithin(parent, parentSize, nullptr);
        }

        bool objectBlocks = true;
        bool ignoresParents = false;
        bool clips = false;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (!c->enabled() || c->IsPendingDestroy()) continue;
            if (const auto* group = ComponentCast<CanvasGroup>(c)) {
                objectBlocks = objectBlocks && group->blocksRaycasts;
                ignoresParents = ignoresParents || group->ignoreParentGroups;
            } else if (ComponentCast<RectMask>(c)) {
                clips = true;
            }
        }
        // The top-down counterpart of CanvasGroup::Effective: under a non-blocking parent, a
        // blocking group that ignores its parents brings raycasts back for its subtree, while an
        // ordinary one does not.
        state.blocks = ignoresParents ? objectBlocks : state.blocks && objectBlocks;
        // What a mask cuts away is cut for the whole subtree.
        if (clips && rect && !rect->ContainsScreenPoint(screenPoint)) return;

        for (std::size_t i = 0; i < object.components().size(); ++i) {
            auto* graphic = ComponentCast<Graphic>(object.components()[i].get());
            if (!graphic || !graphic->enabledInHierarchy()) continue;
            // Numbered before the filters below, so a graphic that is rejected still takes a place
            // and the depths do not depend on `only`. For a background, button and label numbered
            // 0, 1 and 2, a hit on the button alone has depth 1.
            const int depth = drawIndex++;
            // Graphics with no raycaster on their canvas or any canvas above cannot be hit.
            if (!state.owner || (only && state.owner != only)) continue;
            if (!graphic->raycastTarget || !state.blocks) continue;
            // A graphic seen exactly edge-on (z of 0) counts as reversed.
            if (state.owner->ignoreReversedGraphics && graphic->transform().forward().z <= 0.0f)
                continue;
            if (!graphic->HitTest(screenPoint)) continue;
            RaycastResult hit;
            hit.sceneObject = &object;
            hit.graphic = graphic;
            hit.module = const_cast<GraphicRaycaster*>(state.owner);
            hit.screenPosition = screenPoint;
            // Without a rectangle, the screen point at z 0 serves as the world position.
            Vector3 world(screenPoint.x, screenPoint.y, 0.0f);
            if (rect) rect->ScreenPointToWorldPoint(screenPoint, world);
            hit.worldPosition = world;
            hit.sortingOrder = state.sortingOrder;
            hit.depth = depth;
            hit.rootOrder = rootOrder;
            hit.overlay = overlay;
            results->push_back(std::move(hit));
        }
        Transform& transform = object.transform();
        // Children come after the object's own graphics and get higher depths, which puts them in
        // front.
        for (int i = 0; i < transform.childCount(); ++i)
            Visit(transform.GetChild(i)->sceneObject(), state, false, rect, size);
    }
};

}  // namespace

void GraphicRaycaster::OnEnable() {
    UISystem::Current().Add(*this);
}

void GraphicRaycaster::OnDisable() {
    if (Application::HasCurrent()) UISystem::Current().Remove(*this);
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::CollectHits(Canvas& rootCanvas, const GraphicRaycaster* only,
                                   Vector2 screenPoint, std::vector<RaycastResult>& results) {
    SceneObject& root = rootCanvas.sceneObject();
    if (!root.activeInHierarchy() || !rootCanvas.enabled()) return;
    if (auto* rect = rootCanvas.GetComponent<RectTransform>()) rect->SyncTransforms();
    // Holds what the root inherits. Groups are read from the parent upward, because Visit folds in
    // the root's own, including one that ignores its parents.
    WalkState state;
    state.sortingOrder = rootCanvas.sortingOrder;
    // Groups above the root canvas still count.
    if (const SceneObject* parent = root.parentObject())
        state.blocks = CanvasGroup::Effective(*parent).blocksRaycasts;
    Walk walk{only, screenPoint, rootCanvas.sceneObject().InstanceId(),
              rootCanvas.renderMode == RenderMode::ScreenSpaceOverlay, &results};
    walk.Visit(root, state, true, nullptr, Vector2::zero());
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* own = canvas();
    if (!own || !enabledInHierarchy()) return;
    // Only the hits appended here are sorted; what the caller already had in the list keeps its
    // place.
    const std::size_t first = results.size();
    CollectHits(own->rootCanvas(), this, screenPoint, results);
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              RaycastResult::InFront);
}

void GraphicRaycaster::Raycast(const PointerEventData& data,
                               std::vector<RaycastResult>& results) const {
    Raycast(data.position, results);
}

}  // namespace engine

/*
 * Spreads the children between two end points centred on this object and tweens them into place.
 * Arranging runs at start, shortly after each enable, and whenever the child count differs from
 * the last arranged one.
 */
#include "board/HorizontalLayoutGroup3D.hpp"

#include "board/GridManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"

void HorizontalLayoutGroup3D::Inject(engine::Resolver& resolver) {
    // The grid is optional; without one the children are not laid flat.
    _gridManager = resolver.TryResolve<GridManager>();
}

void HorizontalLayoutGroup3D::OnStart() {
    _startPoint = {-totalSpace / 2.0f, 0.0f, 0.0f};
    _endPoint = {totalSpace / 2.0f, 0.0f, 0.0f};
    Arrange();
}

void HorizontalLayoutGroup3D::OnEnable() {
    engine::Tween::InvokeLater(*this, kEnableDelay, &HorizontalLayoutGroup3D::Arrange, true);
}

void HorizontalLayoutGroup3D::OnUpdate() {
    if (transform().childCount() != _lastFrameChildCount) Arrange();
}

void HorizontalLayoutGroup3D::Arrange() {
    const int n = transform().childCount();
    const GridManager* grid = _gridManager.Get();
    const float lie = grid && grid->GridDimension() == ::GridDimension::XZ ? 90.0f : 0.0f;
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = transform().GetChild(i);
        // Stops a move still running from an earlier arrange, so two tweens do not pull on one
        // child.
        engine::Tween::KillOn(child);
        if (!child || child->sceneObject().IsPendingDestroy()) continue;
        // With totalSpace at 10, three children go to x = -5, 0 and 5. A single child is centred,
        // which also avoids dividing by zero.
        const engine::Vector3 at =
            n == 1 ? engine::Vector3::zero()
                   : _startPoint + (_endPoint - _startPoint) *
                                       (static_cast<float>(i) / static_cast<float>(n - 1));
        const float tilt = engine::Random::Range(0, 2) == 0 ? kTilt : -kTilt;
        engine::Tween::LocalMove(*child, at, kArrangeDuration);
        engine::Tween::LocalRotate(*child, {lie, 0.0f, tilt}, kArrangeDuration);
    }
    _lastFrameChildCount = n;
}

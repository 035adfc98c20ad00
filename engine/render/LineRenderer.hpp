#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A polyline as it would be drawn: its points (in world space, or in the object's space when
// useWorldSpace is off), its width from start to end and its colour gradient along it.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin. A negative count is refused (logged).
    void SetPositionCount(int count);
    // A bad index is refused (logged); reads give the zero vector.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    // Replaces every point (and the count).
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return _positions; }
    // A point in world space whatever useWorldSpace says.
    Vector3 WorldPosition(int index) const;

    // The gradient along the line, 0 at the first point and 1 at the last (white by default).
    const Gradient& colorGradient() const { return _gradient; }
    void SetColorGradient(const Gradient& gradient) { _gradient = gradient; }
    Color startColor() const { return _gradient.Evaluate(0.0f); }
    Color endColor() const { return _gradient.Evaluate(1.0f); }
    // Setting one end makes the gradient a blend between the two end colours.
    void SetStartColor(Color color) { SetEndColors(color, endColor()); }
    void SetEndColor(Color color) { SetEndColors(startColor(), color); }
    void SetEndColors(Color start, Color end);

    // The drawn width at t along the line (0 to 1).
    float WidthAt(float t) const;

    // The box around the points in the world.
    Bounds bounds() const override;

private:
    bool CheckIndex(int index) const;

    std::vector<Vector3> _positions;
    Gradient _gradient;
};

}  // namespace engine

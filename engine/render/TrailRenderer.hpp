#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class EffectsRunner;

// The streak an object leaves behind as it would be drawn: the world points it passed, each kept
// for `time` seconds of scaled game time, with widths and colours from the head to the tail.
//
// Stepped by EffectsRunner (FramePhase::Tweens): every frame the points age by the scaled frame
// time and those as old as `time` go; then, while emitting, the object's position is added when it
// is the first point or lies at least minVertexDistance from the newest one. A disabled trail keeps
// its points but neither ages nor grows.
class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Drops every point.
    void Clear();
    int positionCount() const { return static_cast<int>(_points.size() - _head); }
    // Oldest first; a bad index is refused (logged) with the zero vector.
    Vector3 GetPosition(int index) const;
    // Age in seconds of a point (0 for a bad index).
    float GetAge(int index) const;

    // The box around the points and the object.
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsRunner;

    struct Point {
        Vector3 position;
        double age;
    };

    void Step();

    std::vector<Point> _points;
    std::size_t _head = 0;  // points before it are gone
    EffectsRunner* _runner = nullptr;
};

}  // namespace engine

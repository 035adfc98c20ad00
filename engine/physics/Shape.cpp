/*
 * Answers geometric questions about world-space boxes, spheres and capsules: bounds, nearest
 * points, casts and contacts. Spheres and capsules share one form, a segment core with a radius,
 * so round pairs reduce to a distance between segments, while most box work happens in the box's
 * own frame, where clamping gives the nearest point. Overlap finds one normal, depth and point;
 * ContactPoints then takes that contact, with the shapes in the same order, and widens it to as
 * many as four points. Contact normals point from the second shape to the first.
 */
#include "engine/physics/Shape.hpp"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Compared with squared lengths, so it stands for a length of 1e-6; kParallel is compared with a
// plain direction component instead.
constexpr float kTinySqr = 1e-12f;
constexpr float kParallel = 1e-12f;

float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

void Set(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

Vector3 Unit(int i, float sign) {
    Vector3 v;
    Set(v, i, sign);
    return v;
}

Vector3 SafeNormal(Vector3 v, Vector3 fallback) {
    const float sqr = v.SqrMagnitude();
    if (sqr < kTinySqr) return fallback;
    return v / std::sqrt(sqr);
}

// The dot products undo the box's rotation only if its axes are unit length and perpendicular.
// Size stays in halfExtents, so distances and ray parameters are the same in both frames.
Vector3 ToLocal(const WorldShape& box, Vector3 point) {
    const Vector3 v = point - box.center;
    return {Vector3::Dot(v, box.axes[0]), Vector3::Dot(v, box.axes[1]),
            Vector3::Dot(v, box.axes[2])};
}

Vector3 LocalToWorldDirection(const WorldShape& box, Vector3 local) {
    return box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

Vector3 LocalToWorld(const WorldShape& box, Vector3 local) {
    return box.center + LocalToWorldDirection(box, local);
}

Vector3 ClampToBox(Vector3 local, Vector3 e) {
    return {Clamp(local.x, -e.x, e.x), Clamp(local.y, -e.y, e.y), Clamp(local.z, -e.z, e.z)};
}

float SqrDistanceToBoxLocal(Vector3 local, Vector3 e) {
    return (local - ClampToBox(local, e)).SqrMagnitude();
}

// A point on a face is not inside, so a ray that starts on a face and heads inward still hits at
// distance 0.
bool StrictlyInsideBoxLocal(Vector3 local, Vector3 e) {
    return std::fabs(local.x) < e.x && std::fabs(local.y) < e.y && std::fabs(local.z) < e.z;
}

// Slab test of a ray against a centred box: the parameters where it enters and leaves, and
// the axis it enters through. False when the line misses or the box is wholly behind.
bool Slabs(Vector3 o, Vector3 d, Vector3 e, float& tEnter, float& tExit, int& enterAxis) {
    // The interval inside the box is narrowed one axis at a time. From (-3, 0, 0) along +x against
    // half extents of 1, x gives 2 to 4 and the parallel y and z axes leave it alone, so tEnter is
    // 2, tExit 4 and enterAxis 0.
    tEnter = -kInfinity;
    tExit = kInfinity;
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float oi = Get(o, i);
        const float di = Get(d, i);
        const float ei = Get(e, i);
        if (std::fabs(di) < kParallel) {
            if (oi < -ei || oi > ei) return false;
            continue;
        }
        const float inv = 1.0f / di;
        float t1 = (-ei - oi) * inv;
        float t2 = (ei - oi) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    // An origin inside the box still returns true, with a negative tEnter, so callers check tEnter
    // themselves.
    return tExit >= 0.0f;
}

// Entering parameter of a ray (unit direction) into a sphere; false when it misses or the
// entry lies behind the origin.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.SqrMagnitude() - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    // The perpendicular form keeps precision when the sphere is far from the origin.
    const Vector3 perpendicular = m - d * b;
    const float disc = r * r - perpendicular.SqrMagnitude();
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // From inside the sphere the entry is behind the origin and t is negative. With the centre 5
    // ahead and radius 1, b is -5, disc 1 and t 4.
    return t >= 0.0f;
}

// A capsule by its first end, unit axis and length (0 for a sphere).
bool RayCapsule(Vector3 o, Vector3 d, Vector3 p0, Vector3 axis, float length, float r, float& t,
                Vector3& normal) {
    // The hit is the earliest of the curved side and the two end spheres. The origin must lie
    // outside the capsule: from within, the far end sphere could be reported although its near
    // surface is buried in the capsule.
    float best = kInfinity;
    if (length > 0.0f) {
        const Vector3 m = o - p0;
        const float mAxis = Vector3::Dot(m, axis);
        const float dAxis = Vector3::Dot(d, axis);
        const Vector3 mp = m - axis * mAxis;
        const Vector3 dp = d - axis * dAxis;
        const float dpLengthSqr = dp.SqrMagnitude();
        if (dpLengthSqr > kTinySqr) {
            const float dpLength = std::sqrt(dpLengthSqr);
            const Vector3 dpUnit = dp / dpLength;
            const float b = Vector3::Dot(mp, dpUnit);
            const Vector3 w = mp - dpUnit * b;
            const float disc = r * r - w.SqrMagnitude();
            if (disc < 0.0f) return false;  // the infinite cylinder is missed, so is the capsule
            // The side is solved as a circle in the plane across the axis; dividing by dpLength
            // turns a distance in that plane back into one along the ray.
            const float tc = (-b - std::sqrt(disc)) / dpLength;
            if (tc >= 0.0f) {
                // s is how far along the axis the side is met; outside 0 to length only an end
                // sphere can be the entry.
                const float s = mAxis + dAxis * tc;
                if (s >= 0.0f && s <= length) {
                    best = tc;
                    normal = SafeNormal(mp + dp * tc, -d);
                }
            }
        } else if (mp.SqrMagnitude() > r * r) {
            return false;  // parallel to the axis and outside the radius
        }
    }
    float ts = 0.0f;
    if (RaySphere(o, d, p0, r, ts) && ts < best) {
        best = ts;
        normal = SafeNormal(o + d * ts - p0, -d);
    }
    if (length > 0.0f) {
        const Vector3 p1 = p0 + axis * length;
        if (RaySphere(o, d, p1, r, ts) && ts < best) {
            best = ts;
            normal = SafeNormal(o + d * ts - p1, -d);
        }
    }
    if (best == kInfinity) return false;
    t = best;
    return true;
}

// The point of a sphere's centre or a capsule's segment nearest to a point.
Vector3 CoreClosest(const WorldShape& shape, Vector3 point) {
    if (shape.length <= 0.0f) return shape.a;
    return shape.a +
           shape.axis * Clamp(Vector3::Dot(point - shape.a, shape.axis), 0.0f, shape.length);
}

// The point of segment a-b nearest to a box (world space), by golden-section search: the
// distance to a convex set along a segment is convex.
Vector3 SegmentPointNearestBox(const WorldShape& box, Vector3 a, Vector3 b) {
    const Vector3 la = ToLocal(box, a);
    const Vector3 lb = ToLocal(box, b);
    const Vector3 e = box.halfExtents;
    const auto f = [&](float t) { return SqrDistanceToBoxLocal(la + (lb - la) * t, e); };
    constexpr float kRatio = 0.61803398875f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    // Each pass keeps 0.618 of the interval and reuses one of the two probes, so it costs one new
    // evaluation. After 40 passes about 4e-9 of it is left, finer than a float near 1 resolves.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(x2);
        }
    }
    float t = 0.5f * (lo + hi);
    float ft = f(t);
    // The search only closes in on the ends, so both are tried exactly; ft is updated so that the
    // far end must beat the better of the two.
    if (const float f0 = f(0.0f); f0 < ft) t = 0.0f, ft = f0;
    if (f(1.0f) < ft) t = 1.0f;
    return a + (b - a) * t;
}

// A round shape (segment core a-b, radius r; a == b for a sphere) against a box.
bool RoundVersusBox(Vector3 a, Vector3 b, float r, const WorldShape& box, ShapeContact* contact) {
    const Vector3 core = (b - a).SqrMagnitude() > kTinySqr ? SegmentPointNearestBox(box, a, b) : a;
    const Vector3 local = ToLocal(box, core);
    const Vector3 clamped = ClampToBox(local, box.halfExtents);
    const float sqr = (local - clamped).SqrMagnitude();
    if (sqr > r * r) return false;
    if (!contact) return true;
    if (sqr > kTinySqr) {
        const float distance = std::sqrt(sqr);
        const Vector3 onBox = LocalToWorld(box, clamped);
        contact->normal = (core - onBox) / distance;
        contact->penetration = r - distance;
        // Midway through the overlap: with r 1 and the core 0.8 from a face, penetration is 0.2
        // and the point lies 0.1 inside the box.
        contact->point = onBox - contact->normal * (contact->penetration * 0.5f);
        return true;
    }
    // The core is inside the box: leave through the nearest face.
    int axis = 0;
    float depth = kInfinity;
    for (int i = 0; i < 3; ++i) {
        const float faceDepth = Get(box.halfExtents, i) - std::fabs(Get(local, i));
        if (faceDepth < depth) {
            depth = faceDepth;
            axis = i;
        }
    }
    const float sign = Get(local, axis) < 0.0f ? -1.0f : 1.0f;
    contact->normal = box.axes[axis] * sign;
    // The core must travel depth to the face and then r beyond it. At local x 0.7 in half extents
    // of 1, with r 0.5, depth is 0.3 and penetration 0.8, along the box's +x axis.
    contact->penetration = r + depth;
    contact->point = core + contact->normal * depth;
    return true;
}

// Separating axis test: two boxes are apart exactly when a face normal or a cross product of their
// edges shows a gap between their projections, so the first gap ends the work. Otherwise the axis
// with the least overlap gives the normal and penetration.
bool BoxVersusBox(const WorldShape& first, const WorldShape& second, ShapeContact* contact) {
    const Vector3 t = second.center - first.center;
    float best = kInfinity;
    Vector3 bestNormal = Vector3::up();
    const auto test = [&](Vector3 axis) {
        const float sqr = axis.SqrMagnitude();
        if (sqr < 1e-8f) return true;  // parallel edges: the face axes decide
        axis = axis / std::sqrt(sqr);
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += Get(first.halfExtents, i) * std::fabs(Vector3::Dot(first.axes[i], axis));
            rb += Get(second.halfExtents, i) * std::fabs(Vector3::Dot(second.axes[i], axis));
        }
        const float distance = Vector3::Dot(t, axis);
        const float penetration = ra + rb - std::fabs(distance);
        if (penetration < 0.0f) return false;
        // The strict comparison lets an earlier axis win a tie, so face axes are preferred to edge
        // pairs.
        if (penetration < best) {
            best = penetration;
            // Turned to point from second to first. For aligned boxes with half extents of 1 and
            // second 1.5 along +x, penetration is 2 - 1.5 = 0.5 and the normal is -x.
            bestNormal = distance > 0.0f ? -axis : axis;
        }
        return true;
    };
    for (const Vector3& axis : first.axes)
        if (!test(axis)) return false;
    for (const Vector3& axis : second.axes)
        if (!test(axis)) return false;
    for (const Vector3& a : first.axes)
        for (const Vector3& b : second.axes)
            if (!test(Vector3::Cross(a, b))) return false;
    if (contact) {
        contact->normal = bestNormal;
        contact->penetration = best;
        // Boxes touch over an area; a point between the two nearest points stands for it.
        contact->point = (geometry::ClosestPoint(second, first.center) +
                          geometry::ClosestPoint(first, second.center)) *
                         0.5f;
    }
    return true;
}

}  // namespace

bool Aabb::IsFinite() const {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
           std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
}

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    const float length = (b - a).Magnitude();
    // When the ends coincide, axis and length keep their defaults, which avoids dividing by nearly
    // zero.
    if (length > 1e-6f) {
        s.axis = (b - a) / length;
        s.length = length;
    }
    return s;
}

namespace geometry {

Aabb BoundsOf(const WorldShape& shape) {
    if (shape.kind == ShapeKind::Box) {
        Vector3 reach;
        // Along each world axis the reach is the sum of what the three box axes contribute. Half
        // extents of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x.
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i)
                sum += std::fabs(Get(shape.axes[i], j)) * Get(shape.halfExtents, i);
            Set(reach, j, sum);
        }
        return {shape.center - reach, shape.center + reach};
    }
    const Vector3 r{shape.radius, shape.radius, shape.radius};
    return {Vector3::Min(shape.a, shape.b) - r, Vector3::Max(shape.a, shape.b) + r};
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 ab = b - a;
    const float lengthSqr = ab.SqrMagnitude();
    if (lengthSqr < kTinySqr) return a;
    const float t = Clamp01(Vector3::Dot(point - a, ab) / lengthSqr);
    return a + ab * t;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 point) {
    if (shape.kind == ShapeKind::Box) {
        const Vector3 local = ToLocal(shape, point);
        const Vector3 clamped = ClampToBox(local, shape.halfExtents);
        if (clamped == local) return point;
        return LocalToWorld(shape, clamped);
    }
    const Vector3 core = CoreClosest(shape, point);
    const Vector3 v = point - core;
    const float sqr = v.SqrMagnitude();
    if (sqr <= shape.radius * shape.radius) return point;
    return core + v * (shape.radius / std::sqrt(sqr));
}

bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius) {
    if (shape.kind == ShapeKind::Box)
        return SqrDistanceToBoxLocal(ToLocal(shape, center), shape.halfExtents) <= radius * radius;
    const float reach = shape.radius + radius;
    return (CoreClosest(shape, center) - center).SqrMagnitude() <= reach * reach;
}

bool Cast(const WorldShape& shape, Vector3 origin, Vector3 direction, float radius,
          float maxDistance, ShapeHit& hit) {
    // A swept sphere is treated as a ray against the shape grown by its radius. direction must be
    // unit length for t to be a distance, and hit is written only on success.
    if (shape.kind != ShapeKind::Box) {
        const float reach = shape.radius + radius;
        const Vector3 core = CoreClosest(shape, origin);
        // A cast that starts overlapping the shape reports no hit; one that starts just touching
        // may still hit.
        if ((origin - core).SqrMagnitude() < reach * reach) return false;
        float t = 0.0f;
        Vector3 normal;
        if (shape.kind == ShapeKind::Sphere) {
            if (!RaySphere(origin, direction, shape.center, reach, t)) return false;
            normal = SafeNormal(origin + direction * t - shape.center, -direction);
        } else if (!RayCapsule(origin, direction, shape.a, shape.axis, shape.length, reach, t,
                               normal)) {
            return false;
        }
        if (t > maxDistance) return false;
        hit.distance = t;
        hit.normal = normal;
        // Steps back from the swept centre to the shape's surface. A sphere of radius 1 at the
        // origin, cast at with radius 0.5 from x = -5 along +x, gives t 3.5, a centre at -1.5 and
        // the point at -1.
        hit.point = origin + direction * t - normal * radius;
        return true;
    }

    const Vector3 o = ToLocal(shape, origin);
    const Vector3 d{Vector3::Dot(direction, shape.axes[0]), Vector3::Dot(direction, shape.axes[1]),
                    Vector3::Dot(direction, shape.axes[2])};
    const Vector3 e = shape.halfExtents;
    float tEnter = 0.0f;
    float tExit = 0.0f;
    int axis = -1;
    Vector3 localNormal;
    float best = kInfinity;
    if (radius <= 0.0f) {
        if (StrictlyInsideBoxLocal(o, e)) return false;
        if (!Slabs(o, d, e, tEnter, tExit, axis) || axis < 0 || tEnter < 0.0f) return false;
        best = tEnter;
        localNormal = Unit(axis, Get(d, axis) > 0.0f ? -1.0f : 1.0f);
    } else {
        if (SqrDistanceToBoxLocal(o, e) < radius * radius) return false;
        // The fully grown box encloses the rounded one, so missing it or entering it too late
        // rules out a hit before the finer tests.
        const Vector3 grown = e + Vector3{radius, radius, radius};
        if (!Slabs(o, d, grown, tEnter, tExit, axis)) return false;
        if (tEnter > maxDistance) return false;
        // The swept sphere meets the box grown by the radius with rounded edges: three boxes
        // grown along one axis each, and a capsule along every edge. A grown box counts only
        // through its grown faces; its other faces lie inside the rounded box, reached first
        // (or at the same time, grazing) through an edge.
        for (int i = 0; i < 3; ++i) {
            Vector3 slab = e;
            Set(slab, i, Get(e, i) + radius);
            if (Slabs(o, d, slab, tEnter, tExit, axis) && axis == i && tEnter >= 0.0f &&
                tEnter < best) {
                best = tEnter;
                localNormal = Unit(axis, Get(d, axis) > 0.0f ? -1.0f : 1.0f);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const int k = (i + 2) % 3;
            // The two bits of corner pick the signs on the other two axes, giving four edges per
            // axis and twelve in all; the capsules' ends also round the eight corners. For i 0 and
            // corner 1 the edge starts at (-e.x, +e.y, -e.z).
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 p0;
                Set(p0, j, (corner & 1) ? Get(e, j) : -Get(e, j));
                Set(p0, k, (corner & 2) ? Get(e, k) : -Get(e, k));
                Set(p0, i, -Get(e, i));
                float t = 0.0f;
                Vector3 normal;
                if (RayCapsule(o, d, p0, Unit(i, 1.0f), 2.0f * Get(e, i), radius, t, normal) &&
                    t < best) {
                    best = t;
                    localNormal = normal;
                }
            }
        }
        if (best == kInfinity) return false;
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.normal = LocalToWorldDirection(shape, localNormal);
    hit.point = origin + direction * best - hit.normal * radius;
    return true;
}

// The return value is the squared distance. Segments no longer than 1e-6 are treated as points,
// which keeps a near-zero a or e out of the divisions.
float ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                              Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTinySqr && e <= kTinySqr) {
        c1 = p1;
        c2 = p2;
        return (c1 - c2).SqrMagnitude();
    }
    if (a <= kTinySqr) {
        t = Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTinySqr) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments may have many nearest pairs, so s starts at 0 and t follows from
            // it.
            s = denom > 1e-9f * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                // Once t is clamped, s has to be solved again for that end. Segments
                // (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0) start with s 0 and t -1.5; t becomes 0, s
                // then becomes 1, and the squared distance is 2.
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrMagnitude();
}

bool Overlap(const WorldShape& first, const WorldShape& second, ShapeContact* contact) {
    // The code below looks for a box only in second, so it relies on ShapeKind ordering Box after
    // the round kinds. Swapping reverses the meaning of the normal, hence the sign flip.
    if (first.kind > second.kind) {
        const bool touching = Overlap(second, first, contact);
        if (touching && contact) contact->normal = -contact->normal;
        return touching;
    }
    if (second.kind == ShapeKind::Box) {
        if (first.kind == ShapeKind::Box) return BoxVersusBox(first, second, contact);
        return RoundVersusBox(first.a, first.b, first.radius, second, contact);
    }
    Vector3 c1;
    Vector3 c2;
    const float sqr = ClosestPointsOfSegments(first.a, first.b, second.a, second.b, c1, c2);
    const float reach = first.radius + second.radius;
    if (sqr > reach * reach) return false;
    if (contact) {
        const float distance = std::sqrt(sqr);
        // Cores that cross or coincide give no direction, so up is used.
        contact->normal = distance > 1e-6f ? (c1 - c2) / distance : Vector3::up();
        contact->penetration = reach - distance;
        contact->point = c2 + contact->normal * (second.radius - contact->penetration * 0.5f);
    }
    return true;
}

}  // namespace geometry

}  // namespace engine

namespace engine::geometry {

namespace {

float SupportAlong(const WorldShape& box, Vector3 direction) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += Get(box.halfExtents, i) * std::fabs(Vector3::Dot(box.axes[i], direction));
    return r;
}

// Corners of `box` that lie within `margin` of the inside of `other`.
void CornersInside(const WorldShape& box, const WorldShape& other, float margin, Vector3* out,
                   int& count) {
    // count is continued, not reset, so two calls fill one array; with up to eight corners each,
    // that array needs 16 places.
    const Vector3 e = other.halfExtents + Vector3{margin, margin, margin};
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 local;
        for (int i = 0; i < 3; ++i)
            Set(local, i, (corner >> i & 1) ? Get(box.halfExtents, i) : -Get(box.halfExtents, i));
        const Vector3 world = LocalToWorld(box, local);
        const Vector3 inOther = ToLocal(other, world);
        if (std::fabs(inOther.x) <= e.x && std::fabs(inOther.y) <= e.y &&
            std::fabs(inOther.z) <= e.z)
            out[count++] = world;
    }
}

}  // namespace

// Writes 1 to 4 points and returns how many; later entries are left untouched. contact must come
// from Overlap with the shapes in this same order, since its normal tells which side first is on.
int ContactPoints(const WorldShape& first, const WorldShape& second, const ShapeContact& contact,
                  Vector3 (&points)[4], float (&depths)[4]) {
    const Vector3 n = contact.normal;
    if (first.kind == ShapeKind::Box && second.kind == ShapeKind::Box) {
        constexpr float kMargin = 0.02f;
        Vector3 candidates[16];
        int count = 0;
        CornersInside(first, second, kMargin, candidates, count);
        const int firstCorners = count;
        CornersInside(second, first, kMargin, candidates, count);
        // Crossed edges can touch with no corner near the other box.
        if (count == 0) {
            points[0] = contact.point;
            depths[0] = contact.penetration;
            return 1;
        }
        const float lowestOfFirst = Vector3::Dot(first.center, n) - SupportAlong(first, n);
        const float highestOfSecond = Vector3::Dot(second.center, n) + SupportAlong(second, n);
        Vector3 kept[16];
        float depth[16];
        int unique = 0;
        for (int i = 0; i < count; ++i) {
            const Vector3 p = candidates[i];
            bool seen = false;
            for (int j = 0; j < unique && !seen; ++j) seen = (kept[j] - p).SqrMagnitude() < 1e-6f;
            if (seen) continue;
            // A corner of first is measured down from the highest extent of second, a corner of
            // second up from the lowest of first. If first's bottom is at 0.9 and second's top at
            // 1 along n, corners there get 0.1; corners let in by the margin that fall short are
            // clamped to 0.
            const float d = i < firstCorners ? highestOfSecond - Vector3::Dot(p, n)
                                             : Vector3::Dot(p, n) - lowestOfFirst;
            kept[unique] = p;
            depth[unique] = Clamp(d, 0.0f, contact.penetration);
            ++unique;
        }
        if (unique <= 4) {
            for (int i = 0; i < unique; ++i) {
                points[i] = kept[i];
                depths[i] = depth[i];
            }
            return unique;
        }
        // Four that span the patch: the deepest, the farthest from it, the one widest off
        // their line, and the one farthest from all three.
        int chosen[4] = {0, -1, -1, -1};
        for (int i = 1; i < unique; ++i)
            if (depth[i] > depth[chosen[0]]) chosen[0] = i;
        // Each call skips the points chosen so far, so the three calls must keep this order. There
        // are at least five points here and scores are not negative, so a candidate remains for
        // each.
        const auto best = [&](auto score) {
            int index = -1;
            float top = -1.0f;
            for (int i = 0; i < unique; ++i) {
                if (i == chosen[0] || i == chosen[1] || i == chosen[2]) continue;
                const float s = score(kept[i]);
                if (s > top) top = s, index = i;
            }
            return index;
        };
        const Vector3 p0 = kept[chosen[0]];
        chosen[1] = best([&](Vector3 p) { return (p - p0).SqrMagnitude(); });
        const Vector3 p1 = kept[chosen[1]];
        // The cross product's length is twice the triangle's area, which for a fixed base grows
        // with the distance from the line.
        chosen[2] = best([&](Vector3 p) { return Vector3::Cross(p1 - p0, p - p0).SqrMagnitude(); });
        const Vector3 p2 = kept[chosen[2]];
        chosen[3] = best([&](Vector3 p) {
            return std::fmin((p - p0).SqrMagnitude(),
                             std::fmin((p - p1).SqrMagnitude(), (p - p2).SqrMagnitude()));
        });
        for (int i = 0; i < 4; ++i) {
            points[i] = kept[chosen[i]];
            depths[i] = depth[chosen[i]];
        }
        return 4;
    }
    // A capsule lying along a box rests on both its ends.
    const bool firstCapsule = first.kind == ShapeKind::Capsule && first.length > 0.0f;
    const bool secondCapsule = second.kind == ShapeKind::Capsule && second.length > 0.0f;
    if ((firstCapsule && second.kind == ShapeKind::Box) ||
        (secondCapsule && first.kind == ShapeKind::Box)) {
        const WorldShape& capsule = firstCapsule ? first : second;
        const WorldShape& box = firstCapsule ? second : first;
        // RoundVersusBox points its normal from box to capsule, so it is flipped when the box is
        // first.
        const float sign = firstCapsule ? 1.0f : -1.0f;
        int count = 0;
        for (const Vector3 end : {capsule.a, capsule.b}) {
            ShapeContact c;
            if (!RoundVersusBox(end, end, capsule.radius, box, &c)) continue;
            // An end pushed out more than about 11 degrees off the main normal, as through another
            // face, does not support this contact.
            if (Vector3::Dot(c.normal * sign, n) < 0.98f) continue;
            points[count] = c.point;
            depths[count] = c.penetration;
            ++count;
        }
        // A single matching end is dropped in favour of the contact passed in.
        if (count == 2) return 2;
    }
    points[0] = contact.point;
    depths[0] = contact.penetration;
    return 1;
}

}  // namespace engine::geometry

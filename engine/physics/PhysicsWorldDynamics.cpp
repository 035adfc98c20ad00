// The dynamics of the physics step: step listeners, the bodies' forces and velocities, the
// contact solver and the joints. Skipped whole while no body is dynamic and no joint holds.

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PointJoint.hpp"

namespace engine {

namespace {

// Depth that CorrectPositions leaves alone, so that resting bodies keep touching instead of losing
// and regaining contact.
constexpr float kSlop = 0.005f;
// Share of the depth beyond kSlop that is removed in one step; the rest is left for later steps to
// avoid overshoot.
constexpr float kCorrection = 0.8f;
// Closing speeds up to this do not bounce, which lets bodies come to rest.
constexpr float kBounceThreshold = 0.5f;
// Share of a joint's gap that the velocity solve aims to close per step.
constexpr float kJointBias = 0.2f;

// A 3x3 matrix as three rows.
struct Mat3 {
    Vector3 r[3];

    Vector3 operator*(Vector3 v) const {
        return {Vector3::Dot(r[0], v), Vector3::Dot(r[1], v), Vector3::Dot(r[2], v)};
    }
    static Mat3 Diagonal(float a, float b, float c) {
        return {{{a, 0.0f, 0.0f}, {0.0f, b, 0.0f}, {0.0f, 0.0f, c}}};
    }
    Mat3 Transposed() const {
        return {{{r[0].x, r[1].x, r[2].x}, {r[0].y, r[1].y, r[2].y}, {r[0].z, r[1].z, r[2].z}}};
    }
    Mat3 operator*(const Mat3& o) const {
        // The rows of the transpose are the columns of o, so each entry is a plain dot product of
        // two rows.
        const Mat3 t = o.Transposed();
        Mat3 m;
        for (int i = 0; i < 3; ++i)
            m.r[i] = {Vector3::Dot(r[i], t.r[0]), Vector3::Dot(r[i], t.r[1]),
                      Vector3::Dot(r[i], t.r[2])};
        return m;
    }
    Mat3 operator+(const Mat3& o) const { return {{r[0] + o.r[0], r[1] + o.r[1], r[2] + o.r[2]}}; }
    Mat3 operator*(float s) const { return {{r[0] * s, r[1] * s, r[2] * s}}; }
    // A matrix that is nearly singular gives zero instead of huge numbers. For inertia that means
    // no turning, and for a joint no impulse.
    Mat3 Inverse() const {
        const Vector3 c0 = Vector3::Cross(r[1], r[2]);
        const float det = Vector3::Dot(r[0], c0);
        if (std::fabs(det) < 1e-20f) return Diagonal(0.0f, 0.0f, 0.0f);
        const Vector3 c1 = Vector3::Cross(r[2], r[0]);
        const Vector3 c2 = Vector3::Cross(r[0], r[1]);
        // The adjugate's columns are the cross products.
        return Mat3{{c0, c1, c2}}.Transposed() * (1.0f / det);
    }
};

// Columns are the given axes.
Mat3 FromAxes(Vector3 x, Vector3 y, Vector3 z) {
    // Multiplying by the result takes a vector from the frame of these axes into the world.
    return Mat3{{x, y, z}}.Transposed();
}

// Writes the cross product as a matrix: Skew(v) * x equals Cross(v, x). SolveJoints needs this
// form to build its mass matrix.
Mat3 Skew(Vector3 v) {
    return {{{0.0f, -v.z, v.y}, {v.z, 0.0f, -v.x}, {-v.y, v.x, 0.0f}}};
}

// Expects a unit n. The helper is an axis that n does not lie close to, so the cross product
// cannot vanish: for n = (0, 1, 0) the helper is right and t1 becomes (0, 0, -1). If x and y are
// both at least 0.57, z is at most about 0.59, so forward will do.
void Perpendiculars(Vector3 n, Vector3& t1, Vector3& t2) {
    const Vector3 helper = std::fabs(n.x) < 0.57f   ? Vector3::right()
                           : std::fabs(n.y) < 0.57f ? Vector3::up()
                                                    : Vector3::forward();
    t1 = Vector3::Cross(n, helper).Normalized();
    t2 = Vector3::Cross(n, t1);
}

// Boxes are given by half extents, hence the 8: halves of 0.5 make a volume of 1. A capsule's
// length is its straight part without the caps, so radius 0.5 and length 1 give about 1.31.
float Volume(const WorldShape& s) {
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
        case ShapeKind::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ShapeKind::Capsule:
            return kPi * s.radius * s.radius * (s.length + 4.0f / 3.0f * s.radius);
    }
    return 0.0f;
}

// A shape's inertia about its own centre, in world axes, for mass m.
Mat3 ShapeInertia(const WorldShape& s, float m) {
    if (s.kind == ShapeKind::Box) {
        const Vector3 h = s.halfExtents;
        // With half extents the usual twelfth becomes a third: mass 3 and halves of 1 give 2 about
        // each axis.
        const Mat3 local =
            Mat3::Diagonal(m / 3.0f * (h.y * h.y + h.z * h.z), m / 3.0f * (h.x * h.x + h.z * h.z),
                           m / 3.0f * (h.x * h.x + h.y * h.y));
        const Mat3 rotation = FromAxes(s.axes[0], s.axes[1], s.axes[2]);
        // The inertia is diagonal only in the box's own frame; turning it from both sides
        // expresses it in world axes.
        return rotation * local * rotation.Transposed();
    }
    const float r = s.radius;
    if (s.kind == ShapeKind::Sphere || s.length <= 0.0f) {
        const float i = 0.4f * m * r * r;
        return Mat3::Diagonal(i, i, i);
    }
    // A solid cylinder as long as the capsule stands for it.
    const float h = s.length + 2.0f * r;
    const float axial = 0.5f * m * r * r;
    const float across = m / 12.0f * (3.0f * r * r + h * h);
    Vector3 t1;
    Vector3 t2;
    Perpendiculars(s.axis, t1, t2);
    // The capsule's axis is the middle column, so the axial value must be the middle one below.
    // The handedness of the three axes does not matter, because each appears twice in the product.
    const Mat3 rotation = FromAxes(t1, s.axis, t2);
    return rotation * Mat3::Diagonal(across, axial, across) * rotation.Transposed();
}

// Does not limit size: it only replaces infinite or NaN components with zero, so that one bad
// force cannot spread through the solver into other bodies.
Vector3 Cap(Vector3 v) {
    return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
            std::isfinite(v.z) ? v.z : 0.0f};
}

}  // namespace

// ---- step listeners

void PhysicsWorld::EnrollStep(Component& component, PhysicsStepListener& listener) {
    // Enrolling twice has no effect. A withdrawn entry has a null listener and does not match, so
    // enrolling again adds a new entry.
    for (const StepEntry& e : _stepListeners)
        if (e.listener == &listener) return;
    _stepListeners.push_back({component.executionOrder(), component.creationSequence(), &listener});
    _stepListenersDirty = true;
}

// The entry is emptied, not erased, because RunStepListeners may be walking the list by index at
// this moment. The next run removes it.
void PhysicsWorld::WithdrawStep(PhysicsStepListener& listener) {
    for (StepEntry& e : _stepListeners)
        if (e.listener == &listener) e.listener = nullptr;
    _stepListenersDirty = true;
}

void PhysicsWorld::RunStepListeners(float step) {
    // A step started from within a listener does not call the listeners again.
    if (_steppingListeners || _stepListeners.empty()) return;
    if (_stepListenersDirty) {
        std::erase_if(_stepListeners, [](const StepEntry& e) { return e.listener == nullptr; });
        // Lower execution order runs first, and equal orders go by creation. The order is the one
        // the component had when it enrolled.
        std::stable_sort(_stepListeners.begin(), _stepListeners.end(),
                         [](const StepEntry& a, const StepEntry& b) {
                             if (a.order != b.order) return a.order < b.order;
                             return a.sequence < b.sequence;
                         });
        _stepListenersDirty = false;
    }
    _steppingListeners = true;
    // Those enrolled during the calls wait for the next step.
    const std::size_t count = _stepListeners.size();
    // Goes by index because an enrolment during a call may move the vector's storage. The null
    // test skips listeners withdrawn earlier in this loop.
    for (std::size_t i = 0; i < count; ++i)
        if (PhysicsStepListener* listener = _stepListeners[i].listener)
            listener->OnPhysicsStep(step);
    _steppingListeners = false;
}

// ---- bodies and joints

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._world == this) return;
    body._world = this;
    // The slot is the body's index in _bodies and lets RemoveBody find it without a search.
    body._slot = static_cast<std::uint32_t>(_bodies.size());
    _bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._world != this) return;
    const std::uint32_t slot = body._slot;
    // The last body fills the gap, so removal is quick but changes the order: taking slot 0 out of
    // A, B, C leaves C, B. If the body is itself the last it is assigned to itself, which is why
    // its own slot is reset only afterwards.
    _bodies[slot] = _bodies.back();
    _bodies[slot]->_slot = slot;
    _bodies.pop_back();
    body._world = nullptr;
    body._slot = Rigidbody::kNoSlot;
}

void PhysicsWorld::AddJoint(PointJoint& joint) {
    // A joint added twice would be solved twice per iteration, so duplicates are turned away.
    if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end())
        _joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(PointJoint& joint) {
    std::erase(_joints, &joint);
}

int PhysicsWorld::dynamicBodyCount() const {
    int count = 0;
    for (const Rigidbody* body : _bodies) count += !body->isKinematic;
    return count;
}

bool PhysicsWorld::HasDynamics() const {
    // One joint is enough to run the dynamics, even when all bodies are kinematic.
    if (!_joints.empty()) return true;
    for (const Rigidbody* body : _bodies)
        if (!body->isKinematic) return true;
    return false;
}

// Only the joints listed on a are searched, with either end allowed to be a. FindPairs may pass
// the two bodies in either order, so a joint has to be listed on both of its bodies.
bool PhysicsWorld::Joined(const Rigidbody* a, const Rigidbody* b) const {
    if (!a || !b) return false;
    for (const PointJoint* joint : a->_joints) {
        const Rigidbody* own = joint->_body.Get();
        const Rigidbody* other = joint->_connected.Get();
        if ((own == a && other == b) || (own == b && other == a)) return true;
    }
    return false;
}

// Gives the body's index in _states, or -1 for what the solver cannot move: no body, a kinematic
// one or one of another world. The index holds only from IntegrateForces to the end of the same
// step.
std::int32_t PhysicsWorld::StateOf(const Rigidbody* body) const {
    if (!body || body->isKinematic || body->_world != this) return -1;
    return body->_state;
}

// Copies each dynamic body into a state, works out its inverse inertia, and turns the forces
// gathered since the last step into velocity. Positions are left alone until the solver has
// corrected these velocities.
void PhysicsWorld::IntegrateForces(float step) {
    _states.clear();
    for (Rigidbody* body : _bodies) {
        body->_state = -1;
        if (body->isKinematic) {
            // Forces on a kinematic body are dropped, so they do not pile up and burst out when it
            // turns dynamic.
            body->_force = body->_acceleration = body->_impulse = body->_velocityChange = {};
            body->_torque = body->_angularAcceleration = body->_angularImpulse =
                body->_angularVelocityChange = {};
            continue;
        }
        body->_state = static_cast<std::int32_t>(_states.size());
        BodyState& s = _states.emplace_back();
        s.body = body;
        const Transform& t = body->transform();
        s.position = t.position();
        s.rotation = t.rotation().Normalized();
        // An inverse of zero stands for a mass that forces and impulses cannot move.
        s.inverseMass = body->mass > 0.0f ? 1.0f / body->mass : 0.0f;
    }
    if (_states.empty()) return;
    // Inertia from the solid colliders attached to each body, shared out by volume; summed in
    // the inverse's rows first.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
            const ProxyHot& h = _hot[i];
            if (!h.live || !h.simulated || h.trigger) continue;
            const std::int32_t index = StateOf(h.body);
            if (index < 0) continue;
            const WorldShape& shape = _proxies[i].shape;
            // The floor keeps the volume above zero, so a flat shape cannot cause a division by
            // zero below.
            const float v = std::max(Volume(shape), 1e-9f);
            BodyState& s = _states[static_cast<std::size_t>(index)];
            if (pass == 0) {
                s.volume += v;
                continue;
            }
            const float m = s.body->mass * v / s.volume;
            const Vector3 d = shape.center - s.position;
            // Moves the inertia from the shape's centre to the body's position, which serves as
            // the centre of mass. The matrix is the squared distance on the diagonal less the
            // products of d: for d = (0, 2, 0) it is 4, 0, 4, so a shift along y adds nothing
            // about y.
            const Mat3 offset = Mat3::Diagonal(1.0f, 1.0f, 1.0f) * d.SqrMagnitude() +
                                Mat3{{d * -d.x, d * -d.y, d * -d.z}};
            const Mat3 sum = Mat3{{s.inverseInertia[0], s.inverseInertia[1], s.inverseInertia[2]}} +
                             ShapeInertia(shape, m) + offset * m;
            for (int r = 0; r < 3; ++r) s.inverseInertia[r] = sum.r[r];
        }
    }
    for (std::size_t i = 0; i < _states.size(); ++i) {
        BodyState& s = _states[i];
        Rigidbody& body = *s.body;
        Mat3 inverse = Mat3::Diagonal(0.0f, 0.0f, 0.0f);
        // With rotation frozen the inverse inertia stays zero, so contacts and joints cannot turn
        // the body either.
        if (!body.freezeRotation) {
            if (s.volume > 0.0f) {
                inverse =
                    Mat3{{s.inverseInertia[0], s.inverseInertia[1], s.inverseInertia[2]}}.Inverse();
            } else {
                // Without a solid collider the body turns like a ball of radius 0.5: mass 1 gives
                // an inertia of 0.1 and an inverse of 10. Without mass the inverse stays zero.
                const float unit = 0.4f * body.mass * 0.25f;
                inverse =
                    unit > 0.0f ? Mat3::Diagonal(1.0f / unit, 1.0f / unit, 1.0f / unit) : inverse;
            }
        }
        for (int r = 0; r < 3; ++r) s.inverseInertia[r] = inverse.r[r];
        Vector3 v = body._linearVelocity;
        Vector3 w = body._angularVelocity;
        if (body.usesGravity) v += _gravity * step;
        // Force and acceleration act over the step, while impulse and velocity change act at once.
        // At mass 2 and a step of 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5.
        v += (body._force * s.inverseMass + body._acceleration) * step +
             body._impulse * s.inverseMass + body._velocityChange;
        if (!body.freezeRotation) {
            w += (inverse * body._torque + body._angularAcceleration) * step +
                 inverse * body._angularImpulse + body._angularVelocityChange;
        } else {
            w = {};
        }
        // What was gathered is used up here; left in place it would act again in the next step.
        body._force = body._acceleration = body._impulse = body._velocityChange = {};
        body._torque = body._angularAcceleration = body._angularImpulse =
            body._angularVelocityChange = {};
        // Strong damping stops a body but cannot reverse it: damping 60 at a step of 0.02 gives 1
        // - 1.2, which is held at 0.
        v *= std::max(0.0f, 1.0f - body.linearDamping * step);
        w *= std::max(0.0f, 1.0f - body.angularDamping * step);
        s.velocity = Cap(v);
        s.angular = Cap(w);
    }
}

// Turns the solid pairs into contact points with all that stays constant during the iterations:
// arms, effective masses, friction and the speed to bounce back with. It needs the velocities from
// IntegrateForces before the solver changes them.
void PhysicsWorld::BuildManifolds(float step) {
    (void)step;
    _manifolds.clear();
    if (_states.empty()) return;
    const auto inverseInertia = [&](std::int32_t index, Vector3 v) {
        if (index < 0) return Vector3{};
        const BodyState& s = _states[static_cast<std::size_t>(index)];
        return Vector3{Vector3::Dot(s.inverseInertia[0], v), Vector3::Dot(s.inverseInertia[1], v),
                       Vector3::Dot(s.inverseInertia[2], v)};
    };
    // The mass that an impulse along d meets at the contact: the inverse of both sides' inverse
    // masses plus their readiness to turn. Two bodies of mass 2 hit through their centres give 1 /
    // (0.5 + 0.5) = 1; one of them against a wall gives 2. Zero means that nothing can move.
    const auto massAlong = [&](std::int32_t a, std::int32_t b, Vector3 rA, Vector3 rB, Vector3 d) {
        float k = 0.0f;
        if (a >= 0) {
            const Vector3 c = Vector3::Cross(rA, d);
            k += _states[static_cast<std::size_t>(a)].inverseMass +
                 Vector3::Dot(Vector3::Cross(inverseInertia(a, c), rA), d);
        }
        if (b >= 0) {
            const Vector3 c = Vector3::Cross(rB, d);
            k += _states[static_cast<std::size_t>(b)].inverseMass +
                 Vector3::Dot(Vector3::Cross(inverseInertia(b, c), rB), d);
        }
        return k > 0.0f ? 1.0f / k : 0.0f;
    };
    const auto pointVelocity = [&](std::int32_t index, Vector3 r) {
        // A side without a state counts as standing still.
        if (index < 0) return Vector3{};
        const BodyState& s = _states[static_cast<std::size_t>(index)];
        return s.velocity + Vector3::Cross(s.angular, r);
    };
    for (const Pair& pair : _newPairs) {
        if (pair.trigger) continue;
        const ProxyHot& ha = _hot[pair.a];
        const ProxyHot& hb = _hot[pair.b];
        if (!ha.simulated && !hb.simulated) continue;
        // An index of -1 makes this side immovable to the solver, and if both sides are so there
        // is nothing to solve.
        const std::int32_t a = ha.simulated ? StateOf(ha.body) : -1;
        const std::int32_t b = hb.simulated ? StateOf(hb.body) : -1;
        if (a < 0 && b < 0) continue;
        const Proxy& pa = _proxies[pair.a];
        const Proxy& pb = _proxies[pair.b];
        Manifold& m = _manifolds.emplace_back();
        m.a = a;
        m.b = b;
        m.normal = pair.contact.normal;
        Perpendiculars(m.normal, m.tangent[0], m.tangent[1]);
        // Colliders without a material share one default, so the combining below has no special
        // case.
        static const PhysicsMaterial kDefault;
        const PhysicsMaterial& ma = pa.collider->material ? *pa.collider->material : kDefault;
        const PhysicsMaterial& mb = pb.collider->material ? *pb.collider->material : kDefault;
        m.staticFriction = PhysicsMaterial::Combine(ma.staticFriction, ma.frictionCombine,
                                                    mb.staticFriction, mb.frictionCombine);
        m.dynamicFriction = PhysicsMaterial::Combine(ma.dynamicFriction, ma.frictionCombine,
                                                     mb.dynamicFriction, mb.frictionCombine);
        const float bounce = PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine,
                                                      mb.bounciness, mb.bounceCombine);
        // There is room for four points, which is the most ContactPoints may write.
        Vector3 points[4];
        float depths[4];
        m.count = geometry::ContactPoints(pa.shape, pb.shape, pair.contact, points, depths);
        // The arm of an immovable side is measured from the origin, but the solver does not use
        // it.
        const Vector3 centerA = a >= 0 ? _states[static_cast<std::size_t>(a)].position : Vector3{};
        const Vector3 centerB = b >= 0 ? _states[static_cast<std::size_t>(b)].position : Vector3{};
        for (int i = 0; i < m.count; ++i) {
            ContactPoint& c = m.points[i];
            c.rA = points[i] - centerA;
            c.rB = points[i] - centerB;
            c.penetration = depths[i];
            c.normalMass = massAlong(a, b, c.rA, c.rB, m.normal);
            c.tangentMass[0] = massAlong(a, b, c.rA, c.rB, m.tangent[0]);
            c.tangentMass[1] = massAlong(a, b, c.rA, c.rB, m.tangent[1]);
            // The normal points from b to a, so a negative value means the two are closing.
            const float approach =
                Vector3::Dot(pointVelocity(a, c.rA) - pointVelocity(b, c.rB), m.normal);
            // At bounciness 0.5 an approach of -4 asks for a speed of 2 apart; -0.3 is under the
            // threshold and asks for none. Fixed before the first iteration, since the solve
            // removes the approach speed it is based on.
            c.bounce = approach < -kBounceThreshold ? -bounce * approach : 0.0f;
        }
    }
}

// One pass over the contact points. Each impulse changes the velocities at once and the next point
// sees the result, so one pass disturbs points already solved, and Step repeats it to let them
// settle.
void PhysicsWorld::SolveContacts() {
    const auto apply = [&](std::int32_t index, Vector3 r, Vector3 impulse) {
        if (index < 0) return;
        BodyState& s = _states[static_cast<std::size_t>(index)];
        s.velocity += impulse * s.inverseMass;
        const Vector3 torque = Vector3::Cross(r, impulse);
        s.angular += Vector3{Vector3::Dot(s.inverseInertia[0], torque),
                             Vector3::Dot(s.inverseInertia[1], torque),
                             Vector3::Dot(s.inverseInertia[2], torque)};
    };
    const auto relative = [&](const Manifold& m, const ContactPoint& c) {
        Vector3 v;
        if (m.a >= 0) {
            const BodyState& s = _states[static_cast<std::size_t>(m.a)];
            v += s.velocity + Vector3::Cross(s.angular, c.rA);
        }
        if (m.b >= 0) {
            const BodyState& s = _states[static_cast<std::size_t>(m.b)];
            v -= s.velocity + Vector3::Cross(s.angular, c.rB);
        }
        return v;
    };
    for (Manifold& m : _manifolds) {
        for (int i = 0; i < m.count; ++i) {
            ContactPoint& c = m.points[i];
            const float vn = Vector3::Dot(relative(m, c), m.normal);
            // The sum is kept from falling below zero, not the single change, so a later pass may
            // take back part of an earlier push but contacts cannot pull. From a sum of 3, a
            // correction of -1 leaves 2, while one of -5 leaves 0 and applies -3.
            const float total = std::max(c.normalImpulse + (c.bounce - vn) * c.normalMass, 0.0f);
            const float delta = total - c.normalImpulse;
            c.normalImpulse = total;
            apply(m.a, c.rA, m.normal * delta);
            apply(m.b, c.rB, m.normal * -delta);
            // Friction, bounded by the normal impulse: static while the grip holds, dynamic
            // once it slips.
            const Vector3 v = relative(m, c);
            float t0 = c.tangentImpulse[0] - Vector3::Dot(v, m.tangent[0]) * c.tangentMass[0];
            float t1 = c.tangentImpulse[1] - Vector3::Dot(v, m.tangent[1]) * c.tangentMass[1];
            const float length = std::sqrt(t0 * t0 + t1 * t1);
            const float grip = m.staticFriction * c.normalImpulse;
            // With a normal impulse of 10, static friction 0.6 and dynamic 0.4, a needed 5 is
            // within the grip of 6 and holds fully. A needed 8 is beyond it and is cut to 4,
            // keeping its direction.
            if (length > grip) {
                const float slide = m.dynamicFriction * c.normalImpulse;
                const float scale = length > 0.0f ? slide / length : 0.0f;
                t0 *= scale;
                t1 *= scale;
            }
            // The stored impulses are totals, so only the difference from the last pass is
            // applied.
            const float d0 = t0 - c.tangentImpulse[0];
            const float d1 = t1 - c.tangentImpulse[1];
            c.tangentImpulse[0] = t0;
            c.tangentImpulse[1] = t1;
            const Vector3 friction = m.tangent[0] * d0 + m.tangent[1] * d1;
            apply(m.a, c.rA, friction);
            apply(m.b, c.rB, -friction);
        }
    }
}

// Moves the bodies with the solved velocities, so a speed that the contacts took away no longer
// carries a body into the surface.
void PhysicsWorld::IntegratePositions(float step) {
    for (BodyState& s : _states) {
        s.position += s.velocity * step;
        const float angle = s.angular.Magnitude() * step;
        // Without spin there is no axis to normalize. The factor turns radians into the degrees
        // that AngleAxis takes; the turn stands on the left because the spin is in world axes.
        if (angle > 0.0f) {
            const Quaternion turn =
                Quaternion::AngleAxis(angle * 57.29577951f, s.angular.Normalized());
            s.rotation = (turn * s.rotation).Normalized();
        }
    }
}

void PhysicsWorld::CorrectPositions() {
    // Out of the surface along the normal, the deepest point deciding; what the solve already
    // moved apart counts.
    for (const Manifold& m : _manifolds) {
        float deepest = 0.0f;
        for (int i = 0; i < m.count; ++i) {
            const ContactPoint& c = m.points[i];
            Vector3 v;
            if (m.a >= 0) {
                const BodyState& s = _states[static_cast<std::size_t>(m.a)];
                v += s.velocity + Vector3::Cross(s.angular, c.rA);
            }
            if (m.b >= 0) {
                const BodyState& s = _states[static_cast<std::size_t>(m.b)];
                v -= s.velocity + Vector3::Cross(s.angular, c.rB);
            }
            // The depths were measured before the bodies moved, so the separation made since is
            // taken off: 0.03 deep and parting at 0.5 over a step of 0.02 leaves 0.02. The push is
            // then (0.02 - 0.005) * 0.8 = 0.012.
            deepest = std::max(deepest, c.penetration - Vector3::Dot(v, m.normal) * _step);
        }
        const float push = (deepest - kSlop) * kCorrection;
        if (push <= 0.0f) continue;
        const float wa = m.a >= 0 ? _states[static_cast<std::size_t>(m.a)].inverseMass : 0.0f;
        const float wb = m.b >= 0 ? _states[static_cast<std::size_t>(m.b)].inverseMass : 0.0f;
        // The lighter body moves further: masses 1 and 3 take three quarters and one quarter of
        // the push. Only positions change, so the correction adds no speed.
        const float total = wa + wb;
        if (total <= 0.0f) continue;
        if (m.a >= 0)
            _states[static_cast<std::size_t>(m.a)].position += m.normal * (push * wa / total);
        if (m.b >= 0)
            _states[static_cast<std::size_t>(m.b)].position -= m.normal * (push * wb / total);
    }
}

// Collects the joints that act in this step and their arms from the body centres. It runs after
// IntegrateForces, which hands out the state indices, and before any position changes.
void PhysicsWorld::PrepareJoints(float step) {
    _jointStates.clear();
    for (PointJoint* joint : _joints) {
        Rigidbody* own = joint->_body.Get();
        Rigidbody* other = joint->_connected.Get();
        if (!own || !own->enabledInHierarchy() || !joint->enabledInHierarchy()) continue;
        // A joint meant for another body rests while that body is missing or disabled. Without
        // this test it would be taken for one anchored to the world.
        if (joint->_connectedSet && (!other || !other->enabledInHierarchy())) continue;
        JointState& j = _jointStates.emplace_back();
        j.joint = joint;
        j.a = StateOf(own);
        j.b = StateOf(other);
        const Vector3 anchorA = joint->WorldAnchor();
        const Vector3 anchorB = joint->WorldConnectedAnchor();
        const Vector3 centerA = j.a >= 0 ? _states[static_cast<std::size_t>(j.a)].position
                                         : own->transform().position();
        j.rA = anchorA - centerA;
        if (j.b >= 0) {
            j.rB = anchorB - _states[static_cast<std::size_t>(j.b)].position;
        } else {
            // An anchor on something immovable is kept as a world point for the whole step.
            j.fixedB = anchorB;
        }
        (void)step;
    }
}

// Brings the two anchors of each joint to the same velocity. Unlike contacts, the impulse has no
// limit or sign, since a joint both pulls and pushes.
void PhysicsWorld::SolveJoints() {
    for (JointState& j : _jointStates) {
        if (j.a < 0 && j.b < 0) continue;
        BodyState* a = j.a >= 0 ? &_states[static_cast<std::size_t>(j.a)] : nullptr;
        BodyState* b = j.b >= 0 ? &_states[static_cast<std::size_t>(j.b)] : nullptr;
        const auto rows = [](const BodyState& s) {
            return Mat3{{s.inverseInertia[0], s.inverseInertia[1], s.inverseInertia[2]}};
        };
        // Maps an impulse at the anchor to the change in relative velocity, on all three axes
        // together. For a alone with mass 2 and the anchor at its centre it is 0.5 on the
        // diagonal, so a velocity gap of 1 needs an impulse of 2.
        Mat3 k = Mat3::Diagonal(0.0f, 0.0f, 0.0f);
        Vector3 va;
        Vector3 vb;
        Vector3 pa;
        Vector3 pb;
        if (a) {
            const Mat3 s = Skew(j.rA);
            k = k + Mat3::Diagonal(a->inverseMass, a->inverseMass, a->inverseMass) +
                s * rows(*a) * s.Transposed();
            va = a->velocity + Vector3::Cross(a->angular, j.rA);
            pa = a->position + j.rA;
        } else {
            pa = j.joint->WorldAnchor();
        }
        if (b) {
            const Mat3 s = Skew(j.rB);
            k = k + Mat3::Diagonal(b->inverseMass, b->inverseMass, b->inverseMass) +
                s * rows(*b) * s.Transposed();
            vb = b->velocity + Vector3::Cross(b->angular, j.rB);
            pb = b->position + j.rB;
        } else {
            pb = j.fixedB;
        }
        // Velocity of b's anchor against a's, plus a pull that closes the gap over steps.
        const Vector3 error = pb - pa;
        // A gap of 0.1 at a step of 0.02 adds a speed of 1, which covers 0.02 or a fifth of it in
        // that step. The division relies on Step running the dynamics only for a step above zero.
        const Vector3 impulse = k.Inverse() * ((vb - va) + error * (kJointBias / _step));
        if (a) {
            a->velocity += impulse * a->inverseMass;
            a->angular += rows(*a) * Vector3::Cross(j.rA, impulse);
        }
        if (b) {
            b->velocity -= impulse * b->inverseMass;
            b->angular -= rows(*b) * Vector3::Cross(j.rB, impulse);
        }
    }
}

// Closes by position what the velocity solve has left open. It runs after CorrectPositions, so
// where a contact and a joint disagree the joint has the last word.
void PhysicsWorld::ProjectJoints() {
    for (JointState& j : _jointStates) {
        const PointJoint& joint = *j.joint;
        if (!joint.projectionEnabled) continue;
        BodyState* a = j.a >= 0 ? &_states[static_cast<std::size_t>(j.a)] : nullptr;
        BodyState* b = j.b >= 0 ? &_states[static_cast<std::size_t>(j.b)] : nullptr;
        if (!a && !b) continue;
        const Vector3 pa = a ? a->position + j.rA : joint.WorldAnchor();
        const Vector3 pb = b ? b->position + j.rB : j.fixedB;
        const Vector3 gap = pb - pa;
        // Gaps up to the limit are left to the pull in SolveJoints. Beyond it the whole gap is
        // closed, not just the excess: 0.3 between equal masses moves each by 0.15.
        if (gap.Magnitude() <= joint.projectionDistance) continue;
        const float wa = a ? a->inverseMass : 0.0f;
        const float wb = b ? b->inverseMass : 0.0f;
        const float total = wa + wb;
        if (total <= 0.0f) continue;
        if (a) a->position += gap * (wa / total);
        if (b) b->position -= gap * (wb / total);
    }
}

// Until here the step worked on copies; this hands the velocities and poses back to the bodies and
// their transforms.
void PhysicsWorld::WriteBodies() {
    for (BodyState& s : _states) {
        Rigidbody& body = *s.body;
        body._linearVelocity = s.velocity;
        body._angularVelocity = s.angular;
        Transform& t = body.transform();
        // With rotation frozen only the position is written, so the transform keeps exactly the
        // rotation it had.
        if (body.freezeRotation)
            t.SetPosition(s.position);
        else
            t.SetPositionAndRotation(s.position, s.rotation);
    }
}

}  // namespace engine

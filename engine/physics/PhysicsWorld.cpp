/*
 * Runs a Box2D world in fixed time steps and keeps it in agreement with the transforms of the game
 * objects. A step pulls poses changed by code into Box2D, lets it solve, pushes the results back,
 * then calls the components about contacts. Box2D's contact callbacks merely count pairs and queue
 * events, so game code runs after the solver has finished and may add or destroy bodies. Fixtures
 * and bodies carry raw pointers to their collider and rigid body, so they have to be taken out
 * before those objects die. Poses and factors are checked against PhysicsLimits before they reach
 * Box2D.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

// A kinematic body is a very heavy dynamic one that is put back on its transform before
// every step: Box2D only reports contacts that involve a dynamic body, and kinematic
// bodies must still see static triggers.
constexpr float kKinematicMass = 1e6f;
// Used both for world units and for radians. A smaller difference counts as rounding, so a dynamic
// body nudged by less than this is not teleported.
constexpr float kPoseTolerance = 1e-4f;

// Relies on the pointer AddCollider stores in the fixture definition, which stays valid because
// DestroyFixtures runs before the collider leaves the world.
Collider& ColliderOf(b2Fixture* fixture) { return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }
// Null for the static body made for a lone collider: AddCollider leaves that body's user data
// unset, and callers use this to tell the two kinds apart.
Rigidbody* RigidbodyOf(b2Body* body) { return reinterpret_cast<Rigidbody*>(body->GetUserData().pointer); }

// Box2D's own body type cannot answer this, since kinematic bodies are created as dynamic ones
// there; the component's type decides.
bool MovedBySolver(b2Body* body) {
    const Rigidbody* rb = RigidbodyOf(body);
    return rb && rb->bodyType() == BodyType::Dynamic;
}

// Box2D wants radians, while EulerZ gives degrees.
float AngleOf(const Transform& t) { return t.rotation().EulerZ() * kDegToRad; }

bool SamePose(b2Vec2 p, float angle, Vec3 position, float targetAngle) {
    // Angles are compared modulo a full turn: 6.28318 and 0 differ by about -0.000005 after the
    // remainder and count as the same.
    float turn = std::remainder(angle - targetAngle, 2 * std::numbers::pi_v<float>);
    return std::abs(p.x - position.x) < kPoseTolerance && std::abs(p.y - position.y) < kPoseTolerance &&
           std::abs(turn) < kPoseTolerance;
}

// The range test comes first, so a negative or too large layer gives false instead of an invalid
// shift. With mask 0b101, layer 2 is in and layer 1 is not.
bool InMask(LayerMask mask, int layer) { return layer >= 0 && layer < Layers::kCount && (mask >> layer & 1u); }

std::string Describe(Vec3 p) { return "(" + PhysicsLimits::Text(p.x) + ", " + PhysicsLimits::Text(p.y) + ")"; }

/// Why Box2D cannot be given a body at this pose; empty when it can.
std::string PoseProblem(Vec3 p, Quat q) {
    // z plays no part in the simulation and is not checked.
    if (!PhysicsLimits::Point(p.xy()))
        return "position " + Describe(p) + " is not within +-" + PhysicsLimits::Text(PhysicsLimits::kMaxCoordinate);
    if (!std::isfinite(q.EulerZ() * kDegToRad)) return "rotation is not finite";
    return {};
}

std::string PoseProblem(const Transform& t) { return PoseProblem(t.position(), t.rotation()); }

// Returns the first problem found, or an empty string. The pose is tested first, then the factors,
// the mass and the velocity that the new body would start with.
std::string BodyProblem(const Rigidbody& rb, Vec2 velocity) {
    if (auto pose = PoseProblem(rb.transform()); !pose.empty()) return pose;
    auto factor = [](const char* name, float v) {
        return PhysicsLimits::Factor(v) ? std::string()
                                        : std::string(name) + " " + PhysicsLimits::Text(v) + " is not within +-" +
                                              PhysicsLimits::Text(PhysicsLimits::kMaxFactor);
    };
    if (auto bad = factor("gravity scale", rb.gravityScale()); !bad.empty()) return bad;
    if (auto bad = factor("drag", rb.drag()); !bad.empty()) return bad;
    if (!(rb.mass() <= PhysicsLimits::kMaxMass))  // NaN too; small masses are raised to a minimum
        return "mass " + PhysicsLimits::Text(rb.mass()) + " is not at most " + PhysicsLimits::Text(PhysicsLimits::kMaxMass);
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return "velocity is not finite";
    return {};
}

}  // namespace

// One object serves as both listener and filter. As the filter it replaces Box2D's category and
// mask bits with the world's layer table.
class PhysicsWorld::ContactListener : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactListener(PhysicsWorld& owner) : owner_(owner) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Applies to triggers as well as solid colliders: two ignored layers get no contact at
        // all, hence no event. A layer number out of range counts as ignored.
        return !owner_.GetIgnoreLayerCollision(ColliderOf(a).gameObject().layer, ColliderOf(b).gameObject().layer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // One sensor is enough to make the pair a trigger pair, for which neither points nor a
        // velocity are recorded.
        bool trigger = fa->IsSensor() || fb->IsSensor();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Kinematic and static bodies pass through each other silently.
        if (!trigger && !MovedBySolver(ba) && !MovedBySolver(bb)) return;
        // The event keeps fixture A's collider as its first side; Deliver depends on that order to
        // give the velocity the right sign.
        ContactEvent solid{EventKind::CollisionEnter, &ColliderOf(fa), &ColliderOf(fb), {}, {}};
        if (!trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Starts from the velocities of the two bodies, in case there is no contact point.
            // With points, the loop replaces it by the velocity at the last one, which includes
            // the bodies' spin.
            b2Vec2 relative = ba->GetLinearVelocity() - bb->GetLinearVelocity();
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
                const b2Vec2& p = manifold.points[i];
                solid.points.push_back({p.x, p.y, 0});
                relative = ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p);
            }
            solid.relativeVelocity = {relative.x, relative.y, 0};
        }
        owner_.BeginPair(ColliderOf(fa), ColliderOf(fb), trigger, std::move(solid));
    }

    void EndContact(b2Contact* contact) override {
        // Also comes for the contacts BeginContact passed over in silence; EndPair finds no such
        // pair and does nothing.
        owner_.EndPair(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Lets kinematic and static bodies overlap without pushing each other. Box2D enables a
        // contact again at each update, so it has to be switched off here before every solve.
        if (!MovedBySolver(contact->GetFixtureA()->GetBody()) && !MovedBySolver(contact->GetFixtureB()->GetBody()))
            contact->SetEnabled(false);
    }

private:
    PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), listener_(std::make_unique<ContactListener>(*this)),
      b2world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // All bits set: at first every layer collides with every other.
    collides_.fill(~0u);
    b2world_->SetContactListener(listener_.get());
    b2world_->SetContactFilter(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components still attached (only when objects outlive their world's teardown) forget
    // the bodies that go with the Box2D world.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixtures_.clear();
    }
    for (Rigidbody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    // From here on no Box2D callback can reach this half-destroyed object's pairs and events.
    b2world_->SetContactListener(nullptr);
}

Vec3 PhysicsWorld::gravity() const {
    b2Vec2 g = b2world_->GetGravity();
    return {g.x, g.y, 0};
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    // Gravity borrows the coordinate limit, so x and y must be finite and at most 1e4 in size; a
    // refused value leaves the old gravity in force.
    if (!PhysicsLimits::Point(gravity.xy())) return LogError("Physics", "gravity " + Describe(gravity) + " ignored: not finite or too large");
    b2world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Keeps bad layer numbers from indexing the table.
    if (!InMask(kAllLayers, layerA) || !InMask(kAllLayers, layerB)) return;
    // Both rows are changed so that the table stays symmetric: ignoring layers 2 and 5 clears bit
    // 5 in row 2 and bit 2 in row 5.
    auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
    set(collides_[layerA], layerB);
    set(collides_[layerB], layerA);
    // Box2D does not ask the filter again about contacts that already exist unless their fixtures
    // are flagged, so the change would miss colliders now touching.
    for (Collider* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!InMask(kAllLayers, layerA) || !InMask(kAllLayers, layerB)) return true;
    return !InMask(collides_[layerA], layerB);
}

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld::Run() { Simulate(world_.clock.deltaTime()); }

void PhysicsWorld::Simulate(float deltaTime) {
    // Written so that NaN is refused along with zero and negative steps; otherwise the loop below
    // could run forever.
    if (!(fixedTimeStep > 0)) return;
    // Time short of a full step is carried over. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01; a second such frame makes 0.06 and runs three.
    accumulator_ += deltaTime;
    // Tolerate rounding so a frame exactly one step long runs exactly one step.
    while (accumulator_ >= fixedTimeStep - 1e-6) {
        accumulator_ -= fixedTimeStep;
        Step();
    }
}

// The order matters: transforms are pushed before Deliver so that callbacks see the poses of this
// step, and Deliver stays outside b2World::Step, during which Box2D does not allow bodies to be
// created or destroyed.
void PhysicsWorld::Step() {
    PullTransforms();
    b2world_->Step(fixedTimeStep, velocityIterations, positionIterations);
    PushTransforms();
    Deliver();
}

void PhysicsWorld::PullTransforms() {
    // A body moved by code to where Box2D cannot follow leaves the simulation until enabled
    // again; the others are pulled first, which they do not depend on.
    std::vector<Rigidbody*> unsafeBodies;
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        const Vec3 p = rb->transform().position();
        const Quat q = rb->transform().rotation();
        const float angle = q.EulerZ() * kDegToRad;
        if (!PhysicsLimits::Point(p.xy()) || !std::isfinite(angle)) {
            // Only noted here, because RemoveRigidbody erases from the list this loop is walking.
            PhysicsLimits::Report(rb->gameObject(), "rigidbody " + PoseProblem(p, q));
            unsafeBodies.push_back(rb);
            continue;
        }
        switch (rb->bodyType_) {
            case BodyType::Dynamic:
                // Moved by code since the last step: teleport.
                if (!SamePose({rb->writtenPosition_.x, rb->writtenPosition_.y}, rb->writtenAngle_, p, angle)) {
                    body->SetTransform({p.x, p.y}, angle);
                    // SetTransform does not wake a sleeping body, which would then hang in the air
                    // at its new place.
                    body->SetAwake(true);
                }
                break;
            case BodyType::Kinematic: {
                // Swept to where the transform is, so what it runs into is pushed, not
                // overlapped; the pose is made exact again after the step.
                b2Vec2 to{p.x, p.y};
                // Takes the shorter way round: from 170 to -170 degrees the plain difference is
                // -340, the remainder +20.
                float turn = std::remainder(angle - body->GetAngle(), 2 * std::numbers::pi_v<float>);
                // The speed that covers the distance in exactly one step: 0.1 units in a step of
                // 0.02 gives 5 units per second.
                body->SetLinearVelocity((1 / fixedTimeStep) * (to - body->GetPosition()));
                body->SetAngularVelocity(turn / fixedTimeStep);
                // For a kinematic body these hold the target of the sweep, and PushTransforms puts
                // the body back on it whatever the contacts did.
                rb->writtenPosition_ = {p.x, p.y};
                rb->writtenAngle_ = angle;
                break;
            }
            case BodyType::Static:
                if (!SamePose(body->GetPosition(), body->GetAngle(), p, angle)) body->SetTransform({p.x, p.y}, angle);
                break;
        }
    }
    // Runs before the colliders' own bodies are looked at, since it may give the colliders carried
    // by these rigid bodies static bodies of their own.
    for (Rigidbody* rb : unsafeBodies) RemoveRigidbody(*rb);
    // A collider of its own body is looked at once: unmoved, its pose was sound when it
    // was last given to Box2D; moved where Box2D cannot follow, it leaves the simulation.
    std::vector<Collider*> unsafe;
    for (OwnBody& own : ownBodies_) {
        const Vec3 p = own.transform->position();
        const Quat q = own.transform->rotation();
        if (p == own.position && q == own.rotation) continue;
        if (auto problem = PoseProblem(p, q); !problem.empty()) {
            PhysicsLimits::Report(own.collider->gameObject(), "collider " + problem);
            unsafe.push_back(own.collider);
            continue;
        }
        own.position = p;
        own.rotation = q;
        own.collider->body_->SetTransform({p.x, p.y}, q.EulerZ() * kDegToRad);
    }
    for (Collider* c : unsafe) RemoveCollider(*c);
}

void PhysicsWorld::PushTransforms() {
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->bodyType_ == BodyType::Kinematic) {
            body->SetTransform({rb->writtenPosition_.x, rb->writtenPosition_.y}, rb->writtenAngle_);
            // The sweep velocity was meant for one step; PullTransforms works out a new one for
            // the next.
            body->SetLinearVelocity({0, 0});
            body->SetAngularVelocity(0);
            continue;
        }
        if (rb->bodyType_ != BodyType::Dynamic || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        b2Vec2 p = body->GetPosition();
        // The transform keeps its own z, which Box2D knows nothing about.
        t.SetPosition({p.x, p.y, t.position().z});
        if (!rb->freezeRotation_) {
            Quat q = t.rotation();
            // Turns about the world's z axis by just the missing angle, so a tilt about x or y
            // survives. With the body at 30 degrees and the transform at 10, a turn of 20 is put
            // in front of the rotation.
            t.SetRotation(Quat::AngleAxis(body->GetAngle() * kRadToDeg - q.EulerZ(), {0, 0, 1}) * q);
        }
        // Remembers what the solver wrote, so the next PullTransforms can tell a move made by code
        // from the simulation's own.
        rb->writtenPosition_ = {p.x, p.y};
        rb->writtenAngle_ = body->GetAngle();
    }
}

// ---- contacts -----------------------------------------------------------------------------

void PhysicsWorld::BeginPair(Collider& a, Collider& b, bool trigger, ContactEvent solid) {
    // Sorting the two addresses gives one key whichever way round Box2D names the fixtures.
    PairState& pair = pairs_[std::minmax<const Collider*>(&a, &b)];
    // Colliders may have several fixtures, so contacts are counted per pair. If a box touches two
    // segments of a chain, the count goes to 1 with an enter event, then to 2 in silence; the exit
    // comes when both contacts have ended.
    if (pair.fixtures++ > 0) return;
    pair.trigger = trigger;
    if (trigger) events_.push_back({EventKind::TriggerEnter, &a, &b, {}, {}});
    else events_.push_back(std::move(solid));
}

void PhysicsWorld::EndPair(Collider& a, Collider& b) {
    auto it = pairs_.find(std::minmax<const Collider*>(&a, &b));
    if (it == pairs_.end() || --it->second.fixtures > 0) return;
    bool trigger = it->second.trigger;
    pairs_.erase(it);
    // Solid pairs have no exit event. While quiet_ is raised, contacts end because fixtures are
    // being destroyed: the pair is forgotten but nobody is told.
    if (trigger && quiet_ == 0) events_.push_back({EventKind::TriggerExit, &a, &b, {}, {}});
}

// Both sides of each event are told, first the one stored as a, then b. Liveness is tested again
// before each call, because the call before it may have changed it.
void PhysicsWorld::Deliver() {
    // A collider is told only while it and its object are still in play; a callback may
    // destroy or disable either side of any later contact.
    auto live = [](const Ref<Collider>& ref) -> Collider* {
        Collider* c = ref.Get();
        return c && c->world_ && c->isActiveAndEnabled() ? c : nullptr;
    };
    auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other, auto&& call) {
        Collider* s = live(self);
        if (!s) return;
        // The collider's object hears, and so does its body's object when that is a parent.
        std::vector<Ref<Component>> targets;
        // Copies references first, since a callback may add or remove components while the calls
        // are being made.
        for (const auto& c : s->gameObject().components()) targets.emplace_back(c.get());
        if (Rigidbody* rb = AttachedRigidbody(*s); rb && &rb->gameObject() != &s->gameObject())
            for (const auto& c : rb->gameObject().components()) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* target = ref.Get();
            Collider* o = live(other);
            if (!live(self) || !o) return;
            if (target && target->isActiveAndEnabled()) call(*target, *o);
        }
    };
    // Taking the queue out first means that events queued during a callback go into a fresh list,
    // not into the one being walked.
    auto events = std::move(events_);
    events_.clear();
    for (ContactEvent& e : events) {
        // This also drops an exit event if either collider has since been disabled or destroyed.
        if (!live(e.a) || !live(e.b)) continue;
        switch (e.kind) {
            case EventKind::TriggerEnter:
            case EventKind::TriggerExit: {
                bool enter = e.kind == EventKind::TriggerEnter;
                auto call = [enter](Component& c, Collider& other) {
                    if (enter) c.OnTriggerEnter(other);
                    else c.OnTriggerExit(other);
                };
                tell(e.a, e.b, call);
                tell(e.b, e.a, call);
                break;
            }
            case EventKind::CollisionEnter: {
                auto call = [&e](Component& c, Collider& other) {
                    // The stored velocity is a's minus b's, and the flip makes it the listener's
                    // own minus the other's. A ball a falling at 5 onto a resting floor b hears
                    // (0, -5), the floor (0, 5).
                    bool otherIsB = &other == e.b.Get();
                    Collision collision{&other.gameObject(), &other,
                                        otherIsB ? e.relativeVelocity : -e.relativeVelocity, e.points};
                    // Contact points come from the plane with z 0; they are moved to the
                    // listener's depth.
                    for (Vec3& p : collision.contacts) p.z = c.transform().position().z;
                    c.OnCollisionEnter(collision);
                };
                tell(e.a, e.b, call);
                tell(e.b, e.a, call);
                break;
            }
        }
    }
}

// ---- bodies and colliders --------------------------------------------------------------

Rigidbody* PhysicsWorld::NearestRigidbody(const Collider& collider) const {
    // Starts at the collider's own object and climbs. A Rigidbody without a Box2D body, such as
    // one being removed, is passed over in favour of one farther up.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->body_) return rb;
    return nullptr;
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
    // Answers from the body the collider is on now, whereas NearestRigidbody looks for the one it
    // should be on.
    return collider.body_ && !collider.ownsBody_ ? RigidbodyOf(collider.body_) : nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    // Harmless to call twice: a collider already in a world is left as it is.
    if (c.world_ || !c.isActiveAndEnabled() || c.gameObject().destroyPending()) return;
    Rigidbody* rb = NearestRigidbody(c);
    // On a rigid body the pose was checked when that body was added, so only a collider about to
    // get its own static body is tested here.
    std::string problem = rb ? std::string() : PoseProblem(c.transform());
    if (problem.empty() && (!PhysicsLimits::Factor(c.friction_) || !PhysicsLimits::Factor(c.bounciness_)))
        problem = "friction or bounciness is not within +-" + PhysicsLimits::Text(PhysicsLimits::kMaxFactor);
    if (!problem.empty()) return PhysicsLimits::Report(c.gameObject(), "collider " + problem);
    b2Body* body = rb ? rb->body_ : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = c.transform().position();
        def.position = {p.x, p.y};
        def.angle = AngleOf(c.transform());
        body = b2world_->CreateBody(&def);
    }
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    // With density 1 a shape's mass equals its area, which gives ApplyMass the right proportions
    // to scale.
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Shapes are placed relative to the body's pose, which for a collider on a child object is
    // that of the parent with the Rigidbody.
    const Transform& owner = rb ? rb->transform() : c.transform();
    Vec3 at = owner.position();
    b2Transform frame({at.x, at.y}, b2Rot(AngleOf(owner)));
    ShapeBuilder shapes(*body, frame, def, c.transform(), c.fixtures_);
    c.BuildShapes(shapes);
    // Set even if BuildShapes added nothing, as the base class does; the collider then still
    // counts as being in the simulation and has to be removed.
    c.world_ = this;
    c.body_ = body;
    c.ownsBody_ = rb == nullptr;
    colliders_.push_back(&c);
    if (c.ownsBody_) ownBodies_.push_back({&c, &c.transform(), c.transform().position(), c.transform().rotation()});
    // New fixtures make Box2D recompute the mass from density, so the component's mass has to be
    // set again.
    if (rb) ApplyMass(*rb);
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    // Destroying a touching fixture calls EndContact at once; the raised counter lets EndPair
    // clean up without queuing exit events.
    ++quiet_;
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    if (c.ownsBody_) b2world_->DestroyBody(c.body_);
    --quiet_;
    c.fixtures_.clear();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.world_ != this) return;
    // Has to be asked before body_ is cleared below, as the answer is read from it.
    Rigidbody* rb = AttachedRigidbody(c);
    if (c.ownsBody_) std::erase_if(ownBodies_, [&c](const OwnBody& own) { return own.collider == &c; });
    DestroyFixtures(c);
    c.world_ = nullptr;
    c.body_ = nullptr;
    c.ownsBody_ = false;
    std::erase(colliders_, &c);
    if (rb) ApplyMass(*rb);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    if (rb.world_ || !rb.isActiveAndEnabled() || rb.gameObject().destroyPending()) return;
    if (auto problem = BodyProblem(rb, rb.velocity_); !problem.empty())
        return PhysicsLimits::Report(rb.gameObject(), "rigidbody " + problem);
    b2BodyDef def;
    // Kinematic bodies are dynamic ones to Box2D, so the next settings keep gravity, contact
    // torque and sleep from acting on them.
    def.type = rb.bodyType_ == BodyType::Static ? b2_staticBody : b2_dynamicBody;
    Vec3 p = rb.transform().position();
    def.position = {p.x, p.y};
    def.angle = AngleOf(rb.transform());
    def.fixedRotation = rb.freezeRotation_ || rb.bodyType_ == BodyType::Kinematic;
    def.gravityScale = rb.bodyType_ == BodyType::Dynamic ? rb.gravityScale_ : 0;
    def.linearDamping = rb.drag_;
    def.allowSleep = rb.bodyType_ != BodyType::Kinematic;
    // velocity_ also holds what RemoveRigidbody saved, so a body that is taken out and put back
    // goes on moving.
    if (rb.bodyType_ == BodyType::Dynamic) def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    rb.world_ = this;
    rb.writtenPosition_ = {p.x, p.y};
    rb.writtenAngle_ = def.angle;
    bodies_.push_back(&rb);
    // Colliders of the object and its children that were static (or on a farther body)
    // now move with this one.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->world_ == this && c->body_ != rb.body_ && NearestRigidbody(*c) == &rb) {
            // Fixtures cannot change body in Box2D; they are destroyed and built again on the new
            // one.
            RemoveCollider(*c);
            AddCollider(*c);
        }
    ApplyMass(rb);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    if (rb.world_ != this) return;
    // Gathered first because RemoveCollider erases from colliders_.
    std::vector<Collider*> carried;
    for (Collider* c : colliders_)
        if (c->body_ == rb.body_) carried.push_back(c);
    for (Collider* c : carried) RemoveCollider(*c);
    b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    ++quiet_;
    b2world_->DestroyBody(rb.body_);
    --quiet_;
    // Cleared before the colliders are added again, so that NearestRigidbody skips this one and
    // they land on a farther rigid body or on static bodies of their own.
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    std::erase(bodies_, &rb);
    for (Collider* c : carried) AddCollider(*c);
}

// Applies changed settings by making the body anew. Its colliders move off and back on the way,
// and overlaps start over with a new enter event and no exit. If the new settings are refused, the
// body stays out.
void PhysicsWorld::Configure(Rigidbody& rb) {
    if (rb.world_ != this) return;
    RemoveRigidbody(rb);
    AddRigidbody(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    if (rb.bodyType_ == BodyType::Static) return;
    b2Body* body = rb.body_;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    float target = rb.bodyType_ == BodyType::Kinematic ? kKinematicMass : std::max(rb.mass_, 1e-4f);
    // Inertia grows in step with mass: a 2 by 1 box has mass 2 at density 1, so for a target of 10
    // its inertia is multiplied by 5. Shapes without area give mass 0, and the division is
    // skipped.
    if (data.mass > 0) data.I *= target / data.mass;
    data.mass = target;
    body->SetMassData(&data);
}

// ---- queries --------------------------------------------------------------------------------

bool PhysicsWorld::Cast(Vec3 from, Vec3 to, LayerMask mask, QueryTriggers triggers, RaycastHit* closest,
                        std::vector<RaycastHit>* all) const {
    struct Callback : b2RayCastCallback {
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<RaycastHit>* all;
        Vec3 from, to;
        // The nearest so far; the hit is made from it once the cast is over.
        Collider* collider = nullptr;
        b2Vec2 point{}, normal{};
        float fraction = 0;
        Callback(LayerMask m, QueryTriggers q, std::vector<RaycastHit>* a, Vec3 f, Vec3 t)
            : mask(m), triggers(q), all(a), from(f), to(t) {}
        RaycastHit Hit(Collider& c, b2Vec2 p, b2Vec2 n, float f) const {
            // Box2D casts in the plane, so depth is interpolated: from z 0 to z 10, a hit at
            // fraction 0.25 lies at z 2.5. The distance is measured along the full 3D line.
            return {{p.x, p.y, from.z + (to.z - from.z) * f}, {n.x, n.y, 0}, &c, Vec3::Distance(from, to) * f, f};
        }
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
            Collider& c = ColliderOf(fixture);
            if (!InMask(mask, c.gameObject().layer)) return -1;  // pass through
            if (c.isTrigger() && triggers == QueryTriggers::Ignore) return -1;
            if (all) {
                all->push_back(Hit(c, p, n, f));
                collider = &c;
                // Leaves the ray at full length so that farther hits are reported too; collider is
                // set merely to show that something was hit.
                return 1;
            }
            collider = &c;
            point = p;
            normal = n;
            fraction = f;
            return f;  // Box2D only reports nearer hits from here on
        }
    } callback(mask, triggers, all, from, to);
    // Box2D cannot cast a ray of no length in the plane, and nothing is simulated beyond the limits.
    if (!PhysicsLimits::Point(from.xy()) || !PhysicsLimits::Point(to.xy())) return false;
    const Vec2 d = to.xy() - from.xy();
    if (d.x * d.x + d.y * d.y < b2_epsilon * b2_epsilon) return false;
    b2world_->RayCast(&callback, {from.x, from.y}, {to.x, to.y});
    if (!callback.collider) return false;
    // On a miss the caller's hit is left untouched.
    if (closest) *closest = callback.Hit(*callback.collider, callback.point, callback.normal, callback.fraction);
    return true;
}

bool PhysicsWorld::Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers) const {
    return Cast(from, to, mask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> PhysicsWorld::LinecastAll(Vec3 from, Vec3 to, LayerMask mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    Cast(from, to, mask, triggers, nullptr, &hits);
    // Box2D reports hits in no set order. Sorting by fraction first makes the filter below keep
    // the nearest hit on each collider: A at 0.2, B at 0.5 and A at 0.7 become A at 0.2 and B at
    // 0.5.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> unique;
    for (const RaycastHit& h : hits)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

}  // namespace engine

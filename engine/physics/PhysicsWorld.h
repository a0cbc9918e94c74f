#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Layers.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit.h"

class b2World;
class b2Body;

namespace engine {

class World;
class Collider;
class Rigidbody;
class Transform;

/// The simulation of one World: a Box2D world advanced in fixed steps, whatever the frame
/// rate. Contacts found during a step are told to components after it. Main thread only.
/// One per world, as its system stepped before each frame's updates.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Seconds of game time per step.
    float fixedTimeStep = 1.0f / 60.0f;
    int velocityIterations = 8;
    int positionIterations = 3;

    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);

    /// Layers collide with every layer until told otherwise. Overlaps in progress between
    /// the two layers end at the next step, with exit callbacks.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    FramePhase phase() const override { return FramePhase::BeforeUpdate; }
    /// Simulates the frame's scaled delta time.
    void Run() override;
    /// Runs as many fixed steps as `deltaTime` seconds (plus the carried remainder) hold.
    void Simulate(float deltaTime);
    /// One fixed step: pull transforms, step, push transforms, tell the contacts.
    void Step();

    /// The closest collider on the segment whose object's layer is in `mask`. A segment with an
    /// end beyond PhysicsLimits::kMaxCoordinate, or not finite, hits nothing.
    bool Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit,
                  QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Every collider on the segment, nearest first, each once.
    std::vector<RaycastHit> LinecastAll(Vec3 from, Vec3 to, LayerMask mask,
                                        QueryTriggers triggers = QueryTriggers::Collide) const;

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    Rigidbody* AttachedRigidbody(const Collider& collider) const;
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void Configure(Rigidbody& body);

private:
    class ContactListener;
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    struct ContactEvent {
        EventKind kind;
        Ref<Collider> a, b;
        Vec3 relativeVelocity{};  // of a, as seen from b
        std::vector<Vec3> points;
    };
    // Overlaps are counted per pair of colliders, so a collider made of several fixtures
    // enters and exits once.
    struct PairState {
        int fixtures = 0;
        bool trigger = false;
    };
    using PairKey = std::pair<const Collider*, const Collider*>;
    // A collider with a static body of its own and its transform's pose as last given to
    // Box2D, side by side so that each step an unmoved one costs one comparison.
    struct OwnBody {
        Collider* collider;
        const Transform* transform;
        Vec3 position;
        Quat rotation;
    };

    Rigidbody* NearestRigidbody(const Collider& collider) const;
    void DestroyFixtures(Collider& collider);
    void ApplyMass(Rigidbody& body);
    void PullTransforms();
    void PushTransforms();
    void Deliver();
    void BeginPair(Collider& a, Collider& b, bool trigger, ContactEvent solid);
    void EndPair(Collider& a, Collider& b);
    bool Cast(Vec3 from, Vec3 to, LayerMask mask, QueryTriggers triggers, RaycastHit* closest,
              std::vector<RaycastHit>* all) const;

    World& world_;
    std::unique_ptr<ContactListener> listener_;
    std::unique_ptr<b2World> b2world_;
    std::vector<Collider*> colliders_;
    std::vector<OwnBody> ownBodies_;  // in the order of colliders_
    std::vector<Rigidbody*> bodies_;
    std::map<PairKey, PairState> pairs_;
    std::vector<ContactEvent> events_;
    std::array<uint32_t, Layers::kCount> collides_{};
    double accumulator_ = 0;
    int quiet_ = 0;  // > 0 while removing fixtures on purpose: their overlaps end unreported
};

}  // namespace engine

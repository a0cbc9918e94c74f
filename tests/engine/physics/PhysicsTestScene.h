/*
 * Wraps a headless world with builders for static boxes and moving circles, each carrying a log
 * that collects contact callbacks as text. A test places objects, calls Step so that the
 * simulation delivers callbacks, then reads the lines with Heard. Heard empties the log as it
 * reads, so a second call returns only what came later, and it needs an object that has a
 * ContactLog.
 */
#pragma once
// Small scenes for the physics tests: walls, balls and a component that writes down
// every contact callback it gets.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace physicstest {

/// "enter Gate" style lines of one object, in delivery order.
class ContactLog : public engine::Component {
public:
    // A lasting solid contact leaves a single "hit" line when it begins. Its end is not recorded,
    // while triggers leave both "enter" and "exit".
    std::vector<std::string> lines;
    void OnTriggerEnter(engine::Collider& other) override { lines.push_back("enter " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { lines.push_back("exit " + other.name()); }
    void OnCollisionEnter(engine::Collision& c) override { lines.push_back("hit " + c.gameObject->name); }
};

using Lines = std::vector<std::string>;

class Scene {
public:
    engine::World& world() { return headless.world(); }
    void Step(int frames = 1) { headless.Step(frames); }
    /// What the object has heard since the last look.
    static Lines Heard(engine::GameObject& go) { return std::exchange(go.GetComponent<ContactLog>()->lines, {}); }

    // Without a Rigidbody the box is a static collider. The size is the full width around the
    // position: x = 2 with width 1 covers 1.5 to 2.5.
    engine::GameObject& Wall(std::string name, engine::Vec3 position, engine::Vec3 size, bool trigger = false) {
        engine::GameObject& go = world().CreateGameObject(std::move(name));
        go.transform().localPosition = position;
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        go.AddComponent<ContactLog>();
        return go;
    }

    // The default radius of 0.25 decides where contacts start: a ball moving right touches a face
    // at x = 1.5 when its centre reaches 1.25.
    engine::GameObject& Ball(std::string name, engine::Vec3 position, engine::Vec3 velocity, float radius = 0.25f,
                             engine::BodyType type = engine::BodyType::Dynamic) {
        engine::GameObject& go = world().CreateGameObject(std::move(name));
        go.transform().localPosition = position;
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetBodyType(type);
        body.SetFreezeRotation(true);
        body.SetVelocity(velocity);
        go.AddComponent<engine::CircleCollider>().SetRadius(radius);
        go.AddComponent<ContactLog>();
        return go;
    }

    // Each Scene has its own world, and the test framework builds a new fixture for each test, so
    // no objects carry over.
    testsupport::HeadlessWorld headless;
};

}  // namespace physicstest

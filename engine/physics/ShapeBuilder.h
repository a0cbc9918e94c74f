#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

#include <box2d/b2_math.h>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Transform;

/// Turns a collider's shapes, given in its object's local space, into fixtures of a body:
/// points go through the object's transform (scale included) into the body's frame.
/// `bodyFrame` is where the body's object is now; Box2D's own pose of the body may still
/// lag a step behind a body that code or a kinematic sweep has moved.
class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, const b2Transform& bodyFrame, const b2FixtureDef& def, const Transform& local,
                 std::vector<b2Fixture*>& out);

    void AddCircle(Vec3 center, float radius);
    /// Convex, 3 to 8 points in any winding.
    void AddPolygon(std::span<const Vec2> points);
    void AddBox(Vec3 center, Vec3 size);
    /// Two-sided segments through the points, closed back to the first when `loop`.
    void AddEdges(std::span<const Vec2> points, bool loop);

private:
    void Reject(std::string_view why) const;

    b2Body& body_;
    b2Transform frame_;
    const b2FixtureDef& def_;
    const Transform& local_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine

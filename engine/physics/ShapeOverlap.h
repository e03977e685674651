// Exact overlap of a query shape (circle or convex polygon, in world space) with a fixture,
// without Box2D's polygon skin; touching within kTouch counts.
#pragma once

#include <box2d/box2d.h>

namespace engine {

class ShapeOverlap {
public:
    static constexpr float kTouch = 1e-5f;

    // A circle, or a convex polygon of up to 8 points given counter-clockwise.
    struct Query {
        bool circle = true;
        b2Vec2 center;
        float radius = 0.0f;
        int count = 0;
        b2Vec2 vertices[b2_maxPolygonVertices];
        b2Vec2 normals[b2_maxPolygonVertices];
        b2AABB bounds;
        // A polygon that is a rectangle along the axes (bounds are then its exact sides).
        bool axisBox = false;

        static Query Circle(b2Vec2 center, float radius);
        // From a polygon shape in world space.
        static Query Polygon(const b2PolygonShape& shape);
    };

    static bool Test(const Query& q, const b2Fixture& f);
};

}  // namespace engine

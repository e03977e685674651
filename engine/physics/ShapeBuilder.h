// Turns a collider's local shapes into Box2D shapes in its body's frame, dropping degenerate ones.
#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Maps a collider's local space into its body's frame: scale, then turn, then move
// (the transform model of the engine, which has no shear).
struct ShapeFrame {
    Vector2 position;
    float angle = 0.0f;  // degrees
    Vector2 scale = Vector2::one();

    bool operator==(const ShapeFrame&) const = default;
};

class ShapeBuilder {
public:
    // Smallest box side, circle radius or edge length kept; smaller shapes are dropped.
    static constexpr float kMinExtent = 0.001f;

    void Begin(const ShapeFrame& frame);
    void AddBox(Vector2 center, Vector2 size);
    void AddCircle(Vector2 center, float radius);
    // A convex outline of 3 to 8 points in any winding; outlines that collapse are dropped.
    void AddPolygon(std::span<const Vector2> points);
    void AddEdge(Vector2 a, Vector2 b);

    // The shapes since Begin.
    int Count() const { return static_cast<int>(m_Polygons.size() + m_Circles.size() + m_Edges.size()); }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& s : m_Polygons) f(static_cast<const b2Shape&>(s));
        for (const auto& s : m_Circles) f(static_cast<const b2Shape&>(s));
        for (const auto& s : m_Edges) f(static_cast<const b2Shape&>(s));
    }

private:
    b2Vec2 Apply(Vector2 p) const;

    ShapeFrame m_Frame;
    float m_Cos = 1.0f;
    float m_Sin = 0.0f;
    std::vector<b2PolygonShape> m_Polygons;
    std::vector<b2CircleShape> m_Circles;
    std::vector<b2EdgeShape> m_Edges;
};

}  // namespace engine

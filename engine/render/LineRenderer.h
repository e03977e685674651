// Draws a strip of straight segments through two or more points, with a width and colours.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    // Fewer than two points draw nothing.
    void SetPositions(std::vector<Vector3> points);
    void SetPosition(int index, Vector3 p);  // ignored outside 0..count-1
    const std::vector<Vector3>& GetPositions() const { return m_Points; }
    int GetPositionCount() const { return static_cast<int>(m_Points.size()); }
    // Grows with new points at the origin or drops the last ones; negative counts as 0.
    void SetPositionCount(int count);
    // Points in world space (default) or relative to the object's transform.
    bool GetUseWorldSpace() const { return m_WorldSpace; }
    void SetUseWorldSpace(bool w);
    // World units across; a drawn line is at least one pixel wide.
    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end);
    void SetWidth(float w) { SetWidth(w, w); }
    // Blended along the points from the first to the last.
    Color GetStartColor() const { return m_StartColor; }
    Color GetEndColor() const { return m_EndColor; }
    void SetColors(Color start, Color end);
    void SetColor(Color c) { SetColors(c, c); }

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    Vector3 WorldPoint(int i) const;

    std::vector<Vector3> m_Points;
    bool m_WorldSpace = true;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor = Color::white();
    Color m_EndColor = Color::white();
};

}  // namespace engine

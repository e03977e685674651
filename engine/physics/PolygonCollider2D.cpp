// Polygon collider.
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// Keeps a collider's outlines and the convex pieces cut from them. Path edits go through Rebuild,
// which decomposes the outlines again and then calls ShapeChanged. AppendShapes hands the stored
// pieces to the builder without decomposing again.
ENGINE_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) count = 0;
    m_Paths.resize(static_cast<size_t>(count));
    Rebuild();
}

// The reference points into m_Paths or at one shared empty list, so don't hold it across a call
// that resizes the paths.
const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> empty;
    if (index < 0 || index >= static_cast<int>(m_Paths.size())) return empty;
    return m_Paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("polygon path index " + std::to_string(index) + " is negative",
                   GetGameObject() ? GetName() : "");
        return;
    }
    // Paths in the gap stay empty and Rebuild skips them: index 3 on a new collider gives four
    // paths, 0 to 2 empty.
    if (index >= static_cast<int>(m_Paths.size())) m_Paths.resize(static_cast<size_t>(index) + 1);
    m_Paths[static_cast<size_t>(index)] = std::move(points);
    Rebuild();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    SetPath(0, std::move(points));
}

void PolygonCollider2D::Rebuild() {
    // One edit redoes every path; a path that fails adds no pieces, and the others keep theirs.
    m_Pieces.clear();
    for (size_t i = 0; i < m_Paths.size(); ++i) {
        if (m_Paths[i].empty()) continue;
        if (!PolygonDecomposition::Decompose(m_Paths[i], b2_maxPolygonVertices, m_Pieces)) {
            Log::Error(
                "polygon path " + std::to_string(i) + " has no area or crosses itself; it has no shape",
                GetGameObject() ? GetName() : "");
        }
    }
    ShapeChanged();
}

void PolygonCollider2D::AppendShapes(ShapeBuilder& builder) const {
    Vector2 o = GetOffset();
    // Large enough because Rebuild caps pieces at this same vertex count.
    Vector2 pts[b2_maxPolygonVertices];
    for (const auto& piece : m_Pieces) {
        size_t n = piece.size();
        for (size_t i = 0; i < n; ++i) pts[i] = piece[i] + o;
        builder.AddPolygon({pts, n});
    }
}

}  // namespace engine

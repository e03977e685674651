// Colliders made from map objects, and copying one onto a spawned object.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"

namespace Pellan {
namespace {

// Builds 2D colliders from map objects and copies them onto other scene objects. GenerateCollider
// creates a child of the map's root, places it at the object's top-left bounds corner and lets
// MakeShape add a shape relative to that corner; body, rotation, physics layer and active state
// follow. CopyCollider later carries such a shape through world space into a target's local space.
// Shape points in MakeShape go through ObjectPointToWorld when they depend on the map's geometry.
constexpr int kEllipsePoints = 16;
// Absorbs rounding from the two transforms in CopyCollider, so a box that is still straight is not
// taken for a turned one. It is measured in the target's local units.
constexpr float kAlignedEpsilon = 1e-4f;

// A point of an object's shape in map units to world space: isometric maps by the map's
// geometry, orthogonal and staggered ones (whose objects the editor places on a plain pixel
// grid) with y flipped.
engine::Vector2 ObjectPointToWorld(const Map& map, float x, float y) {
    if (map.Orientation == Orientation::Isometric) return map.TiledPositionToWorldPoint(x, y);
    return {x, -y};
}

// Walks the ellipse in map coordinates and converts each point, so the map's geometry shapes the
// outline too. Point 0 is the middle of the right side of the bounds and, as y runs down there,
// point 4 the middle of the bottom side.
std::vector<engine::Vector2> EllipsePoints(const Map& map, const engine::Rect& b, engine::Vector2 origin) {
    std::vector<engine::Vector2> points;
    points.reserve(kEllipsePoints);
    const float rx = b.width * 0.5f, ry = b.height * 0.5f;
    for (int i = 0; i < kEllipsePoints; ++i) {
        const float t = engine::Mathf::PI * 2.0f * static_cast<float>(i) / kEllipsePoints;
        points.push_back(ObjectPointToWorld(map, b.x + rx + rx * std::cos(t), b.y + ry + ry * std::sin(t)) -
                         origin);
    }
    return points;
}

// The points are local to go, and origin must be the world point of the bounds' top-left corner,
// where go is placed. A rotation set on go afterwards therefore turns the shape about that corner.
engine::Collider2D* MakeShape(const Map& map, const Pellan::MapObject& obj, engine::GameObject* go,
                              engine::Vector2 origin) {
    const engine::Rect& b = obj.Bounds;
    const bool iso = map.Orientation == Orientation::Isometric;
    switch (obj.MapObjectType) {
        case MapObjectType::Box:
            if (!iso) {
                auto* box = go->AddComponent<engine::BoxCollider2D>();
                box->SetSize({b.width, b.height});
                // The offset is the centre of the shape seen from the top-left corner: a 2 by 1
                // box gets (1, -0.5) and covers x 0..2, y -1..0.
                box->SetOffset({b.width * 0.5f, -b.height * 0.5f});
                return box;
            } else {
                // On an isometric map the rectangle's sides run diagonally, which an axis-aligned
                // box cannot follow. A 1 by 1 box becomes (0, 0), (0.5, -0.5), (0, -1), (-0.5,
                // -0.5).
                auto* poly = go->AddComponent<engine::PolygonCollider2D>();
                poly->SetPoints({ObjectPointToWorld(map, b.x, b.y) - origin,
                                 ObjectPointToWorld(map, b.x + b.width, b.y) - origin,
                                 ObjectPointToWorld(map, b.x + b.width, b.y + b.height) - origin,
                                 ObjectPointToWorld(map, b.x, b.y + b.height) - origin});
                return poly;
            }
        case MapObjectType::Ellipse:
            if (!iso && b.width == b.height) {
                auto* circle = go->AddComponent<engine::CircleCollider2D>();
                circle->SetRadius(b.width * 0.5f);
                circle->SetOffset({b.width * 0.5f, -b.height * 0.5f});
                return circle;
            } else {
                auto* poly = go->AddComponent<engine::PolygonCollider2D>();
                poly->SetPoints(EllipsePoints(map, b, origin));
                return poly;
            }
        case MapObjectType::Polygon:
        case MapObjectType::Polyline: {
            std::vector<engine::Vector2> points;
            points.reserve(obj.Points.size());
            // Points are stored relative to the bounds corner. Adding the corner and then
            // subtracting origin cancels it again, so an isometric point (1, 0) ends at (0.5,
            // -0.5) wherever the object stands.
            for (const engine::Vector2& p : obj.Points)
                points.push_back(ObjectPointToWorld(map, b.x + p.x, b.y + p.y) - origin);
            if (obj.MapObjectType == MapObjectType::Polygon) {
                auto* poly = go->AddComponent<engine::PolygonCollider2D>();
                poly->SetPoints(std::move(points));
                return poly;
            }
            // A polyline stays an open chain, without the closing side and the solid inside that a
            // polygon has.
            auto* edge = go->AddComponent<engine::EdgeCollider2D>();
            edge->SetPoints(std::move(points));
            return edge;
        }
        case MapObjectType::Tile:
        case MapObjectType::Point:
            break;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* Map::GenerateCollider(const Pellan::MapObject& obj, bool isTrigger, bool is2D,
                                          float zDepth, float /*width*/, bool /*inner*/, bool withRigidbody,
                                          bool rigidbodyKinematic, const std::string& physicsLayer) {
    // Refused before anything is created, so these kinds leave no empty object under the root.
    if (obj.MapObjectType == MapObjectType::Tile || obj.MapObjectType == MapObjectType::Point) return nullptr;
    engine::GameObject* root = MapObject.Get();
    if (!root) {
        engine::Log::Error("map object \"" + obj.Name + "\": the map has no root object for its collider");
        return nullptr;
    }
    if (!is2D) {
        // The flag is shared by all maps, so the warning comes once per run of the program, not
        // once per load.
        static bool s_Told = false;
        if (!s_Told) {
            s_Told = true;
            engine::Log::Warning("3D colliders are not supported; the map's colliders are made in 2D");
        }
    }
    engine::GameObject* go = engine::GameObject::Create(obj.Name, root->GetTransform());
    const engine::Vector2 origin = ObjectPointToWorld(*this, obj.Bounds.x, obj.Bounds.y);
    go->GetTransform()->SetLocalPosition({origin.x, origin.y, zDepth});
    engine::Collider2D* collider = MakeShape(*this, obj, go, origin);
    if (collider) collider->SetIsTrigger(isTrigger || obj.Type == "Trigger");
    if (withRigidbody) {
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(rigidbodyKinematic ? engine::RigidbodyType2D::Kinematic
                                             : engine::RigidbodyType2D::Dynamic);
    }
    // The editor turns clockwise; the engine's angles run counter-clockwise.
    if (obj.Rotation != 0.0f) go->GetTransform()->SetLocalRotation(-obj.Rotation);
    // The object's own property wins over the caller's layer. When both are empty, no layer is set
    // and no warning is logged.
    std::string layerName = MapProperties::PhysicsLayer.Read(obj);
    if (layerName.empty()) layerName = physicsLayer;
    if (!layerName.empty()) {
        const int layer = engine::LayerMask::NameToLayer(layerName);
        // An unknown name gives a negative number, which must not reach SetLayer.
        if (layer >= 0) {
            go->SetLayer(layer);
        } else {
            engine::Log::Warning("map object \"" + obj.Name + "\": unknown physics layer \"" + layerName +
                                 "\"");
        }
    }
    // An invisible object still gets its full collider and is returned, only inactive, so callers
    // can copy from it or activate it.
    go->SetActive(obj.Visible);
    return go;
}

// Works from where both objects are at the time of the call, so target must have its final
// position, turn and scale first; moving it later takes the copy along.
void Map::CopyCollider(const Pellan::MapObject& obj, engine::GameObject* colliderObject,
                       engine::GameObject* target, bool /*is2D*/) {
    if (!colliderObject || !target || obj.MapObjectType == MapObjectType::Tile) return;
    const engine::Transform* from = colliderObject->GetTransform();
    const engine::Transform* to = target->GetTransform();
    // Takes a point from the source's local space through world space into the target's. Depth is
    // dropped, as the colliders are flat.
    auto into = [&](engine::Vector2 p) {
        const engine::Vector3 local = to->InverseTransformPoint(from->TransformPoint({p.x, p.y, 0.0f}));
        return engine::Vector2{local.x, local.y};
    };
    engine::Collider2D* source = nullptr;
    engine::Collider2D* made = nullptr;
    // The first kind found, in the order box, circle, polygon, edge, is the one copied; further
    // colliders on the object are left out.
    if (auto* box = colliderObject->GetComponent<engine::BoxCollider2D>()) {
        source = box;
        const engine::Vector2 c = box->GetOffset();
        const float hx = box->GetSize().x * 0.5f, hy = box->GetSize().y * 0.5f;
        const engine::Vector2 q[4] = {into({c.x - hx, c.y - hy}), into({c.x + hx, c.y - hy}),
                                      into({c.x + hx, c.y + hy}), into({c.x - hx, c.y + hy})};
        auto alongAxis = [](engine::Vector2 a, engine::Vector2 b) {
            return std::fabs(a.x - b.x) < kAlignedEpsilon || std::fabs(a.y - b.y) < kAlignedEpsilon;
        };
        // The corners stay a parallelogram under the transforms, so two neighbouring sides settle
        // all four. A target turned by 90 degrees still gets a box, with width and height swapped;
        // one turned by 45 degrees gets a polygon.
        if (alongAxis(q[0], q[1]) && alongAxis(q[1], q[2])) {
            // A turn or mirror can change which corner is lowest, so the extents are searched for;
            // this also keeps the size from going negative. Extents x 1..3 and y -2..-1 give size
            // (2, 1) and offset (2, -1.5).
            float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
            for (const engine::Vector2& p : q) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            auto* copy = target->AddComponent<engine::BoxCollider2D>();
            copy->SetSize({maxX - minX, maxY - minY});
            copy->SetOffset({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f});
            made = copy;
        } else {
            auto* copy = target->AddComponent<engine::PolygonCollider2D>();
            copy->SetPoints({q[0], q[1], q[2], q[3]});
            made = copy;
        }
    } else if (auto* circle = colliderObject->GetComponent<engine::CircleCollider2D>()) {
        source = circle;
        // A circle has a single radius, so the larger of the two axis scales stands for both. The
        // absolute value keeps a mirrored object, with scale -1, from giving a negative radius.
        auto largest = [](engine::Vector3 s) { return std::max(std::fabs(s.x), std::fabs(s.y)); };
        const float toScale = largest(to->GetLossyScale());
        auto* copy = target->AddComponent<engine::CircleCollider2D>();
        copy->SetOffset(into(circle->GetOffset()));
        // Radius 0.5 under a source scale of 2 and a target scale of 4 becomes 0.25, the same size
        // in the world. A target scaled to zero would divide by zero, so it takes the radius
        // unchanged.
        copy->SetRadius(toScale > 0.0f ? circle->GetRadius() * largest(from->GetLossyScale()) / toScale
                                       : circle->GetRadius());
        made = copy;
    } else if (auto* poly = colliderObject->GetComponent<engine::PolygonCollider2D>()) {
        source = poly;
        auto* copy = target->AddComponent<engine::PolygonCollider2D>();
        for (int i = 0; i < poly->GetPathCount(); ++i) {
            std::vector<engine::Vector2> path;
            // The source's offset is added to each point before the conversion, so the copy needs
            // no offset of its own. Paths keep their index, which preserves a shape made of
            // several outlines.
            for (const engine::Vector2& p : poly->GetPath(i)) path.push_back(into(poly->GetOffset() + p));
            copy->SetPath(i, std::move(path));
        }
        made = copy;
    } else if (auto* edge = colliderObject->GetComponent<engine::EdgeCollider2D>()) {
        source = edge;
        auto* copy = target->AddComponent<engine::EdgeCollider2D>();
        std::vector<engine::Vector2> points;
        for (const engine::Vector2& p : edge->GetPoints()) points.push_back(into(edge->GetOffset() + p));
        copy->SetPoints(std::move(points));
        made = copy;
    }
    // made stays null when the object has none of the four collider kinds; source is set in every
    // branch that sets made.
    if (made) made->SetIsTrigger(source->IsTrigger());
}

}  // namespace Pellan

// Lays its object out for the shape of the screen: another place, size or anchors in a portrait
// view, a narrow one or on a touch device, and a place kept at an edge of the view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {
class UIRoot;
}

// Positions are authored for the 1280 x 720 virtual-pixel view. With m_KeepToEdge the object keeps
// its distance to that edge (or corner) of the actual view: a bar authored 40 pixels above the
// bottom stays 40 above the bottom of a portrait view 1260 tall. A TweenPosition on the object
// moves with it (its from and to keep their distance to the place).
//
// The first variant whose conditions all hold is applied over the authored layout; none applies
// the authored layout. Its changes are each optional: the place (m_Position, taken like the
// authored one), the scale, the widget's size, the hit area's size, the four anchors' relative
// and absolute parts (their targets stay). The layout is taken again when the view's size, the
// orientation or the device changes.
class UIShapeLayout : public engine::Component {
public:
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;

    enum class Orientation { Any, Landscape, Portrait };
    // Which devices a variant is for: phones and tablets (Touch), desktops and TV boxes (NotTouch),
    // every device that may show the on-screen controls (NotTV: a desktop shows them once clicked).
    enum class Devices { Any, Touch, NotTouch, NotTV };
    enum class Edge { None, Bottom, Top, Left, Right, BottomLeft, BottomRight, TopLeft, TopRight };

    struct Variant {
        Orientation m_Orientation = Orientation::Any;
        // Virtual pixels; 0 leaves that end open. The variant holds while min <= width < max.
        int m_MinViewWidth = 0;
        int m_MaxViewWidth = 0;
        Devices m_Devices = Devices::Any;

        bool m_SetPosition = false;
        engine::Vector3 m_Position;
        bool m_SetScale = false;
        engine::Vector3 m_Scale = engine::Vector3::one();
        // Widget size; 0 keeps that side.
        int m_Width = 0;
        int m_Height = 0;
        // Hit area size; 0 keeps that side.
        engine::Vector2 m_HitSize;
        bool m_SetAnchors = false;
        float m_LeftRelative = 0.0f;
        int m_LeftAbsolute = 0;
        float m_BottomRelative = 0.0f;
        int m_BottomAbsolute = 0;
        float m_RightRelative = 1.0f;
        int m_RightAbsolute = 0;
        float m_TopRelative = 1.0f;
        int m_TopAbsolute = 0;

        static constexpr const char* kRecordName = "UIShapeLayout::Variant";
        static void DescribeFields(engine::FieldTable<Variant>& f);
    };

    // What a variant is chosen by.
    struct Shape {
        float viewWidth = kDesignWidth;
        float viewHeight = kDesignHeight;
        bool touch = false;
        bool tv = false;
        bool operator==(const Shape&) const = default;
    };
    static bool Holds(const Variant& v, const Shape& shape);
    // The device this runs on, by its model.
    static Shape DeviceShape();

    // The index of the variant applied, -1 for the authored layout.
    int GetApplied() const { return m_Applied; }
    // Lays out now for the shape of the view.
    void Apply();

    static void DescribeFields(engine::FieldTable<UIShapeLayout>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    std::vector<Variant> m_Variants;
    Edge m_KeepToEdge = Edge::None;

private:
    struct Authored {
        engine::Vector3 position;
        engine::Vector3 scale;
        int width = 0, height = 0;
        engine::Vector2 hitSize;
        engine::Ref<engine::Transform> anchorTargets[4];
        float anchorRelative[4] = {};
        int anchorAbsolute[4] = {};
        engine::Vector3 tweenFrom, tweenTo;
    };
    // The widget's anchors when it has one (a panel on the same object anchors only its clipping).
    engine::UIRect* Rect();
    void Capture();
    void ApplyFor(const Shape& shape);
    engine::Vector3 EdgeShift(const Shape& shape) const;

    Authored m_Authored;
    bool m_Placed = false;
    bool m_Scaled = false;
    bool m_Sized = false;
    engine::Vector3 m_LastPlace;
    engine::Ref<engine::UIRoot> m_Root;
    bool m_HasShape = false;
    Shape m_Shape;
    int m_Applied = -1;
};
ENGINE_ENUM_NAMES(UIShapeLayout::Orientation, Any, Landscape, Portrait)
ENGINE_ENUM_NAMES(UIShapeLayout::Devices, Any, Touch, NotTouch, NotTV)
ENGINE_ENUM_NAMES(UIShapeLayout::Edge, None, Bottom, Top, Left, Right, BottomLeft, BottomRight, TopLeft,
                  TopRight)

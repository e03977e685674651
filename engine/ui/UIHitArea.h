// The rectangle of an object that pointer events can hit (what box colliders were to the UI).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

// A rectangle in the object's local pixels, centred on center. Only enabled hit areas of active
// objects are hit; a widget with auto-resize keeps the one on its own object at its rectangle.
class UIHitArea : public Component {
public:
    Vector2 GetCenter() const { return m_Center; }
    void SetCenter(Vector2 c) { m_Center = c; }
    Vector2 GetSize() const { return m_Size; }
    // Negative sizes count as 0.
    void SetSize(Vector2 s);
    // The world rectangle (bounding box of the turned corners).
    Rect GetWorldRect() const;
    bool Contains(Vector2 worldPoint) const;

    static void DescribeFields(FieldTable<UIHitArea>& f);
    void OnEnable() override;
    void OnDisable() override;

    // Data fields.
    Vector2 m_Center;
    Vector2 m_Size{100.0f, 100.0f};
};

}  // namespace engine

// The camera that draws UI panels: an engine camera kept at its root's virtual resolution.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class UIRoot;

// Sits on an object with an engine Camera (one is added when missing). Every frame before drawing
// the camera's orthographic size becomes half its root's active height, so one world unit is one
// virtual pixel. The camera draws, after its renderers, every enabled panel whose object's layer
// is in its culling mask. Its clear flags default to Depth so it draws over the world cameras.
class UICamera : public Component {
public:
    // The engine camera on the same object.
    Camera* GetCamera() const;
    // The nearest UIRoot above (or on) the camera's object; null when there is none, in which
    // case the camera works pixel-perfect.
    UIRoot* GetRoot() const;
    // The world rectangle the camera shows.
    Rect GetWorldView() const;
    // Applies the root's resolution to the camera now.
    void Sync();

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    // The first enabled UI camera whose culling mask holds the layer; null when none does.
    static UICamera* FindCameraForLayer(int layer);
    // Every enabled UI camera, the highest camera depth first (the order events look at them).
    static std::vector<UICamera*> GetAll();

    // Forgets the class-wide state (a new application starts clean).
    static void ResetStatics();

    static void DescribeFields(FieldTable<UICamera>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

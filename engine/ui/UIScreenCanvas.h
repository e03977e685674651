// A screen canvas: lets a plain camera draw the UI panels of the layers it draws, one world unit
// to one screen pixel, without the UI camera's events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

// Sits on an object with a Camera (one is added when missing). Before each drawing the camera's
// orthographic size becomes half its pixel height. Widgets are placed in world units; the canvas
// answers where a viewport point of its camera lies in the world.
class UIScreenCanvas : public Component {
public:
    Camera* GetCamera() const;
    // The world point at the viewport point (0, 0 bottom-left to 1, 1 top-right).
    Vector3 ViewportToWorld(Vector2 viewport) const;
    // Applies the pixel size now.
    void Sync();

    void Awake() override;
    void LateUpdate() override { Sync(); }

    static void DescribeFields(FieldTable<UIScreenCanvas>& f);
};

}  // namespace engine

// What a renderer needs to draw itself for one camera: the device, the world-to-pixel mapping and the light.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Light;
class Material;

// World to device pixels for one camera. Without camera rotation the view's origin is snapped to a
// whole device pixel, so a scrolling tile floor keeps every tile edge where it was relative to the
// others (no shimmering), and tile edges are rounded to whole pixels so neighbours never gap.
struct ViewTransform {
    Vector2 center;        // camera position
    float cameraZ = 0.0f;  // camera depth
    Vector2 tiltPerDepth;  // shift of a point per unit of depth in front of the camera
    float pixelsPerUnitX = 16.0f;
    float pixelsPerUnitY = 16.0f;
    float rotation = 0.0f;  // camera rotation about z, degrees
    float cosR = 1.0f;
    float sinR = 0.0f;
    Vector2 deviceCenter;   // device pixel of the view centre (exact)
    Vector2 snappedOrigin;  // device pixel of the world origin without rotation (snapped)

    Vector2 ToDevice(Vector3 p) const {
        float d = p.z - cameraZ;
        float wx = p.x + d * tiltPerDepth.x;
        float wy = p.y + d * tiltPerDepth.y;
        if (rotation == 0.0f)
            return {snappedOrigin.x + wx * pixelsPerUnitX, snappedOrigin.y - wy * pixelsPerUnitY};
        float dx = wx - center.x, dy = wy - center.y;
        float rx = dx * cosR + dy * sinR;
        float ry = -dx * sinR + dy * cosR;
        return {deviceCenter.x + rx * pixelsPerUnitX, deviceCenter.y - ry * pixelsPerUnitY};
    }
};

struct DrawContext {
    RenderDevice* device = nullptr;
    Camera* camera = nullptr;
    ViewTransform view;
    // Ambient plus directional lights, for lit shaders.
    Color baseLight = Color::white();
    const std::vector<Light*>* localLights = nullptr;

    // The light reaching a world point, each channel 0..1.
    Color LightAt(Vector2 p) const;
    // Renderer colour x material tint x light (lit shaders only).
    Color Shade(Color rendererColor, const Material& material, Vector2 worldPoint) const;
};

}  // namespace engine

// Moves a camera after a tracked character: a dead zone, smoothing, the map's bounds and whole-pixel
// snapping.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// On a camera: the main camera follows the player (its target is authored), the picture-in-picture
// camera its own target. One follow step runs every physics step.
//
// The camera's centre is kept between a low and a high bound worked out from the map's size and
// the camera's view, so the view never shows past the map's edges. The bounds are worked out again
// whenever the camera's size or aspect has changed since (a zoom). On an axis where the map is
// smaller than the view the camera stays on the map's middle. Until SetupCameraBounds is called
// both bounds are (0, 0).
class CameraFollowCharacter : public engine::Component {
public:
    // Dead zone per axis, in world units: the camera moves on an axis only while the target is
    // farther than this from it.
    float xMargin = 0.5f;
    float yMargin = 0.5f;
    // Smoothing per second: each step closes this times the step length of the distance.
    float xSmooth = 3.0f;
    float ySmooth = 3.0f;
    // What is followed; null leaves the camera where it is.
    engine::Ref<engine::Transform> trackedCharacter;

    // mapBounds: the map's width and height in tiles.
    void SetupCameraBounds(engine::Vector2 mapBounds);
    // One follow step: smoothing past the margins, the bounds, then pixel snapping; z is kept.
    void TrackPlayer();
    bool CheckXMargin() const;
    bool CheckYMargin() const;
    // The coordinate on whole screen pixels (the camera's height in pixels / (2 x size) pixels per
    // unit: the screen's height for a camera that fills it), halves
    // going to the even neighbour; unchanged without a camera.
    static float RoundToNearestPixel(float unityUnits, const engine::Camera* camera);

    engine::Vector2 GetLowBound() const { return m_MinXAndY; }
    engine::Vector2 GetHighBound() const { return m_MaxXAndY; }

    void FixedUpdate() override { TrackPlayer(); }

    static void DescribeFields(engine::FieldTable<CameraFollowCharacter>& f);

protected:
    // Where the tracked character stands; false when there is none. The one place that reads the
    // target, so a character can stand in for the transform.
    bool GetTargetPosition(engine::Vector3& out) const;

private:
    void ComputeBounds(const engine::Camera& camera);

    engine::Vector2 m_MinXAndY;
    engine::Vector2 m_MaxXAndY;
    engine::Vector2 m_MapBounds;
    bool m_HasMapBounds = false;
    float m_BoundsSize = 0.0f;
    float m_BoundsAspect = 0.0f;
};

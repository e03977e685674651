// An orthographic camera: what part of the world it shows, where on its target and what it leaves out.
//
// Coordinates: viewport points run from (0, 0) at the bottom-left of the camera's viewport to
// (1, 1) at its top-right; screen points are pixels of the target with (0, 0) at its bottom-left.
// The z of a viewport or screen point is the depth in front of the camera (world z - camera z).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera final : public Component {
public:
    enum class ClearFlags {
        SolidColor,  // fill the viewport with the background colour first
        Depth,       // keep what is there (there is no depth buffer in 2D): overlay cameras
        Nothing,
    };

    // Half the visible height in world units; values not above 0 are refused (kept as they were).
    float GetOrthographicSize() const { return m_Size; }
    void SetOrthographicSize(float size);
    // Width / height; the viewport's pixel aspect unless set.
    float GetAspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_AspectSet = false; }

    // Normalised viewport on the target, clamped to 0..1.
    Rect GetRect() const { return m_Rect; }
    void SetRect(Rect r);
    // The viewport in target pixels (bottom-left origin).
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    // Physics layers drawn (bit i = layer i); all by default.
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    // Cameras draw in increasing depth; equal depths in creation order.
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    ClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(ClearFlags f) { m_ClearFlags = f; }
    Color GetBackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }

    // Null draws to the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_Target = std::move(texture); }

    // Small turn about x and y in degrees (a shake): a point at depth d in front of the camera
    // appears moved by d * sin(tilt.y) along x and d * sin(tilt.x) along y.
    Vector2 GetTilt() const { return m_Tilt; }
    void SetTilt(Vector2 degrees) { m_Tilt = degrees; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The world rectangle the camera sees at depth d (its bounding box when turned).
    Rect GetWorldViewBounds(float depth = 0.0f) const;

    // Draws now into the target (a render texture, or the screen device).
    void Render();

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* GetMain();
    // Every enabled camera, in draw order.
    static const std::vector<Camera*>& GetAllCameras();

    void OnEnable() override;
    void OnDisable() override;

    // Data files set m_Size, m_Depth, m_ClearFlags and m_Background.
    static void DescribeFields(FieldTable<Camera>& f);

    // Internal: the mapping onto a target of that pixel size.
    ViewTransform BuildView(int targetWidth, int targetHeight, IntRect& deviceViewport) const;

private:
    int TargetWidth() const;
    int TargetHeight() const;
    Vector2 TiltPerDepth() const;

    float m_Size = 5.0f;
    float m_Aspect = 16.0f / 9.0f;
    bool m_AspectSet = false;
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    ClearFlags m_ClearFlags = ClearFlags::SolidColor;
    Color m_Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<RenderTexture> m_Target;
    Vector2 m_Tilt;
};

ENGINE_ENUM_NAMES(Camera::ClearFlags, SolidColor, Depth, Nothing)

}  // namespace engine

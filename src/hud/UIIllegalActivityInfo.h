// The panel explaining the illegal activity the HUD warns of: title, remedy and a live preview.
#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"
#include "regime/IllegalActivityMonitor.h"

namespace engine {
class Camera;
class RenderTexture;
class UILabel;
class UITexture;
}  // namespace engine

// "UI Root/IllegalActivityInfo", opened by the HUD's warning icon. The preview is a 256 x 256
// picture drawn by its own orthographic camera "IllegalActivityCamera" (a child, registered with
// the world as a visible area so the floor around it is not culled), made once; without it the
// panel shows its texts only. A plain panel otherwise: it pauses, closes on cancel.
class UIIllegalActivityInfo : public SimplePanel {
public:
    static constexpr float kPIPCameraDepth = -25.0f;
    static constexpr int kRenderTextureWidth = 256;
    static constexpr int kRenderTextureHeight = 256;
    static constexpr int kRenderTextureDepth = 24;
    static constexpr const char* kCameraName = "IllegalActivityCamera";

    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<engine::UILabel> m_ResolutionLabel;
    engine::Ref<engine::UITexture> m_PictureInPictureUI;
    engine::Ref<engine::Camera> m_PIPCamera;
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;
    engine::Vector3 m_PIPCameraPosition;
    // Its press closes the panel (as cancelling does).
    engine::Ref<engine::GameObject> m_CloseButton;

    // Stacks the panel, points the preview at the activity and fills the texts.
    void Show(const IllegalActivityMonitor::ActivityInfo& activity);
    // Makes the picture and the camera, only when one of them is missing.
    void CreatePIPCamera();
    // Nothing without a camera.
    void SetPIPCamera(engine::Vector2 xyPosition, float zDepth, float orthoSize);
    bool ShowsPlayersInventory() override { return false; }

    void Awake() override;
    void Start() override;
    static void DescribeFields(engine::FieldTable<UIIllegalActivityInfo>& f);
};

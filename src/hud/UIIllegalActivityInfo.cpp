// The illegal-activity panel and its preview camera.
#include "hud/UIIllegalActivityInfo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "framework/Localization.h"
#include "input_ui/UIPanelManager.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"

// Shows one activity's title and remedy beside a live picture of the place where it happens. Awake
// makes a render texture and a camera that draws into it; Show makes whichever is missing, stacks
// the panel, aims the camera and then fills the labels. The camera reference doubles as the sign
// that the preview works: while it is null SetPIPCamera returns at once and the texts still
// appear.
ENGINE_REGISTER_COMPONENT(UIIllegalActivityInfo)

void UIIllegalActivityInfo::DescribeFields(engine::FieldTable<UIIllegalActivityInfo>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_ResolutionLabel);
    ENGINE_FIELD(f, m_PictureInPictureUI);
    ENGINE_FIELD(f, m_CloseButton);
}

void UIIllegalActivityInfo::Awake() {
    CreatePIPCamera();
}

void UIIllegalActivityInfo::Start() {
    engine::GameObject* close = m_CloseButton.Get();
    if (auto* button = close ? close->GetComponent<engine::UIButton>() : nullptr)
        button->AddOnClick([this] { OnCancel(); }, this);
}

void UIIllegalActivityInfo::CreatePIPCamera() {
    // Both must exist to skip the work. After a failed camera the texture is kept, so the next
    // call makes only the camera.
    if (m_RenderTexture && m_PIPCamera) return;
    if (!m_RenderTexture) {
        m_RenderTexture = engine::RenderTexture::Create(kRenderTextureWidth, kRenderTextureHeight,
                                                        kRenderTextureDepth, kCameraName);
        if (!m_RenderTexture || !m_RenderTexture->EnsureCreated()) {
            engine::Log::Error("the preview picture could not be made; the panel shows its texts only",
                               GetName());
            // A texture that could not be created is dropped, or the next call would take it for a
            // usable one and not try again.
            m_RenderTexture.reset();
            return;
        }
    }
    engine::GameObject* go = engine::GameObject::Create(kCameraName);
    go->GetTransform()->SetParent(GetTransform(), false);
    go->GetTransform()->SetLocalPosition(m_PIPCameraPosition);
    go->GetTransform()->SetLocalRotation(0.0f);
    go->GetTransform()->SetLocalScale(engine::Vector3::one());
    if (GameWorldManager* world = GameWorldManager::GetInstance()) world->AddVisibleArea(go, false);
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("the preview camera could not be made; the panel shows its texts only", GetName());
        return;
    }
    // Before the game camera; the UI shows the picture the same frame.
    camera->SetDepth(-2.0f);
    camera->SetClearFlags(engine::Camera::ClearFlags::Depth);
    camera->SetTargetTexture(m_RenderTexture);
    // A starting value only: SetPIPCamera copies the mask again at each call, because the game
    // camera's can change in between.
    if (const engine::Camera* main = MainCamera::TheCamera) camera->SetCullingMask(main->GetCullingMask());
    m_PIPCamera = camera;
    if (engine::UITexture* picture = m_PictureInPictureUI.Get()) picture->SetMainTexture(m_RenderTexture);
}

void UIIllegalActivityInfo::SetPIPCamera(engine::Vector2 xyPosition, float zDepth, float orthoSize) {
    engine::Camera* camera = m_PIPCamera.Get();
    if (!camera) return;
    m_PIPCameraPosition = {xyPosition.x, xyPosition.y, zDepth};
    // Set in world space, so the panel's own place in the UI does not shift the view. An activity
    // at (12, 7) puts the camera at (12, 7, -25) when Show passes kPIPCameraDepth.
    camera->GetTransform()->SetPosition(m_PIPCameraPosition);
    camera->SetOrthographicSize(orthoSize);
    // The floors shown follow the game camera's (the player's floor).
    if (const engine::Camera* main = MainCamera::TheCamera) camera->SetCullingMask(main->GetCullingMask());
}

void UIIllegalActivityInfo::Show(const IllegalActivityMonitor::ActivityInfo& activity) {
    // Comes before SetPIPCamera, which needs the camera, and gives a preview that failed in Awake
    // another try each time the panel is shown.
    CreatePIPCamera();
    if (UIPanelManager* panels = UIPanelManager::Instance()) panels->PushPanel(this);
    SetPIPCamera(activity.m_Position, kPIPCameraDepth, activity.m_OrthoSize);
    if (engine::UILabel* title = m_TitleLabel.Get())
        title->SetText(Localization::Get(activity.m_TitleString));
    if (engine::UILabel* remedy = m_ResolutionLabel.Get())
        remedy->SetText(Localization::Get(activity.m_RemedyString));
}

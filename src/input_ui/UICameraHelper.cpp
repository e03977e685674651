// The UI camera helper: its instance, the per-floor culling mask and the world-to-UI projection.
#include "input_ui/UICameraHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "world/MainCamera.h"

ENGINE_REGISTER_COMPONENT(UICameraHelper)

UICameraHelper* UICameraHelper::m_instance = nullptr;

UICameraHelper* UICameraHelper::Instance() {
    if (!m_instance) engine::GameObject::Create("UICameraHelper")->AddComponent<UICameraHelper>();
    return m_instance;
}

void UICameraHelper::Awake() {
    m_instance = this;
    SetGuiCullingMask();
}

void UICameraHelper::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
}

void UICameraHelper::OnEnterPrisonLayer() {
    SetGuiCullingMask();
}

void UICameraHelper::OnEnterUndergroundLayer() {
    SetGuiCullingMask();
}

void UICameraHelper::SetGuiCullingMask() {
    engine::Camera* camera = m_UICamera.Get();
    if (!camera) return;
    uint32_t mask = 0;
    for (const char* name : {"GUI Persistent", "GUI Main Level"}) {
        if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    if (mask == 0) {
        static bool s_Warned = false;
        if (!s_Warned) {
            engine::Log::Warning(
                "the layer table has neither \"GUI Persistent\" nor \"GUI Main Level\"; "
                "the UI camera keeps its culling mask",
                "UICameraHelper");
            s_Warned = true;
        }
        return;
    }
    camera->SetCullingMask(mask);
}

engine::Vector3 UICameraHelper::WorldToUIPosition(engine::Vector3 worldPosition) {
    const engine::Camera* main = MainCamera::TheCamera;
    const UICameraHelper* helper = m_instance;
    const engine::Camera* ui = helper ? helper->GetCamera() : nullptr;
    if (!main || !ui) return worldPosition;
    return ui->ViewportToWorldPoint(main->WorldToViewportPoint(worldPosition));
}

void UICameraHelper::DescribeFields(engine::FieldTable<UICameraHelper>& f) {
    ENGINE_FIELD(f, m_UICamera);
    ENGINE_FIELD(f, m_UIRootNodeTransform);
}

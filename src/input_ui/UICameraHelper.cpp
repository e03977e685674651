// The UI camera helper: instance, culling masks and the world-to-UI projection.
#include "input_ui/UICameraHelper.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "world/MainCamera.h"

// Keeps one registered helper, gives its UI camera a culling mask and maps world positions into
// that camera's space. Awake registers the helper and sets the mask, and both layer-entry methods
// repeat the same mask step. The projection is static and works from the registered helper and
// MainCamera::TheCamera.
ENGINE_REGISTER_COMPONENT(UICameraHelper)

engine::Ref<UICameraHelper> UICameraHelper::m_instance;

void UICameraHelper::DescribeFields(engine::FieldTable<UICameraHelper>& f) {
    ENGINE_FIELD(f, m_UICamera);
    ENGINE_FIELD(f, m_UIRootNodeTransform);
}

UICameraHelper* UICameraHelper::Instance() {
    if (UICameraHelper* helper = m_instance.Get()) return helper;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    // Awake registers it.
    return engine::GameObject::Create("UICameraHelper")->AddComponent<UICameraHelper>();
}

void UICameraHelper::Instance(UICameraHelper* helper) {
    m_instance = helper;
}

void UICameraHelper::Awake() {
    m_instance = this;
    // Does nothing while m_UICamera is empty, so a camera assigned later gets its mask only from a
    // layer-entry call.
    OnEnterPrisonLayer();
}

void UICameraHelper::OnDestroy() {
    // A helper already replaced by a newer one must not clear the newer one's registration.
    if (m_instance.Raw() == this) m_instance.Reset();
}

void UICameraHelper::SetGuiCullingMask() {
    engine::UICamera* ui = m_UICamera.Get();
    engine::Camera* cam = ui ? ui->GetCamera() : nullptr;
    if (!cam) return;
    uint32_t mask = engine::LayerMask::GetMask({kPersistentLayer, kMainLevelLayer});
    if (mask == 0) {
        // The camera's own layer: with every layer it would draw the level again, at one pixel
        // per unit, over the middle of the screen.
        const int own = cam->GetGameObject()->GetLayer();
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning(
                "UICameraHelper: the GUI layers are not named; the UI camera draws its own "
                "layer \"" +
                    engine::LayerMask::LayerToName(own) + "\" only",
                GetName());
        }
        // A mask holds one bit per layer: own layer 5 gives 1 << 5 = 32.
        mask = 1u << own;
    }
    cam->SetCullingMask(mask);
}

void UICameraHelper::OnEnterPrisonLayer() {
    SetGuiCullingMask();
}

void UICameraHelper::OnEnterUndergroundLayer() {
    SetGuiCullingMask();
}

engine::Vector3 UICameraHelper::WorldToUIPosition(engine::Vector3 worldPosition) {
    engine::Camera* main = MainCamera::TheCamera;
    // Read directly rather than through Instance(), so a projection does not create a bare helper
    // as a side effect.
    UICameraHelper* helper = m_instance.Get();
    engine::UICamera* ui = helper ? helper->GetCamera() : nullptr;
    engine::Camera* uiCam = ui ? ui->GetCamera() : nullptr;
    if (!main || !uiCam) return worldPosition;
    // Going through the viewport cancels out where the two cameras stand: the middle of the main
    // view lands in the middle of the UI view.
    return uiCam->ViewportToWorldPoint(main->WorldToViewportPoint(worldPosition));
}

// The alpha follow of a renderer.
#include "input_ui/UIWidgetFBXProxy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Renderer.h"

// Copies the widget's final alpha into a renderer's material, once at the start and then every
// frame. Start looks for the material before the first copy; without one, the copying does
// nothing.
ENGINE_REGISTER_COMPONENT(UIWidgetFBXProxy)

void UIWidgetFBXProxy::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (material == mMat) return;
    mMat = std::move(material);
    MarkAsChanged();
}

void UIWidgetFBXProxy::Invalidate() {
    // A material given through SetMaterial is kept; the renderer's is only a fallback.
    if (mMat) return;
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->GetMaterial();
        mMat = renderer->GetSharedMaterial();
    }
}

void UIWidgetFBXProxy::ApplySettingsToMaterial() {
    if (!mMat) return;
    engine::Color c = mMat->GetMainColor();
    c.a = GetFinalAlpha();
    mMat->SetMainColor(c);
}

void UIWidgetFBXProxy::Start() {
    GetPanel();
    Invalidate();
    ApplySettingsToMaterial();
}

void UIWidgetFBXProxy::Update() {
    ApplySettingsToMaterial();
}

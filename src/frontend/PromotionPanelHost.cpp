// The promotion panels' host.
#include "frontend/PromotionPanelHost.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/ExtendedSave.h"
#include "frontend/Vezarareze2Panel.h"

// Makes promotion panels from templates, keeps them for reuse and tracks the one that is open.
// ShowVezarareze2Panel goes through ShowPanel and then starts the video; HideActivePanel stops it
// again before hiding.
ENGINE_REGISTER_COMPONENT(PromotionPanelHost)

void PromotionPanelHost::DescribeFields(engine::FieldTable<PromotionPanelHost>& f) {
    ENGINE_FIELD(f, IsVezarareze2UpsellEnabled);
    ENGINE_FIELD(f, m_Vezarareze2PanelTemplate);
    ENGINE_FIELD(f, m_PanelParent);
    ENGINE_FIELD(f, m_IsFrontEnd);
}

void PromotionPanelHost::Awake() {
    if (s_Instance && s_Instance != this) {
        // Removes only this component, not its object, and leaves the first instance registered.
        engine::Destroy(this);
        return;
    }
    s_Instance = this;
}

void PromotionPanelHost::OnDestroy() {
    // A duplicate being destroyed must not clear the first host's registration.
    if (s_Instance == this) s_Instance = nullptr;
}

void PromotionPanelHost::ShowVezarareze2Panel() {
    if (!IsVezarareze2UpsellEnabled) return;
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(kHasSeenKey, 1);
    if (auto* panel = dynamic_cast<Vezarareze2Panel*>(ShowPanel(m_Vezarareze2PanelTemplate)))
        panel->PlayVideo();
}

void PromotionPanelHost::HideActivePanel(bool invokeOnHide) {
    if (!m_OpenPanel) return;
    if (auto* promotion = dynamic_cast<Vezarareze2Panel*>(m_OpenPanel.Get())) promotion->StopVideo();
    m_OpenPanel->Hide();
    m_OpenPanel = nullptr;
    if (invokeOnHide) m_OnHideEvent.Raise();
}

Ws4BasePanel* PromotionPanelHost::ShowPanel(engine::Template* panelTemplate) {
    // Replacing a panel raises neither event: open A, open B, then hide gives one show and one
    // hide.
    if (m_OpenPanel)
        HideActivePanel(false);
    else
        m_OnShowEvent.Raise();
    // The first use of a template inserts an empty entry. An entry whose panel is gone is empty
    // too, so the panel is made again.
    engine::Ref<Ws4BasePanel>& panel = m_Panels[panelTemplate];
    if (!panel && panelTemplate) {
        engine::InstantiateOptions options;
        options.parent = m_PanelParent.Get();
        if (engine::GameObject* made = engine::Instantiate(panelTemplate, options)) {
            panel = made->GetComponent<Ws4BasePanel>();
            if (!panel) {
                engine::Log::Error("[PromotionPanelHost::ShowPanel] the panel template has no panel",
                                   GetName());
                engine::Destroy(made);
            }
        }
    }
    if (!panel) return nullptr;
    panel->SetIsFrontEnd(m_IsFrontEnd);
    panel->Show(m_PanelParent.Get());
    m_OpenPanel = panel;
    return panel.Get();
}

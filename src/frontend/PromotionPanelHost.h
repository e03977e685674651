// Keeps at most one promotion panel open over the title, makes it from its template on first use
// and remembers that the promotion was seen.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "input_ui/Ws4BasePanel.h"

// One at a time: the first made is the instance, a later one removes itself.
class PromotionPanelHost : public engine::Component {
public:
    static constexpr const char* kHasSeenKey = "HasSeenVezarareze2Upsell";

    static PromotionPanelHost* Instance() { return s_Instance; }

    // Scene data.
    bool IsVezarareze2UpsellEnabled = false;
    engine::Template* m_Vezarareze2PanelTemplate = nullptr;
    engine::Ref<engine::Transform> m_PanelParent;
    bool m_IsFrontEnd = true;

    engine::Event<> m_OnShowEvent;
    engine::Event<> m_OnHideEvent;

    void SetPanelConfig(engine::Transform* parent, bool isFrontEnd) {
        m_PanelParent = parent;
        m_IsFrontEnd = isFrontEnd;
    }
    bool IsPanelOpen() const { return static_cast<bool>(m_OpenPanel); }
    Ws4BasePanel* OpenPanel() const { return m_OpenPanel.Get(); }
    // Nothing unless the promotion is enabled.
    void ShowVezarareze2Panel();
    void HideVezarareze2Panel() { HideActivePanel(true); }
    void HideActivePanel(bool invokeOnHide);
    // Replaces an open panel without its on-hide; null when the template makes no panel.
    Ws4BasePanel* ShowPanel(engine::Template* panelTemplate);

    void Awake() override;
    void OnDestroy() override;
    static void DescribeFields(engine::FieldTable<PromotionPanelHost>& f);

private:
    static inline PromotionPanelHost* s_Instance = nullptr;
    std::map<const engine::Template*, engine::Ref<Ws4BasePanel>> m_Panels;
    engine::Ref<Ws4BasePanel> m_OpenPanel;
};

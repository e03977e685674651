// The instruction panel's fades, pages and wording by control type; the welcome board.
#include "tutorial/TutorialLevelInfoPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"

// Drives two panels whose changes go through an alpha tween. In the instruction panel, ShowText
// and ShowPanel record what is wanted and start fading out what is up; Update waits for the fade
// to end, then moves the waiting page or key into place, puts the panel on the stack and plays the
// tween forward. Hide clears both the shown and the waiting state, so Update then takes the panel
// off the stack. The welcome board works the same way in small: OnCancel starts the fade and
// Update pops the board.
ENGINE_REGISTER_COMPONENT(TutorialLevelInfoPanel)
ENGINE_REGISTER_MESSAGE(TutorialLevelInfoPanel, "OnLocalize", &TutorialLevelInfoPanel::OnLocalize)
ENGINE_REGISTER_COMPONENT(TutorialLevelBlockingInfo)
ENGINE_REGISTER_COMPONENT(TutorialInfoPage)

namespace {
// Above this value ShowText and ShowPanel fade the panel out before a change.
constexpr float kVisible = 0.0001f;
// Update treats a value below this as faded out, so at 0.0005 a change still calls Hide but goes
// up in the next Update.
constexpr float kFadedOut = 0.001f;
}  // namespace

void TutorialInfoPage::DescribeFields(engine::FieldTable<TutorialInfoPage>& f) {
    ENGINE_FIELD(f, type);
}

void TutorialLevelInfoPanel::DescribeFields(engine::FieldTable<TutorialLevelInfoPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_label);
    ENGINE_FIELD(f, m_alpha_tween);
}

int TutorialLevelInfoPanel::CurrentControlType() {
    ControllerMapping* mapping = ControllerMapping::instance();
    if (mapping && mapping->isControllerFocusedAndNotRunningFireTV()) return 2;
    VirtualInputs* inputs = VirtualInputs::Instance();
    return inputs ? inputs->currentControlSchemeIndex() : 0;
}

std::string TutorialLevelInfoPanel::ChooseKey(const std::vector<std::string>& keys, int controlType) {
    // For {"a", "", "c"}, type 1 finds an empty entry and falls back to "a", type 2 gives "c", and
    // a type past the end gives "a".
    if (controlType >= 0 && controlType < static_cast<int>(keys.size()) && !keys[controlType].empty())
        return keys[controlType];
    return keys.empty() ? std::string() : keys[0];
}

void TutorialLevelInfoPanel::Awake() {
    if (engine::TweenAlpha* tween = m_alpha_tween.Get()) tween->SetEnabled(false);
    if (m_subpanels.empty()) {
        std::vector<TutorialInfoPage*> pages;
        GetGameObject()->GetComponentsInChildren(pages, true);
        for (TutorialInfoPage* page : pages) m_subpanels.push_back({page->type, page->GetGameObject()});
    }
}

float TutorialLevelInfoPanel::Visibility() const {
    const engine::TweenAlpha* tween = m_alpha_tween.Get();
    return tween ? tween->GetValue() : 0.0f;
}

void TutorialLevelInfoPanel::ShowText(const std::vector<std::string>& keys) {
    // The whole set is kept so that Update can choose again when the control type changes.
    m_key_tokens = keys;
    m_nShowingControlType = CurrentControlType();
    ShowText(ChooseKey(m_key_tokens, m_nShowingControlType));
}

void TutorialLevelInfoPanel::ShowText(const std::string& key) {
    if (key == m_text_key) return;
    // Hide has to come before the new key is stored, because it clears m_new_key as well; the
    // other way round the new text would be lost.
    if (Visibility() > kVisible) Hide();
    m_new_key = key;
}

void TutorialLevelInfoPanel::ShowPanel(SubPanels panel) {
    if (panel == m_subpanel) return;
    if (Visibility() > kVisible) Hide();
    m_new_subpanel = panel;
}

void TutorialLevelInfoPanel::Hide() {
    engine::TweenAlpha* tween = m_alpha_tween.Get();
    if (!tween) return;
    tween->PlayReverse();
    m_text_key.clear();
    m_new_key.clear();
    m_subpanel = SubPanels::Null;
    m_new_subpanel = SubPanels::Null;
}

void TutorialLevelInfoPanel::SwitchSubPanel(SubPanels panel) {
    if (m_subpanels.empty()) return;
    for (const SubPanel& page : m_subpanels) {
        if (engine::GameObject* go = page.panel.Get()) go->SetActive(false);
    }
    for (const SubPanel& page : m_subpanels) {
        if (page.type != panel) continue;
        if (engine::GameObject* go = page.panel.Get()) go->SetActive(true);
        m_subpanel = panel;
        return;
    }
}

void TutorialLevelInfoPanel::OnLocalize() {
    if (m_text_key.empty()) return;
    if (engine::UILabel* label = m_label.Get()) label->SetText(Localization::Get(m_text_key));
}

void TutorialLevelInfoPanel::Update() {
    bool rewordedNow = false;
    if (!m_text_key.empty() && !m_key_tokens.empty()) {
        const int type = CurrentControlType();
        if (type != m_nShowingControlType) {
            // The new wording goes up at once, fading in from where the fade-out got to.
            const std::vector<std::string> keys = m_key_tokens;
            ShowText(keys);
            rewordedNow = true;
        }
    }
    if (!rewordedNow && Visibility() >= kFadedOut) return;

    // A waiting page goes before a waiting text.
    if (m_new_subpanel != SubPanels::Null) {
        SwitchSubPanel(m_new_subpanel);
        m_new_subpanel = SubPanels::Null;
    } else if (!m_new_key.empty()) {
        SwitchSubPanel(SubPanels::Default);
        m_text_key = m_new_key;
        m_new_key.clear();
        if (engine::UILabel* label = m_label.Get()) label->SetText(Localization::Get(m_text_key));
    } else {
        if (IsShowing()) {
            if (UIPanelManager* manager = UIPanelManager::GetInstanceIfAny()) manager->PopPanel(this);
            // Update must keep running to notice the next request, so the object is made active
            // again after the pop.
            GetGameObject()->SetActive(true);
        }
        return;
    }
    if (!IsShowing()) Show(nullptr);
    if (engine::TweenAlpha* tween = m_alpha_tween.Get()) {
        tween->PlayForward();
    }
}

void TutorialLevelBlockingInfo::DescribeFields(engine::FieldTable<TutorialLevelBlockingInfo>& f) {
    f.Inherit<SimplePanel>();
}

void TutorialLevelBlockingInfo::OnShow() {
    m_tween = GetGameObject()->GetComponent<engine::TweenAlpha>();
    if (engine::TweenAlpha* tween = m_tween.Get()) {
        tween->PlayForward();
        tween->ResetToBeginning();
    }
    SimplePanel::OnShow();
}

void TutorialLevelBlockingInfo::OnSelect() {
    OnCancel();
    SimplePanel::OnSelect();
}

void TutorialLevelBlockingInfo::OnCancel() {
    // Selecting also ends here. The flag stays set and Update does the popping, so the board
    // remains on the stack until the fade is over.
    m_bClosed = true;
    if (engine::TweenAlpha* tween = m_tween.Get()) {
        tween->PlayReverse();
    }
}

void TutorialLevelBlockingInfo::Update() {
    if (!m_bClosed) return;
    const engine::TweenAlpha* tween = m_tween.Get();
    // Without a tween the board goes on the first Update after closing.
    if (tween && tween->GetValue() >= kFadedOut) return;
    if (UIPanelManager* manager = UIPanelManager::GetInstanceIfAny()) manager->PopPanel(this);
}

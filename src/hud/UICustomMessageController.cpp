// The custom message panel.
#include "hud/UICustomMessageController.h"

#include <string>

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "input_ui/UIPanelManager.h"
#include "regime/CustomMessageState.h"

// Shows one page out of a list of ready-made message pages. Awake switches the pages off, and the
// show, resume, hide and close callbacks switch the page at m_iMessageIndex through ShowPage. The
// index must therefore be set before the panel shows and stay the same until it hides, or the page
// that was opened stays on. Cancelling, also by the close button, pops the panel from the panel
// manager.
ENGINE_REGISTER_COMPONENT(UICustomMessageController)

void UICustomMessageController::DescribeFields(engine::FieldTable<UICustomMessageController>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_CustomMessages);
    ENGINE_FIELD(f, m_iMessageIndex);
    ENGINE_FIELD(f, m_CloseButton);
}

UICustomMessageController* UICustomMessageController::Find() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    // Either step may fail, so callers must expect null when the root, the child or the component
    // is missing.
    engine::Transform* child = root ? root->GetTransform()->Find(kPanelName) : nullptr;
    return child ? child->GetGameObject()->GetComponent<UICustomMessageController>() : nullptr;
}

engine::GameObject* UICustomMessageController::Page(int index) const {
    // Negative indices are rejected before the cast to size_t, which would turn them into huge
    // values.
    if (index < 0 || index >= static_cast<int>(m_CustomMessages.size())) return nullptr;
    return m_CustomMessages[static_cast<size_t>(index)].Get();
}

void UICustomMessageController::Awake() {
    for (const auto& page : m_CustomMessages)
        if (engine::GameObject* go = page.Get()) go->SetActive(false);
}

void UICustomMessageController::Start() {
    engine::GameObject* close = m_CloseButton.Get();
    if (auto* button = close ? close->GetComponent<engine::UIButton>() : nullptr)
        button->AddOnClick([this] { OnCancel(); }, this);
}

void UICustomMessageController::ShowPage(bool show) {
    engine::GameObject* page = Page(m_iMessageIndex);
    if (page) {
        page->SetActive(show);
    } else if (show) {
        engine::Log::Error("message page " + std::to_string(m_iMessageIndex) + " is none of the " +
                               std::to_string(m_CustomMessages.size()) + " pages; none shows",
                           GetName());
    }
}

void UICustomMessageController::OnShow() {
    BasePanel::OnShow();
    ShowPage(true);
}

void UICustomMessageController::OnResume() {
    BasePanel::OnResume();
    ShowPage(true);
}

void UICustomMessageController::OnHide() {
    BasePanel::OnHide();
    // The panel's object is made active again after the base call, so hiding comes down to
    // switching off the page.
    GetGameObject()->SetActive(true);
    ShowPage(false);
}

void UICustomMessageController::OnClose() {
    BasePanel::OnClose();
    const Player* player = Player::GetInstance();
    // The player's message state is told that the message has closed; a player without that
    // component is passed over.
    if (auto* state = player ? player->GetComponent<CustomMessageState>() : nullptr) state->CloseMessage();
    ShowPage(false);
}

void UICustomMessageController::OnCancel() {
    BasePanel::OnCancel();
    if (UIPanelManager* panels = UIPanelManager::GetInstanceIfAny()) panels->PopPanel(this);
}

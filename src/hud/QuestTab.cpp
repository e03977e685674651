// The favour tab.
#include "hud/QuestTab.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"
#include "input_ui/TabbedParentPanel.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// Offers a character's favour and passes the player's answer on to it. OnAdded decides once per
// target whether the tab is available, and IsAvailable, UpdateTab and OnShow then check through
// FavourGone whether the offer has ended since. OnShow fills in the request text, or the notice
// that no more favours fit, and the three button handlers finish by closing the parent panel.
void QuestTab::Awake() {
    void (QuestTab::*handlers[])() = {&QuestTab::OnOkayPressed, &QuestTab::OnNoPressed,
                                      &QuestTab::OnMaybePressed};
    // The handlers are paired with the buttons by index, so the list must keep the order Okay, No,
    // Maybe; the limit of 3 keeps extra entries from reading past the array.
    for (size_t i = 0; i < m_Buttons.size() && i < 3; ++i) {
        engine::GameObject* g = m_Buttons[i].Get();
        if (auto* b = g ? g->GetComponent<engine::UIButton>() : nullptr) b->Clicked().Add(this, handlers[i]);
    }
}

bool QuestTab::FavourGone() const {
    const Character* c = m_TargetNPC.Get();
    // Without a target this is false: nothing has ended, and OnAdded has already left m_bAvailable
    // false for that case.
    return c && !c->quest;
}

void QuestTab::OnAdded(engine::GameObject* target) {
    TabbedPanel::OnAdded(target);
    // State from the previous target is cleared first, so an early return leaves the tab
    // unavailable.
    m_bAvailable = false;
    m_TargetNPC = nullptr;
    Character* c = target ? target->GetComponent<Character>() : nullptr;
    if (!c) return;
    m_TargetNPC = c;
    m_bAvailable = !c->isKnockedOut && !c->isAsleep && c->HasNewQuest() && !c->IsVendor();
}

bool QuestTab::IsAvailable() {
    return m_bAvailable && !FavourGone();
}

void QuestTab::UpdateTab(bool Focused) {
    // Availability is updated before the base call and before the label and image are switched by
    // it.
    if (FavourGone()) m_bAvailable = false;
    TabbedPanel::UpdateTab(Focused);
    const bool on = m_bAvailable;
    if (engine::UILabel* label = GetTabLabel()) {
        label->GetGameObject()->SetActive(on);
        label->SetAlpha(on ? 1.0f : 0.0f);
    }
    if (engine::UISprite* image = GetTabImage()) {
        image->GetGameObject()->SetActive(on);
        image->SetAlpha(on ? 1.0f : 0.0f);
    }
}

void QuestTab::OnShow() {
    if (FavourGone()) {
        m_bAvailable = false;
        return;
    }
    TabbedPanel::OnShow();
    const QuestManager* manager = QuestManager::GetInstance();
    // At the limit the buttons are hidden, so the offer cannot be accepted from here.
    if (manager && manager->HasReachedMaximumQuests()) {
        SetDescription(Localization::Get("Text.Quest.Full"));
        ShowButtons(false);
        return;
    }
    const Character* c = m_TargetNPC.Get();
    SetDescription(QuestCommon::GetQuestRequestString(c ? c->quest.Get() : nullptr));
    ShowButtons(true);
}

void QuestTab::SetDescription(const std::string& desc) {
    if (engine::UILabel* label = m_DescriptionLabel.Get()) label->SetText(desc);
}

void QuestTab::ShowButtons(bool bShow) {
    for (const auto& b : m_Buttons) {
        if (engine::GameObject* g = b.Get()) g->SetActive(bShow);
    }
}

void QuestTab::Close() {
    if (TabbedParentPanel* parent = GetParent()) parent->OnCancel();
}

void QuestTab::OnOkayPressed() {
    // The favour may have ended while the tab was open, so it is checked again; the profile closes
    // either way.
    if (Character* c = m_TargetNPC.Get(); c && c->quest) c->quest->AcceptQuest();
    Close();
}

void QuestTab::OnNoPressed() {
    if (Character* c = m_TargetNPC.Get(); c && c->quest) c->quest->RejectQuest();
    Close();
}

void QuestTab::OnMaybePressed() {
    Close();
}

void QuestTab::DescribeFields(engine::FieldTable<QuestTab>& f) {
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_DescriptionLabel);
    ENGINE_FIELD(f, m_Buttons);
}

ENGINE_REGISTER_COMPONENT(QuestTab)

// The payphone panel: offer labels, buying, reading again and the letter.
#include "items/PayphonePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "items/HintManager.h"
#include "items/UICraftingHint.h"

// Puts the hint manager's offers on the panel's buttons and turns a click into a purchase or
// another reading. UpdateButtonText copies the offers into m_payphoneHints; from then on position
// i in that list belongs to button i, which is how Callback gets from the selected button back to
// its hint. Showing and resuming the panel both take the offers afresh, so a label follows a
// purchase the next time either runs.
ENGINE_REGISTER_COMPONENT(PayphonePanel)

namespace {
constexpr const char* kLog = "PayphonePanel";
}  // namespace

void PayphonePanel::DescribeFields(engine::FieldTable<PayphonePanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_buttons);
}

void PayphonePanel::Awake() {
    for (const auto& ref : m_buttons) {
        engine::GameObject* go = ref.Get();
        if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->Clicked().Add(this, &PayphonePanel::Callback);
    }
}

std::string PayphonePanel::ButtonLabel(const Hint& hint) {
    if (hint.GetUnlocked()) return Localization::Get("Text.Unlocked");
    // The two escaped bytes are the pound sign in UTF-8, so a cost of 5 ends the label with
    // "(£5)". The literal stops right after them because a hex digit typed there would be read as
    // part of the escape.
    return Localization::Get("Text.Locked") + " (\xC2\xA3" + std::to_string(hint.GetCost()) + ")";
}

void PayphonePanel::UpdateButtonText() {
    const HintManager* hints = HintManager::Instance();
    // Without a manager the list becomes empty and the loop below switches every button off. With
    // four buttons and two offers, buttons 0 and 1 are labelled and 2 and 3 go dark.
    m_payphoneHints = hints ? hints->GetPayphoneHints() : std::vector<Hint*>{};
    m_bOffersTaken = true;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        engine::GameObject* button = m_buttons[i].Get();
        if (!button) continue;
        const bool offered = i < m_payphoneHints.size() && m_payphoneHints[i];
        button->SetActive(offered);
        if (!offered) continue;
        if (auto* label = button->GetComponentInChildren<engine::UILabel>(true))
            label->SetText(ButtonLabel(*m_payphoneHints[i]));
    }
    SelectFirstButton();
}

void PayphonePanel::SelectFirstButton() {
    engine::GameObject* first = m_buttons.empty() ? nullptr : m_buttons.front().Get();
    // A first button that is missing or switched off leaves the current selection as it was.
    if (first && first->ActiveSelf()) engine::UICamera::SetSelectedObject(first);
}

void PayphonePanel::OnShow() {
    UpdateButtonText();
    SimplePanel::OnShow();
}

void PayphonePanel::OnResume() {
    SimplePanel::OnResume();
    SelectFirstButton();
    UpdateButtonText();
}

// All buttons share this handler and it receives no sender, so the UI's selected object tells
// which one was clicked. Clicks before the offers were first taken are ignored.
void PayphonePanel::Callback() {
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    if (!m_bOffersTaken || !selected) return;
    size_t index = m_buttons.size();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].Get() == selected) index = i;
    }
    if (index >= m_payphoneHints.size() || !m_payphoneHints[index]) return;
    HintManager* hints = HintManager::Instance();
    if (!hints) return;
    // The manager's lists change below; the hint itself stays where it is.
    Hint& hint = *m_payphoneHints[index];
    // An unlocked hint never reaches TryPurchaseHint, so reading it again costs nothing.
    if (hint.GetUnlocked()) {
        ShowHintMessageBox(hint);
        hints->RePopulatePayphoneHints();
        return;
    }
    switch (hints->TryPurchaseHint(hint.GetTextKey())) {
        case HintManager::PurchaseResult::Bought:
            ShowHintMessageBox(hint);
            break;
        case HintManager::PurchaseResult::NotEnoughMoney:
            engine::Log::Info(
                "not enough money for \"" + hint.GetTextKey() + "\" (" + std::to_string(hint.GetCost()) + ")",
                kLog);
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, kNotEnoughMoney);
            break;
        default:
            engine::Log::Warning("the offer \"" + hint.GetTextKey() + "\" could not be bought", kLog);
            break;
    }
}

void PayphonePanel::ShowHintMessageBox(const Hint& hint) {
    if (hint.m_recipe_given.empty()) {
        // A plain tip has no letter: its text is the answer.
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, hint.GetTextKey());
        return;
    }
    UICraftingHint* letter = UICraftingHint::Instance();
    if (!letter) {
        engine::Log::Warning("no recipe letter to show \"" + hint.m_recipe_given + "\"", kLog);
        return;
    }
    // No payphone button stays selected behind the letter; OnResume selects the first one again.
    engine::UICamera::SetSelectedObject(nullptr);
    letter->ShowRecipe(hint.m_recipe_given);
}

// The payphone panel: the hints on offer as buttons with their prices; a locked one is bought, an
// unlocked one read again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"

class Hint;

// "UI Root/UI Payphone". Each offer has a button (in m_buttons' order) whose first label reads
// "Unlocked" or "Locked (£COST)"; a button without an offer is switched off. A bought or unlocked
// hint shows its recipe letter ("UI Root/UI Crafting Hint"), or its text in a small box when it
// is a plain tip. Only a shortfall of money says so to the player; other refusals are logged.
class PayphonePanel : public SimplePanel {
public:
    static constexpr const char* kNotEnoughMoney = "Text.Payphone.NotEnoughMoney";

    // The offers from the hint manager onto the buttons; the first button is selected.
    void UpdateButtonText();
    // The click of every button: the selected button's offer is bought or read again.
    void Callback();
    // The hint's recipe letter, or its text when it reveals no recipe.
    void ShowHintMessageBox(const Hint& hint);
    // The label an offer's button reads.
    static std::string ButtonLabel(const Hint& hint);

    void OnShow() override;
    void OnResume() override;

    static void DescribeFields(engine::FieldTable<PayphonePanel>& f);

    void Awake() override;

    // Scene data: one button per offer.
    std::vector<engine::Ref<engine::GameObject>> m_buttons;

    // The offers as last taken; false until then.
    std::vector<Hint*> m_payphoneHints;
    bool m_bOffersTaken = false;

private:
    void SelectFirstButton();
};

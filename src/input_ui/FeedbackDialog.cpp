// The unstacked one-button notice.
#include "input_ui/FeedbackDialog.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "framework/Localization.h"

// Fills the notice and ties its visibility to the toolkit's selection. Both setters write the
// label before calling Show, so the dialog appears with its new text, and an unset label does not
// stop it from showing or hiding.
ENGINE_REGISTER_COMPONENT(FeedbackDialog)

void FeedbackDialog::DescribeFields(engine::FieldTable<FeedbackDialog>& f) {
    ENGINE_FIELD(f, messageLabel);
    ENGINE_FIELD(f, button);
}

void FeedbackDialog::SetMessage(std::string_view messageID, bool enable) {
    if (engine::UILabel* label = messageLabel.Get()) label->SetText(Localization::Get(messageID));
    Show(enable);
}

void FeedbackDialog::SetText(std::string_view text, bool enable) {
    if (engine::UILabel* label = messageLabel.Get()) label->SetText(std::string(text));
    Show(enable);
}

void FeedbackDialog::Show(bool enable) {
    // Activation comes first, so the button's object is not selected while its dialog is still
    // inactive.
    GetGameObject()->SetActive(enable);
    if (enable) {
        if (engine::UIButton* b = button.Get()) engine::UICamera::SetSelectedObject(b->GetGameObject());
    } else {
        engine::UICamera::SetSelectedObject(nullptr);
    }
}

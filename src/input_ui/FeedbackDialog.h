// A one-button notice that is not on the panel stack (the results screen's notices).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

class FeedbackDialog : public engine::Component {
public:
    // The label shows the key's localised text, then Show(enable).
    void SetMessage(std::string_view messageID, bool enable);
    // The same with a text that is localised already.
    void SetText(std::string_view text, bool enable);
    // Activates or deactivates the dialog's object; enabling selects the button (when set), disabling leaves
    // nothing selected.
    void Show(bool enable);

    static void DescribeFields(engine::FieldTable<FeedbackDialog>& f);

    engine::Ref<engine::UILabel> messageLabel;
    engine::Ref<engine::UIButton> button;
};

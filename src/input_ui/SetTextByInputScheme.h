// A label whose text key follows how the player plays.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "framework/UILocalize.h"
#include "input_ui/InputSchemeListener.h"

// Key: the touch scheme without controller play -> m_textKeyTouch (m_textKey when empty), with
// "Touch" appended directly when m_AutoAppendTouch; controller play -> m_textKeyController
// (m_textKey when empty), with ".Controller" appended when m_AutoAppendTouch; else m_textKey. A
// key the text tables do not hold falls back to m_textKey. With a UILocalize its key and text are
// set, otherwise the label's text; when neither is set the object's own is taken when enabled.
class SetTextByInputScheme : public InputSchemeListener {
public:
    SetTextByInputScheme() : InputSchemeListener(true, true) {}

    void OnEnable() override;
    // The key for the current way of playing.
    std::string ChooseKey() const;

    static void DescribeFields(engine::FieldTable<SetTextByInputScheme>& f);

    std::string m_textKey;
    std::string m_textKeyTouch;
    std::string m_textKeyController;
    bool m_AutoAppendTouch = false;
    engine::Ref<UILocalize> m_TheUILocalize;
    engine::Ref<engine::UILabel> m_TheUILabel;

protected:
    void Refresh() override;
};

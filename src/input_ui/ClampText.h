// Cuts a label's text with "..." when it does not fit the label's rectangle.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

// The label (its own object's unless set) must clamp its content; any other overflow mode makes
// the component forget the label and switch itself off. Every text change of the label is
// clamped: a text a user set becomes the full text, the clamped text it set itself does not.
class ClampText : public engine::Component {
public:
    // Fits the full text: when the toolkit's fit offset n is above 0, the label shows the full
    // text without its last n + 2 characters, followed by "...".
    void Clamp();

    const std::string& GetOriginalText() const { return m_OriginalText; }

    static void DescribeFields(engine::FieldTable<ClampText>& f);
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::UILabel> m_TextLabel;
    std::string m_OriginalText;
    std::string m_LastSetText;
    bool m_bClamping = false;

private:
    engine::EventKey m_Listener = 0;
};

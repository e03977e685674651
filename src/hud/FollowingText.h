// One world label that follows an object: a character's name over its head.
#pragma once

#include <string>

#include "engine/core/Component.h"

// The HUD creates and places the labels; characters only keep the one shown over them.
class FollowingText : public engine::Component {
public:
    // While set the label stays hidden; clearing it lets the label show again.
    bool m_bForceHidden = false;

    void ForceHidden(bool force) { m_bForceHidden = force; }
    const std::string& GetText() const { return m_Text; }
    // The label's text; a label that shows a desk's name keeps it.
    void SetText(const std::string& text);

    // Shows a desk's name: SetText leaves it alone.
    bool m_bShowsDeskName = false;

private:
    std::string m_Text;
};

// A label whose key depends on the prison and the control scheme: key + map id, with ".Touch" or
// ".Controller" forms.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "framework/LocalizationLabelFont.h"

// The key, with id the selected map's MapsConfiguration::GetCurrentMapIDString ("" without a map):
//   on-screen touch scheme:  (m_textKeyTouch or m_textKey) + id, + ".Touch" when m_AutoAppendTouch
//   a focused controller, not on a TV box: (m_textKeyController or m_textKey) + id, + ".Controller"
//     when m_AutoAppendTouch; when that key does not exist, m_textKey + id
//   otherwise: m_textKey + id
// Localises when created, when enabled again and on "OnLocalize"; nothing without a label.
class SetTextByMap : public engine::Component {
public:
    std::string m_textKey;
    std::string m_textKeyTouch;
    std::string m_textKeyController;
    bool m_AutoAppendTouch = true;
    engine::Ref<engine::UILabel> m_label;

    // Test overrides of what the input layer reports: the touch control scheme is active; a
    // controller has focus and the device is not a TV box. Unset: the on-screen controls and the
    // controller mapping are asked.
    static std::function<bool()> s_IsTouchSchemeActive;
    static std::function<bool()> s_IsControllerFocusedAndNotTV;

    // The key the label shows now.
    std::string GetKey() const;
    void Localise();
    void OnLocalize() { Localise(); }

    void Awake() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<SetTextByMap>& f);

private:
    LocalizationLabelFont m_Font;
};

// Per-prison and per-scheme labels.
#include "framework/SetTextByMap.h"

#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "framework/Localization.h"
#include "world/MapsConfiguration.h"

// Builds a localization key from the authored base, the current map and the active control scheme,
// then shows its text on the label beside it. Awake, OnEnable and the "OnLocalize" message all end
// in Localise, which works the key out afresh each time, so a changed map or scheme shows at the
// next of these calls.
ENGINE_REGISTER_COMPONENT(SetTextByMap)
ENGINE_REGISTER_MESSAGE(SetTextByMap, "OnLocalize", &SetTextByMap::OnLocalize)

std::function<bool()> SetTextByMap::s_IsTouchSchemeActive;
std::function<bool()> SetTextByMap::s_IsControllerFocusedAndNotTV;

void SetTextByMap::DescribeFields(engine::FieldTable<SetTextByMap>& f) {
    ENGINE_FIELD(f, m_textKey);
    ENGINE_FIELD(f, m_textKeyTouch);
    ENGINE_FIELD(f, m_textKeyController);
    ENGINE_FIELD(f, m_AutoAppendTouch);
}

void SetTextByMap::Awake() {
    // Has to come before Localise, which does nothing while the label is unset.
    m_label = GetComponent<engine::UILabel>();
    Localise();
}

// "OnLocalize" reaches only active objects: one enabled later catches up here.
void SetTextByMap::OnEnable() {
    Localise();
}

namespace {
// A set override decides alone; without one and without a VirtualInputs instance the answer is no.
bool TouchSchemeActive() {
    if (SetTextByMap::s_IsTouchSchemeActive) return SetTextByMap::s_IsTouchSchemeActive();
    VirtualInputs* inputs = VirtualInputs::Instance();
    return inputs && inputs->currentControlScheme() == VirtualInputs::ControlScheme::Touch;
}
bool ControllerFocusedAndNotTV() {
    if (SetTextByMap::s_IsControllerFocusedAndNotTV) return SetTextByMap::s_IsControllerFocusedAndNotTV();
    ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isControllerFocusedAndNotRunningFireTV();
}
}  // namespace

// Touch is tested first and wins over a focused controller. With base "Intro" and map id "A", the
// keys are "IntroA.Touch", "IntroA.Controller" or plain "IntroA".
std::string SetTextByMap::GetKey() const {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const std::string id = maps ? maps->GetCurrentMapIDString() : std::string();
    if (TouchSchemeActive()) {
        std::string key = (m_textKeyTouch.empty() ? m_textKey : m_textKeyTouch) + id;
        if (m_AutoAppendTouch) key += ".Touch";
        return key;
    }
    if (ControllerFocusedAndNotTV()) {
        std::string key = (m_textKeyController.empty() ? m_textKey : m_textKeyController) + id;
        if (m_AutoAppendTouch) key += ".Controller";
        // The fallback uses the general key even when a controller key is set. The touch branch
        // makes no such check.
        if (!Localization::Exists(key)) key = m_textKey + id;
        return key;
    }
    return m_textKey + id;
}

void SetTextByMap::Localise() {
    engine::UILabel* label = m_label.Get();
    if (!label) return;
    m_Font.Apply(label);
    label->SetText(Localization::Get(GetKey()));
}

// Per-prison and per-scheme labels.
#include "framework/SetTextByMap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "framework/Localization.h"
#include "world/MapsConfiguration.h"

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
    m_label = GetComponent<engine::UILabel>();
    Localise();
}

// "OnLocalize" reaches only active objects: one enabled later catches up here.
void SetTextByMap::OnEnable() {
    Localise();
}

std::string SetTextByMap::GetKey() const {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const std::string id = maps ? maps->GetCurrentMapIDString() : std::string();
    if (s_IsTouchSchemeActive && s_IsTouchSchemeActive()) {
        std::string key = (m_textKeyTouch.empty() ? m_textKey : m_textKeyTouch) + id;
        if (m_AutoAppendTouch) key += ".Touch";
        return key;
    }
    if (s_IsControllerFocusedAndNotTV && s_IsControllerFocusedAndNotTV()) {
        std::string key = (m_textKeyController.empty() ? m_textKey : m_textKeyController) + id;
        if (m_AutoAppendTouch) key += ".Controller";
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

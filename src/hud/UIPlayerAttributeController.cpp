// The gym HUD's attribute bar.
#include "hud/UIPlayerAttributeController.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "framework/Localization.h"

// Shows one of the player's attributes as a number and a slider, and takes the job quota bar's
// place while doing so. Show picks the attribute, writes its texts and forces a first Refresh;
// after that Update polls the character and writes only on a change. The character is looked up
// when needed and kept, so the bar also works if the player appears later.
ENGINE_REGISTER_COMPONENT(UIPlayerAttributeController)

void UIPlayerAttributeController::DescribeFields(engine::FieldTable<UIPlayerAttributeController>& f) {
    ENGINE_FIELD(f, m_AttributeName);
    ENGINE_FIELD(f, m_AttributeValue);
    ENGINE_FIELD(f, m_AttributeDesc);
    ENGINE_FIELD(f, m_AttributeSlider);
    ENGINE_FIELD(f, m_Names);
    ENGINE_FIELD(f, m_Descs);
}

std::string UIPlayerAttributeController::FormatValue(AttributeType eAttribute, float value) {
    // Intellect of 39.6 is shown as 39, while strength of 39.6 is shown as 40.
    const float shown =
        eAttribute == AttributeType::Intellect ? std::trunc(value) : engine::Mathf::RoundHalfEven(value);
    return std::to_string(static_cast<int>(shown));
}

float UIPlayerAttributeController::SliderValue(float value) {
    // A value of 44.5 gives 0.445, and 130 is held at 1.
    return engine::Mathf::Clamp01(value * 0.01f);
}

Character* UIPlayerAttributeController::PlayerCharacter() {
    if (!m_PlayerCharacter) {
        if (Player* player = Player::GetInstance()) m_PlayerCharacter = player->character.Get();
    }
    return m_PlayerCharacter.Get();
}

void UIPlayerAttributeController::Start() {
    PlayerCharacter();
    // An attribute already chosen means that Show ran before Start, and hiding now would undo it.
    if (!m_Started && m_AttributeType == AttributeType::NumTypes) GetGameObject()->SetActive(false);
    m_Started = true;
}

void UIPlayerAttributeController::Show(AttributeType eAttribute) {
    if (eAttribute == AttributeType::NumTypes) return;
    const int i = static_cast<int>(eAttribute);
    m_AttributeType = eAttribute;
    GetGameObject()->SetActive(true);
    // The enum value is the index into the key lists, so their order must follow AttributeType. A
    // list that is too short leaves the label as it was.
    if (engine::UILabel* name = m_AttributeName.Get(); name && i < static_cast<int>(m_Names.size()))
        name->SetText(Localization::Get(m_Names[static_cast<size_t>(i)]));
    if (engine::UILabel* desc = m_AttributeDesc.Get(); desc && i < static_cast<int>(m_Descs.size()))
        desc->SetText(Localization::Get(m_Descs[static_cast<size_t>(i)]));
    // Forced because two attributes can have the same value and still need different text: 44.6
    // reads 45 as strength but 44 as intellect.
    Refresh(true);
    m_bHideJobQuotaUI = false;
    engine::GameObject* quota = engine::GameObject::Find("UI Job Quota");
    m_JobQuotaUIobj = quota;
    // Switches the bar's own object, whereas UIJobQuotaController's Show and Hide switch its
    // children, so whether the quota was showing inside is kept for when the object returns.
    if (quota && quota->ActiveSelf()) {
        quota->SetActive(false);
        m_bHideJobQuotaUI = true;
    }
}

void UIPlayerAttributeController::Hide() {
    GetGameObject()->SetActive(false);
    // The quota bar returns only if Show switched it off, so one that was already off for another
    // reason stays off.
    if (m_bHideJobQuotaUI) {
        if (engine::GameObject* quota = m_JobQuotaUIobj.Get()) quota->SetActive(true);
        m_bHideJobQuotaUI = false;
    }
}

float UIPlayerAttributeController::GetAttributeValue() const {
    // Reads the kept reference without looking the player up, so Refresh calls PlayerCharacter
    // first; until that has found someone, the result is 0.
    const Character* c = m_PlayerCharacter.Get();
    const CharacterStats* stats = c ? c->stats.Get() : nullptr;
    if (!stats) return 0.0f;
    switch (m_AttributeType) {
        case AttributeType::Strength:
            return stats->strength();
        case AttributeType::Speed:
            return stats->speed();
        case AttributeType::Intellect:
            return stats->intellect();
        case AttributeType::NumTypes:
            break;
    }
    return 0.0f;
}

void UIPlayerAttributeController::Update() {
    Refresh(false);
}

void UIPlayerAttributeController::Refresh(bool force) {
    PlayerCharacter();
    const float value = GetAttributeValue();
    // Compares the raw values, not the text, so a move from 44.1 to 44.2 still moves the slider
    // although the number reads the same.
    if (!force && value == m_ShownValue) return;
    m_ShownValue = value;
    if (engine::UISlider* slider = m_AttributeSlider.Get()) slider->SetValue(SliderValue(value));
    if (engine::UILabel* label = m_AttributeValue.Get()) label->SetText(FormatValue(m_AttributeType, value));
}

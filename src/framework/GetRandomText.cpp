// Random-variant labels.
#include "framework/GetRandomText.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Localization.h"
#include "frontend/GameCustomisationData.h"

// Picks one variant of the text for a key stem, fills in the player's name and puts it on the
// label, either at start or on each enable.
ENGINE_REGISTER_COMPONENT(GetRandomText)

void GetRandomText::DescribeFields(engine::FieldTable<GetRandomText>& f) {
    ENGINE_FIELD(f, tip_prefix);
    ENGINE_FIELD(f, m_When);
}

void GetRandomText::Awake() {
    m_MyLable = GetComponent<engine::UILabel>();
}

void GetRandomText::Start() {
    if (m_When == When::Start) Show();
}

void GetRandomText::OnEnable() {
    if (m_When == When::Enable) Show();
}

void GetRandomText::Show() {
    engine::UILabel* label = m_MyLable.Get();
    if (!label) return;
    // A stem without rows comes back as the key itself, so the label then shows the key.
    std::string text = Localization::GetRandomValueFromKey(tip_prefix);
    const std::string& name = GameCustomisationData::GetPlayerName();
    // The search resumes behind the inserted name, so a name that itself contains "$NAME$" cannot
    // loop forever.
    for (size_t at = text.find("$NAME$"); at != std::string::npos; at = text.find("$NAME$", at + name.size()))
        text.replace(at, 6, name);
    m_Font.Apply(label);
    label->SetText(std::move(text));
}

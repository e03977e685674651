// Key-bound labels.
#include "framework/UILocalize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"

// Puts the text of a key on a label, text input or sprite. Start, enabling, Refresh and the
// "OnLocalize" message all lead to Localize, which settles the key, fetches the text, fills in the
// placeholders and hands the result to value() for display.
ENGINE_REGISTER_COMPONENT(UILocalize)
ENGINE_REGISTER_MESSAGE(UILocalize, "OnLocalize", &UILocalize::OnLocalize)

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // The search resumes behind the inserted text; otherwise replacing "A" with "AA" would find
    // its own output and never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void UILocalize::DescribeFields(engine::FieldTable<UILocalize>& f) {
    ENGINE_FIELD(f, bGetRandomValue);
    ENGINE_FIELD(f, key);
}

void UILocalize::Start() {
    lbl = GetComponent<engine::UILabel>();
    mStarted = true;
    Localize();
}

void UILocalize::OnEnable() {
    // Enabling can come before Start, when the label has not been looked up yet; Start then
    // localises itself.
    if (mStarted) Localize();
}

void UILocalize::Refresh() {
    if (mStarted) Localize();
}

void UILocalize::OnLocalize() {
    Localize();
}

void UILocalize::SetStringReplacement(const std::string& repKey, const std::string& repValue) {
    stringReplacements[repKey] = repValue;
}

void UILocalize::Localize() {
    engine::UILabel* label = lbl.Get();
    // The adopted text stays in key, so later runs look up the key again and not the translation
    // now on the label.
    if (key.empty() && label) key = label->GetText();
    if (key.empty()) return;
    std::string text = bGetRandomValue ? Localization::GetRandomValueFromKey(key) : Localization::Get(key);
    for (const auto& [from, to] : stringReplacements) ReplaceAll(text, from, to);
    value(text);
}

void UILocalize::value(const std::string& text) {
    if (text.empty()) return;
    if (engine::UILabel* label = GetComponent<engine::UILabel>()) {
        m_Font.Apply(label);
        engine::UIInput* input = GetGameObject()->GetComponentInParent<engine::UIInput>();
        if (input && input->GetLabel() == label) {
            input->SetDefaultText(text);
        } else {
            label->SetText(text);
        }
        return;
    }
    if (engine::UISprite* sprite = GetComponent<engine::UISprite>()) {
        sprite->SetSpriteName(text);
        sprite->MakePixelPerfect();
    }
}

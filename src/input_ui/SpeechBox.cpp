// Speech bubbles: text, showing and following the parent over the world.
#include "input_ui/SpeechBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/UICameraHelper.h"

ENGINE_REGISTER_COMPONENT(SpeechBox)

void SpeechBox::DescribeFields(engine::FieldTable<SpeechBox>& f) {
    ENGINE_FIELD(f, Label);
    ENGINE_FIELD(f, Localise);
    ENGINE_FIELD(f, UI_Sprite);
    ENGINE_FIELD(f, Parent);
}

std::string SpeechBox::Text() const {
    const UILocalize* l = Localise.Get();
    return l ? l->key : std::string();
}

void SpeechBox::Text(const std::string& key) {
    if (UILocalize* l = Localise.Get()) l->key = key;
}

bool SpeechBox::bGetRandomValue() const {
    const UILocalize* l = Localise.Get();
    return l && l->bGetRandomValue;
}

void SpeechBox::bGetRandomValue(bool value) {
    if (UILocalize* l = Localise.Get()) l->bGetRandomValue = value;
}

engine::Color SpeechBox::Colour() const {
    const engine::UISprite* s = UI_Sprite.Get();
    return s ? s->GetColor() : engine::Color::white();
}

void SpeechBox::Colour(engine::Color colour) {
    if (engine::UISprite* s = UI_Sprite.Get()) s->SetColor(colour);
}

void SpeechBox::SetStringReplacement(const std::string& key, const std::string& value) {
    if (UILocalize* l = Localise.Get()) l->SetStringReplacement(key, value);
}

void SpeechBox::Show() {
    const bool wasShown = GetGameObject()->ActiveInHierarchy();
    if (!wasShown) GetGameObject()->SetActive(true);
    UpdatePosition();
    UIItemBuilder::ShowingSpeechBox(this);
    if (wasShown) {
        if (UILocalize* l = Localise.Get()) l->Refresh();
    }
}

void SpeechBox::Hide() {
    GetGameObject()->SetActive(false);
}

void SpeechBox::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

bool SpeechBox::GetVisibile() const {
    const engine::UILabel* l = Label.Get();
    return l && l->IsVisible();
}

void SpeechBox::UpdatePosition() {
    const engine::GameObject* parent = Parent.Get();
    if (!parent) return;
    engine::Vector3 p = UICameraHelper::WorldToUIPosition(parent->GetTransform()->GetPosition());
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
}

void SpeechBox::Start() {
    GetTransform()->SetLocalScale(engine::Vector3::one());
}

void SpeechBox::Update() {
    if (GetGameObject()->ActiveInHierarchy()) UpdatePosition();
}

// The message-box test screen.
#include "input_ui/MessageBoxShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"

namespace {
// Builds a test scene in one pass: a UI root, a backdrop of fill, bars and title, the panel
// manager's templates, then three small boxes. The templates have to be on the manager before the
// first ShowSmall, since boxes are made from them. ShowSmall returns nothing, so the boxes are
// placed afterwards by walking the manager's stack. Child gives every object it creates its
// parent's layer, so the backdrop stays on the root's layer.
engine::GameObject* Child(engine::Transform* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(parent->GetGameObject()->GetLayer());
    return go;
}

// The anchor target is the UI root, not the parent, so the parent must already hang below a UIRoot
// when this is called.
engine::UISprite* Fill(engine::Transform* parent, const char* name, engine::Color color, int depth) {
    auto* s = Child(parent, name)->AddComponent<engine::UISprite>();
    s->SetSpriteName("White");
    s->SetColor(color);
    s->SetDepth(depth);
    s->SetAnchor(parent->GetComponentInParent<engine::UIRoot>()->GetTransform(), 0, 0, 0, 0);
    return s;
}
}  // namespace

void MessageBoxShowcase::Build() {
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    engine::Transform* rt = root->GetTransform();

    // Cell bars behind the boxes. No blocker: it would dim all but the top box.
    engine::GameObject* backdrop = Child(rt, "Backdrop");
    backdrop->AddComponent<engine::UIPanel>()->SetDepth(0);
    Fill(backdrop->GetTransform(), "Fill", engine::Color::FromRGBA32(0x2B3A4AFF), 0);
    for (int i = 0; i < 8; ++i) {
        auto* bar = Child(backdrop->GetTransform(), "Bar")->AddComponent<engine::UISprite>();
        bar->SetSpriteName("White");
        bar->SetColor(engine::Color::FromRGBA32(0x9CA1A9FF));
        bar->SetDimensions(10, 720);
        // Inside the backdrop the fill has depth 0, the bars 1 and the title 2, which keeps the
        // title in front of the bars.
        bar->SetDepth(1);
        // Eight bars 160 apart, centred on 0: i = 0 gives -560 and i = 7 gives -560 + 1120 = 560.
        bar->GetTransform()->SetLocalPosition({-560.0f + i * 160.0f, 0.0f, 0.0f});
    }
    auto* title = Child(backdrop->GetTransform(), "Title")->AddComponent<engine::UILabel>();
    title->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    title->SetFontSize(28);
    title->SetText("Message boxes: YesNo_Buttons, OkayNoMaybe_Buttons, Okay_Button");
    title->SetColor(engine::Color::FromRGBA32(0xD6B54AFF));
    title->SetEffect(engine::UILabel::Effect::Shadow);
    title->SetDepth(2);
    title->GetTransform()->SetLocalPosition({0.0f, 300.0f, 0.0f});

    UIPanelManager* manager = UIPanelManager::Instance();
    manager->m_MessageBoxTemplate = engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
    manager->m_MessageBoxTitledTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kTitledTemplatePath);
    manager->m_MessageBoxSmallTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
    manager->m_MessageBoxTitleScene =
        engine::Resources::Load<engine::Template>(MessageBox::kTitleSceneTemplatePath);
    // The level's boxes are on its own UI layer.
    if (const engine::Template* box = manager->m_MessageBoxTemplate; box && !box->GetTree().nodes.empty()) {
        engine::Camera* cam = root->GetGameObject()->GetComponentInChildren<engine::Camera>();
        // OR-ing the bit in keeps the layers the camera already draws. The layer is that of the
        // first node in the standard template; without that template, or with an empty one, the
        // mask stays as it was.
        cam->SetCullingMask(cam->GetCullingMask() | (1u << box->GetTree().nodes.front().layer));
    }

    const float xs[] = {-420.0f, 0.0f, 420.0f};
    // The texts are plain sentences, not text keys, so bLocalizeMessage is false in all three
    // calls. The last false makes each box non-exclusive, as they are meant to be seen together.
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Sleep until morning and save the game?", {},
                          nullptr, false, false, false);
    MessageBox::ShowSmall(MessageBoxButtons::OkayNoMaybe_Buttons,
                          "Fetch a bed sheet from the laundry for me? I'll make it worth your while.", {},
                          engine::ArtLibrary::GetSprite("Atlases/MapTiles", "PropBed"), false, false, false);
    MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "The guards searched your cell.", {}, nullptr, true,
                          false, false);
    int i = 0;
    for (const auto& ref : manager->GetStack()) {
        // Columns are handed out in the order GetStack yields the panels, whatever their type, so
        // this counts on the three boxes being the only ones there. An empty ref uses up no
        // column, and i < 3 keeps the index inside xs.
        if (BasePanel* p = ref.Get(); p && i < 3)
            p->GetTransform()->SetLocalPosition({xs[i++], -20.0f, 0.0f});
    }
}

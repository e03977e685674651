// Message boxes: the entry points, the template copy, the button layout and the answers.
#include "input_ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "framework/Localization.h"
#include "input_ui/FirstSelection.h"
#include "input_ui/UIPanelManager.h"

// Takes a message box from request to answer. An entry point has Create copy the template for its
// kind, then an Initialise method fills in the copy and pushes it on the UIPanelManager. OnShow
// arranges the buttons; a button press or Escape goes through Answer, which stores the response
// and pops the panel. The callback runs in OnClose and not in the button handlers, so a box closed
// in another way reports too, with the response stored by then.
ENGINE_REGISTER_COMPONENT(MessageBox)

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

// A button's size as laid out: its hit area's, else its widget's.
engine::Vector2 ButtonSize(const engine::UIButton* b) {
    if (auto* hit = b->GetComponent<engine::UIHitArea>()) return hit->GetSize();
    if (auto* w = b->GetComponent<engine::UIWidget>())
        return {static_cast<float>(w->GetWidth()), static_cast<float>(w->GetHeight())};
    // A button with neither counts as having no width, yet it still gets its gap in SetupButtons.
    return {};
}
}  // namespace

void MessageBox::DescribeFields(engine::FieldTable<MessageBox>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_label_message);
    ENGINE_FIELD(f, m_label_title);
    ENGINE_FIELD(f, m_ui_texture_image);
    ENGINE_FIELD(f, m_background_image);
    ENGINE_FIELD(f, m_yes_button);
    ENGINE_FIELD(f, m_maybe_button);
    ENGINE_FIELD(f, m_no_button);
    ENGINE_FIELD(f, m_okay_button);
    ENGINE_FIELD(f, m_OpenSound);
    ENGINE_FIELD(f, m_CloseSound);
    ENGINE_FIELD(f, m_Exclusive);
    ENGINE_FIELD(f, m_ForTitleScene);
}

// ---------------------------------------------------------------- entry points

void MessageBox::Show(MessageBoxButtons Buttons, const std::string& message, MessageBoxResponse callback,
                      std::shared_ptr<engine::Sprite> image, bool shadow, bool bLocalizeMessage) {
    // The last argument makes a standard box exclusive in every case, while ShowSmall and
    // ShowOnTitleScene leave that to the caller. If Create fails, nothing is shown and the
    // callback is never called.
    if (MessageBox* box = Create(Kind::Standard))
        box->InitialiseBox(Buttons, message, std::move(callback), std::move(image), shadow, bLocalizeMessage,
                           true);
}

void MessageBox::Show(MessageBoxButtons Buttons, const std::string& message, const std::string& title,
                      MessageBoxResponse callback, std::shared_ptr<engine::Sprite> image, bool message_shadow,
                      bool bLocalizeMessage) {
    if (MessageBox* box = Create(Kind::Titled))
        box->InitialiseTitledBox(Buttons, message, title, std::move(callback), std::move(image),
                                 message_shadow, bLocalizeMessage);
}

void MessageBox::ShowSmall(MessageBoxButtons Buttons, const std::string& message, MessageBoxResponse callback,
                           std::shared_ptr<engine::Sprite> image, bool shadow, bool bLocalizeMessage,
                           bool exclusive) {
    if (MessageBox* box = Create(Kind::Small))
        box->InitialiseBox(Buttons, message, std::move(callback), std::move(image), shadow, bLocalizeMessage,
                           exclusive);
}

// Hands the box back to the caller, unlike the other entry points. Null means that none was made
// and no answer will come.
MessageBox* MessageBox::ShowOnTitleScene(MessageBoxButtons Buttons, const std::string& message,
                                         MessageBoxResponse callback, std::shared_ptr<engine::Sprite> image,
                                         bool shadow, bool bLocalizeMessage, bool exclusive) {
    MessageBox* box = Create(Kind::TitleScene);
    if (box)
        box->InitialiseBox(Buttons, message, std::move(callback), std::move(image), shadow, bLocalizeMessage,
                           exclusive);
    return box;
}

// Gives a box that is placed but not yet filled or pushed. A missing manager, an unset template or
// a failed copy is logged and gives null, so callers must test the result.
MessageBox* MessageBox::Create(Kind kind) {
    UIPanelManager* m = UIPanelManager::Instance();
    if (!m) {
        engine::Log::Error("MessageBox: no UIPanelManager without a running application");
        return nullptr;
    }
    engine::Template* source = kind == Kind::Standard ? m->m_MessageBoxTemplate
                               : kind == Kind::Titled ? m->m_MessageBoxTitledTemplate
                               : kind == Kind::Small  ? m->m_MessageBoxSmallTemplate
                                                      : m->m_MessageBoxTitleScene;
    if (!source) {
        const char* which = kind == Kind::Standard ? "m_MessageBoxTemplate"
                            : kind == Kind::Titled ? "m_MessageBoxTitledTemplate"
                            : kind == Kind::Small  ? "m_MessageBoxSmallTemplate"
                                                   : "m_MessageBoxTitleScene";
        engine::Log::Error(std::string("The MessageBox template ") + which +
                               " is not set on the UIPanelManager in the scene editor",
                           m->GetName());
        return nullptr;
    }
    engine::InstantiateOptions options;
    const auto& roots = engine::UIRoot::GetAll();
    // Uses the first UI root as parent; without one the options keep their default.
    if (!roots.empty()) options.parent = roots.front()->GetTransform();
    engine::GameObject* go = engine::Instantiate(source, options);
    MessageBox* box = go ? go->GetComponent<MessageBox>() : nullptr;
    if (!box) {
        engine::Log::Error("Failed to Instantiate MessageBox", source->GetResourcePath());
        // A copy without a MessageBox would stay in the scene with nothing to close it.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // Full scale at the parent's origin, whatever transform the template brings along.
    go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->GetTransform()->SetLocalPosition({});
    return box;
}

// ---------------------------------------------------------------- set-up

void MessageBox::Awake() {
    // A button object that isn't set, or that has no UIButton, is skipped, so a template may lack
    // some of the four. Yes and Okay share one handler and can't be told apart in the callback.
    auto wire = [this](const engine::Ref<engine::GameObject>& go, void (MessageBox::*handler)()) {
        engine::GameObject* g = go.Get();
        if (!g) return;
        if (auto* b = g->GetComponent<engine::UIButton>()) b->Clicked().Add(this, handler);
    };
    wire(m_yes_button, &MessageBox::YesButtonPressed);
    wire(m_okay_button, &MessageBox::YesButtonPressed);
    wire(m_no_button, &MessageBox::NoButtonPressed);
    wire(m_maybe_button, &MessageBox::MaybeButtonPressed);
}

// Okay appears alone or as the positive answer of the three-button box, where it takes the place
// of Yes. A value other than these three hides all four buttons.
void MessageBox::ShowButtons(MessageBoxButtons Buttons) {
    using enum MessageBoxButtons;
    SetActive(m_yes_button, Buttons == YesNo_Buttons);
    SetActive(m_no_button, Buttons == YesNo_Buttons || Buttons == OkayNoMaybe_Buttons);
    SetActive(m_okay_button, Buttons == OkayNoMaybe_Buttons || Buttons == Okay_Button);
    SetActive(m_maybe_button, Buttons == OkayNoMaybe_Buttons);
}

void MessageBox::SetMessage(const std::string& message, bool shadow, bool bLocalizeMessage) {
    engine::UILabel* label = m_label_message.Get();
    if (!label) return;
    label->SetText(bLocalizeMessage ? Localization::Get(message) : message);
    // Only ever switches the effect on; without shadow the label keeps what its template has.
    if (shadow) label->SetEffect(engine::UILabel::Effect::Shadow);
}

namespace {
// Shows the sprite's part of its texture on the widget.
void ShowPicture(engine::UITexture* tex, const engine::Sprite& sprite) {
    const auto& texture = sprite.GetTexture();
    tex->SetMainTexture(texture);
    // Guards the divisions below. A texture without size keeps the widget's former UV rectangle.
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        const engine::IntRect& r = sprite.GetRect();
        float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        // The rectangle counts y from the top and UVs count from the bottom, hence the flip. In a
        // texture 200 high, a part at y 50 with height 100 ends at 150, so v starts at 1 - 150 /
        // 200 = 0.25 and spans 0.5.
        tex->SetUVRect({r.x / tw, 1.0f - (r.y + r.h) / th, r.w / tw, r.h / th});
    }
    tex->GetGameObject()->SetActive(true);
}
}  // namespace

void MessageBox::InitialiseBox(MessageBoxButtons Buttons, const std::string& message,
                               MessageBoxResponse callback, std::shared_ptr<engine::Sprite> image,
                               bool shadow, bool bLocalizeMessage, bool exclusive) {
    m_sprite_image = std::move(image);
    m_callback = std::move(callback);
    ShowButtons(Buttons);
    SetMessage(message, shadow, bLocalizeMessage);
    if (engine::UITexture* tex = m_ui_texture_image.Get()) {
        // A picture of height 0 is treated like none, since the aspect below divides by the
        // height.
        if (m_sprite_image && m_sprite_image->GetRect().h > 0) {
            ShowPicture(tex, *m_sprite_image);
            const engine::IntRect& r = m_sprite_image->GetRect();
            float aspect = static_cast<float>(r.w) / static_cast<float>(r.h);
            // The height stays and the width follows the picture: a part of 200 by 100 on a widget
            // 80 high gives an aspect of 2 and a width of 160.
            tex->SetWidth(static_cast<int>(aspect * static_cast<float>(tex->GetHeight())));
        } else {
            tex->SetWidth(0);
        }
    }
    m_Exclusive = exclusive;
    // Pushed last, because the panel can be shown from here on and by then needs its texts,
    // buttons, callback and m_Exclusive.
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PushPanel(this);
}

void MessageBox::InitialiseTitledBox(MessageBoxButtons Buttons, const std::string& message,
                                     const std::string& title, MessageBoxResponse callback,
                                     std::shared_ptr<engine::Sprite> image, bool message_shadow,
                                     bool bLocalizeMessage) {
    m_sprite_image = std::move(image);
    m_callback = std::move(callback);
    ShowButtons(Buttons);
    SetMessage(message, message_shadow, bLocalizeMessage);
    if (engine::UILabel* t = m_label_title.Get()) t->SetText(Localization::Get(title));
    // Unlike in InitialiseBox, the widget keeps its size whatever the picture's aspect, and
    // without a picture it is left untouched. m_Exclusive isn't set here either, so the template's
    // value holds.
    if (engine::UITexture* tex = m_ui_texture_image.Get(); tex && m_sprite_image)
        ShowPicture(tex, *m_sprite_image);
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PushPanel(this);
}

// ---------------------------------------------------------------- layout

void MessageBox::SetupButtons() {
    std::vector<engine::UIButton*> buttons;
    GetGameObject()->GetComponentsInChildren(buttons);
    // Sorts from right to left by present position, so the template decides the order; buttons at
    // the same x keep the order in which they were found. Index 0 is the rightmost from here on.
    std::stable_sort(buttons.begin(), buttons.end(), [](engine::UIButton* a, engine::UIButton* b) {
        return a->GetTransform()->GetLocalPosition().x > b->GetTransform()->GetLocalPosition().x;
    });
    engine::UISprite* bg = m_background_image.Get();
    if (!bg) {
        engine::Log::Error("MessageBox has no background sprite to lay its buttons out on", GetName());
    } else if (!buttons.empty()) {
        const int W = bg->GetWidth();
        const int H = bg->GetHeight();
        const engine::UIBorder border = bg->GetBorder();
        const float p = bg->GetPixelSize();
        float sum = 0.0f;
        for (engine::UIButton* b : buttons) sum += ButtonSize(b).x;
        const float n = static_cast<float>(buttons.size());
        // There is one gap more than there are buttons. With W 640, a right border of 20, p 1 and
        // two buttons 150 wide, g is (640 - 40 - 300) / 3 = 100. Then x starts at 200 and the
        // buttons land at 125 and -125. The right border counts for both sides, and buttons too
        // wide for the room make g negative, so they overlap.
        const float g = (static_cast<float>(W) - 2.0f * border.right * p - sum) / (n + 1.0f);
        float x = static_cast<float>(W) / 2.0f - border.right * p - g;
        for (engine::UIButton* b : buttons) {
            engine::Vector2 size = ButtonSize(b);
            x -= size.x / 2.0f;
            // Rests the button on the lower border: with H 300, a border of 20, p 1 and a height
            // of 50, y is 25 - 150 + 20 = -105 and the lower edge is at -130.
            float y = size.y / 2.0f - static_cast<float>(H / 2) + border.bottom * p;
            b->GetTransform()->SetLocalPosition({x, y, 0.0f});
            x -= size.x / 2.0f + g;
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* nav = buttons[i]->GetComponent<engine::UIKeyNavigation>();
        if (!nav) continue;
        // Indices grow to the left, so the right neighbour is the one before. The outer buttons
        // get null there, so the links don't wrap round.
        nav->m_OnRight = i > 0 ? buttons[i - 1]->GetGameObject() : nullptr;
        nav->m_OnLeft = i + 1 < buttons.size() ? buttons[i + 1]->GetGameObject() : nullptr;
        nav->m_OnUp.Reset();
        nav->m_OnDown.Reset();
        nav->m_Constraint = engine::UIKeyNavigation::Constraint::Explicit;
        // The test keeps a second show of the same box from adding the component again.
        if (i == 0 && !buttons[i]->GetComponent<FirstSelection>())
            buttons[i]->GetGameObject()->AddComponent<FirstSelection>();
    }
    std::vector<engine::UIWidget*> widgets;
    GetGameObject()->GetComponentsInChildren(widgets);
    // Done after the buttons have moved, so each layout starts from their final places.
    for (engine::UIWidget* w : widgets) w->Layout();
    // The last in the sorted order is the leftmost button.
    if (!buttons.empty()) engine::UICamera::SetSelectedObject(buttons.back()->GetGameObject());
}

// ---------------------------------------------------------------- panel hooks and answers

void MessageBox::OnShow() {
    BasePanel::OnShow();
    SetupButtons();
    PlayUISound(m_OpenSound);
}

// Picks the leftmost enabled button by present position, the one SetupButtons selects unless that
// is disabled. Gives null when no button is enabled.
engine::GameObject* MessageBox::GetDefaultSelection() {
    std::vector<engine::UIButton*> buttons;
    GetGameObject()->GetComponentsInChildren(buttons);
    engine::UIButton* leftmost = nullptr;
    for (engine::UIButton* b : buttons) {
        if (!b->IsEnabled()) continue;
        if (!leftmost ||
            b->GetTransform()->GetLocalPosition().x < leftmost->GetTransform()->GetLocalPosition().x)
            leftmost = b;
    }
    return leftmost ? leftmost->GetGameObject() : nullptr;
}

void MessageBox::OnResume() {
    BasePanel::OnResume();
}

void MessageBox::OnClose() {
    PlayUISound(m_CloseSound);
    BasePanel::OnClose();
    // Set before the callback runs, so that OnCancel, Answer and Update already treat the box as
    // closed if the callback leads back here.
    m_bClosed = true;
    MessageBoxResponse callback = std::move(m_callback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; a second
    // OnClose then finds nothing to call.
    m_callback = nullptr;
    if (callback) callback(m_iResponse);
}

void MessageBox::OnCancel() {
    BasePanel::OnCancel();
    // The base call above may have closed the box already. Otherwise it is popped without storing
    // an answer, and the callback gets m_iResponse as it stands.
    if (m_bClosed) return;
    if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel(this);
}

// A box that is closed or not on the stack takes no answer, so a late or doubled press has no
// effect and gives false.
bool MessageBox::Answer(Response response) {
    UIPanelManager* m = UIPanelManager::Instance();
    if (m_bClosed || !m || !m->IsPanelOnStack(this)) return false;
    // Stored before the pop, because closing passes it to the callback.
    m_iResponse = static_cast<int32_t>(response);
    return m->PopPanel(this);
}

void MessageBox::YesButtonPressed() {
    Answer(Response::Yes);
}

void MessageBox::NoButtonPressed() {
    Answer(Response::No);
}

void MessageBox::MaybeButtonPressed() {
    Answer(Response::OkayDismiss);
}

void MessageBox::Update() {
    // Escape answers No even when the box has no such button, so a box with only Okay can report
    // No as well as Yes.
    if (!m_bClosed && engine::Input::GetKeyUp(engine::KeyCode::Escape)) NoButtonPressed();
}

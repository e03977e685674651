// Static list rows.
#include "input_ui/ListPanelItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Fills one row slot from a ListPanelItemData and passes its clicks on. InitialiseFromData runs
// every setter, even for empty values, so a reused slot shows nothing of its former row. A click
// goes through ClickedCallback, which reads m_callback at that moment.
ENGINE_REGISTER_COMPONENT(ListPanelItem)

namespace {
void SetLabel(engine::UILabel* label, const std::string& text) {
    if (!label) return;
    // Switches the label on as well as off, so a slot emptied earlier shows again once it gets
    // text.
    label->SetEnabled(!text.empty());
    if (!text.empty()) label->SetText(text);
}
}  // namespace

void ListPanelItem::DescribeFields(engine::FieldTable<ListPanelItem>& f) {
    ENGINE_FIELD(f, m_sprite);
    ENGINE_FIELD(f, m_UI2dSprite);
    ENGINE_FIELD(f, m_label_title);
    ENGINE_FIELD(f, m_label_subtitle);
    ENGINE_FIELD(f, m_button);
}

void ListPanelItem::SetTitleText(const std::string& text) {
    SetLabel(m_label_title.Get(), text);
}

void ListPanelItem::SetSubtitleText(const std::string& text) {
    SetLabel(m_label_subtitle.Get(), text);
}

void ListPanelItem::SetSprite(const std::string& spriteName) {
    engine::UISprite* s = m_sprite.Get();
    if (!s) return;
    s->SetEnabled(!spriteName.empty());
    if (!spriteName.empty()) s->SetSpriteName(spriteName);
}

void ListPanelItem::Set2DSprite(std::shared_ptr<engine::Sprite> picture) {
    engine::UI2DSprite* s = m_UI2dSprite.Get();
    if (!s) return;
    s->SetEnabled(picture != nullptr);
    if (picture) s->SetSprite2D(std::move(picture));
}

void ListPanelItem::SetCallback(ListPanelItemData::Callback callback) {
    engine::UIButton* button = m_button.Get();
    // Without a button the callback is dropped and m_callback stays as it was.
    if (!button) return;
    m_callback = std::move(callback);
    if (!m_callback) {
        button->SetIsEnabled(false);
        return;
    }
    button->SetIsEnabled(true);
    engine::Log::Debug("setting button onclick callback for row '" + GetGameObject()->GetName() + "'");
    // Set rather than added, so a row filled many times still runs its callback once per click.
    button->SetOnClick([this] { ClickedCallback(); }, this);
}

void ListPanelItem::ClickedCallback() {
    // A copy: the callback may fill this row anew.
    ListPanelItemData::Callback callback = m_callback;
    // Filling the row assigns m_callback, which would otherwise destroy the function while it is
    // still running.
    if (callback) callback(GetGameObject());
}

void ListPanelItem::InitialiseFromData(const ListPanelItemData& data) {
    SetSprite(data.ui_sprite);
    SetTitleText(data.ui_label_tile);
    SetSubtitleText(data.ui_label_subtitle);
    Set2DSprite(data.UI2dSprite);
    SetCallback(data.button_callback);
    m_identifier = data.identifier;
}

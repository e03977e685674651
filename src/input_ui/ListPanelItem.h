// One row slot of a static list: sprite, picture, title, subtitle and a button.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "input_ui/ListPanelItemData.h"

// Setters show the value on their widget when it exists; an empty text or name, or no picture,
// disables the widget instead. A row without callback has its button disabled; with one the
// button's only click handler calls it with the row's object.
class ListPanelItem : public engine::Component {
public:
    void SetTitleText(const std::string& text);
    void SetSubtitleText(const std::string& text);
    void SetSprite(const std::string& spriteName);
    void Set2DSprite(std::shared_ptr<engine::Sprite> picture);
    void SetCallback(ListPanelItemData::Callback callback);
    // Sprite, title, subtitle, picture, callback, then the identifier.
    void InitialiseFromData(const ListPanelItemData& data);
    void ClickedCallback();

    static void DescribeFields(engine::FieldTable<ListPanelItem>& f);

    // Data fields.
    engine::Ref<engine::UISprite> m_sprite;
    engine::Ref<engine::UI2DSprite> m_UI2dSprite;
    engine::Ref<engine::UILabel> m_label_title;
    engine::Ref<engine::UILabel> m_label_subtitle;
    engine::Ref<engine::UIButton> m_button;

    // State.
    int m_identifier = 0;
    ListPanelItemData::Callback m_callback;
};

// The desk view's title: the desk owner's name, or a plain "Desk".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
}

// On the desk view's object, beside its UIInventoryView. Retitles when enabled (the panel stack
// enables the view after the desk's inventory is bound) and when the language changes.
class UIDeskController : public engine::Component {
public:
    engine::Ref<engine::UILabel> m_label;
    std::string labelTextKey = "Text.Item.CharactersDesk";
    std::string defaultLabelTextKey = "Text.Item.Desk";

    void OnEnable() override { OnLocalize(); }
    void OnLocalize();

    static void DescribeFields(engine::FieldTable<UIDeskController>& f);
};

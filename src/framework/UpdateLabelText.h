// A label whose text callers set, as given or by key (the pause menu's load and quit confirmations).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "framework/LocalizationLabelFont.h"

class UpdateLabelText : public engine::Component {
public:
    // The first label among the object and its children, taken at start; a missing one is a
    // scene fault, logged as an error.
    engine::Ref<engine::UILabel> m_label;

    // With translate as SetKey(text), else the text unchanged; nothing without a label.
    void SetText(const std::string& text, bool translate);
    // The label shows Localization::Get(key).
    void SetKey(const std::string& key);

    void Start() override;

private:
    LocalizationLabelFont m_Font;
};

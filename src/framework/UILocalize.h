// A label (or sprite) bound to a text key, localised at start, when enabled and on "OnLocalize".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "framework/LocalizationLabelFont.h"

// Localising: with no key, the label's current text becomes the key (a label authored with a key
// as its text shows the translation). The text is Localization::Get(key), or a random variant of
// the stem key with bGetRandomValue; then every placeholder of stringReplacements is replaced
// (all occurrences, placeholders in sorted order), and the result goes through value().
// Nothing happens before Start; enabling, Refresh and "OnLocalize" localise again.
class UILocalize : public engine::Component {
public:
    // Placeholder -> value, applied at each localisation.
    std::map<std::string, std::string> stringReplacements;
    engine::Ref<engine::UILabel> lbl;
    bool bGetRandomValue = false;
    std::string key;
    bool mStarted = false;

    // An empty text is ignored. On an object with a label: the label's text, or the default text
    // of the text input the label prints; else on an object with a sprite: the sprite's name, and
    // the sprite takes its image's size.
    void value(const std::string& text);
    // Sets or replaces one placeholder; it shows at the next localisation.
    void SetStringReplacement(const std::string& repKey, const std::string& repValue);
    // Localises now, once started.
    void Refresh();
    void OnLocalize();

    void Start() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<UILocalize>& f);

private:
    void Localize();

    LocalizationLabelFont m_Font;
};

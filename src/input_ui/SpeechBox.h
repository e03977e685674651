// A speech bubble that stands over a world object, drawn by the UI camera.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/UILocalize.h"

// While its object is active the bubble is placed every frame at the UI point over Parent
// (UICameraHelper::WorldToUIPosition) with z = 0; a hidden bubble stays where it was. The text
// is the key of the label's localising component. Missing parts are skipped: no Parent, no
// move; no localising component, no text changes.
//
// A shown bubble is then moved, as little as it takes, into the UI camera's view less the HUD
// strip along the top and the item bar along the bottom (ShownArea). It is drawn fully
// transparent while a panel or a message box is open (any stacked panel but the item bar), and
// while a bubble shown earlier and still showing says the same line (SameLine).
class SpeechBox : public engine::Component {
public:
    // The localisation key of the bubble ("" without a localising component).
    std::string Text() const;
    void Text(const std::string& key);
    // The bubble shows a random numbered variant of its key.
    bool bGetRandomValue() const;
    void bGetRandomValue(bool value);
    // The tint of the bubble sprite.
    engine::Color Colour() const;
    void Colour(engine::Color colour);

    // Activates the bubble when it is not active in the hierarchy (its text is localised on
    // enable), places it over Parent, brings it to the top of its label layer
    // (UIItemBuilder::ShowingSpeechBox); an already shown bubble localises its text again.
    void Show();
    // Deactivates the bubble's object.
    void Hide();
    void SetVisible(bool visible);
    // The label is visible to the toolkit (active, alpha, panel clipping).
    bool GetVisibile() const;
    void SetStringReplacement(const std::string& key, const std::string& value);
    void UpdatePosition();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The area bubbles keep to this frame, in the UI camera's world space; false without a UI
    // camera.
    static bool ShownArea(engine::Rect& area);
    // Whether two lines count as the same: equal after dropping case, blanks and punctuation.
    static bool SameLine(const std::string& a, const std::string& b);

    static void DescribeFields(engine::FieldTable<SpeechBox>& f);

    // Data fields.
    engine::Ref<engine::UILabel> Label;
    engine::Ref<UILocalize> Localise;
    engine::Ref<engine::UISprite> UI_Sprite;
    engine::Ref<engine::GameObject> Parent;

private:
    // Moves the bubble into ShownArea.
    void KeepInArea();
    // A panel is open, or an earlier bubble says the same.
    bool Covered() const;

    // When it was last shown (0: never), to tell which of two bubbles came first.
    uint64_t m_ShownSerial = 0;
};

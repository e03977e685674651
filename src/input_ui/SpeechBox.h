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

    static void DescribeFields(engine::FieldTable<SpeechBox>& f);

    // Data fields.
    engine::Ref<engine::UILabel> Label;
    engine::Ref<UILocalize> Localise;
    engine::Ref<engine::UISprite> UI_Sprite;
    engine::Ref<engine::GameObject> Parent;
};

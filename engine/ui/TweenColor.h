// Tweens the colour of the widget (or sprite renderer) on the same object from From to To.
#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
public:
    static TweenColor* Begin(GameObject* go, float duration, Color color);

    // White when the object has neither a widget nor a sprite renderer.
    Color GetValue() const;
    void SetValue(Color c);

    static void DescribeFields(FieldTable<TweenColor>& f);

    // Data fields.
    Color m_From = Color::white();
    Color m_To = Color::white();

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine

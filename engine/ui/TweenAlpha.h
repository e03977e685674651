// Tweens the alpha of the widget or panel (or sprite renderer) on the same object.
#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
public:
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

    // 1 when the object has nothing with an alpha.
    float GetValue() const;
    void SetValue(float a);

    static void DescribeFields(FieldTable<TweenAlpha>& f);

    // Data fields.
    float m_From = 1.0f;
    float m_To = 1.0f;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine

// The generic tween: a number from From to To, handed to listeners every time it is sampled.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UITweener.h"

namespace engine {

class TweenFloat : public UITweener {
public:
    float GetValue() const { return m_Value; }
    // Raised with the value and whether the tween just finished.
    Event<float, bool>& Updated() { return m_Updated; }

    static void DescribeFields(FieldTable<TweenFloat>& f);

    // Data fields.
    float m_From = 0.0f;
    float m_To = 1.0f;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    float m_Value = 0.0f;
    Event<float, bool> m_Updated;
};

}  // namespace engine

// Tweens an object's local scale from From to To.
#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
public:
    // Starts a tween on the object from its scale to scale over duration (0: jumps there).
    static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

    Vector3 GetValue() const { return GetTransform()->GetLocalScale(); }
    void SetValue(Vector3 v) { GetTransform()->SetLocalScale(v); }

    static void DescribeFields(FieldTable<TweenScale>& f);

    // Data fields.
    Vector3 m_From = Vector3::one();
    Vector3 m_To = Vector3::one();

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine

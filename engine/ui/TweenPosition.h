// Tweens an object's local (or world) position from From to To.
#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
public:
    // Starts a tween on the object from where it is to pos over duration (0: jumps there).
    static TweenPosition* Begin(GameObject* go, float duration, Vector3 pos);

    Vector3 GetValue() const;
    void SetValue(Vector3 v);

    static void DescribeFields(FieldTable<TweenPosition>& f);

    // Data fields.
    Vector3 m_From;
    Vector3 m_To;
    bool m_WorldSpace = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine

// Base of the tweens: a factor from 0 to 1 over a duration, shaped by a method and a curve.
//
// While the component is enabled the tween runs (a tween enabled in data plays forward from where
// it is); at the end of a Once tween it disables itself and runs its finish callbacks. Time is real
// (unaffected by the time scale) unless IgnoreTimeScale is off. The delay starts each time the
// tween starts from disabled. Styles: Once stops at the end it runs towards; Loop starts again
// from the beginning; PingPong turns round at each end (a factor past 1 by d comes back to 1 - d).
// The value is From at factor 0 and To at factor 1 of the shaped factor (curves may overshoot).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Direction { Reverse = -1, Forward = 1 };

    float GetTweenFactor() const { return m_Factor; }
    // Jumps to a factor (clamped to 0..1) and samples it.
    void SetTweenFactor(float factor);
    Direction GetDirection() const { return m_Sign < 0.0f ? Direction::Reverse : Direction::Forward; }
    bool IsPlaying() const { return IsEnabled(); }

    // Runs towards the end (forward) or the beginning, from the current factor; enables the tween.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Runs the other way.
    void Toggle() { Play(m_Sign < 0.0f); }
    // Goes back to the start of its direction (factor 0 forward, 1 reversed) and samples it; the
    // delay starts again.
    void ResetToBeginning();
    // Applies the value of the factor (shaped by method and curve).
    void Sample(float factor, bool isFinished);
    // The shaped factor: method, then curve.
    float Shape(float factor) const;

    // Finish callbacks, in the order added; a one-shot one is removed when it runs. With an owner
    // the callback is dropped once the owner is destroyed.
    EventKey AddOnFinished(std::function<void()> callback, const Object* owner = nullptr);
    EventKey AddOnFinishedOneShot(std::function<void()> callback, const Object* owner = nullptr);
    // Replaces every finish callback by this one.
    EventKey SetOnFinished(std::function<void()> callback, const Object* owner = nullptr);
    bool RemoveOnFinished(EventKey key);
    void ClearOnFinished() { m_Finish.clear(); }
    size_t GetOnFinishedCount() const { return m_Finish.size(); }
    // The tween whose finish callbacks are running; null outside them.
    static UITweener* GetCurrent();

    static void DescribeFields(FieldTable<UITweener>& f);
    void Update() override;
    void OnDisable() override;

    // Data fields.
    Method m_Method = Method::Linear;
    Style m_Style = Style::Once;
    float m_Duration = 1.0f;
    float m_Delay = 0.0f;
    bool m_IgnoreTimeScale = true;
    // Optional (factor, value) keys, straight lines between them; fewer than two: no curve.
    std::vector<Vector2> m_Curve;

protected:
    // Applies the tween's value for a shaped factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // Puts a Begin helper's tween at its start, forward, Once, enabled (or done at once).
    void BeginAt(float duration);

private:
    struct Finish {
        std::function<void()> callback;
        bool oneShot = false;
        std::shared_ptr<detail::Liveness> life;
        EventKey key = 0;
    };
    void Step(float dt);
    void RunFinish();

    float m_Factor = 0.0f;
    float m_Sign = 1.0f;
    bool m_Started = false;
    float m_DelayLeft = 0.0f;
    std::vector<Finish> m_Finish;
    EventKey m_NextKey = 1;
};
ENGINE_ENUM_NAMES(UITweener::Style, Once, Loop, PingPong)
ENGINE_ENUM_NAMES(UITweener::Method, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut)

}  // namespace engine

// Tween timing, shaping and finish callbacks.
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Moves a factor between 0 and 1 over time and hands its shaped value to the derived class. Update
// uses up the delay and passes the remaining time to Step, which advances the factor, applies the
// style and calls Sample; Sample runs Shape and then OnUpdate. m_Sign holds the direction, and
// m_Started tells whether the delay was loaded for this run. When a Once tween reaches its end,
// Step disables it and then runs the callbacks, with s_Current pointing to it.
UITweener* s_Current = nullptr;

// Four parabolas that meet at their ends, so the curve has no jumps and reaches 1 at t = 1. For t
// = 0.5 the second one applies: 7.5625 * (0.5 - 0.5454)^2 + 0.75 is about 0.766.
float BounceOut(float t) {
    const float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
}  // namespace

void UITweener::DescribeFields(FieldTable<UITweener>& f) {
    ENGINE_FIELD(f, m_Method);
    ENGINE_FIELD(f, m_Style);
    ENGINE_FIELD(f, m_Duration);
    ENGINE_FIELD(f, m_Delay);
    ENGINE_FIELD(f, m_IgnoreTimeScale);
    ENGINE_FIELD(f, m_Curve);
}

UITweener* UITweener::GetCurrent() {
    return s_Current;
}

float UITweener::Shape(float t) const {
    t = Mathf::Clamp01(t);
    switch (m_Method) {
        case Method::Linear:
            break;
        case Method::EaseIn:
            t = 1.0f - std::cos(t * Mathf::PI * 0.5f);
            break;
        case Method::EaseOut:
            t = std::sin(t * Mathf::PI * 0.5f);
            break;
        case Method::EaseInOut:
            t = (1.0f - std::cos(t * Mathf::PI)) * 0.5f;
            break;
        case Method::BounceIn:
            t = 1.0f - BounceOut(1.0f - t);
            break;
        case Method::BounceOut:
            t = BounceOut(t);
            break;
    }
    if (m_Curve.size() >= 2) {
        std::vector<Vector2> keys = m_Curve;
        // The keys may be stored in any order, so a copy is sorted. With keys (0, 0), (0.5, 1),
        // (1, 0.8), t = 0.75 lies halfway along the last piece and gives 0.9.
        std::stable_sort(keys.begin(), keys.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
        if (t <= keys.front().x) return keys.front().y;
        if (t >= keys.back().x) return keys.back().y;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].x) {
                float span = keys[i].x - keys[i - 1].x;
                float u = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
                return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * u;
            }
        }
    }
    return t;
}

void UITweener::Sample(float factor, bool isFinished) {
    OnUpdate(Shape(factor), isFinished);
}

void UITweener::SetTweenFactor(float factor) {
    m_Factor = Mathf::Clamp01(factor);
    Sample(m_Factor, false);
}

// A running tween only changes direction and keeps its factor and remaining delay; a disabled one
// loads the delay again.
void UITweener::Play(bool forward) {
    m_Sign = forward ? 1.0f : -1.0f;
    if (!IsEnabled()) {
        m_Started = false;
        SetEnabled(true);
    }
}

void UITweener::ResetToBeginning() {
    m_Started = false;
    m_Factor = m_Sign < 0.0f ? 1.0f : 0.0f;
    Sample(m_Factor, false);
}

// With no duration the end value is applied at once and the tween stays disabled, so Update has
// nothing left to do.
void UITweener::BeginAt(float duration) {
    m_Duration = duration;
    m_Style = Style::Once;
    m_Sign = 1.0f;
    m_Factor = 0.0f;
    m_Started = false;
    if (duration <= 0.0f) {
        m_Factor = 1.0f;
        Sample(1.0f, true);
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
}

EventKey UITweener::AddOnFinished(std::function<void()> callback, const Object* owner) {
    Finish f;
    f.callback = std::move(callback);
    if (owner) f.life = owner->LifeHandle();
    f.key = m_NextKey++;
    m_Finish.push_back(std::move(f));
    return m_Finish.back().key;
}

EventKey UITweener::AddOnFinishedOneShot(std::function<void()> callback, const Object* owner) {
    EventKey k = AddOnFinished(std::move(callback), owner);
    // Relies on AddOnFinished putting the new entry last.
    m_Finish.back().oneShot = true;
    return k;
}

EventKey UITweener::SetOnFinished(std::function<void()> callback, const Object* owner) {
    // m_NextKey is not reset, so a key handed out earlier cannot match a new callback.
    m_Finish.clear();
    return AddOnFinished(std::move(callback), owner);
}

bool UITweener::RemoveOnFinished(EventKey key) {
    auto it = std::find_if(m_Finish.begin(), m_Finish.end(), [key](const Finish& f) { return f.key == key; });
    if (it == m_Finish.end()) return false;
    m_Finish.erase(it);
    return true;
}

// Runs a copy of the list, so callbacks may add or remove entries; those added now wait for the
// next finish. One-shot entries leave the list before anything runs.
void UITweener::RunFinish() {
    std::vector<Finish> run = m_Finish;
    std::erase_if(m_Finish, [](const Finish& f) { return f.oneShot || (f.life && !f.life->alive); });
    UITweener* outer = s_Current;
    s_Current = this;
    for (const Finish& f : run) {
        // Checked again for each entry, because an earlier callback may have destroyed this owner.
        if (f.life && !f.life->alive) continue;
        f.callback();
    }
    // Restores the outer tween, for a callback that makes another tween finish.
    s_Current = outer;
}

void UITweener::Step(float dt) {
    // Without a duration the step is large enough to pass either end at once.
    m_Factor += (m_Duration > 0.0f ? dt / m_Duration : 1000.0f) * m_Sign;
    if (m_Style == Style::Loop) {
        // Keeps the part past the end: 1.3 becomes 0.3, and in reverse -0.2 becomes 0.8.
        if (m_Factor > 1.0f || m_Factor < 0.0f) m_Factor -= std::floor(m_Factor);
    } else if (m_Style == Style::PingPong) {
        // Each turn mirrors the factor and flips the direction: 1.2 becomes 0.8, running
        // backwards. The limit bounds the work for a huge step, and the clamp below settles what
        // is left.
        for (int guard = 0; guard < 64 && (m_Factor > 1.0f || m_Factor < 0.0f); ++guard) {
            if (m_Factor > 1.0f) {
                m_Factor = 2.0f - m_Factor;
            } else {
                m_Factor = -m_Factor;
            }
            m_Sign = -m_Sign;
        }
        m_Factor = Mathf::Clamp01(m_Factor);
    } else if ((m_Sign > 0.0f && m_Factor >= 1.0f) || (m_Sign < 0.0f && m_Factor <= 0.0f)) {
        m_Factor = Mathf::Clamp01(m_Factor);
        Sample(m_Factor, true);
        // Disabled before the callbacks run, so that a callback can start this tween again and it
        // stays enabled.
        SetEnabled(false);
        RunFinish();
        return;
    }
    Sample(m_Factor, false);
}

void UITweener::Update() {
    float dt = m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!m_Started) {
        m_Started = true;
        m_DelayLeft = m_Delay;
    }
    if (m_DelayLeft > 0.0f) {
        m_DelayLeft -= dt;
        if (m_DelayLeft > 0.0f) return;
        // Time beyond the delay is not lost: with 0.1 left and dt 0.25, Step gets 0.15.
        dt = -m_DelayLeft;
        m_DelayLeft = 0.0f;
    }
    Step(dt);
}

void UITweener::OnDisable() {
    m_Started = false;
}

}  // namespace engine

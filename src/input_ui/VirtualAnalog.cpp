// The analog stick: finger tracking, knob placement, axes and the fade and snap-back routines.
#include "input_ui/VirtualAnalog.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"

// Turns one finger into a knob offset and two axis values. OnPress chooses the finger and keeps
// its id in touchid, Update looks that id up each frame and writes the knob's world position, and
// the axis getters compute their values back from that position, so the knob itself is the stored
// state. Start has to find the two sprites first; without a knob both axes read 0. The fade and
// snap-back routines work on the same two sprites over several frames.
ENGINE_REGISTER_COMPONENT(VirtualAnalog)
ENGINE_REGISTER_MESSAGE(VirtualAnalog, "HideAnalog", &VirtualAnalog::HideAnalog)

void VirtualAnalog::DescribeFields(engine::FieldTable<VirtualAnalog>& f) {
    ENGINE_FIELD(f, fadeRate);
    ENGINE_FIELD(f, stickSnapToNeutralSpeed);
    ENGINE_FIELD(f, maxStickDistance);
}

void VirtualAnalog::Start() {
    bg.Reset();
    stick.Reset();
    if (engine::Transform* base = GetTransform()->Find("Base")) {
        bg = base->GetGameObject()->GetComponent<engine::UISprite>();
        if (engine::Transform* knob = base->Find("Stick"))
            stick = knob->GetGameObject()->GetComponent<engine::UISprite>();
    }
    touchid = -1;
}

engine::Vector3 VirtualAnalog::TouchToWorld(engine::Vector2 screen) {
    // Without a current camera the pixel position is passed on unchanged, with z 0.
    if (engine::UICamera* cam = engine::UICamera::GetCurrentCamera()) return cam->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0.0f};
}

engine::Vector3 VirtualAnalog::BasePosition() const {
    if (engine::UISprite* base = bg.Get()) return base->GetTransform()->GetPosition();
    return GetTransform()->GetPosition();
}

void VirtualAnalog::CentreKnob() {
    if (engine::UISprite* knob = stick.Get()) knob->GetTransform()->SetLocalPosition({});
}

void VirtualAnalog::OnPress(bool IsPressed) {
    if (IsPressed) {
        // A second finger pressing the stick does not take over from the tracked one; the knob is
        // still centred below, until the next Update places it again.
        if (touchid == -1) {
            const engine::UIHitArea* area = GetComponent<engine::UIHitArea>();
            for (const engine::Touch& t : engine::Input::Touches()) {
                engine::Vector3 w = TouchToWorld(t.position);
                if (area && area->Contains({w.x, w.y})) {
                    touchid = t.fingerId;
                    break;
                }
            }
        }
        CentreKnob();
        return;
    }
    if (touchid == -1) return;
    // The release event carries no finger id, so the phase of the tracked finger in the touch list
    // decides; another finger lifting leaves the tracking alone.
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.fingerId != touchid) continue;
        // A cancelled finger ends the tracking too: its id may come back for another finger.
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) touchid = -1;
        break;
    }
}

void VirtualAnalog::Update() {
    engine::UISprite* knob = stick.Get();
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    const engine::Vector3 base = BasePosition();
    if (touches.empty()) {
        touchid = -1;
        if (knob) knob->GetTransform()->SetPosition(base);
        return;
    }
    engine::Vector3 target = base;
    if (touchid != -1) {
        for (const engine::Touch& t : touches) {
            if (t.fingerId != touchid) continue;
            engine::Vector3 w = TouchToWorld(t.position);
            // Taking z from the base keeps depth out of the length measured below.
            target = {w.x, w.y, base.z};
            break;
        }
    }
    engine::Vector3 offset = target - base;
    const float length = offset.Magnitude();
    const float reach = Reach();
    // Shortens the offset to the circle and keeps its direction: with a reach of 0.25, (0.3, 0.4)
    // has length 0.5, is halved and becomes (0.15, 0.2).
    if (length > reach) offset = offset * (reach / length);
    if (knob) knob->GetTransform()->SetPosition(base + offset);
}

float VirtualAnalog::Reach() const {
    // The absolute value keeps a stick mirrored by a negative x scale from getting a negative
    // reach.
    return maxStickDistance * std::fabs(GetTransform()->GetLossyScale().x);
}

float VirtualAnalog::GetHorizontal() const {
    const engine::UISprite* knob = stick.Get();
    // A reach of 0 would divide by zero, so the axis reads neutral instead. With a reach of 0.25,
    // a knob 0.1 to the right of the base gives 0.4.
    if (!knob || Reach() <= 0.0f) return 0.0f;
    return (knob->GetTransform()->GetPosition().x - BasePosition().x) / Reach();
}

float VirtualAnalog::GetVertical() const {
    const engine::UISprite* knob = stick.Get();
    if (!knob || Reach() <= 0.0f) return 0.0f;
    return (knob->GetTransform()->GetPosition().y - BasePosition().y) / Reach();
}

void VirtualAnalog::HideAnalog() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    StartCoroutine(StickSnapBack());
    StartCoroutine(FadeOut());
}

engine::Routine VirtualAnalog::FadeIn() {
    engine::UISprite* base = bg.Get();
    if (!base) co_return;
    base->GetGameObject()->SetActive(true);
    // The sprite is fetched again after each wait, as it may be destroyed between frames. At a
    // rate of 10 and frames of 0.02 s the alpha grows by 0.2 a frame.
    while ((base = bg.Get()) && base->GetAlpha() < 1.0f) {
        base->SetAlpha(base->GetAlpha() + fadeRate * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
    if ((base = bg.Get())) base->SetAlpha(1.0f);
}

engine::Routine VirtualAnalog::FadeOut() {
    engine::UISprite* base = bg.Get();
    while ((base = bg.Get()) && base->GetAlpha() > 0.0f) {
        base->SetAlpha(base->GetAlpha() - fadeRate * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
    if ((base = bg.Get())) {
        base->SetAlpha(0.0f);
        base->GetGameObject()->SetActive(false);
    }
}

engine::Routine VirtualAnalog::StickSnapBack() {
    engine::UISprite* knob = nullptr;
    while ((knob = stick.Get())) {
        const engine::Vector3 base = BasePosition();
        const engine::Vector3 at = knob->GetTransform()->GetPosition();
        // Each step covers a share of the remaining way, 10 x 0.02 = 0.2 at the default speed and
        // 0.02 s frames, so the distance shrinks as 1, 0.8, 0.64. The threshold ends this approach
        // and the last line sets the exact centre.
        if ((at - base).Magnitude() <= engine::Mathf::Epsilon) break;
        knob->GetTransform()->SetPosition(
            engine::Vector3::Lerp(at, base, stickSnapToNeutralSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
    if ((knob = stick.Get())) knob->GetTransform()->SetLocalPosition({});
}

// Playing the hand's demonstrations.
#include "tutorial/TouchControlTutorialMan.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UISprite.h"
#include "hud/UIInventoryItem.h"
#include "input_ui/BetterUISpriteAnimation.h"
#include "input_ui/ControllerMapping.h"

ENGINE_REGISTER_COMPONENT(TouchControlTutorialMan)

TouchControlTutorialMan* TouchControlTutorialMan::g_Instance = nullptr;

namespace {
// The smallest positive float, so a non-negative value is below it only when it is exactly 0. The
// arrival tests can pass because both MoveTowards functions end on the target itself.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr const char* kContext = "TouchControlTutorialMan";

// Steps at most maxDelta and never overshoots: from 0 to 10 in steps of 4 gives 4, 8, 10. The zero
// test prevents a division by zero when maxDelta is negative.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxDelta) {
    const engine::Vector3 d = to - from;
    const float distance = d.Magnitude();
    if (distance <= maxDelta || distance == 0.0f) return to;
    return from + d * (maxDelta / distance);
}

float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

const char* AnimationNameOf(TouchControlTutorialMan::FingerAniEnum a) {
    using A = TouchControlTutorialMan::FingerAniEnum;
    switch (a) {
        case A::click:
            return "click";
        case A::tap:
            return "tap";
        case A::single_finger_down:
            return "single_finger_down";
        case A::single_finger_up:
            return "single_finger_up";
        case A::INVALID:
            break;
    }
    // Also reached by a value outside the enum. UpdatePlayback does not play actions marked
    // INVALID.
    return "INVALID";
}

bool OnTvBox() {
    ControllerMapping* mapping = ControllerMapping::instance();
    // Without a mapping the answer is false, and the hand is shown.
    return mapping && mapping->isRunningFireTV();
}
}  // namespace

void TouchControlTutorialMan::FingerAction::DescribeFields(engine::FieldTable<FingerAction>& f) {
    ENGINE_FIELD(f, action);
    ENGINE_FIELD(f, displayDragItem);
    ENGINE_FIELD(f, animation);
    ENGINE_FIELD(f, loopAnimation);
    ENGINE_FIELD(f, waitTime);
}

void TouchControlTutorialMan::TouchControlSetup::DescribeFields(engine::FieldTable<TouchControlSetup>& f) {
    ENGINE_FIELD(f, control);
    ENGINE_FIELD(f, replay);
    ENGINE_FIELD(f, replayWaitTime);
    ENGINE_FIELD(f, moveSpeed);
    ENGINE_FIELD(f, actions);
}

void TouchControlTutorialMan::DescribeFields(engine::FieldTable<TouchControlTutorialMan>& f) {
    ENGINE_FIELD(f, m_HandOffset);
    ENGINE_FIELD(f, m_FadeInOffset);
    ENGINE_FIELD(f, m_FadeInAlphaSpeed);
    ENGINE_FIELD(f, m_FadeInMoveSpeed);
    ENGINE_FIELD(f, m_FadeOutAlphaSpeed);
    ENGINE_FIELD(f, m_PausedWaitTime);
    ENGINE_FIELD(f, m_PausedFadeOutAlphaSpeed);
    ENGINE_FIELD(f, m_HandObject);
    ENGINE_FIELD(f, m_ObjectUnderHand_sprite);
    ENGINE_FIELD(f, m_ActionSetup);
    ENGINE_FIELD(f, m_deskItems);
    ENGINE_FIELD(f, m_inventoryItem);
}

// ---- class-wide

bool TouchControlTutorialMan::StartControlTutorial(TouchControlEnum control,
                                                   const std::vector<engine::GameObject*>& objects,
                                                   const std::vector<engine::UI2DSprite*>& sprites) {
    return g_Instance && g_Instance->PlayControlTutorial(control, objects, sprites);
}

bool TouchControlTutorialMan::StartControlTutorial(TouchControlEnum control,
                                                   const std::vector<engine::Vector3>& positions,
                                                   const std::vector<engine::UI2DSprite*>& sprites,
                                                   bool /*queued*/) {
    // The last argument has no effect: a new demonstration replaces the running one at once.
    return g_Instance && g_Instance->PlayControlTutorial(control, positions, sprites);
}

void TouchControlTutorialMan::StopTutorial() {
    if (g_Instance) g_Instance->Stop();
}

void TouchControlTutorialMan::PauseTutorial() {
    if (g_Instance) g_Instance->Pause();
}

bool TouchControlTutorialMan::IsPlaying() {
    // A paused demonstration is still in FadeOut, so the state alone would report it as playing.
    return g_Instance && g_Instance->m_state != ControlTutorialState::Idle && !g_Instance->m_paused;
}

// ---- lifecycle

void TouchControlTutorialMan::Awake() {
    if (g_Instance && g_Instance != this)
        engine::Log::Error("Multiple TouchControlTutorialMan Instances Existing!!!", kContext);
    // The latest instance wins even after the error, which is why OnDestroy clears the pointer
    // only if it is its own.
    g_Instance = this;
}

void TouchControlTutorialMan::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void TouchControlTutorialMan::Start() {
    // A demonstration started before the first frame keeps its hand.
    const bool idle = m_state == ControlTutorialState::Idle;
    if (engine::UISprite* hand = m_HandObject.Get()) {
        if (idle) hand->SetEnabled(false);
        // StartState_FadeIn resets the animation only if this lookup has been made, so a
        // demonstration started earlier fades in without that reset.
        m_handAnimator = hand->GetGameObject()->GetComponent<BetterUISpriteAnimation>();
    }
    if (engine::UI2DSprite* picture = m_ObjectUnderHand_sprite.Get(); picture && idle)
        picture->SetEnabled(false);
    for (TouchControlSetup& setup : m_ActionSetup) {
        // GetNextFingerAction copies whole actions, so the names have to be in m_ActionSetup
        // before an action is taken from it.
        for (FingerAction& action : setup.actions) action.animationName = AnimationNameOf(action.animation);
    }
}

// ---- starting and stopping

bool TouchControlTutorialMan::PlayControlTutorial(TouchControlEnum control,
                                                  const std::vector<engine::GameObject*>& objects,
                                                  const std::vector<engine::UI2DSprite*>& sprites) {
    // The m_origin lists keep what the caller gave, while Restart fills the working lists that
    // playback uses up. That is what lets a replay begin again with all targets.
    m_originIsObjects = true;
    m_originObjectList.assign(objects.begin(), objects.end());
    // Targets are drawn from objects first and then from positions, so positions left from an
    // earlier call would be visited after the objects.
    m_originPositionList.clear();
    m_originSprites.assign(sprites.begin(), sprites.end());
    m_currentControl = control;
    Restart();
    // Restart ends in Idle only when the gesture has no setup, so that is what false means here.
    return m_state != ControlTutorialState::Idle;
}

bool TouchControlTutorialMan::PlayControlTutorial(TouchControlEnum control,
                                                  const std::vector<engine::Vector3>& positions,
                                                  const std::vector<engine::UI2DSprite*>& sprites) {
    m_originIsObjects = false;
    // Objects left from an earlier call would be visited before these positions.
    m_originObjectList.clear();
    m_originPositionList = positions;
    m_originSprites.assign(sprites.begin(), sprites.end());
    m_currentControl = control;
    Restart();
    return m_state != ControlTutorialState::Idle;
}

void TouchControlTutorialMan::Restart() {
    // Reversed so that pop_back hands the entries out in the caller's order: A, B, C is stored as
    // C, B, A and A comes off first.
    m_objectList.assign(m_originObjectList.rbegin(), m_originObjectList.rend());
    m_positionList.assign(m_originPositionList.rbegin(), m_originPositionList.rend());
    m_spriteList.assign(m_originSprites.rbegin(), m_originSprites.rend());
    m_paused = false;
    m_currentControlSetup = -1;
    for (size_t i = 0; i < m_ActionSetup.size(); ++i) {
        // The search runs on after a match, so of several setups for one gesture the last is used.
        if (m_ActionSetup[i].control == m_currentControl) m_currentControlSetup = static_cast<int>(i);
    }
    if (m_currentControlSetup < 0) {
        engine::Log::Error("no hand setup for the gesture \"" +
                               engine::FieldCodec<TouchControlEnum>::Format(m_currentControl) + "\"",
                           kContext);
        // Also ends a demonstration that was running when the unknown gesture was asked for.
        StartState_Idle();
        return;
    }
    StartState_FadeIn();
}

void TouchControlTutorialMan::Stop() {
    StartState_Idle();
}

void TouchControlTutorialMan::Pause() {
    // A second pause is ignored, as it would restart the fade and its wait.
    if (m_paused || m_state == ControlTutorialState::Idle) return;
    // Only the working lists are emptied. The m_origin lists stay, so a replaying setup can start
    // over after the pause.
    m_objectList.clear();
    m_positionList.clear();
    m_spriteList.clear();
    // StartState_FadeOut leaves this flag alone, and UpdateFadeOut uses it to choose the speed and
    // what follows the fade.
    m_paused = true;
    StartState_FadeOut(0.0f);
}

void TouchControlTutorialMan::test() {
    std::vector<engine::GameObject*> targets;
    std::vector<engine::UI2DSprite*> pictures;
    auto slot = [](const std::vector<engine::Ref<UIInventoryItem>>& list, size_t i) {
        return i < list.size() ? list[i].Get() : nullptr;
    };
    // The hand goes from the first desk slot to the first inventory slot and on to the second desk
    // slot. Slots that are absent are left out.
    for (UIInventoryItem* item : {slot(m_deskItems, 0), slot(m_inventoryItem, 0), slot(m_deskItems, 1)}) {
        if (item) targets.push_back(item->GetGameObject());
    }
    for (UIInventoryItem* item : {slot(m_deskItems, 0), slot(m_deskItems, 1)}) {
        if (item && item->GetImage()) pictures.push_back(item->GetImage());
    }
    PlayControlTutorial(TouchControlEnum::Click, targets, pictures);
}

// ---- states

void TouchControlTutorialMan::StartState_Idle() {
    // The hand is only hidden; its alpha and position stay as they were until StartState_FadeIn
    // sets them anew.
    m_state = ControlTutorialState::Idle;
    m_paused = false;
    m_counting = false;
    if (engine::UISprite* hand = m_HandObject.Get(); hand && hand->IsEnabled()) hand->SetEnabled(false);
    if (engine::UI2DSprite* picture = m_ObjectUnderHand_sprite.Get(); picture && picture->IsEnabled())
        picture->SetEnabled(false);
}

// Entered from Restart and again from UpdateFadeOut while locations remain; each entry uses up one
// target and leads to the setup's actions from the first.
void TouchControlTutorialMan::StartState_FadeIn() {
    m_state = ControlTutorialState::FadeIn;
    m_counting = false;
    if (engine::UISprite* hand = m_HandObject.Get()) {
        // On a Fire TV the hand stays hidden, but the states run on as usual and IsPlaying still
        // reports true.
        hand->SetEnabled(!OnTvBox());
        hand->SetAlpha(0.0f);
    }
    if (BetterUISpriteAnimation* animator = m_handAnimator.Get()) {
        animator->Reset();
        animator->Stop();
    }
    if (engine::UI2DSprite* picture = m_ObjectUnderHand_sprite.Get()) {
        picture->SetSprite2D(nullptr);
        picture->SetEnabled(false);
    }
    m_paused = false;
    // The first target is taken here, not by an action. With targets A, B and C the hand fades in
    // at A, the first move goes to B and the second to C.
    m_targetHandPosition = GetNextTargetPosition();
    // The hand starts beside the target and glides onto it while it becomes visible.
    m_currentHandPosition = m_targetHandPosition + m_FadeInOffset;
    m_currentControlStep = -1;
}

void TouchControlTutorialMan::StartState_Playback() {
    m_state = ControlTutorialState::Playback;
    m_currentControlStep = -1;
    // A setup without actions goes straight to the fade-out.
    if (!GetNextFingerAction()) StartState_FadeOut(0.0f);
}

void TouchControlTutorialMan::StartState_FadeOut(float countdown) {
    m_state = ControlTutorialState::FadeOut;
    m_currentWaitCD = countdown;
    m_counting = false;
}

// ---- targets and actions

bool TouchControlTutorialMan::StillHasMoreLocations() const {
    // Entries whose object is gone count as well. If only such entries remain, the next fade-in
    // finds no new target and repeats at the last one.
    return !m_objectList.empty() || !m_positionList.empty();
}

engine::Vector3 TouchControlTutorialMan::GetNextTargetPosition() {
    while (!m_objectList.empty()) {
        engine::Ref<engine::GameObject> next = m_objectList.back();
        m_objectList.pop_back();
        // The position is read when the target is drawn, so an object that moves afterwards is not
        // followed.
        if (engine::GameObject* go = next.Get()) return go->GetTransform()->GetPosition();
        engine::Log::Warning("a demonstration target is gone; it is skipped", kContext);
    }
    if (!m_positionList.empty()) {
        const engine::Vector3 next = m_positionList.back();
        m_positionList.pop_back();
        return next;
    }
    // With no targets left the hand keeps its last one, so a further move or jump has nowhere new
    // to go.
    return m_targetHandPosition;
}

const TouchControlTutorialMan::TouchControlSetup* TouchControlTutorialMan::Setup() const {
    // Covers -1, meaning no setup was found, as well as an index beyond the end of m_ActionSetup.
    if (m_currentControlSetup < 0 || m_currentControlSetup >= static_cast<int>(m_ActionSetup.size()))
        return nullptr;
    return &m_ActionSetup[m_currentControlSetup];
}

// Makes the next step current and prepares its target, countdown and picture. False means that the
// steps are used up or there is no setup; both callers then start the fade-out.
bool TouchControlTutorialMan::GetNextFingerAction() {
    const TouchControlSetup* setup = Setup();
    if (!setup) return false;
    ++m_currentControlStep;
    if (m_currentControlStep >= static_cast<int>(setup->actions.size())) return false;
    m_currentFingerAction = setup->actions[m_currentControlStep];
    m_currentAnimactionPlayed = false;
    // One countdown serves both uses of waitTime: the length of a looping animation and the length
    // of a Wait action.
    m_currentWaitCD = m_currentFingerAction.waitTime;
    // Only these two kinds use up a target; other actions take place where the hand is.
    if (m_currentFingerAction.action == TouchActionEnum::MoveToNextPosition ||
        m_currentFingerAction.action == TouchActionEnum::JumpToNextPosition)
        m_targetHandPosition = GetNextTargetPosition();
    engine::UI2DSprite* picture = m_ObjectUnderHand_sprite.Get();
    if (!m_currentFingerAction.displayDragItem) {
        // Dropping the picture here ends the drag. With pictures P and Q and the steps drag, drag,
        // no drag, drag, the hand carries P, P, nothing, Q.
        m_currentSprite.Reset();
        if (picture) picture->SetEnabled(false);
    } else {
        if (!m_currentSprite && !m_spriteList.empty()) {
            m_currentSprite = m_spriteList.back();
            m_spriteList.pop_back();
        }
        if (picture) {
            engine::UI2DSprite* from = m_currentSprite.Get();
            picture->SetSprite2D(from ? from->GetSprite2D() : nullptr);
            picture->SetEnabled(true);
        }
    }
    return true;
}

// ---- every frame

float TouchControlTutorialMan::HandAlpha() const {
    const engine::UISprite* hand = m_HandObject.Get();
    return hand ? hand->GetAlpha() : 0.0f;
}

void TouchControlTutorialMan::SetHandAlpha(float alpha) {
    if (engine::UISprite* hand = m_HandObject.Get()) hand->SetAlpha(alpha);
}

// FadeIn leads to Playback and Playback to FadeOut. From there the way goes back to FadeIn for
// remaining locations, into a countdown for a pause or a replay, or to Idle.
void TouchControlTutorialMan::Update() {
    // Unscaled time keeps the hand moving while game time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    switch (m_state) {
        case ControlTutorialState::FadeIn:
            UpdateFadeIn(dt);
            break;
        case ControlTutorialState::Playback:
            UpdatePlayback(dt);
            break;
        case ControlTutorialState::FadeOut:
            UpdateFadeOut(dt);
            break;
        case ControlTutorialState::Idle:
            break;
    }
    // m_HandOffset is added only for display. m_currentHandPosition stays free of it, so the
    // arrival tests compare like with like.
    if (engine::UISprite* hand = m_HandObject.Get())
        hand->GetTransform()->SetPosition(m_currentHandPosition + m_HandOffset);
}

void TouchControlTutorialMan::UpdateFadeIn(float dt) {
    m_currentHandPosition = MoveTowards(m_currentHandPosition, m_targetHandPosition, m_FadeInMoveSpeed * dt);
    const float alpha = engine::Mathf::MoveTowards(HandAlpha(), 1.0f, m_FadeInAlphaSpeed * dt);
    SetHandAlpha(alpha);
    // Both the glide and the fade must be complete; whichever ends first waits for the other.
    if (SqrDistance(m_currentHandPosition, m_targetHandPosition) < kEpsilon && 1.0f - alpha < kEpsilon)
        StartState_Playback();
}

void TouchControlTutorialMan::UpdatePlayback(float dt) {
    const TouchControlSetup* setup = Setup();
    if (!setup) {
        StartState_Idle();
        return;
    }
    // Stays true for actions without travel, so they depend on the animation and the wait alone.
    bool arrived = true;
    if (m_currentFingerAction.action == TouchActionEnum::MoveToNextPosition) {
        m_currentHandPosition =
            MoveTowards(m_currentHandPosition, m_targetHandPosition, setup->moveSpeed * dt);
        arrived = SqrDistance(m_currentHandPosition, m_targetHandPosition) < kEpsilon;
    } else if (m_currentFingerAction.action == TouchActionEnum::JumpToNextPosition) {
        // The jump takes a single frame, but the action still waits for its animation.
        m_currentHandPosition = m_targetHandPosition;
    }

    bool animated = true;
    BetterUISpriteAnimation* animator = m_handAnimator.Get();
    if (m_currentFingerAction.animation != FingerAniEnum::INVALID && animator) {
        if (!m_currentAnimactionPlayed) {
            animator->loop(m_currentFingerAction.loopAnimation);
            if (!animator->Play(m_currentFingerAction.animationName))
                engine::Log::Warning(
                    "the hand has no animation \"" + m_currentFingerAction.animationName + "\"", kContext);
            // Set even when Play fails, so the warning comes once per action. The return leaves
            // the check for the animation's end to the next frame.
            m_currentAnimactionPlayed = true;
            return;
        }
        if (m_currentFingerAction.loopAnimation) {
            // A looping animation does not end by itself, so waitTime limits it. With 0.5 and
            // frames of 0.2 s, the countdown goes 0.3, 0.1, -0.1 and ends on the third frame after
            // the start. It also runs while the hand is still moving.
            m_currentWaitCD -= dt;
            animated = m_currentWaitCD <= 0.0f;
        } else {
            animated = !animator->isPlaying();
        }
    }
    // A move with an animation ends only when both have ended.
    if (!arrived || !animated) return;
    if (m_currentFingerAction.action == TouchActionEnum::Wait) {
        // Without a looping animation, the wait begins here, after any one-shot animation. With
        // one, the countdown has already run out above, so the same time is not waited twice.
        m_currentWaitCD -= dt;
        if (m_currentWaitCD > 0.0f) return;
    }
    if (!GetNextFingerAction()) StartState_FadeOut(0.0f);
}

void TouchControlTutorialMan::UpdateFadeOut(float dt) {
    // The countdown after the fade; one of 0 or less has run out, so the end comes next frame.
    if (m_counting) {
        m_currentWaitCD -= dt;
        if (m_currentWaitCD > 0.0f) return;
        m_counting = false;
        // Cleared before the next start so that the following fade-out uses the normal speed and
        // goes on to the remaining locations.
        m_paused = false;
        const TouchControlSetup* setup = Setup();
        if (setup && setup->replay) {
            // Restart refills the lists from the m_origin copies, so after a pause the
            // demonstration begins again from its first target instead of continuing where it
            // stopped.
            Restart();
        } else {
            StartState_Idle();
        }
        return;
    }
    const float speed = m_paused ? m_PausedFadeOutAlphaSpeed : m_FadeOutAlphaSpeed;
    const float alpha = engine::Mathf::MoveTowards(HandAlpha(), 0.0f, speed * dt);
    SetHandAlpha(alpha);
    if (alpha > 0.0f) return;
    // The carried picture is hidden only now, when the hand has faded out completely.
    if (engine::UI2DSprite* picture = m_ObjectUnderHand_sprite.Get()) picture->SetEnabled(false);
    const TouchControlSetup* setup = Setup();
    // Tested first: Pause has emptied the working lists, and the replay branch would use the
    // setup's wait instead of m_PausedWaitTime.
    if (m_paused) {
        // Without a wait the hand stays hidden and paused until the next start or stop.
        if (m_PausedWaitTime > 0.0f) {
            m_currentWaitCD = m_PausedWaitTime;
            m_counting = true;
        }
    } else if (StillHasMoreLocations()) {
        // The setup's actions are played again for the rest. A setup of a single click with
        // targets A, B and C clicks at each in turn, with a fade between them.
        StartState_FadeIn();
    } else if (setup && setup->replay) {
        m_currentWaitCD = setup->replayWaitTime;
        m_counting = true;
    } else {
        StartState_Idle();
    }
}

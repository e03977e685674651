// The tutorial's animated hand that shows a tap or a drag over the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UI2DSprite;
class UISprite;
}  // namespace engine
class BetterUISpriteAnimation;
class UIInventoryItem;

// Plays a gesture kind's setup (finger actions with speeds, waits and replay) over the targets
// one after the other, in real time, so it goes on while the game is paused. The hand fades in at
// a target, plays the actions, fades out, then goes on to the next target, waits and replays, or
// stops. A pause fades it out at the paused speed and, after m_PausedWaitTime (none when 0),
// replays. On a TV box the hand stays hidden.
class TouchControlTutorialMan : public engine::Component {
public:
    enum class TouchControlEnum : int { INVALID = 0, Click = 1, QuickTap = 2, Drag = 3 };
    enum class TouchActionEnum : int {
        INVALID = 0,
        MoveToNextPosition = 1,
        JumpToNextPosition = 2,
        Click = 3,
        QuickTap = 4,
        SingleFingerDown = 5,
        SingleFingerUp = 6,
        Wait = 7,
    };
    enum class FingerAniEnum : int {
        INVALID = 0,
        click = 1,
        tap = 2,
        single_finger_down = 3,
        single_finger_up = 4
    };
    enum class ControlTutorialState : int { Idle = 0, FadeIn = 1, Playback = 2, FadeOut = 3 };

    struct FingerAction {
        TouchActionEnum action = TouchActionEnum::INVALID;
        bool displayDragItem = false;
        FingerAniEnum animation = FingerAniEnum::INVALID;
        bool loopAnimation = false;
        float waitTime = 0.0f;
        std::string animationName;
        const std::string& AnimationName() const { return animationName; }
        static void DescribeFields(engine::FieldTable<FingerAction>& f);
    };
    struct TouchControlSetup {
        TouchControlEnum control = TouchControlEnum::INVALID;
        bool replay = false;
        float replayWaitTime = 1.0f;
        float moveSpeed = 1.0f;
        std::vector<FingerAction> actions;
        static void DescribeFields(engine::FieldTable<TouchControlSetup>& f);
    };

    // All do nothing, or answer false, without an instance.
    static bool StartControlTutorial(TouchControlEnum control,
                                     const std::vector<engine::GameObject*>& objects,
                                     const std::vector<engine::UI2DSprite*>& sprites);
    static bool StartControlTutorial(TouchControlEnum control, const std::vector<engine::Vector3>& positions,
                                     const std::vector<engine::UI2DSprite*>& sprites, bool queued);
    static void StopTutorial();
    static void PauseTutorial();
    static bool IsPlaying();
    static TouchControlTutorialMan* GetInstance() { return g_Instance; }

    // False (logged, Idle) when the kind has no setup.
    bool PlayControlTutorial(TouchControlEnum control, const std::vector<engine::GameObject*>& objects,
                             const std::vector<engine::UI2DSprite*>& sprites);
    bool PlayControlTutorial(TouchControlEnum control, const std::vector<engine::Vector3>& positions,
                             const std::vector<engine::UI2DSprite*>& sprites);
    void Stop();
    void Pause();
    bool StillHasMoreLocations() const;
    engine::Vector3 GetNextTargetPosition();
    bool GetNextFingerAction();
    void StartState_Idle();
    void StartState_FadeIn();
    void StartState_Playback();
    void StartState_FadeOut(float countdown);
    // The developer preview: Click over desk slot 0, item slot 0 and desk slot 1.
    void test();

    ControlTutorialState State() const { return m_state; }
    bool Paused() const { return m_paused; }
    engine::Vector3 HandPosition() const { return m_currentHandPosition; }
    float HandAlpha() const;
    // The picture under the hand now, or null.
    engine::UI2DSprite* CurrentSprite() const { return m_currentSprite.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<TouchControlTutorialMan>& f);

    engine::Vector3 m_HandOffset = engine::Vector3::zero();
    engine::Vector3 m_FadeInOffset = engine::Vector3::zero();
    float m_FadeInAlphaSpeed = 0.5f;
    float m_FadeInMoveSpeed = 10.0f;
    float m_FadeOutAlphaSpeed = 0.5f;
    float m_PausedWaitTime = 0.0f;
    float m_PausedFadeOutAlphaSpeed = 0.0f;
    engine::Ref<engine::UISprite> m_HandObject;
    engine::Ref<engine::UI2DSprite> m_ObjectUnderHand_sprite;
    std::vector<TouchControlSetup> m_ActionSetup;
    std::vector<engine::Ref<UIInventoryItem>> m_deskItems;
    std::vector<engine::Ref<UIInventoryItem>> m_inventoryItem;

private:
    static TouchControlTutorialMan* g_Instance;

    void Restart();
    void UpdateFadeIn(float dt);
    void UpdatePlayback(float dt);
    void UpdateFadeOut(float dt);
    void SetHandAlpha(float alpha);
    void SetPicture(engine::UI2DSprite* from);
    const TouchControlSetup* Setup() const;

    bool m_originIsObjects = false;
    std::vector<engine::Ref<engine::GameObject>> m_originObjectList;
    std::vector<engine::Vector3> m_originPositionList;
    std::vector<engine::Ref<engine::UI2DSprite>> m_originSprites;
    std::vector<engine::Ref<engine::GameObject>> m_objectList;
    std::vector<engine::Vector3> m_positionList;
    std::vector<engine::Ref<engine::UI2DSprite>> m_spriteList;
    ControlTutorialState m_state = ControlTutorialState::Idle;
    TouchControlEnum m_currentControl = TouchControlEnum::INVALID;
    engine::Vector3 m_currentHandPosition = engine::Vector3::zero();
    engine::Vector3 m_targetHandPosition = engine::Vector3::zero();
    int m_currentControlStep = -1;
    int m_currentControlSetup = -1;
    FingerAction m_currentFingerAction;
    engine::Ref<BetterUISpriteAnimation> m_handAnimator;
    bool m_currentAnimactionPlayed = false;
    float m_currentWaitCD = 0.0f;
    // The fade-out has finished and the countdown to a replay or the end runs.
    bool m_counting = false;
    engine::Ref<engine::UI2DSprite> m_currentSprite;
    bool m_paused = false;
};
ENGINE_ENUM_NAMES(TouchControlTutorialMan::TouchControlEnum, INVALID, Click, QuickTap, Drag)
ENGINE_ENUM_NAMES(TouchControlTutorialMan::TouchActionEnum, INVALID, MoveToNextPosition, JumpToNextPosition,
                  Click, QuickTap, SingleFingerDown, SingleFingerUp, Wait)
ENGINE_ENUM_NAMES(TouchControlTutorialMan::FingerAniEnum, INVALID, click, tap, single_finger_down,
                  single_finger_up)

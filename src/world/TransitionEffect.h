// The front end's screen curtain: two halves that close to the middle and open again, swapping two object
// sets while closed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"

// One per front-end scene. Runs on real time, so it moves while game time is paused. The halves
// are anchored to the screen (the main camera when it is a UI camera, else the UI camera that
// draws them): the left half over the left side, the right half over the right side, meeting at
// mid-screen. Open slides them apart from closed, Close slides them together from open, each over
// m_fTransitionTime seconds; PlayAndSwap closes, swaps the sets (m_next on, m_previous off) and
// opens again, and its finish callbacks run once, after the opening.
//
// The first movement after the scene loaded begins three frames late (the start time restarts on
// the third frame of the movement), so the long first frames of a scene do not skip it; later
// movements start at once. When a movement ends: after an opening both halves are hidden; after a
// closing they overlap a little. Then the finish callbacks run in list order.
class TransitionEffect : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kMissingSprites = "Left and right sprites must be set in the editor";

    // The curtain of the scene; null when there is none.
    static TransitionEffect* Instance() { return m_instance; }

    bool IsTransitioning() const { return m_bTransitioning; }
    // Which movement comes next while idle: true after a close.
    bool IsOpening() const { return m_bOpening; }
    // The finish callbacks become just this one (an empty callback clears them).
    void SetOnFinished(Callback callback);
    // At rest, open (both halves hidden) or closed (both shown).
    void SetOpen();
    void SetClosed();
    // A movement from closed to open (m_next is activated at once), or from open to closed.
    void Open();
    void Close();
    void SetTranstition(std::vector<engine::Ref<engine::GameObject>> previous,
                        std::vector<engine::Ref<engine::GameObject>> next);
    // Close, swap the sets while closed, open again.
    void PlayAndSwap();
    void PlayAndSwap(std::vector<engine::Ref<engine::GameObject>> previous,
                     std::vector<engine::Ref<engine::GameObject>> next);

    static void DescribeFields(engine::FieldTable<TransitionEffect>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::UISprite> m_left_sprite;
    engine::Ref<engine::UISprite> m_right_sprite;
    std::vector<engine::Ref<engine::GameObject>> m_next;
    std::vector<engine::Ref<engine::GameObject>> m_previous;
    float m_fTransitionTime = 0.5f;

    // State.
    std::vector<Callback> onFinish;
    bool m_bTransitioning = false;
    bool m_bOpening = false;
    bool m_bSwap = false;
    // Real seconds since start-up when the movement began.
    float m_fStartTime = 0.0f;
    bool m_bLevelLoadGuard = false;
    int m_iBadCounter = 0;

private:
    bool HasHalves() const { return m_left_sprite && m_right_sprite; }
    // The screen the halves are anchored to.
    engine::Transform* AnchorTarget() const;
    // The left half's right side and the right half's left side, as fractions of the screen.
    void SetInnerEdges(float leftHalfRight, float rightHalfLeft);
    void ShowHalves(bool show);
    void Swap();
    void Finish();

    static TransitionEffect* m_instance;
};

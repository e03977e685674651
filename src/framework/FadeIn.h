// The level intro: the player waits and the clock stands still; a new game shows its intro lines, then the
// reveal hands control over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UITweener.h"
#include "framework/UILocalize.h"

// One per level scene, on the intro object. The intro begins once the level has finished loading
// (the player and the clock exist then, and the first save holds the built prison):
//   1. The player's input goes off and the clock is held at the time it shows (set back every frame).
//   2. Continuing a game (or a prison without a tutorial map, or a plain intro asked for in the
//      hand-over record), unless m_AlwaysShowVoices: the reveal plays at once and the clock runs
//      again.
//   3. Otherwise the prison's first save is requested (a start-of-day save, period LightsOut):
//      always for a new game, so a save left from an earlier game on this prison is replaced,
//      else when the prison has no save file yet. Then the intro lines (text keys) are shown one
//      at a time on the localised labels below the intro object's parent (inactive ones included,
//      each with an alpha tween; labels are reused in turn), "$name" standing for the player's
//      name: the first after 3 s, each fading in, staying m_ShownTime seconds, fading out. After
//      the last line the labels are destroyed and the reveal plays with the clock running again.
//      Without lines the reveal plays while the clock stays held; without labels the lines are
//      skipped.
//   4. The reveal is every tween on the intro object (switched off until then); when each of its
//      once-only tweens has finished (at once when there are none), FadeEnd gives the player
//      input, marks the intro over and deactivates the intro object. A new game on a prison with
//      a tutorial map whose first save was requested then becomes a loaded game in the hand-over
//      record, so the next entry into this prison loads that save.
class FadeIn : public engine::Component {
public:
    static constexpr float kFirstLineDelay = 3.0f;
    static constexpr const char* kNamePlaceholder = "$name";

    // The level's intro; null before one is created.
    static FadeIn* GetInstance() { return theInstance; }

    // The player has control.
    bool isFadeOver() const { return m_bFadeOver; }
    // The intro has begun (loading had finished).
    bool HasBegun() const { return m_bBegun; }
    bool IsClockHeld() const { return m_bStopped; }

    // Plays the reveal forward and lets the clock run.
    void FadeBegin();
    // Ends the intro (once).
    void FadeEnd();
    // m_iCurrentSpeech modulo the label count; -1 without labels.
    int GetShownLabel() const;
    // Finish callback of a line's fade-in.
    void SpeechShown();
    // Finish callback of a line's fade-out.
    void SpeechFaded();

    static void DescribeFields(engine::FieldTable<FadeIn>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene data.
    bool m_AlwaysShowVoices = false;
    float m_ShownTime = 2.0f;
    std::vector<std::string> m_dreamSpeechKeys;

    // State.
    std::vector<engine::Ref<engine::UITweener>> m_RevealTweens;
    std::vector<engine::Ref<UILocalize>> m_labels;
    std::vector<engine::Ref<engine::TweenAlpha>> m_label_tweens;
    int m_iLabelCount = 0;
    int m_iCurrentSpeech = 0;
    bool m_bStopped = false;
    bool m_bFadeOut = false;
    bool m_bNext = false;
    int m_iStartHours = 0;
    int m_iStartMins = 0;
    bool m_bFadeOver = false;

private:
    // The intro proper, once loading has finished.
    void BeginIntro();
    void ShowSpeech();
    void PlayReveal();
    void RevealTweenFinished();
    engine::TweenAlpha* ShownTween() const;
    bool IsNewGameWithTutorial() const;

    static FadeIn* theInstance;

    bool m_bBegun = false;
    bool m_bRevealing = false;
    bool m_bFirstSaveRequested = false;
    // Taken from the hand-over record when the intro begins.
    bool m_bPlainIntro = false;
    int m_iRevealToFinish = 0;
};

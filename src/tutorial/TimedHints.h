// The hints that wait for a moment: illegal activity from late morning on, the first autosave,
// and a game continued by itself from the title.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "tutorial/BaseTutorial.h"

// Each switches its per-frame check off once its clipboard has been shown.
class IllegalActivityTutorial : public BaseTutorial {
public:
    enum class State { WaitingForTime = 0, WaitingToShow = 1, Show = 2, HasShown = 3 };
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::IllegalActivityHint;
    }
    void Update() override;
    void OnComplete() override;
    static void DescribeFields(engine::FieldTable<IllegalActivityTutorial>& f);

    State m_State = State::WaitingForTime;
    int m_StartHour = 11;
    int m_StartMinutes = 30;
};

class SaveHint : public BaseTutorial {
public:
    enum class State { WaitingToShow = 0, Show = 1, HasShown = 2 };
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::SaveHint;
    }
    void Update() override;
    void OnComplete() override;

    State m_State = State::WaitingToShow;
};

class StartFromSaveTutorial : public BaseTutorial {
public:
    enum class State { WaitingToShow = 0, Show = 1, HasShown = 2 };
    // A level not continued by itself from the title keeps the hint for a later one.
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::AutoLoadedFromSaveHint;
    }
    void Update() override;
    void OnComplete() override;
    static void DescribeFields(engine::FieldTable<StartFromSaveTutorial>& f);

    State m_State = State::WaitingToShow;
    float m_SecondsBeforeShowing = 0.5f;
};

ENGINE_ENUM_NAMES(IllegalActivityTutorial::State, WaitingForTime, WaitingToShow, Show, HasShown)

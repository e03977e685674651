// The bubble shown the first time the player stands on a desk.
#pragma once

#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class StandOnDeskHint : public BaseTutorial {
public:
    static constexpr const char* kHintKey = "Text.Help.StandOnDesk";

    void Initialise() override { m_instance = this; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::StandOnDeskHint;
    }
    void OnComplete() override { m_instance = nullptr; }
    // While the hint is registered and pending: the bubble.
    static void Show();

    static engine::Ref<StandOnDeskHint> m_instance;
};

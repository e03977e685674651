// The hint shown a little after the player has been knocked out for the first time.
#pragma once

#include "engine/core/FieldTable.h"
#include "tutorial/BaseTutorial.h"

// Show (on the player's knock-out) records the game time; m_fDelay seconds of game time later the
// hint asks for its bubble "Text.Help.Health" and stops until shown again.
class KnockedOutHint : public BaseTutorial {
public:
    static constexpr const char* kHintKey = "Text.Help.Health";

    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::KnockedOutHint;
    }
    void Show();
    void Update() override;

    static void DescribeFields(engine::FieldTable<KnockedOutHint>& f);

    float m_fDelay = 4.0f;
    float m_fStartTime = 0.0f;
    bool m_bStarted = false;
};

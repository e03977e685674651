// The hint shown a little after the player has been knocked out for the first time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Registers itself with the level's TutorialManager at start. Show (on the player's knock-out)
// records the game time; m_fDelay seconds of game time later the hint asks for its bubble
// "Text.Help.Health" once and stops until shown again.
class KnockedOutHint : public engine::Component {
public:
    static constexpr const char* kHintKey = "Text.Help.Health";

    float m_fDelay = 4.0f;
    float m_fStartTime = 0.0f;
    bool m_bStarted = false;
    // How often the bubble has been asked for.
    int bubblesAsked = 0;

    void Show();

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<KnockedOutHint>& f);
};

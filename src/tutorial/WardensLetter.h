// The warden's welcome letter on day 1, the letter's name and signature, and the escape-hint areas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class CameraFade;

// Shown once the level intro has ended (a level without one counts as ended), on day 1, with the
// player free and the camera fade done; a sleeping player waits m_fCountDown seconds of game time
// first. Closing it starts the routine bubble and the escape clipboard.
class WardensLetter : public BaseTutorial {
public:
    void Initialise() override { m_bCountDown = false; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::WardenLetter;
    }
    void Update() override;
    void OnComplete() override;
    static void DescribeFields(engine::FieldTable<WardensLetter>& f);

    float m_fCountDown = 1.0f;
    bool m_bShownLetter = false;
    bool m_bCountDown = false;

private:
    engine::Ref<CameraFade> m_fade;
    bool m_bLookedForFade = false;
};

// A label set to the current map's warden name when created.
class WardensName : public engine::Component {
public:
    void Awake() override;
};

// A sprite set to one of the six signatures, "Warden_signatures_001" to "006", by the map's list
// position.
class WardensSigImage : public engine::Component {
public:
    static std::string SignatureFor(int levelIndex);
    void Awake() override;
};

// An area that shows the escaping clipboard when the player's body walks in.
class EscapeHintTrigger : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

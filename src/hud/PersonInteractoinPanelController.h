// The pop-up of things to do with another character: talk, attack, loot, follow or leave, set the
// followers on him, and his profile.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

class Character;
class ProfilePanelController;

// Opened by the player (Player::InteractWithNPC) over himself, pausing game time and input. The
// buttons are chosen from the target's state when the pop-up shows. Talking to an inmate with a
// favour on offer asks the favour (Okay accepts, No refuses, Maybe leaves it offered); to anybody
// else it is a chat that raises his opinion of the player a little. Closing clears the target.
class PersonInteractoinPanelController : public BasePanel {
public:
    bool AlwaysShow() override { return false; }
    bool DestroyOnClose() override { return false; }
    bool PausesGameTime() override { return true; }
    bool PausesGameInput() override { return true; }

    // Keeps the previous target when InteractionTarget is none.
    void Show(engine::GameObject* InteractionTarget) override;
    void OnShow() override;
    void OnResume() override;
    void OnClose() override;
    void OnCancel() override;

    void TalkPressed();
    void AttackedPressed();
    void MinionAttackPressed();
    void LootPocketsPressed();
    void FollowLeavePressed();
    void ViewProfilePressed();
    void QuestMessageBoxCallback(int /*value*/) {}

    // Which buttons the target's state shows (the profile button always shows).
    struct ButtonSet {
        bool follow = false, leave = false, minionAttack = false, attack = false, talk = false, loot = false;
    };
    static ButtonSet ButtonsFor(const Character& target);

    static void DescribeFields(engine::FieldTable<PersonInteractoinPanelController>& f);

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::AudioClip* open = nullptr;
    engine::AudioClip* close = nullptr;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> NPCTarget;
    engine::Ref<engine::GameObject> ProfileButton;
    engine::Ref<engine::GameObject> AttackButton;
    engine::Ref<engine::GameObject> TalkButton;
    engine::Ref<engine::GameObject> MinionFollow;
    engine::Ref<engine::GameObject> MinionAttack;
    engine::Ref<engine::GameObject> MinionLeave;
    engine::Ref<engine::GameObject> LootPockets;
    engine::Ref<engine::GameObject> PanelObject;
    // Found as "UI Root/ProfilePanel" at start when not authored.
    engine::Ref<ProfilePanelController> ProfilePanel;
    float TalkingOpinionIncrease = 0.5f;
    engine::Ref<engine::GameObject> pressed_button;
    double TalkingLockTime = 5.0;
    bool talkButtonLocked = false;
    // The body's backdrop, sized to the buttons shown.
    engine::Ref<engine::GameObject> m_Background;
    // Centre to centre, in UI pixels.
    float m_ButtonSpacing = 76.0f;

private:
    // The shown buttons in a row centred on the body, in the order of the fields above.
    void LayOutButtons();
    Character* TargetCharacter() const;
    void ClosePopUp();
    void FollowPlayer();
};

// The character state of phoning at the payphone: the phone is picked up, the payphone panel
// shows, and the phone is put down once the panel has closed.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class PayphonePanel;

// Steps: OpenPhone (the pick-up sound, the panel on the stack), WaitforClosePayphone (until the
// panel has left the stack), ClosePayphone (the hang-up sound, the interaction ends). The caller
// stands still and cannot be talked out of the call: the panel ends it.
class PayphoneState : public BaseCharacterState {
public:
    enum class Step { None, OpenPhone, WaitforClosePayphone, ClosePayphone };

    // The sounds the character adds with the state (states are added by class name).
    static constexpr const char* kOpenSound = "Sounds/PayphonePickUp";
    static constexpr const char* kCloseSound = "Sounds/PayphoneHangUp";

    engine::AudioClip* open = nullptr;
    engine::AudioClip* close = nullptr;
    // "UI Root/UI Payphone", found when the state starts.
    engine::Ref<PayphonePanel> PhonePanelUI;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override {}

    static void DescribeFields(engine::FieldTable<PayphoneState>& f);

    void Awake() override;
    void Start() override;

private:
    void OpenPhone();
    void WaitforClosePayphone();
    void ClosePayphone();
    void Install(Step step);
    void PlayOnOwner(engine::AudioClip* clip) const;

    Step m_Step = Step::None;
};

// The character state of reading the job board: the board's panel shows, and the state ends when
// the panel closes (UIJobBoardController::OnClose calls CloseJobs).
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class UIJobBoardController;

// Steps: Open (the open sound, the board on the stack), then waiting. The reader stands still and
// cannot be talked away from the board: closing the board ends it.
class JobBoardState : public BaseCharacterState {
public:
    static constexpr const char* kOpenSound = "Sounds/MenuOpen";
    static constexpr const char* kCloseSound = "Sounds/MenuClose";

    engine::AudioClip* open = nullptr;
    engine::AudioClip* close = nullptr;
    // "UI Root/UI Job Board", found when the state starts.
    engine::Ref<UIJobBoardController> JobBoard;

    void EnterMainState(Character* theOwner) override;
    void LeaveMainState() override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override {}
    // The board has closed: the close sound, and the owner is free again.
    void CloseJobs();

    static void DescribeFields(engine::FieldTable<JobBoardState>& f);

    void Awake() override;
    void Start() override;

private:
    void Open();
    void Play(engine::AudioClip* clip) const;
};

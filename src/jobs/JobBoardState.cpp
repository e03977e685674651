// At the job board: open the board, wait for it to close.
#include "jobs/JobBoardState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "hud/UIJobBoardController.h"

// Keeps a character at the job board from the moment the board opens until it closes.
// EnterMainState sets Open as the next step; Open shows the board and leaves an empty step in its
// place, and CloseJobs clears the step and releases the owner. A missing board goes through
// CloseJobs as well, so the character does not stay stuck in the state.
void JobBoardState::DescribeFields(engine::FieldTable<JobBoardState>& f) {
    ENGINE_FIELD(f, open);
    ENGINE_FIELD(f, close);
}

void JobBoardState::Awake() {
    if (!open) open = engine::Resources::Load<engine::AudioClip>(kOpenSound);
    if (!close) close = engine::Resources::Load<engine::AudioClip>(kCloseSound);
}

void JobBoardState::Start() {
    if (!JobBoard) JobBoard = UIJobBoardController::Find();
}

void JobBoardState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->autoClearInteractionHandler = true;
    updateFunc = [this] { Open(); };
}

void JobBoardState::LeaveMainState() {
    BaseCharacterState::LeaveMainState();
}

engine::Vector2 JobBoardState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void JobBoardState::Play(engine::AudioClip* clip) const {
    if (!clip) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, 1.0f);
}

void JobBoardState::Open() {
    // Looked up again because Start may have found no board.
    if (!JobBoard) JobBoard = UIJobBoardController::Find();
    Play(open);
    UIJobBoardController* board = JobBoard.Get();
    if (!board) {
        engine::Log::Error("no job board \"UI Root/UI Job Board\": the player steps away", "JobBoardState");
        CloseJobs();
        return;
    }
    // Waiting: the board's closing ends the state.
    updateFunc = [] {};
    // Shown after the waiting step is set: if the board closed during Show, the null step left by
    // CloseJobs would stand.
    board->Show(nullptr);
}

void JobBoardState::CloseJobs() {
    Play(close);
    // Cleared before the owner is told, so a step set during StateHandlerFinished is not wiped.
    updateFunc = nullptr;
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

CELLBREAK_REGISTER_STATE(JobBoardState)

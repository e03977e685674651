// Reading at a bookshelf.
#include "characters/ReadingState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "characters/ReadingTarget.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hud/UIPlayerAttributeController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIProgressController.h"
#include "regime/ObjectInteraction.h"

namespace {
// Runs one reading session as a small per-frame machine: entry checks the target and the reader's
// energy, Install picks the update function, and Update_Reading advances the spot's progress until
// the exit flag is up. Walk and RequestEndInteraction only raise bExit; the next update does the
// closing work, so the bars and the spot are tidied in one place. The progress itself lives in the
// ReadingTarget, not here.
constexpr float kMaxIntellect = 100.0f;

// Gives null when the root, the child or the component is missing, so callers must test the
// result.
template <class T>
T* UnderUIRoot(std::string_view child) {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* t = root ? root->GetTransform()->Find(child) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void ReadingState::Start() {
    BaseCharacterState::Start();
    FindBars();
}

void ReadingState::FindBars() {
    if (!GetGameObject()->CompareTag("Player")) return;
    // Only empty references are looked up, so calling this from both Start and EnterMainState
    // costs little and lets a bar that was missing earlier be found later.
    if (!progressUI) progressUI = UnderUIRoot<UIProgressController>("UI Progress Generic");
    if (!playerAttributeUI)
        playerAttributeUI = UnderUIRoot<UIPlayerAttributeController>("UI Player Attribute");
}

void ReadingState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    // A state made for an offer may be entered before its first frame.
    FindBars();
    engine::GameObject* target = theOwner->interactionTarget.Get();
    readingTarget = target ? target->GetComponent<ReadingTarget>() : nullptr;
    ReadingTarget* spot = readingTarget.Get();
    if (!spot) {
        bExit = true;
        Install(Step::None);
        theOwner->autoClearInteractionHandler = true;
        theOwner->StateHandlerFinished();
        return;
    }
    spot->ResetProgress();
    // Tested before either bar is shown, so a refusal has nothing to hide.
    if (!theOwner->HasEnoughEnergyForTask(spot->readingEnergyDecrease)) {
        if (theOwner->role == Character::eRole::Player)
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.Fatigued", {}, nullptr, true);
        bExit = true;
        // Dropping the update function first means no reading step is left installed when the
        // owner is told the state has finished.
        Install(Step::None);
        theOwner->autoClearInteractionHandler = true;
        theOwner->StateHandlerFinished();
        return;
    }
    bExit = false;
    if (UIProgressController* bar = progressUI.Get()) {
        // The target is known to exist here, because the spot was fetched from it.
        if (const auto* interaction = target->GetComponent<ObjectInteraction>()) {
            bar->Progress(0.0f);
            bar->Show(interaction->interactingText);
        }
    }
    if (UIPlayerAttributeController* attribute = playerAttributeUI.Get())
        attribute->Show(UIPlayerAttributeController::AttributeType::Intellect);
    Install(Step::Reading);
}

engine::Vector2 ReadingState::Walk(engine::Vector2 /*movement*/) {
    bExit = true;
    return engine::Vector2::zero();
}

void ReadingState::RequestEndInteraction() {
    bExit = true;
}

void ReadingState::Update_Reading() {
    Character* c = owner.Get();
    ReadingTarget* spot = readingTarget.Get();
    // Losing the character or the spot raises the exit flag, so the closing steps below still run
    // for whatever is left.
    if (!c || !spot) {
        bExit = true;
    } else if (!bExit) {
        spot->IncreaseProgress(engine::Time::DeltaTime());
        if (UIProgressController* bar = progressUI.Get()) bar->Progress(spot->GetNormalizedProgress());
        CharacterStats* stats = c->stats.Get();
        // Gain and fatigue come only here. With a duration of 4 and frames of 0.5 s, the eighth
        // update reaches 4.0 and pays out; an exit raised before that skips this block.
        if (spot->HasProgressReachedTarget()) {
            if (stats) stats->IncreaseIntellect(spot->readingIntellectIncrease);
            c->IncreaseFatigue(spot->readingEnergyDecrease);
            if (spot->rewardAudio) {
                if (auto* source = c->GetComponent<engine::AudioSource>())
                    source->PlayOneShot(spot->rewardAudio);
            }
            bExit = true;
        }
        // Checked after progress has moved, so a reader already at the limit stops on the first
        // update, normally without a gain.
        if (stats && stats->intellect() >= kMaxIntellect) bExit = true;
    }
    if (!bExit) return;
    if (UIProgressController* bar = progressUI.Get()) {
        bar->Progress(0.0f);
        bar->Hide();
    }
    if (UIPlayerAttributeController* attribute = playerAttributeUI.Get()) attribute->Hide();
    if (spot) spot->ResetProgress();
    Install(Step::None);
    // The bars and the spot's progress are already reset at this point, so a lost owner cannot
    // leave them behind.
    if (!c) return;
    c->autoClearInteractionHandler = true;
    c->StateHandlerFinished();
}

void ReadingState::Install(Step step) {
    m_Step = step;
    // Any step but Reading gets an empty function.
    updateFunc = step == Step::Reading ? UpdateState([this] { Update_Reading(); }) : UpdateState();
}

CELLBREAK_REGISTER_STATE(ReadingState)

// Lying down in a bed and getting up again.
#include "characters/SleepingState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "input_ui/MessageBox.h"
#include "regime/BedAltInteraction.h"
#include "regime/RoutineManager.h"
#include "tutorial/TutorialLevelMan.h"

namespace {
// Takes a character into bed, keeps it asleep until the exit flag is raised, then wakes it and
// glides it out. Entry may refuse first, in which case nothing has been moved or switched off.
// Walk and RequestEndInteraction raise the flag, and Update_Sleeping then settles the exit tile
// before the glide starts. Sleep begins only once the character has arrived, and collision stays
// off until the last glide ends or the state is aborted.
constexpr const char* kSeenTutorialKey = "SeenTutorialSleep";

// The player's first lie-down in a cell outside lights out shows the sleeping hint instead.
bool SleepTutorialDue(const Character& c) {
    if (c.role != Character::eRole::Player || TutorialLevelMan::IsTutorialLevel()) return false;
    if (RoutineManager::GetCurrentRoutinePeriod() == RoutineManager::RoutineSubTypes::LightsOut) return false;
    const Player* player = Player::GetInstance();
    // A player already flagged to start sleeping is not held up by the hint.
    if (!player || player->bStartSleeping) return false;
    if (player->location != Player::eLocation::PlayerCell && player->location != Player::eLocation::OtherCell)
        return false;
    // Without a profile the hint could never be marked as seen.
    const ExtendedSave* profile = ExtendedSave::Instance();
    // A key that was never written reads as 0, which counts as not yet seen.
    return profile && profile->GetInt(kSeenTutorialKey, 0) == 0;
}
}  // namespace

bool SleepingState::RefusesToStart(Character& c) {
    const engine::GameObject* bed = c.interactionTarget.Get();
    const BedAltInteraction* contents = bed ? bed->GetComponent<BedAltInteraction>() : nullptr;
    // Comes before the hint, so trying a bed with a dummy does not use the hint up.
    if (contents && contents->HasDummy()) return true;
    if (!SleepTutorialDue(c)) return false;
    MessageBox::Show(MessageBoxButtons::Okay_Button, "Text.Dream.Tut.Bed", {}, nullptr, true);
    // Marking it seen lets the next attempt get past this check and lie down.
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(kSeenTutorialKey, 1);
    return true;
}

void SleepingState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    // Must stay ahead of the steps below: a refusal returns with collision untouched and
    // autoClearInteractionHandler not set by this state.
    if (RefusesToStart(*theOwner)) {
        LeaveMainState();
        theOwner->StateHandlerFinished();
        return;
    }
    SetOwnersCollisionEnabled(false);
    bExitSleep = false;
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::EnteringBed);
}

bool SleepingState::GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) {
    contextLabel = "Text.UI.TouchContext.MoveInmate";
    contextIcon = "Context_Push";
    return true;
}

engine::Vector2 SleepingState::Walk(engine::Vector2 movement) {
    // Walking is ignored during both glides, and input too small to normalise is dropped.
    if (m_Step != Step::Sleeping ||
        movement.SqrMagnitude() <= engine::Mathf::Epsilon * engine::Mathf::Epsilon)
        return engine::Vector2::zero();
    engine::Vector2 exit;
    if (CanExitInteractionObject(movement.Normalized(), exit)) {
        SetExitTile(exit);
        bExitSleep = true;
    }
    return engine::Vector2::zero();
}

void SleepingState::RequestEndInteraction() {
    const Character* c = owner.Get();
    // Only this route is closed to such a sleeper; Walk sets the flag directly.
    if (c && c->sentToInfirmary) return;
    // If raised while still entering, the flag waits: the character is put to sleep first and gets
    // up on the next update.
    bExitSleep = true;
}

void SleepingState::AbortInteractionNow() {
    // An abort during the glide into bed finds nobody asleep, so the wake-up call is skipped.
    if (Character* c = owner.Get(); c && c->isAsleep) c->WakeCharacterUp();
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
}

void SleepingState::Update_EnteringBed() {
    if (!CharacterTransitionDone()) return;
    Character* c = owner.Get();
    if (!c) return;
    if (CharacterStats* stats = c->stats.Get()) stats->restingModifier = StatModifierEnum::Sleeping;
    c->PutCharacterToSleep();
    Install(Step::Sleeping);
}

void SleepingState::Update_Sleeping() {
    if (!bExitSleep) return;
    Character* c = owner.Get();
    if (!c) return;
    const engine::Vector3 here = c->GetTransform()->GetPosition();
    // The exit is checked again on leaving, since a request to end may come without a walk having
    // chosen a tile. From (5, 3) with an exit at (5, 1) the difference is (0, -2), so the
    // direction tried is (0, -1).
    const engine::Vector3 toExit = characterExitPos - here;
    engine::Vector2 exit;
    if (CanExitInteractionObject(engine::Vector2{toExit.x, toExit.y}.Normalized(), exit)) {
        SetExitTile(exit);
    } else if (const engine::Vector3 side = GetPossibleExitLocation(); side != engine::Vector3{}) {
        // A zero vector from GetPossibleExitLocation is read as no free side, so this runs only
        // for a real position.
        SetExitTile({side.x, side.y});
    }
    // With no side free the sleeper gets up where it came from.
    if (CharacterStats* stats = c->stats.Get()) stats->restingModifier = StatModifierEnum::None;
    // Woken before the glide, so the character is no longer asleep while it moves.
    c->WakeCharacterUp();
    TransitionCharacterFromInteractionTarget();
    Install(Step::LeavingBed);
}

void SleepingState::Update_LeavingBed() {
    if (!CharacterTransitionDone()) return;
    Install(Step::None);
    // Done while the owner is still attached; StateHandlerFinished has to be the last call.
    SetOwnersCollisionEnabled(true);
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

void SleepingState::Install(Step step) {
    // Keeps the reported step and the function run each frame in agreement.
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::EnteringBed:
            updateFunc = [this] { Update_EnteringBed(); };
            break;
        case Step::Sleeping:
            updateFunc = [this] { Update_Sleeping(); };
            break;
        case Step::LeavingBed:
            updateFunc = [this] { Update_LeavingBed(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(SleepingState)

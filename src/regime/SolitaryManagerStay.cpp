// A stay in solitary: the request, the move with the prison's reset, the fade back and the doors.
#include <algorithm>

#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "hud/DragAndDropItem.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "platform/StatSystem.h"
#include "regime/BedManager.h"
#include "regime/DoorManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/SolitaryPanel.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "world/CameraFade.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {
constexpr const char* kLog = "SolitaryManager";
}  // namespace

// Has to run before UpdateManager does anything, as that returns until m_Started is set. It clears
// the flags of the stay's phases and collects the objects that the later steps use; those steps
// check each one for null, so a scene without some of them still works.
void SolitaryManager::StartManager() {
    Register();
    m_Started = true;
    bSendingToSolitary = bWantToFadeBackIn = bFadingBackIn = bNeedToShowPopUp = false;
    Player* player = Player::GetInstance();
    playerCharacter = player ? player->character.Get() : nullptr;
    auto find = [](const char* name) { return engine::GameObject::Find(name); };
    if (engine::GameObject* camera = find("Main Camera")) camFade = camera->GetComponent<CameraFade>();
    // The singleton is only a fallback for when the camera lookup left the field empty; the doors
    // below are found the same way.
    if (!camFade) camFade = CameraFade::Instance();
    if (engine::GameObject* clock = find("WorldTime")) worldTime = clock->GetComponent<WorldTime>();
    if (engine::GameObject* light = find("WorldLight")) worldDayNight = light->GetComponent<WorldDayNight>();
    if (engine::GameObject* managers = find("Managers")) doors = managers->GetComponent<DoorManager>();
    if (!doors) doors = DoorManager::GetInstance();
    desks = GenericItemContainerManager::GetInstance();
    const Character* character = playerCharacter.Get();
    // The desk is looked up by its owner's ID, so it needs both the character and an ID that is
    // set. Without them playersDesk is not assigned here, and SendToSolitary skips a desk that is
    // null.
    if (GenericItemContainerManager* register_ = desks.Get();
        register_ && character && character->characterID) {
        if (engine::GameObject* desk = register_->GetDeskByOwnerID(*character->characterID))
            playersDesk = desk->GetComponent<ItemContainer>();
    }
    // A panel that is already assigned is kept; the search below the UI root only fills an empty
    // field.
    if (!m_SolitaryPanel) {
        engine::GameObject* root = find("UI Root");
        engine::Transform* panel = root ? root->GetTransform()->Find("SolitaryPanel") : nullptr;
        if (panel) m_SolitaryPanel = panel->GetGameObject()->GetComponent<SolitaryPanel>();
    }
}

// Makes the request only: it marks the stay, starts the fade and holds the player still.
// UpdateManager carries out the move once the fade has ended.
void SolitaryManager::SendToSolitary(SolitaryCause solCause) {
    DragAndDropItem::CancelAllDragging();
    // The character may not have existed when StartManager ran, so it is looked up again.
    if (!playerCharacter) {
        const Player* player = Player::GetInstance();
        playerCharacter = player ? player->character.Get() : nullptr;
    }
    Character* character = playerCharacter.Get();
    // One request at a time: the first flag covers the wait for the move, and the character's own
    // flag goes on until EndFadeBack. A second request in between changes nothing, not even the
    // cause.
    if (bSendingToSolitary || (character && character->sentToSolitary)) return;
    // Lying in the solitary cell after lights out is where the last stay put him.
    const Player* inCell = Player::GetInstance();
    if (solCause == SolitaryCause::LightsOut && bPlayerInSolitary && inCell &&
        inCell->location == Player::eLocation::Solitary)
        return;
    if (character) character->sentToSolitary = true;
    bSendingToSolitary = true;
    cause = solCause;
    engine::Log::Info("sent to solitary: " + engine::FieldCodec<SolitaryCause>::Format(solCause), kLog);
    if (ItemContainer* desk = playersDesk.Get()) desk->RemoveAllContraband(true, true);

    CameraFade* fade = camFade.Get();
    // On a screen that is fading or already dark the letter would not be seen properly, so it is
    // put off until EndFadeBack.
    if (fade && (fade->isFading() || fade->currentFade() > kBlackFade))
        bNeedToShowPopUp = true;
    else
        ShowSolitaryMessageFromWarden();
    // A running fade that reports GetFadeIn is left alone. UpdateManager waits for whichever fade
    // is running, so the move still follows.
    if (fade && !(fade->isFading() && fade->GetFadeIn())) {
        if (const Player* player = Player::GetInstance()) {
            fade->fadeTexture = player->KOFadeoutTexture;
            fade->fadeColour = player->KOFadeoutColour;
        }
        fade->fadeTime = kFadeToBlackSeconds;
        fade->FadeToTexture();
    }

    // The evidence is forgotten at the request, so GetEvidenceOfEscape cannot give these holes as
    // the cause of another stay. Fillers, vents and toilets wait for the move.
    holes.clear();
    fenceHoles.clear();
    wallHoles.clear();
    RoofFenceHoles.clear();
    // Without a character the request still stands: the move, the passing days and the map's
    // repair go ahead.
    if (!character) return;
    if (CharacterStats* stats = character->stats.Get()) stats->IncrementNumberOfTimesThrownInSolitary();
    if (Player* player = Player::GetInstance()) {
        // What he carries is put down and his interaction ended before he is held still.
        // EndFadeBack gives back the input and the movement.
        if (engine::GameObject* carried = character->CarriedObject()) character->ForcePutDownObject(carried);
        player->UnequipCurrentlyEquippedItem();
        character->RequestEndInteraction(false, false);
        player->SetForceStationary(true);
        player->DisableInput();
    }
}

// Runs the stay through three flags in turn: sending, waiting to fade back, fading back. Each step
// clears its own flag and sets the next, so each happens once per stay.
void SolitaryManager::UpdateManager() {
    if (!m_Started) return;
    const CameraFade* fade = camFade.Get();
    // Without a camera fade there is nothing to wait for, and the move happens at the next update.
    if (bSendingToSolitary && !(fade && fade->isFading())) MovePlayerToSolitary();
    if (bWantToFadeBackIn) {
        if (SolitaryFadeTimer > 0.0f) SolitaryFadeTimer -= engine::Time::DeltaTime();
        // A separate test rather than an else, so the fade starts in the same update that uses up
        // the timer: 0.010 s left minus a step of 0.016 s gives -0.006, and the fade begins at
        // once.
        if (SolitaryFadeTimer <= 0.0f) {
            if (CameraFade* f = camFade.Get()) f->FadeFromTexture();
            bWantToFadeBackIn = false;
            bFadingBackIn = true;
            // Counted here because this block runs once per stay; the flag that leads into it has
            // just been cleared.
            if (StatSystem* stats = StatSystem::TheInstance())
                stats->IncStat(kSolitaryDaysStat, static_cast<float>(kDaysInSolitary));
        }
    }
    // The player gets control back as soon as the picture is clear enough, not when the fade has
    // fully ended.
    if (bFadingBackIn && (!fade || fade->currentFade() < kVisibleFade)) EndFadeBack();
}

void SolitaryManager::MoveToMainFloor(Character& character) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world || world->GetCurrentFloorIndex() == kMainFloor) return;
    std::vector<engine::Collider2D*> colliders;
    character.GetGameObject()->GetComponentsInChildren(colliders, true);
    std::vector<engine::Collider2D*> switchedOff;
    // Only solid colliders that are enabled now are switched off and remembered. One that was
    // already disabled is not in the list, so the loop at the end does not turn it on by mistake.
    for (engine::Collider2D* c : colliders) {
        if (c->IsTrigger() || !c->IsEnabled()) continue;
        c->SetEnabled(false);
        switchedOff.push_back(c);
    }
    const engine::Vector3 p = character.GetTransform()->GetPosition();
    // He keeps his x and y and changes only the floor. A failure is logged and the stay goes on.
    if (!world->TransitionToFloor(kMainFloor, {p.x, p.y}, false))
        engine::Log::Error("the player could not be moved to the main floor", kLog);
    // On again at once: without a free solitary bed no sleeping state would ever do it.
    for (engine::Collider2D* c : switchedOff) c->SetEnabled(true);
}

void SolitaryManager::MovePlayerToSolitary() {
    // Cleared first, so the next update does not run the move again.
    bSendingToSolitary = false;
    Player* player = Player::GetInstance();
    Character* character = playerCharacter.Get();
    if (player) player->DisableInput();
    if (character) MoveToMainFloor(*character);
    if (KOManager* ko = KOManager::GetInstance()) ko->ReviveAll();
    // Set before the events below, so their listeners already find the player in solitary.
    bPlayerInSolitary = true;
    if (player) player->wentToRollCall = true;
    AIWorldEventMan::TriggerRoutineEnded();
    AIWorldEventMan::TriggerWorldReset();
    if (WorldTime* clock = worldTime.Get()) {
        // The shared pointer is held in a local because schedule refers to the object behind it.
        // The default configuration stands in when the map has no routine.
        const std::shared_ptr<RoutineManager::RoutineConfigClass> routine = RoutineManager::GetMapRoutine();
        const RoutineManager::RoutineConfigClass fallback;
        const RoutineManager::RoutineConfigClass& schedule = routine ? *routine : fallback;
        // Moves the clock on by kDaysInSolitary, to the hour and minute at which the map's routine
        // starts.
        clock->AdvanceTime(kDaysInSolitary, schedule.startHour, schedule.startMin);
    } else {
        engine::Log::Error("no clock: the days in solitary cannot pass", kLog);
    }
    if (DoorManager* d = doors.Get()) d->LockOuterDoors();
    AIWorldEventMan::TriggerLightsOut();
    if (WorldDayNight* light = worldDayNight.Get()) light->ForceDayNight();
    AICharacter_Guards::ResetHeat();
    ClearLooseItems();
    DestroyFillerObjects();
    RestoreVents();
    FixToilets();
    RepairMap();
    if (character) character->SendToSolitary();
    if (DoorManager* d = doors.Get()) {
        d->LockSolitaryDoors(0);
        // Unsubscribing first leaves exactly one subscription, even if the roll call of an earlier
        // stay never came.
        AIWorldEventMan::RollCall.Unsubscribe(this, &SolitaryManager::UnlockSolitaryDoors);
        AIWorldEventMan::RollCall.Subscribe(this, &SolitaryManager::UnlockSolitaryDoors);
    }
    bWantToFadeBackIn = true;
    // The screen is held for SolitaryFadeTime before UpdateManager starts to fade back.
    SolitaryFadeTimer = SolitaryFadeTime;
}

// A continued game saved during a stay: the player is back in a solitary bed behind the locked
// doors until the roll call, with none of the sending's effects (the days, the clearing, the
// stats) a second time.
void SolitaryManager::ResumeStay() {
    bPlayerInSolitary = true;
    // No phase flag is set, so UpdateManager neither moves him nor advances the clock for this
    // stay.
    bSendingToSolitary = false;
    Player* player = Player::GetInstance();
    Character* character = playerCharacter.Get();
    if (player) {
        player->wentToRollCall = true;
        player->location = Player::eLocation::Solitary;
        player->bStartSleeping = false;
    }
    if (character) {
        // While this is set, SendToSolitary turns down further requests.
        character->sentToSolitary = true;
        if (BedManager* manager = BedManager::GetInstance()) character->PlaceInBed(manager->SolitaryBeds);
    }
    if (DoorManager* d = doors.Get()) {
        d->LockSolitaryDoors(0);
        AIWorldEventMan::RollCall.Unsubscribe(this, &SolitaryManager::UnlockSolitaryDoors);
        AIWorldEventMan::RollCall.Subscribe(this, &SolitaryManager::UnlockSolitaryDoors);
    }
}

void SolitaryManager::ClearLooseItems() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && !world->Floors.empty()) {
        GameFloor* main = world->GetFloor(kMainFloor);
        GameFloor* top = world->Floors.back().get();
        // Contraband is taken from the main floor and the topmost floor. If they are the same
        // floor, the second entry is null and the container is handled once.
        for (GameFloor* floor : {main, top == main ? nullptr : top}) {
            if (ItemContainer* lying = floor ? floor->GetFloorContainer() : nullptr)
                lying->RemoveAllContraband(true, true);
        }
        // Real keys are removed more widely than contraband: from the ground of every floor, from
        // every registered desk and from the inmates' inventories.
        for (const auto& floor : world->Floors) {
            if (ItemContainer* lying = floor->GetFloorContainer()) lying->RemoveRealKeys();
        }
    }
    if (const GenericItemContainerManager* register_ = desks.Get()) {
        for (const auto& desk : register_->GetDesks()) {
            engine::GameObject* go = desk.Get();
            if (ItemContainer* contents = go ? go->GetComponent<ItemContainer>() : nullptr)
                contents->RemoveRealKeys();
        }
    }
    for (Character* c : Character::allCharacters) {
        // Only inmates lose their keys; characters in other roles keep theirs.
        if (c->role != Character::eRole::Inmate) continue;
        if (ItemContainer* pockets = c->inventory.Get()) pockets->RemoveRealKeys();
    }
}

// Works on both ends of the way down. The tiles at the underground's up points are restored before
// those points are removed, since afterwards there would be no points left to find them by. The
// main floor then loses its down points too.
void SolitaryManager::RepairMap() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return;
    GameFloor* underground = world->GetFloor(0);
    world->RestoreDamagedTiles(underground);
    if (underground) {
        underground->RestoreUngroundTilesToNoneUpDamage();
        underground->RestoreDamagedTileAtUpTransitionPoints();
        underground->RemoveAllUpTransitionPoints();
    }
    if (GameFloor* main = world->GetFloor(kMainFloor)) main->RemoveAllDownTransitionPoints();
}

void SolitaryManager::EndFadeBack() {
    if (Character* character = playerCharacter.Get()) character->sentToSolitary = false;
    if (Player* player = Player::GetInstance()) {
        player->EnableInput();
        // The request held him still; nothing else lets him walk again.
        player->SetForceStationary(false);
    }
    bFadingBackIn = false;
    // Shows the letter that SendToSolitary put off; clearing the flag keeps it from appearing
    // again after the next stay.
    if (bNeedToShowPopUp) {
        ShowSolitaryMessageFromWarden();
        bNeedToShowPopUp = false;
    }
}

// Runs once per stay: it takes itself off the roll call, and the next move or resume subscribes it
// again.
void SolitaryManager::UnlockSolitaryDoors() {
    if (DoorManager* d = doors.Get()) d->UnlockSolitaryDoors();
    AIWorldEventMan::RollCall.Unsubscribe(this, &SolitaryManager::UnlockSolitaryDoors);
    // From here on a lights-out offence in the solitary cell is no longer excused by
    // SendToSolitary.
    bPlayerInSolitary = false;
    // The roll call that lets him out is taken in solitary: the way from the solitary cells to the
    // roll-call area may stay locked until later in the morning. Subscribed at the move, this runs
    // after the player's own start of the roll call.
    if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
}

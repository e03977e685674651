// Escape evidence seen by guards.
#include "ai/AITallowindDetection.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "ai/EscapeDamageSight.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "regime/BedAltInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

// Turns what a guard can see into a spell in solitary or a lockdown. One observer on the watched
// floor's container keeps SolitaryItems up to date for all guards, so a passive step only walks
// that list and asks the controller's sight about its items. A second passive step joins at
// LightsOut and leaves at RoutineEnded; it looks at the player's bed. The observer belongs to the
// level, not to a guard: ResetStatics gives it up, and OnDestroy leaves it alone.
ENGINE_REGISTER_COMPONENT(AITallowindDetection)

namespace {
constexpr const char* kLog = "EvidenceDetection";
bool s_WarnedNoBed = false;
}  // namespace

std::vector<engine::Ref<engine::GameObject>> AITallowindDetection::SolitaryItems;
engine::Ref<ItemContainer> AITallowindDetection::ObservedContainer;
int AITallowindDetection::ObserverKey = -1;

void AITallowindDetection::ResetStatics() {
    // The key belongs to the container that issued it, so it is handed back before both are
    // forgotten; -1 means nothing is registered.
    if (ItemContainer* container = ObservedContainer.Get(); container && ObserverKey >= 0)
        container->UnRegisterObservingALL(ObserverKey);
    ObservedContainer.Reset();
    ObserverKey = -1;
    SolitaryItems.clear();
    s_WarnedNoBed = false;
}

// ---------------------------------------------------------------- lifecycle

void AITallowindDetection::ObserveFloor() {
    // The container of an earlier level is gone with it: this level starts its own list.
    if (ObservedContainer) return;
    SolitaryItems.clear();
    ObserverKey = -1;
    GameWorldManager* world = GameWorldManager::GetInstance();
    ItemContainer* container = world ? world->GetWatchedFloorContainer("loose evidence", kLog) : nullptr;
    // ObservedContainer stays empty here, so the next guard to start tries again.
    if (!container) return;
    ObservedContainer = container;
    // A static callback, so the list goes on being kept when the guard who registered it is
    // destroyed.
    ObserverKey = container->RegisterObservingALL(&AITallowindDetection::WorldContentsChanged);
}

void AITallowindDetection::TakeBed() {
    if (playerBed) return;
    const Player* player = playerRef.Get();
    const Character* character = player ? player->character.Get() : nullptr;
    const GenericItemContainerManager* beds = GenericItemContainerManager::GetInstance();
    if (character && character->characterID && beds) {
        if (const engine::GameObject* bed = beds->GetBedByOwnerID(*character->characterID))
            playerBed = bed->GetComponent<BedAltInteraction>();
    }
    // Outside a level (no player, no beds) there is nothing to check.
    if (!playerBed && character && beds && !s_WarnedNoBed) {
        // Shared by all guards, so a level gives one warning however many of them start;
        // ResetStatics allows it again.
        s_WarnedNoBed = true;
        engine::Log::Warning("the player has no bed: guards skip the lights-out bed check", kLog);
    }
}

void AITallowindDetection::Start() {
    behaviourController = GetComponent<AIBehaviourController>();
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AITallowindDetection::DoSensingBehaviour);
    AIWorldEventMan::LightsOut.Subscribe(this, &AITallowindDetection::OnLightsOut);
    playerRef = Player::GetInstance();
    TakeBed();
    ObserveFloor();
}

void AITallowindDetection::OnDestroy() {
    AIWorldEventMan::LightsOut.Unsubscribe(this, &AITallowindDetection::OnLightsOut);
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AITallowindDetection::OnRoutineEnd);
}

void AITallowindDetection::WorldContentsChanged(engine::GameObject* item, bool added, ItemContainer*) {
    if (!item) return;
    if (!added) {
        // Removal goes by the object alone and comes before the ItemObject test, so it does not
        // depend on what the item still carries.
        std::erase_if(SolitaryItems,
                      [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == item; });
        return;
    }
    const ItemObject* object = item->GetComponent<ItemObject>();
    if (object && object->bSolitaryable) SolitaryItems.emplace_back(item);
}

// ---------------------------------------------------------------- sensing

void AITallowindDetection::DoSensingBehaviour() {
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    AIBehaviourController* eyes = behaviourController.Get();
    if (!solitary || !eyes) return;
    using Cause = SolitaryManager::SolitaryCause;
    if (const Cause seen = EscapeDamageSight::FirstSeen(*eyes, *solitary); seen != Cause::INVALID) {
        // What EscapeDamageSight reports goes first and ends the step: loose items wait for a step
        // in which it sees nothing.
        solitary->SendToSolitary(seen);
        return;
    }
    bool gone = false;
    // Newest item first, since new ones are added at the back. Dead references are only noted
    // here, because erasing during the walk would invalidate the iterators; they are erased in one
    // go after it.
    for (auto it = SolitaryItems.rbegin(); it != SolitaryItems.rend(); ++it) {
        engine::GameObject* item = it->Get();
        if (!item) {
            gone = true;
            continue;
        }
        if (eyes->CanISeeThisFloorItem(*item))
            solitary->SendToSolitary(item->GetName() == SolitaryManager::kWallBlockItem ? Cause::Wall
                                                                                        : Cause::Hole);
    }
    if (gone) std::erase_if(SolitaryItems, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

void AITallowindDetection::OnLightsOut() {
    // The flag lets a second LightsOut before the routine ends pass without adding the step twice.
    if (m_LightsOutAdded || !behaviourController) return;
    m_LightsOutAdded = true;
    behaviourController->DoPassiveBehaviour.Add(this, &AITallowindDetection::DoLightsOutSensingBehaviour);
    AIWorldEventMan::RoutineEnded.Subscribe(this, &AITallowindDetection::OnRoutineEnd);
}

void AITallowindDetection::OnRoutineEnd() {
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AITallowindDetection::OnRoutineEnd);
    if (!m_LightsOutAdded) return;
    m_LightsOutAdded = false;
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Remove(this,
                                                       &AITallowindDetection::DoLightsOutSensingBehaviour);
}

void AITallowindDetection::DoLightsOutSensingBehaviour() {
    if (!RoutineManager::IsSuperLightsOut()) return;
    const Player* player = playerRef.Get();
    const Character* character = player ? player->character.Get() : nullptr;
    const BedAltInteraction* bed = playerBed.Get();
    if (!player || !character || !bed || !behaviourController) return;
    // The bed is not asked whether someone lies in it: the player's location stands for that. In
    // his cell, solitary or the infirmary he is where he may be, so being out of bed inside his
    // own cell raises nothing.
    switch (player->location) {
        case Player::eLocation::PlayerCell:
        case Player::eLocation::Solitary:
        case Player::eLocation::Infirmary:
            return;
        default:
            break;
    }
    // These flags and the manager are asked besides the location, so a player already sent away
    // does not set off a lockdown even when his location does not say so.
    if (character->sentToSolitary || character->sentToInfirmary) return;
    if (const SolitaryManager* solitary = SolitaryManager::GetInstance();
        solitary && solitary->IsPlayerInSolitary())
        return;
    // A dummy counts as a sleeper, whether or not the guard can see it.
    if (bed->HasDummy()) return;
    if (behaviourController->CanISeeThisObject(bed->GetGameObject())) RoutineManager::LockdownStarted();
}

// Deliveries to mission objects.
#include "regime/MissionAltInteraction.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/EscapeYoven.h"
#include "regime/MissionObject.h"
#include "regime/ObjectInteraction.h"

// Turns the alternative interaction of a mission object into a delivery. Start caches the
// MissionObject and hooks AltInteraction into the ObjectInteraction beside it. AltInteraction
// accepts only the player, uses up a matching item, advances the mission and hands the outcome to
// Delivered. The subclasses decide there what follows: tank, sleigh and tree call Escape once
// complete, while a panel reports to EscapeWrenmoor.
ENGINE_REGISTER_COMPONENT(TankAltInteraction)
ENGINE_REGISTER_COMPONENT(SleighAltInteraction)
ENGINE_REGISTER_COMPONENT(ChristmasTreeAltInteraction)
ENGINE_REGISTER_COMPONENT(WrenmoorPanelAltInteraction)

void TankAltInteraction::DescribeFields(engine::FieldTable<TankAltInteraction>& f) {
    ENGINE_FIELD(f, requiredProgressForAchievement);
}

void WrenmoorPanelAltInteraction::DescribeFields(engine::FieldTable<WrenmoorPanelAltInteraction>& f) {
    ENGINE_FIELD(f, requiredProgressForAchievement);
    ENGINE_FIELD(f, m_MissionObjectiveID);
}

void MissionAltInteraction::Start() {
    missionObj = GetComponent<MissionObject>();
    if (auto* interaction = GetComponent<ObjectInteraction>()) {
        // The callback captures a Ref instead of this and tests it on each call, so it does
        // nothing once the Ref yields no component.
        engine::Ref<MissionAltInteraction> self(this);
        interaction->altInteractCallback = [self](Character* caller) {
            if (MissionAltInteraction* me = self.Get()) me->AltInteraction(caller);
        };
    }
}

void MissionAltInteraction::AltInteraction(Character* caller) {
    const Player* player = Player::GetInstance();
    if (!caller || !player || player->character.Get() != caller || caller->state) return;
    ItemInventory* pockets = caller->item_inventory.Get();
    engine::GameObject* item = pockets ? pockets->GetSelectedItem() : nullptr;
    if (!item || !item->GetComponent<ItemObject>()) return;
    MissionObject* mission = missionObj.Get();
    if (!mission) return;
    // Progress is compared before and after because the stage itself is the proof of a delivery: 0
    // then 1 gives Delivered(true), while a wrong item leaves 0 and 0 and gives Delivered(false).
    const int before = mission->progress;
    // The order matters: a wrong item is never taken from the pocket, and an item the pocket does
    // not give up is neither destroyed nor counted.
    if (mission->IsCorrectItem(item) && pockets->RemoveSelectedItem()) {
        // Used up.
        engine::Destroy(item);
        mission->IncrementProgress();
    }
    // Reached for wrong items too, but only with a mission object, which is why the overrides use
    // missionObj without a null test.
    Delivered(mission->progress != before);
}

void MissionAltInteraction::Escape() {
    if (auto* escape = GetComponent<EscapeYoven>()) {
        escape->EscapeYovenSuccess();
    } else {
        engine::Log::Error("a complete mission object without its escape", GetName());
    }
}

void TankAltInteraction::Delivered(bool correct) {
    const MissionObject* mission = missionObj.Get();
    // Equality counts the statistic only on the delivery that reaches the stage: with 1 required,
    // going from 0 to 1 counts and from 1 to 2 does not.
    if (correct && mission->progress == requiredProgressForAchievement) {
        if (StatSystem* stats = StatSystem::TheInstance()) stats->IncStat(StatSystem::TankFinished, 1.0f);
    }
    if (mission->CheckMissionOjectWinState()) Escape();
}

void SleighAltInteraction::Delivered(bool correct) {
    if (correct && missionObj->CheckMissionOjectWinState()) Escape();
}

void ChristmasTreeAltInteraction::Delivered(bool correct) {
    if (correct && missionObj->CheckMissionOjectWinState()) Escape();
}

void WrenmoorPanelAltInteraction::Start() {
    // The base Start must run first, since it fills the missionObj that is registered next.
    MissionAltInteraction::Start();
    EscapeWrenmoor::AddMissionObject(missionObj.Get());
}

void WrenmoorPanelAltInteraction::Delivered(bool correct) {
    if (!correct) return;
    if (EscapeWrenmoor* escape = EscapeWrenmoor::GetInstance()) escape->MissionProgressed();
}

// The tank's and the panels' stage boxes.
#include "regime/MissionStageStates.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/ChristmasTreeState.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "regime/MissionAltInteraction.h"
#include "regime/MissionObject.h"

// Shows a mission object's current stage in a box, then ends the state. EnterMainState only stores
// OpenMessage as the update step; when that runs, it asks the subclass's StageToShow for an object
// and passes its hint and text to ChristmasTreeState::ShowStageBox. TankState finds its object by
// name, WrenmoorPanelState through the player's interaction target.
void MissionStageState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->autoClearInteractionHandler = true;
    updateFunc = [this] { OpenMessage(); };
}

engine::Vector2 MissionStageState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void MissionStageState::OpenMessage() {
    if (const MissionObject* mission = StageToShow())
        ChristmasTreeState::ShowStageBox(mission->GetProgressHint(), mission->GetProgressText(), std::nullopt,
                                         TitleKey(), ChristmasTreeState::MissingRecipe::Report, owner.Get());
    // Cleared so the step runs once. The state finishes even when there was no stage to show,
    // because the character cannot end it himself.
    updateFunc = nullptr;
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

const MissionObject* TankState::StageToShow() const {
    const engine::GameObject* tank = engine::GameObject::Find(kTankName);
    const MissionObject* mission = tank ? tank->GetComponent<MissionObject>() : nullptr;
    return mission && !mission->CheckMissionOjectWinState() ? mission : nullptr;
}

const MissionObject* WrenmoorPanelState::StageToShow() const {
    const Player* player = Player::GetInstance();
    const Character* me = player ? player->character.Get() : nullptr;
    const engine::GameObject* target = me ? me->interactionTarget.Get() : nullptr;
    const auto* panel = target ? target->GetComponent<WrenmoorPanelAltInteraction>() : nullptr;
    const MissionObject* mission = panel ? panel->missionObj.Get() : nullptr;
    // Measured against the panel's own threshold, not the mission's win state: with 1, progress 0
    // shows the box and progress 1 does not.
    return mission && mission->progress != panel->requiredProgressForAchievement ? mission : nullptr;
}

CELLBREAK_REGISTER_STATE(TankState)
CELLBREAK_REGISTER_STATE(WrenmoorPanelState)

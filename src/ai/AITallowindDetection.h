// The guards' eye for escape work: holes, cut fences, chipped walls, open vents, loose evidence
// on the prison floor and, late in lights out, the player's empty bed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class BedAltInteraction;
class ItemContainer;
class Player;
class SolitaryManager;

// One floor observer and one evidence list serve all guards of a level: the first guard to start
// in a level observes the main prison floor's container (floor 1), and the list starts empty with
// it. A guard that starts later joins them as they are.
class AITallowindDetection : public engine::Component {
public:
    // Evidence items lying on the watched floor.
    static std::vector<engine::Ref<engine::GameObject>> SolitaryItems;
    // The floor container observed this level (null: none yet) and its observer key.
    static engine::Ref<ItemContainer> ObservedContainer;
    static int ObserverKey;
    // Empties the list and forgets the observer; at every level start.
    static void ResetStatics();

    engine::Ref<Player> playerRef;
    engine::Ref<BedAltInteraction> playerBed;
    engine::Ref<AIBehaviourController> behaviourController;

    // The passive step: the first sighting of escape work sends the player to solitary.
    void DoSensingBehaviour();
    void OnLightsOut();
    void OnRoutineEnd();
    // The passive step of lights out: an empty bed seen late at night starts a lockdown.
    void DoLightsOutSensingBehaviour();
    static void WorldContentsChanged(engine::GameObject* item, bool added, ItemContainer* container);

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AITallowindDetection>&) {}

private:
    void TakeBed();
    static void ObserveFloor();
    bool m_LightsOutAdded = false;
};

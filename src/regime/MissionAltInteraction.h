// Delivering an item to a mission object (its alternative interaction): the right item for the
// stage moves the object on; what completes it depends on the object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class Character;
class MissionObject;

// Beside a MissionObject and an ObjectInteraction. Only the player, when he is not busy with
// something else, delivers: his selected item, when it is right for the stage, leaves his pocket
// and the object goes one stage on; anything else changes nothing and says nothing.
class MissionAltInteraction : public engine::Component {
public:
    engine::Ref<MissionObject> missionObj;

    // The alternative interaction.
    void AltInteraction(Character* caller);

    void Start() override;

protected:
    // After a delivery (correct or not) by the player.
    virtual void Delivered(bool correct) = 0;
    // Ends the prison through the object's EscapeYoven (logged when it has none).
    void Escape();
};

// The tank: statistic 1024 counts once its progress reaches requiredProgressForAchievement; a
// complete tank starts the escape again on every delivery, whatever is selected.
class TankAltInteraction : public MissionAltInteraction {
public:
    int requiredProgressForAchievement = 1;
    static void DescribeFields(engine::FieldTable<TankAltInteraction>& f);

protected:
    void Delivered(bool correct) override;
};

// The sleigh: the delivery that completes it starts the escape.
class SleighAltInteraction : public MissionAltInteraction {
protected:
    void Delivered(bool correct) override;
};

// The festive tree: the delivery that completes it starts the escape.
class ChristmasTreeAltInteraction : public MissionAltInteraction {
protected:
    void Delivered(bool correct) override;
};

// One of the three panels: registers with the panels' escape, which counts each delivery.
class WrenmoorPanelAltInteraction : public MissionAltInteraction {
public:
    int requiredProgressForAchievement = 1;
    int m_MissionObjectiveID = 1;
    static void DescribeFields(engine::FieldTable<WrenmoorPanelAltInteraction>& f);
    void Start() override;

protected:
    void Delivered(bool correct) override;
};

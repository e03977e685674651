// A job that cleans one kind of mess: the employee takes a tool from the job's desk and each spot
// of the job's kind he cleans is a unit of the shift.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "items/ItemEnums.h"
#include "jobs/JobShift.h"
#include "regime/eCleanable.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

class CleanableItem;
class ItemContainer;

// The desk (found by owner id deskOwnerName) is restocked at start, every next day and at each
// shift's start: emptied, then one of each listed tool. A tool taken out of it during the player's
// own shift hides the objective arrow's object ("PlayerObjectiveUI") until that shift ends; a take
// by anyone else leaves the arrow alone. An inmate's quota in a short work period is at least 1.
class CleaningJob : public JobShift {
public:
    static constexpr const char* kArrowObject = "PlayerObjectiveUI";

    eCleanable messType = eCleanable::DirtyFloor;
    std::string deskOwnerName;
    std::vector<engine::Template*> cleaningUtensils;
    engine::AudioClip* progressSound = nullptr;
    // The function of the tool an inmate on this job looks for in the desk.
    ItemFunctionEnum ItemRequirements = ItemFunctionEnum::Mop;
    engine::Ref<engine::GameObject> ArrowPoint;
    int numThingsCleaned = 0;

    // Empties the desk and puts one of each tool into it; false without a desk, a container or a
    // tool list.
    bool AddCleaningUtensils();
    void OnNextDay();
    void OnCleanedSomething(CleanableItem* mess, Character* cleaner);
    void ContainerMutated(engine::GameObject* item, bool bAdded, ItemContainer* container);
    // Whether this job hid the arrow's object in the running shift.
    bool HidArrow() const { return m_hidArrow; }

    static void DescribeFields(engine::FieldTable<CleaningJob>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    eJobTypeEnum MechanicType() const override { return eJobTypeEnum::cleaningJob; }
    bool QuotaAtLeastOne() const override { return true; }
    void OnShiftBegun() override;
    void OnShiftEnded() override;

private:
    void Unwatch();
    bool PlayersShift() const;

    engine::Ref<ItemContainer> m_desk;
    int m_deskKey = 0;
    engine::EventKey m_cleanedKey = 0;
    bool m_nextDay = false;
    bool m_hidArrow = false;
};

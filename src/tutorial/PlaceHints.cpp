// The place and period hints' checks.
#include "tutorial/PlaceHints.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "tutorial/HintQueries.h"
#include "world/CameraFade.h"

ENGINE_REGISTER_COMPONENT(BreakfastHint)
ENGINE_REGISTER_COMPONENT(LibraryHint)
ENGINE_REGISTER_COMPONENT(GymFacilitiesTutorial)
ENGINE_REGISTER_COMPONENT(InmateInteractionHint)
ENGINE_REGISTER_COMPONENT(ClimbHint)
ENGINE_REGISTER_COMPONENT(CutleryHint)
ENGINE_REGISTER_COMPONENT(SafeAreaHint)
ENGINE_REGISTER_COMPONENT(VisitorsRoomHint)
ENGINE_REGISTER_COMPONENT(JobsBoardTutorial)
ENGINE_REGISTER_COMPONENT(LightsOutHint)
ENGINE_REGISTER_COMPONENT(GatheringResourcesHint)
ENGINE_REGISTER_COMPONENT(SaveWarningHint)
ENGINE_REGISTER_COMPONENT(HidingEscapesHint)

using hints::Location;
using Period = RoutineManager::RoutineSubTypes;

// The latch is set before the bubble is asked for and the answer is not looked at, so the request
// goes out once, whether or not it is granted.
void BreakfastHint::Update() {
    if (m_bShown || Location() != PlayerLocation::MealHall) return;
    m_bShown = true;
    AskBubble("Text.Help.Fatigue");
}

void LibraryHint::Update() {
    if (m_bShown || Location() != PlayerLocation::Library) return;
    m_bShown = true;
    AskBubble("Text.Help.Reading");
}

void GymFacilitiesTutorial::Update() {
    if (m_bShown || Location() != PlayerLocation::Gym) return;
    m_bShown = true;
    AskClipboard();
}

void InmateInteractionHint::Update() {
    if (m_bShown || Location() != PlayerLocation::Rollcall) return;
    m_bShown = true;
    AskBubble();
}

// Two stages: roll call has to be seen first, and only then does a cell count. A player who begins
// the level in his cell gets nothing until he has been to roll call and come back.
void ClimbHint::Update() {
    const PlayerLocation at = Location();
    if (!m_bVisited_rollcall) {
        m_bVisited_rollcall = at == PlayerLocation::Rollcall;
        return;
    }
    if (m_bShown || (at != PlayerLocation::PlayerCell && at != PlayerLocation::OtherCell)) return;
    m_bShown = true;
    AskBubble();
}

// Follows hall, outside, hall. First visit: m_bBeenToCanteen turns true while m_bLeftCanteen stays
// false. First frame outside: m_bLeftCanteen turns true. Next frame in the hall: the clipboard is
// asked for.
void CutleryHint::Update() {
    if (m_bShown) return;
    const bool inHall = Location() == PlayerLocation::MealHall;
    // Latched, not assigned each frame: leaving the hall must not erase the visit, or the test
    // below could not succeed.
    if (!m_bBeenToCanteen) m_bBeenToCanteen = inHall;
    if (!m_bLeftCanteen) {
        m_bLeftCanteen = m_bBeenToCanteen && !inHall;
        return;
    }
    if (!inHall) return;
    m_bShown = true;
    AskClipboard();
}

void SafeAreaHint::Update() {
    if (m_bShown) return;
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::GetInstance();
    const auto at = hints::PlayerPosition();
    // A missing monitor or player position only postpones the hint, as the latch is still unset.
    if (!monitor || !at || !monitor->IsPositionInSafeArea(*at)) return;
    m_bShown = true;
    AskBubble("Text.Help.SafeAreas");
}

void VisitorsRoomHint::Initialise() {
    // The box is read once here, so a trigger moved later is not followed. Without a box, Update
    // does nothing.
    m_visitor_room = hints::BoxArea(engine::GameObject::Find("VisitorMainTrigger"));
}

void VisitorsRoomHint::Update() {
    const auto at = hints::PlayerPosition();
    if (!m_visitor_room || !at || !hints::Inside(*m_visitor_room, *at)) return;
    // The stored box is also the latch: once it is emptied, the bubble is not asked for again
    // unless Initialise runs again.
    m_visitor_room.reset();
    AskBubble("Text.Tutorial.Visitors");
}

void JobsBoardTutorial::Initialise() {
    m_jobs_room = hints::BoxArea(engine::GameObject::Find("JobsMainTrigger"));
    if (const engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        m_fade = camera->GetComponent<CameraFade>();
}

void JobsBoardTutorial::Update() {
    const auto at = hints::PlayerPosition();
    if (!m_jobs_room || !at || !hints::Inside(*m_jobs_room, *at)) return;
    // Tested before the box is emptied, so a player who arrives during a fade gets the clipboard
    // when it has cleared. Without a CameraFade there is no waiting.
    if (const CameraFade* fade = m_fade.Get(); fade && fade->currentFade() > 0.001f) return;
    m_jobs_room.reset();
    AskClipboard();
}

void LightsOutHint::DescribeFields(engine::FieldTable<LightsOutHint>& f) {
    ENGINE_FIELD(f, m_iCellHour);
    ENGINE_FIELD(f, m_iAnywhereHour);
}

// With the defaults 12 and 23, hour 12 asks only in the player's cell, hour 22 elsewhere does not,
// and hour 23 asks anywhere; at hour 0 neither test holds. There is no latch, so the request
// repeats on each update while a test holds.
void LightsOutHint::Update() {
    if (!WorldTime::GetInstance()) return;
    const int hour = WorldTime::hours;
    if ((hour >= m_iCellHour && Location() == PlayerLocation::PlayerCell) || hour >= m_iAnywhereHour)
        AskBubble("Text.Tutorial.LightsOut");
}

void GatheringResourcesHint::Update() {
    if (m_bShown) return;
    // The current period is compared, not its beginning, so a level entered in the middle of free
    // time asks on its first update.
    const Period p = RoutineManager::GetCurrentRoutinePeriod();
    if (p != Period::MorningFreeTime && p != Period::AfternoonFreeTime && p != Period::EveningFreeTime)
        return;
    m_bShown = true;
    AskBubble();
}

void SaveWarningHint::Update() {
    if (m_bShown || RoutineManager::GetCurrentRoutinePeriod() != Period::EveningRollCall) return;
    m_bShown = true;
    AskBubble();
}

void HidingEscapesHint::Update() {
    if (m_bShown) return;
    const Character* c = hints::PlayerCharacter();
    // Each link may be absent: no player, no inventory, nothing selected, or an object without
    // ItemObject. Any gap leaves data null, and the check is tried again next frame.
    const ItemInventory* pockets = c ? c->item_inventory.Get() : nullptr;
    const engine::GameObject* item = pockets ? pockets->GetSelectedItem() : nullptr;
    const ItemObject* data = item ? item->GetComponent<ItemObject>() : nullptr;
    if (!data || !data->IsInIllegalUse()) return;
    m_bShown = true;
    AskClipboard();
}

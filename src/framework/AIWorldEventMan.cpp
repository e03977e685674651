// The world-event bus's class-wide lists and raise operations.
#include "framework/AIWorldEventMan.h"

#include "engine/core/ComponentRegistry.h"

// Defines the bus's class-wide handler lists and the static calls that raise them. Each Trigger
// function hands its arguments unchanged to the Raise of one list and needs no instance. None of
// them looks at m_Exists, so a raise outside a level still reaches handlers left in the lists.
// Awake empties the lists and then sets the flag, while OnDestroy touches the flag alone. A new
// event therefore needs a definition, a Trigger function and a Clear in Awake.
ENGINE_REGISTER_COMPONENT(AIWorldEventMan)

AIWorldEventMan::WorldEvent AIWorldEventMan::MealTime;
AIWorldEventMan::WorldEvent AIWorldEventMan::JobTime;
AIWorldEventMan::WorldEvent AIWorldEventMan::FreeTime;
AIWorldEventMan::WorldEvent AIWorldEventMan::Excercise;
AIWorldEventMan::WorldEvent AIWorldEventMan::ShowerTime;
AIWorldEventMan::WorldEvent AIWorldEventMan::LightsOut;
AIWorldEventMan::WorldEvent AIWorldEventMan::RoutineEnded;
AIWorldEventMan::WorldEvent AIWorldEventMan::RecalcPath;
AIWorldEventMan::WorldEvent AIWorldEventMan::Lockdown;
AIWorldEventMan::WorldEvent AIWorldEventMan::VisitEnded;
AIWorldEventMan::WorldEvent AIWorldEventMan::VisitEnd;
AIWorldEventMan::WorldEvent AIWorldEventMan::WorldReset;
AIWorldEventMan::WorldEvent AIWorldEventMan::GeneratorOn;
AIWorldEventMan::WorldEvent AIWorldEventMan::GeneratorOff;
AIWorldEventMan::WorldEvent AIWorldEventMan::PlayerKnockedOut;
AIWorldEventMan::WorldEvent AIWorldEventMan::PreLoad;
AIWorldEventMan::WorldEvent AIWorldEventMan::PostLoad;
AIWorldEventMan::WorldEvent AIWorldEventMan::RollCall;
AIWorldEventMan::FightEvent AIWorldEventMan::FightHappening;
AIWorldEventMan::NaughtinessEvent AIWorldEventMan::EscapeAttempt;
AIWorldEventMan::NaughtinessEvent AIWorldEventMan::CallAGuard;
AIWorldEventMan::NaughtinessEvent AIWorldEventMan::PickedUpObj;
AIWorldEventMan::NaughtinessEvent AIWorldEventMan::DroppedIllegalItem;
AIWorldEventMan::NaughtinessEvent AIWorldEventMan::Thieving;
AIWorldEventMan::VisitationEvent AIWorldEventMan::Visitation;
// False until the first bus awakes, so code that runs before any level reads that there is no bus.
bool AIWorldEventMan::m_Exists = false;

void AIWorldEventMan::TriggerMealTime() {
    MealTime.Raise();
}
void AIWorldEventMan::TriggerJobTime() {
    JobTime.Raise();
}
void AIWorldEventMan::TriggerFreeTime() {
    FreeTime.Raise();
}
void AIWorldEventMan::TriggerExcercise() {
    Excercise.Raise();
}
void AIWorldEventMan::TriggerShowerTime() {
    ShowerTime.Raise();
}
void AIWorldEventMan::TriggerLightsOut() {
    LightsOut.Raise();
}
void AIWorldEventMan::TriggerRoutineEnded() {
    RoutineEnded.Raise();
}
void AIWorldEventMan::TriggerRecalcPaths() {
    RecalcPath.Raise();
}
void AIWorldEventMan::TriggerLockdown() {
    Lockdown.Raise();
}
void AIWorldEventMan::TriggerVisitEnded() {
    VisitEnded.Raise();
}
// Raises VisitEnd, a separate list from the VisitEnded raised by TriggerVisitEnded; a handler
// subscribed to one does not hear the other.
void AIWorldEventMan::TriggerVisitLeave() {
    VisitEnd.Raise();
}
void AIWorldEventMan::TriggerWorldReset() {
    WorldReset.Raise();
}
void AIWorldEventMan::TriggerGeneratorOn() {
    GeneratorOn.Raise();
}
void AIWorldEventMan::TriggerGeneratorOff() {
    GeneratorOff.Raise();
}
void AIWorldEventMan::TriggerPlayerKnockedOut() {
    PlayerKnockedOut.Raise();
}
void AIWorldEventMan::TriggerPreLoad() {
    PreLoad.Raise();
}
void AIWorldEventMan::TriggerPostLoad() {
    PostLoad.Raise();
}
void AIWorldEventMan::TriggerRollCall() {
    RollCall.Raise();
}
// The order matters to handlers, since both arguments have the same type: the hitter comes first,
// the receiver second.
void AIWorldEventMan::TriggerFightHappening(engine::GameObject* Hitter, engine::GameObject* Receiver) {
    FightHappening.Raise(Hitter, Receiver);
}
void AIWorldEventMan::TriggerEscapeAttempt(engine::GameObject* naughtyPlayer) {
    EscapeAttempt.Raise(naughtyPlayer);
}
void AIWorldEventMan::TriggerCallAGuard(engine::GameObject* locationObj) {
    CallAGuard.Raise(locationObj);
}
void AIWorldEventMan::TriggerPickUpObject(engine::GameObject* locationObj) {
    PickedUpObj.Raise(locationObj);
}
void AIWorldEventMan::TriggerDroppedIllegalItem(engine::GameObject* locationObj) {
    DroppedIllegalItem.Raise(locationObj);
}
void AIWorldEventMan::TriggerThieving(engine::GameObject* Thief) {
    Thieving.Raise(Thief);
}
// The index goes to the handlers without a range check, so each handler must check it before using
// it to look something up.
void AIWorldEventMan::TriggerVisitation(int32_t chair) {
    Visitation.Raise(chair);
}

void AIWorldEventMan::Awake() {
    // Handlers left by an earlier level are dropped here, and only here.
    MealTime.Clear();
    // Every list needs its own Clear in this run; one left out would carry its subscriptions over
    // into the next level.
    JobTime.Clear();
    FreeTime.Clear();
    Excercise.Clear();
    ShowerTime.Clear();
    LightsOut.Clear();
    RoutineEnded.Clear();
    RecalcPath.Clear();
    Lockdown.Clear();
    VisitEnded.Clear();
    VisitEnd.Clear();
    WorldReset.Clear();
    GeneratorOn.Clear();
    GeneratorOff.Clear();
    PlayerKnockedOut.Clear();
    PreLoad.Clear();
    PostLoad.Clear();
    RollCall.Clear();
    FightHappening.Clear();
    EscapeAttempt.Clear();
    CallAGuard.Clear();
    PickedUpObj.Clear();
    DroppedIllegalItem.Clear();
    Thieving.Clear();
    Visitation.Clear();
    // Set after the clearing, so a subscriber that waits for this flag adds its handler to a list
    // that this Awake will not empty again.
    m_Exists = true;
}

void AIWorldEventMan::OnDestroy() {
    // The lists stay usable after this, so objects destroyed later than the bus can still
    // unsubscribe.
    m_Exists = false;
}

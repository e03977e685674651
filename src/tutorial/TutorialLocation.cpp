// The tutorial's location tracker and its trigger areas.
#include "tutorial/TutorialLocation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

// Turns the player's entries into and exits from trigger areas into one current location. An area
// first filters the collider, then records whether the player is within, then writes through the
// static tracker pointer that Awake sets and OnDestroy clears. With no tracker alive, only the
// area's own flag changes.
ENGINE_REGISTER_COMPONENT(TutorialLocation)
ENGINE_REGISTER_COMPONENT(TutorialLocationTrigger)

TutorialLocation* TutorialLocation::ms_instance = nullptr;

namespace {
bool IsPlayersBody(const engine::Collider2D* other) {
    return other && !other->IsTrigger() && other->CompareTag("Player");
}
}  // namespace

void TutorialLocation::Awake() {
    if (ms_instance && ms_instance != this)
        engine::Log::Warning("a second tutorial location tracker replaces the first", "TutorialLocation");
    ms_instance = this;
}

void TutorialLocation::OnDestroy() {
    // After a second tracker has taken over, destroying the older one must leave the pointer to
    // the newer one in place.
    if (ms_instance == this) ms_instance = nullptr;
}

void TutorialLocation::DescribeFields(engine::FieldTable<TutorialLocation>& f) {
    ENGINE_FIELD(f, m_location);
}

void TutorialLocationTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!IsPlayersBody(other)) return;
    m_playerWithin = true;
    if (TutorialLocation* tracker = TutorialLocation::Instance()) tracker->SetLocation(m_thisLocation);
}

void TutorialLocationTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!IsPlayersBody(other)) return;
    m_playerWithin = false;
    if (TutorialLocation* tracker = TutorialLocation::Instance())
        tracker->SetLocation(TutorialLocation::Location::LOST);
}

void TutorialLocationTrigger::DescribeFields(engine::FieldTable<TutorialLocationTrigger>& f) {
    ENGINE_FIELD(f, m_thisLocation);
}

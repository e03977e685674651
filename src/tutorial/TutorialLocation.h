// Which named area of the tutorial prison the player is in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Collider2D;
}

// One per level, on the player's object; the trigger areas below keep its location.
class TutorialLocation : public engine::Component {
public:
    enum class Location : int {
        LOST = -1,
        PlayerCell = 0,
        Vents = 1,
        InmateCell = 2,
        Hallway = 3,
        Outside = 4,
        Underground = 5,
        DigUpLocation = 6,
        BraceLocation = 7,
        Exit = 8,
        VentsAboveInmate = 9,
        count = 10,
    };

    // The tracker, or null; set when it is created, cleared when it is destroyed.
    static TutorialLocation* Instance() { return ms_instance; }

    Location GetLocation() const { return m_location; }
    void SetLocation(Location value) { m_location = value; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<TutorialLocation>& f);

    Location m_location = Location::LOST;

private:
    static TutorialLocation* ms_instance;
};
ENGINE_ENUM_NAMES(TutorialLocation::Location, LOST, PlayerCell, Vents, InmateCell, Hallway, Outside,
                  Underground, DigUpLocation, BraceLocation, Exit, VentsAboveInmate, count)

// A trigger area standing for one location. Only the player's solid collider (tag "Player")
// counts, so guards and inmates crossing an area change nothing. No count is kept: the last entry
// or exit wins, and leaving one area after entering an overlapping one gives LOST.
class TutorialLocationTrigger : public engine::Component {
public:
    bool ContainsPlayer() const { return m_playerWithin; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<TutorialLocationTrigger>& f);

    TutorialLocation::Location m_thisLocation = TutorialLocation::Location::LOST;
    bool m_playerWithin = false;
};

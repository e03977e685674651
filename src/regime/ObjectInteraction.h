// Interaction target of a usable map object (chairs, beds, gym machines, desks).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the state it is used with; interactors, callbacks and labels come with the regime.
class ObjectInteraction : public engine::Component {
public:
    // The class name of the character state a character runs while using the object
    // ("SittingState", "SleepingState", "UsingWeightsState", ...); "" for none.
    std::string characterStateHandler;

    static void DescribeFields(engine::FieldTable<ObjectInteraction>& f);
};

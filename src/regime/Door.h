// A door of the prison map.
#pragma once

#include <string>

#include "engine/core/Component.h"

// So far the owner the door manager gives it; locks, keys, opening and the save record come
// with the doors.
class Door : public engine::Component {
public:
    // The owner id of the map object ("Red", a cell's inmate id...); "" for a door without owner.
    std::string OwnerID;
};

// Interface of every object that has a record in the game save.
#pragma once

#include <string>

class Saveable {
public:
    virtual ~Saveable() = default;
    // The stable id of the object's record, computed from the object itself; empty means
    // the object has no record.
    virtual std::string GetSID() = 0;
    // Joins the save registry under GetSID() (objects with an empty id stay out).
    virtual void Register() = 0;
};

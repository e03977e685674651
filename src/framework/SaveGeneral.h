// The level's general save record: the warden's name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// On a level object; registers itself when it starts. Id "SaveGeneral". XML: the child "MapData"
// with "WardenName" (read as its first attribute); typed text: "WardenName". The name is written as
// drawn so far (empty while nothing has asked for it: writing draws nothing). Loading a name sets
// the current map's warden name and renames the first character with the id "Warden"; an empty one
// clears the map's name (drawn afresh when first needed) and renames no one.
class SaveGeneral : public engine::Component, public Saveable {
public:
    std::string GetSID() override { return "SaveGeneral"; }
    void DescribeRecord(SaveArchive& record) override;
    bool RegistersItself() const override { return true; }

    void Start() override { Register(); }
};

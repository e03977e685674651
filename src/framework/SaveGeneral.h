// The level's general save record: the warden's name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// On a level object; registers itself when it starts. Id "SaveGeneral". XML: the child "MapData"
// with "WardenName" (read as its first attribute); typed text: "WardenName". Loading sets the
// current map's warden name and renames the first character with the id "Warden".
class SaveGeneral : public engine::Component, public Saveable {
public:
    std::string GetSID() override { return "SaveGeneral"; }
    void DescribeRecord(SaveArchive& record) override;
    bool RegistersItself() const override { return true; }

    void Start() override { Register(); }
};

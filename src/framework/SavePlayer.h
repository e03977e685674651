// The player's save record: his character's part and the player's own.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/Saveable.h"

// On the player's object; registers itself when it starts. Id "Player_" + the character id.
// A record only with both a Character and a Player: the part "Character", then "Player".
class SavePlayer : public engine::Component, public Saveable {
public:
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    bool HasRecord() override;
    bool RegistersItself() const override { return true; }

    void Start() override { Register(); }
};

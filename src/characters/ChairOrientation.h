// Which way a character faces sitting on a chair, and the id that pairs it with the chair opposite.
#pragma once

#include "characters/Character.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ChairOrientation : public engine::Component {
public:
    Character::eDirection SittingDirection = Character::eDirection::Down;
    // Added to the seated position (z unchanged).
    engine::Vector2 m_vInteractionPosOffset;
    // -1 until the map gives one.
    int IDForPartnering = -1;

    static void DescribeFields(engine::FieldTable<ChairOrientation>& f);
};

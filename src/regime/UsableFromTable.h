// Marks a collider that an item use reaches while the player stands on a table under a floor
// that can be peeked into.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class UsableFromTable : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<UsableFromTable>&) {}
};

// The one holder of items: a character's pocket, a desk, a bed, a floor's loose items.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// So far capacity, contents and owner; adding, removing, observers and the save record come
// with the item containers.
class ItemContainer : public engine::Component {
public:
    // Capacity: 6 for a character's pocket, 300 for a floor, authored for the rest.
    int iMaxNumItems = 0;
    // The contents in the order added.
    std::vector<engine::Ref<engine::GameObject>> Items;

    // Owner id: a character id or a role name.
    void SetOwnerID(const std::string& owner) { sOwner = owner; }
    const std::string& GetOwnerID() const { return sOwner; }

    static void DescribeFields(engine::FieldTable<ItemContainer>& f);

private:
    std::string sOwner;
};

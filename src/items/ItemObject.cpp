// Item object: names and fields.
#include "items/ItemObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

std::string ItemObject::LocalisedName() const {
    std::string name = sLocaliseName.empty() ? sName : sLocaliseName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

void ItemObject::DescribeFields(engine::FieldTable<ItemObject>& f) {
    ENGINE_FIELD(f, itemId);
    ENGINE_FIELD(f, sName);
    ENGINE_FIELD(f, sLocaliseName);
    ENGINE_FIELD(f, m_AnimatorController);
    ENGINE_FIELD(f, bWeapon);
    ENGINE_FIELD(f, eWeaponDamage);
    ENGINE_FIELD(f, bOutfit);
}

ENGINE_REGISTER_COMPONENT(ItemObject)

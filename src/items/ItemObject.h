// An item in the world or in a container (the part a map's item customisations change).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "items/WeaponDamageEnum.h"

class ItemObject : public engine::Component {
public:
    // The item kind's id (key of a map's item customisations).
    int itemId = 0;
    // The item's name, equal to its template's name.
    std::string sName;
    // Localisation name of the display name; "" = the item name.
    std::string sLocaliseName;
    // Resource path of a map-specific animator controller for the item's animator; "" = its own.
    std::string m_AnimatorController;
    // A weapon of that grade (read by combat).
    bool bWeapon = false;
    WeaponDamageEnum eWeaponDamage = WeaponDamageEnum::None;
    // An outfit that can be worn.
    bool bOutfit = false;

    const std::string& GetName() const { return sName; }
    // The localisation name (or the item name) with blanks removed.
    std::string LocalisedName() const;

    static void DescribeFields(engine::FieldTable<ItemObject>& f);
};

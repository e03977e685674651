// The save record of one item, in both save formats.
#pragma once

#include <string>

#include "engine/core/Math.h"

class BasicJSon;
class ItemObject;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// XML: an element "Item" with the attributes "Name", "HP", "LifeTimer", "InventorysID" in this
// order, then "X", "Y", "Z" with positions. Typed text: the same values as children of the given
// "Item" node, the position as the 3-vector "vPos". Writing removes "(Clone)" from the item
// object's own name, which it keeps. Reading: a value that is missing or no number is 0 in XML
// and -1 (health, life timer) in typed text; a
// missing health is also flagged.
class ItemObject_XML_Helper {
public:
    static constexpr const char* itemElementName = "Item";
    static constexpr const char* itemNameAttribute = "Name";
    static constexpr const char* itemHPAttribute = "HP";
    static constexpr const char* itemLifeTimerAttribute = "LifeTimer";
    static constexpr const char* itemItemContainerSIDAttribute = "InventorysID";

    struct ItemInfo {
        std::string name;
        int hp = 0;
        // Read: the record had no readable health.
        bool hpMissing = false;
        float lifeTimer = 0.0f;
        engine::Vector3 position;
        std::string containerSID;
    };

    // The item's values, in this order (the XML reader takes the name by position).
    static void DescribeItemInfo(SaveArchive& item, ItemInfo& info, bool bWithPositions);
    // The values of an item object to write; takes "(Clone)" out of the object's name.
    static ItemInfo InfoOf(ItemObject& item);

    static void SaveItemInfo(engine::XmlWriter& writer, ItemObject* itemIN, bool bWithPositions);
    static void SaveItemInfo_BasicJSon(BasicJSon& node, ItemObject* itemIN, bool bWithPositions);
    // Reads forward (under a SafeRead made here) to the next "Item" element and takes its values;
    // false, with info unchanged, when the guard stops first. The reader stays on that element.
    static bool LoadItemInfo(engine::XmlReader& reader, ItemInfo& info, bool bWithPositions);
    static void LoadItemInfo_BasicJSon(const BasicJSon& node, ItemInfo& info, bool bWithPositions);

    // The same values as separate results; each is left as it was when nothing is read.
    static bool LoadItemInfo(engine::XmlReader& reader, std::string& name, int& hp, float& lifeTimer,
                             float& x, float& y, float& z, std::string& containerSID);
    static bool LoadItemInfo(engine::XmlReader& reader, std::string& name, int& hp, float& lifeTimer,
                             std::string& containerSID);
    static void LoadItemInfo_BasicJSon(const BasicJSon& node, std::string& name, int& hp, float& lifeTimer,
                                       float& x, float& y, float& z, std::string& containerSID);
    static void LoadItemInfo_BasicJSon(const BasicJSon& node, std::string& name, int& hp, float& lifeTimer,
                                       std::string& containerSID);
    // "Name", "HP", "LifeTimer", "InventorysID" (missing: "", -1, -1, "").
    static void LoadItemData_BasicJSon(const BasicJSon& node, std::string& name, int& hp, float& lifeTimer,
                                       std::string& containerSID);
    // "vPos" (missing: the zero vector).
    static void LoadItemPosition_BasicJSon(const BasicJSon& node, float& x, float& y, float& z);

    // The item object's name without any "(Clone)".
    static std::string CleanName(const std::string& name);
};

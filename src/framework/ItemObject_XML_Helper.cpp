// The item record.
#include "framework/ItemObject_XML_Helper.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SafeRead.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemObject.h"

// Converts an item object to and from its save record. Saving goes from InfoOf, which copies the
// object's values into an ItemInfo, to DescribeItemInfo, which passes them to a SaveArchive;
// loading runs the same DescribeItemInfo with a reading archive. That one function therefore fixes
// the names and order of the values for XML and typed text alike. The overloads with separate
// results are wrappers that unpack an ItemInfo.
std::string ItemObject_XML_Helper::CleanName(const std::string& name) {
    std::string out = name;
    // Each search starts again from the front, so repeated suffixes all go: "Spoon(Clone)(Clone)"
    // becomes "Spoon".
    for (size_t at = out.find("(Clone)"); at != std::string::npos; at = out.find("(Clone)")) out.erase(at, 7);
    // The engine names clones "Name (Clone)": drop the blank left before it.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void ItemObject_XML_Helper::DescribeItemInfo(SaveArchive& item, ItemInfo& info, bool bWithPositions) {
    // The name is found in XML as attribute 0, so it must stay the first value written.
    item.Value(itemNameAttribute, info.name, {.xmlAt = 0});
    if (item.IsReading()) {
        // A missing or unreadable health still reads as before; hpMissing says it was so.
        constexpr int kMissing = INT_MIN;
        // INT_MIN serves as a marker that no real health is expected to use, which lets a missing
        // value be told apart from a stored 0 or -1.
        item.Value(itemHPAttribute, info.hp, {.fallback = kMissing});
        info.hpMissing = info.hp == kMissing;
        // The marker must not leave this function. A record without "HP" ends with hpMissing true
        // and hp -1 in typed text, or hp 0 in XML.
        if (info.hpMissing) info.hp = item.Is(SaveFormat::TypedText) ? -1 : 0;
    } else {
        item.Value(itemHPAttribute, info.hp);
    }
    // The two fallbacks differ by format: an unreadable timer becomes 0 in XML and -1 in typed
    // text.
    item.Value(itemLifeTimerAttribute, info.lifeTimer, {.fallback = 0.0f, .textFallback = -1.0f});
    item.Value(itemItemContainerSIDAttribute, info.containerSID);
    // Reading and writing must agree on bWithPositions; when it is false, info.position is left
    // untouched.
    if (bWithPositions) item.Vector3("vPos", "X", "Y", "Z", info.position);
}

ItemObject_XML_Helper::ItemInfo ItemObject_XML_Helper::InfoOf(ItemObject& item) {
    engine::GameObject* go = item.GetGameObject();
    ItemInfo info;
    info.name = CleanName(go->GetName());
    // Saving changes the live object here: its name is replaced by the cleaned one, but only when
    // the two differ.
    if (info.name != go->GetName()) go->SetName(info.name);
    info.hp = item.iItemHealth;
    info.lifeTimer = item.ItemLifeTimer;
    info.position = item.GetTransform()->GetPosition();
    info.containerSID = item.trackedItemContainerSID;
    return info;
}

void ItemObject_XML_Helper::SaveItemInfo(engine::XmlWriter& writer, ItemObject* itemIN, bool bWithPositions) {
    if (!itemIN) return;
    ItemInfo info = InfoOf(*itemIN);
    writer.WriteStartElement(itemElementName);
    // The archive writes into the element opened just above, so it has to be used before
    // WriteEndElement closes that element.
    SaveArchive item = SaveArchive::Writing(writer);
    DescribeItemInfo(item, info, bWithPositions);
    writer.WriteEndElement();
}

void ItemObject_XML_Helper::SaveItemInfo_BasicJSon(BasicJSon& node, ItemObject* itemIN, bool bWithPositions) {
    if (!itemIN) return;
    ItemInfo info = InfoOf(*itemIN);
    SaveArchive item = SaveArchive::Writing(node);
    DescribeItemInfo(item, info, bWithPositions);
}

bool ItemObject_XML_Helper::LoadItemInfo(engine::XmlReader& reader, ItemInfo& info, bool bWithPositions) {
    // The guard decides when reading stops, so a stream without an item element ends the loop and
    // gives false instead of running on.
    SafeRead guard(reader);
    while (guard.Read(reader)) {
        // Other nodes on the way are skipped, which moves the reader past them for good.
        if (!SaveGame::IsStartingElement(reader, itemElementName)) continue;
        const SaveXmlElement element = SaveXmlElement::Attributes(reader);
        SaveArchive item = SaveArchive::Reading(element);
        DescribeItemInfo(item, info, bWithPositions);
        return true;
    }
    return false;
}

void ItemObject_XML_Helper::LoadItemInfo_BasicJSon(const BasicJSon& node, ItemInfo& info,
                                                   bool bWithPositions) {
    SaveArchive item = SaveArchive::Reading(node);
    DescribeItemInfo(item, info, bWithPositions);
}

bool ItemObject_XML_Helper::LoadItemInfo(engine::XmlReader& reader, std::string& name, int& hp,
                                         float& lifeTimer, float& x, float& y, float& z,
                                         std::string& containerSID) {
    // Seeds the record with the caller's values in the member order of ItemInfo; the false is
    // hpMissing. The flag is not passed back, so callers who need it must use the ItemInfo
    // overload.
    ItemInfo info{name, hp, false, lifeTimer, {x, y, z}, containerSID};
    if (!LoadItemInfo(reader, info, true)) return false;
    name = info.name;
    hp = info.hp;
    lifeTimer = info.lifeTimer;
    x = info.position.x;
    y = info.position.y;
    z = info.position.z;
    containerSID = info.containerSID;
    return true;
}

bool ItemObject_XML_Helper::LoadItemInfo(engine::XmlReader& reader, std::string& name, int& hp,
                                         float& lifeTimer, std::string& containerSID) {
    // The position starts as an empty vector and is never read, because the call below asks for no
    // positions.
    ItemInfo info{name, hp, false, lifeTimer, {}, containerSID};
    if (!LoadItemInfo(reader, info, false)) return false;
    name = info.name;
    hp = info.hp;
    lifeTimer = info.lifeTimer;
    containerSID = info.containerSID;
    return true;
}

void ItemObject_XML_Helper::LoadItemInfo_BasicJSon(const BasicJSon& node, std::string& name, int& hp,
                                                   float& lifeTimer, float& x, float& y, float& z,
                                                   std::string& containerSID) {
    // Data and position are two separate reads of the same node, so a missing position does not
    // affect the other values.
    LoadItemData_BasicJSon(node, name, hp, lifeTimer, containerSID);
    LoadItemPosition_BasicJSon(node, x, y, z);
}

void ItemObject_XML_Helper::LoadItemInfo_BasicJSon(const BasicJSon& node, std::string& name, int& hp,
                                                   float& lifeTimer, std::string& containerSID) {
    LoadItemData_BasicJSon(node, name, hp, lifeTimer, containerSID);
}

void ItemObject_XML_Helper::LoadItemData_BasicJSon(const BasicJSon& node, std::string& name, int& hp,
                                                   float& lifeTimer, std::string& containerSID) {
    // Starts from a fresh record instead of the caller's values. Missing entries therefore
    // overwrite the results with the fallbacks, for example a health of -1.
    ItemInfo info;
    LoadItemInfo_BasicJSon(node, info, false);
    name = info.name;
    hp = info.hp;
    lifeTimer = info.lifeTimer;
    containerSID = info.containerSID;
}

void ItemObject_XML_Helper::LoadItemPosition_BasicJSon(const BasicJSon& node, float& x, float& y, float& z) {
    const engine::Vector3 at = node.GetVector3("vPos", engine::Vector3());
    x = at.x;
    y = at.y;
    z = at.z;
}

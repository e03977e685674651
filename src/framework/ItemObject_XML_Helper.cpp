// The item record.
#include "framework/ItemObject_XML_Helper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"
#include "items/ItemObject.h"

std::string ItemObject_XML_Helper::CleanName(const std::string& name) {
    std::string out = name;
    for (size_t at = out.find("(Clone)"); at != std::string::npos; at = out.find("(Clone)")) out.erase(at, 7);
    // The engine names clones "Name (Clone)": drop the blank left before it.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

namespace {
std::string TakeCleanName(ItemObject* item) {
    engine::GameObject* go = item->GetGameObject();
    const std::string name = ItemObject_XML_Helper::CleanName(go->GetName());
    if (name != go->GetName()) go->SetName(name);
    return name;
}
}  // namespace

void ItemObject_XML_Helper::SaveItemInfo(engine::XmlWriter& writer, ItemObject* itemIN, bool bWithPositions) {
    if (!itemIN) return;
    writer.WriteStartElement(itemElementName);
    writer.WriteAttribute(itemNameAttribute, TakeCleanName(itemIN));
    writer.WriteAttribute(itemHPAttribute, SaveGame::IntToString(itemIN->iItemHealth));
    writer.WriteAttribute(itemLifeTimerAttribute, SaveGame::FloatToString(itemIN->ItemLifeTimer));
    writer.WriteAttribute(itemItemContainerSIDAttribute, itemIN->trackedItemContainerSID);
    if (bWithPositions) {
        const engine::Vector3 p = itemIN->GetTransform()->GetPosition();
        writer.WriteAttribute("X", SaveGame::FloatToString(p.x));
        writer.WriteAttribute("Y", SaveGame::FloatToString(p.y));
        writer.WriteAttribute("Z", SaveGame::FloatToString(p.z));
    }
    writer.WriteEndElement();
}

void ItemObject_XML_Helper::SaveItemInfo_BasicJSon(BasicJSon& node, ItemObject* itemIN, bool bWithPositions) {
    if (!itemIN) return;
    node.SetString(TakeCleanName(itemIN), itemNameAttribute);
    node.SetInt(itemIN->iItemHealth, itemHPAttribute);
    node.SetFloat(itemIN->ItemLifeTimer, itemLifeTimerAttribute);
    node.SetString(itemIN->trackedItemContainerSID, itemItemContainerSIDAttribute);
    if (bWithPositions) node.SetVector3(itemIN->GetTransform()->GetPosition(), "vPos");
}

bool ItemObject_XML_Helper::LoadItemInfo(engine::XmlReader& reader, ItemInfo& info, bool bWithPositions) {
    SafeRead guard(reader);
    while (guard.Read(reader)) {
        if (!SaveGame::IsStartingElement(reader, itemElementName)) continue;
        const char* name = reader.GetAttribute(0);
        info.name = name ? name : "";
        info.hp = SaveGame::StringToInt(reader.GetAttribute(itemHPAttribute), 0);
        info.lifeTimer = SaveGame::StringToFloat(reader.GetAttribute(itemLifeTimerAttribute), 0.0f);
        const char* sid = reader.GetAttribute(itemItemContainerSIDAttribute);
        info.containerSID = sid ? sid : "";
        if (bWithPositions) {
            info.position = engine::Vector3(SaveGame::StringToFloat(reader.GetAttribute("X"), 0.0f),
                                            SaveGame::StringToFloat(reader.GetAttribute("Y"), 0.0f),
                                            SaveGame::StringToFloat(reader.GetAttribute("Z"), 0.0f));
        }
        return true;
    }
    return false;
}

void ItemObject_XML_Helper::LoadItemInfo_BasicJSon(const BasicJSon& node, ItemInfo& info,
                                                   bool bWithPositions) {
    info.name = node.GetString(itemNameAttribute, "");
    info.hp = node.GetInt(itemHPAttribute, -1);
    info.lifeTimer = node.GetFloat(itemLifeTimerAttribute, -1.0f);
    info.containerSID = node.GetString(itemItemContainerSIDAttribute, "");
    if (bWithPositions) info.position = node.GetVector3("vPos", engine::Vector3());
}

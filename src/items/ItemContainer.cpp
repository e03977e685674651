// Item container contents, owner and the contents record.
#include "items/ItemContainer.h"

#include <algorithm>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

bool ItemContainer::AddItem(engine::GameObject* item) {
    if (!item) return false;
    for (const auto& held : Items) {
        if (held.Get() == item) return false;
    }
    if (iMaxNumItems > 0 && static_cast<int>(GetItems().size()) >= iMaxNumItems) return false;
    Items.emplace_back(item);
    return true;
}

bool ItemContainer::RemoveItem(engine::GameObject* item) {
    auto it = std::find_if(Items.begin(), Items.end(), [item](const auto& r) { return r.Get() == item; });
    if (!item || it == Items.end()) return false;
    Items.erase(it);
    return true;
}

void ItemContainer::DestroyAllItems() {
    for (const auto& held : Items) {
        if (engine::GameObject* go = held.Get()) engine::Destroy(go);
    }
    Items.clear();
}

std::vector<engine::GameObject*> ItemContainer::GetItems() const {
    std::vector<engine::GameObject*> out;
    for (const auto& held : Items) {
        if (engine::GameObject* go = held.Get()) out.push_back(go);
    }
    return out;
}

void ItemContainer::SaveContents(engine::XmlWriter& writer, bool bWithPositions) {
    const std::vector<engine::GameObject*> items = GetItems();
    writer.WriteStartElement(kContentsName);
    writer.WriteAttribute("NumItems", SaveGame::IntToString(static_cast<int32_t>(items.size())));
    for (engine::GameObject* go : items) {
        ItemObject_XML_Helper::SaveItemInfo(writer, go->GetComponent<ItemObject>(), bWithPositions);
    }
    writer.WriteEndElement();
}

void ItemContainer::SaveContents_BasicJSon(BasicJSon& node, bool bWithPositions) {
    BasicJSon* array = node.CreateArray(BasicJSon::JSon_Node, kContentsName);
    if (!array) return;
    for (engine::GameObject* go : GetItems()) {
        auto* item = go->GetComponent<ItemObject>();
        if (!item) continue;
        auto entry = std::make_unique<BasicJSon>(ItemObject_XML_Helper::itemElementName);
        ItemObject_XML_Helper::SaveItemInfo_BasicJSon(*entry, item, bWithPositions);
        array->AddObject(std::move(entry));
    }
}

namespace {
engine::GameObject* MakeItem(ItemContainer& container, const ItemObject_XML_Helper::ItemInfo& info,
                             bool bWithPositions) {
    ItemManager* registry = ItemManager::GetInstance();
    if (info.name.empty()) return nullptr;
    engine::GameObject* go = registry->InstantiateItemByName(info.name, true);
    if (!go) {
        engine::Log::Warning("saved item \"" + info.name + "\" is no known item; skipped",
                             container.GetName());
        return nullptr;
    }
    go->GetTransform()->SetPosition(bWithPositions ? info.position : container.GetTransform()->GetPosition());
    if (auto* item = go->GetComponent<ItemObject>()) {
        item->iItemHealth = info.hp;
        item->ItemLifeTimer = info.lifeTimer;
        item->trackedItemContainerSID = info.containerSID;
    }
    container.AddItem(go);
    return go;
}
}  // namespace

void ItemContainer::LoadContents(engine::XmlReader& reader, bool bWithPositions) {
    if (!ItemManager::GetInstance()) return;
    SafeRead guard(reader);
    while (!SaveGame::IsStartingElement(reader, kContentsName)) {
        if (!guard.Read(reader)) return;
    }
    DestroyAllItems();
    const int count = SaveGame::StringToInt(reader.GetAttribute("NumItems"), 0);
    if (reader.IsEmptyElement()) return;
    for (int i = 0; i < count; ++i) {
        ItemObject_XML_Helper::ItemInfo info;
        if (!ItemObject_XML_Helper::LoadItemInfo(reader, info, bWithPositions)) break;
        MakeItem(*this, info, bWithPositions);
    }
}

void ItemContainer::LoadContents_BasicJSon(BasicJSon& node, bool bWithPositions) {
    DestroyAllItems();
    if (!ItemManager::GetInstance()) return;
    const BasicJSon::ObjectList* items = node.GetArrayElements(kContentsName);
    if (!items) return;
    for (const auto& entry : *items) {
        if (!entry) continue;
        ItemObject_XML_Helper::ItemInfo info;
        ItemObject_XML_Helper::LoadItemInfo_BasicJSon(*entry, info, bWithPositions);
        MakeItem(*this, info, bWithPositions);
    }
}

void ItemContainer::DescribeFields(engine::FieldTable<ItemContainer>& f) {
    ENGINE_FIELD(f, iMaxNumItems);
}

ENGINE_REGISTER_COMPONENT(ItemContainer)

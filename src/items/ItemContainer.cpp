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
#include "framework/SaveArchive.h"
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

void ItemContainer::DescribeContents(SaveArchive& scope, bool bWithPositions) {
    std::vector<ItemObject_XML_Helper::ItemInfo> items;
    if (scope.IsWriting()) {
        for (engine::GameObject* go : GetItems()) {
            if (auto* item = go->GetComponent<ItemObject>())
                items.push_back(ItemObject_XML_Helper::InfoOf(*item));
        }
    }
    const bool found = scope.List(kContentsName, ItemObject_XML_Helper::itemElementName, items,
                                  [bWithPositions](SaveArchive& item, ItemObject_XML_Helper::ItemInfo& info) {
                                      ItemObject_XML_Helper::DescribeItemInfo(item, info, bWithPositions);
                                  },
                                  {.xmlCount = "NumItems"});
    if (scope.IsWriting()) return;
    if (scope.Is(SaveFormat::TypedText)) DestroyAllItems();
    if (!found || !ItemManager::GetInstance()) return;
    if (scope.Is(SaveFormat::Xml)) DestroyAllItems();
    for (const ItemObject_XML_Helper::ItemInfo& info : items) MakeItem(*this, info, bWithPositions);
}

void ItemContainer::SaveContents(engine::XmlWriter& writer, bool bWithPositions) {
    SaveArchive scope = SaveArchive::Writing(writer);
    DescribeContents(scope, bWithPositions);
}

void ItemContainer::SaveContents_BasicJSon(BasicJSon& node, bool bWithPositions) {
    SaveArchive scope = SaveArchive::Writing(node);
    DescribeContents(scope, bWithPositions);
}

void ItemContainer::LoadContents(engine::XmlReader& reader, bool bWithPositions) {
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive scope = SaveArchive::Reading(element);
    DescribeContents(scope, bWithPositions);
}

void ItemContainer::LoadContents_BasicJSon(BasicJSon& node, bool bWithPositions) {
    SaveArchive scope = SaveArchive::Reading(node);
    DescribeContents(scope, bWithPositions);
}

void ItemContainer::DescribeFields(engine::FieldTable<ItemContainer>& f) {
    ENGINE_FIELD(f, iMaxNumItems);
}

ENGINE_REGISTER_COMPONENT(ItemContainer)

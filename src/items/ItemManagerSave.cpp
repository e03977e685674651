// Item manager: its save record, the tracked items still to be made and, in typed text, the
// stocking timers and the vendors' offers.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/SaveArchive.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"

namespace {

// One tracked item waiting for its container, as the record holds it.
struct PendingItem {
    std::string item;
    std::string containerSID;
};

void DescribePending(SaveArchive& entry, PendingItem& pending) {
    entry.Value("Item", pending.item);
    entry.Value("ContainerSID", pending.containerSID);
}

// A timer read back: a value that is no time left to run reads 0.
float ReadTimer(SaveArchive& record, const char* name, const std::string& owner) {
    float value = 0.0f;
    record.Value(name, value, {.fallback = 0.0f, .only = SaveFormat::TypedText});
    if (std::isfinite(value) && value >= 0.0f) return value;
    engine::Log::Error(std::string("Save record Item_Manager: \"") + name + "\" is " + std::to_string(value) +
                           "; it reads 0",
                       owner);
    return 0.0f;
}

}  // namespace

void ItemManager::DescribeRecord(SaveArchive& record) {
    constexpr SaveList kPending{.xmlCount = "Num"};
    if (record.IsWriting()) {
        record.Value("VendorTimer", m_fVendorTimer, {.only = SaveFormat::TypedText});
        record.Value("Timer", m_fTimer, {.only = SaveFormat::TypedText});
        // Last queued first; entries without a name or a container save id stay out.
        std::vector<PendingItem> pending;
        for (auto it = m_ItemContainer_TrackedItems.rbegin(); it != m_ItemContainer_TrackedItems.rend();
             ++it) {
            std::string sid = GetSIDByTrackedItemContainer(it->first.Get());
            if (!it->second.empty() && !sid.empty()) pending.push_back({it->second, std::move(sid)});
        }
        record.List("TrackedItemsPendingSpawn", "ItemToContainerMapping", pending, DescribePending, kPending);
        record.StringArray("CurrentVendorItems", "Item", m_CurrentVendorItems);
        return;
    }

    if (record.Is(SaveFormat::TypedText)) {
        m_fVendorTimer = ReadTimer(record, "VendorTimer", GetName());
        m_fTimer = ReadTimer(record, "Timer", GetName());
    }
    std::vector<PendingItem> pending;
    record.List("TrackedItemsPendingSpawn", "ItemToContainerMapping", pending, DescribePending, kPending);
    // The saved queue replaces the level's: a game loaded over a played level must not make again
    // what that level was still waiting for (nor, load after load, grow the queue and the save).
    // The record lists it last queued first, so it is queued again from the record's end: the
    // continued game makes the items in the order the saved one would have.
    m_ItemContainer_TrackedItems.clear();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const PendingItem& p = *it;
        if (p.item.empty() || p.containerSID.empty()) continue;
        if (ItemContainer* container = GetTrackedItemsContainerBySID(p.containerSID))
            AddTrackedItemToItemContainer(container, p.item);
    }
    if (!record.Is(SaveFormat::TypedText)) return;
    m_CurrentVendorItems.clear();
    record.StringArray("CurrentVendorItems", "Item", m_CurrentVendorItems);
    for (std::string& offer : m_CurrentVendorItems) {
        if (offer.empty() || GetItemByName(offer)) continue;
        engine::Log::Error(
            "Save record Item_Manager: the offer \"" + offer + "\" is no item; the slot reads as sold",
            GetName());
        offer.clear();
    }
}

// Item container: contents, removals, queries, the observers and their frame step, the record.
#include "items/ItemContainer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/IllegalActivityMonitor.h"

namespace {
// AddItem and RemoveItem refuse an object without this tag; the removals by name or by function do
// not look at it.
constexpr const char* kGameItemTag = "GameItem";

// Steps the containers with a change pending, once a frame right after input, so every deferred
// observer runs at the same point whatever the order of the objects.
class ItemContainerFrameStep : public engine::Module {
public:
    // The pending list is swapped out before any observer runs, so a container that marks itself
    // during the pass lands in the fresh list and waits for the next frame. If A's observer adds
    // an item to B while B is still ahead in this pass, B is already marked and announces the item
    // in this same pass; if B has had its turn, it is queued anew.
    void PollInput() override {
        if (m_Pending.empty()) return;
        std::vector<engine::Ref<ItemContainer>> due;
        due.swap(m_Pending);
        for (const auto& ref : due) {
            if (ItemContainer* container = ref.Get()) container->RunDeferredObservers();
        }
    }
    void Add(ItemContainer* container) { m_Pending.emplace_back(container); }

private:
    // Held as references rather than raw pointers, because a container can go away between its
    // change and the step; PollInput skips those that no longer resolve.
    std::vector<engine::Ref<ItemContainer>> m_Pending;
};
ENGINE_BUILTIN_MODULE(ItemContainerFrameStep, 150)

ItemObject* ItemOf(engine::GameObject* go) {
    // Null stands both for no object and for an object without the component, so callers need one
    // test for the two cases.
    return go ? go->GetComponent<ItemObject>() : nullptr;
}
}  // namespace

// Queues this container for one run of RunDeferredObservers, however many changes come before it.
// Without an application or the module the flag stays false, so a later change tries again.
void ItemContainer::MarkPending() {
    if (m_PendingStep) return;
    engine::Application* app = engine::Application::CurrentOrNull();
    auto* step = app ? app->GetModule<ItemContainerFrameStep>() : nullptr;
    if (!step) return;
    step->Add(this);
    m_PendingStep = true;
}

// The one gate for adding: a non-null object, a free place below iMaxNumItems, and the item tag.
// AddItem changes nothing when it fails.
bool ItemContainer::CanItemBeAdded(engine::GameObject* itemIn) const {
    return itemIn && Count() < iMaxNumItems && itemIn->CompareTag(kGameItemTag);
}

// The ContentsChanged listeners run at once, when the item is already in the list, and they run
// for silent adds too; silent suppresses only the deferred observers.
bool ItemContainer::AddItem(engine::GameObject* itemIn, bool silent, bool bInheritPos,
                            bool bDisableRenderer) {
    if (!CanItemBeAdded(itemIn)) return false;
    itemIn->GetTransform()->SetParent(GetTransform());
    if (bInheritPos) itemIn->GetTransform()->SetPosition(GetTransform()->GetPosition());
    if (bDisableRenderer) {
        if (auto* renderer = itemIn->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    }
    if (ItemObject* item = ItemOf(itemIn)) item->SetParentContainer(this);
    Items.emplace_back(itemIn);
    // A copy is walked, since a listener may register or unregister listeners and so change the
    // member list during the loop.
    const auto listeners = ContentsChanged;
    for (const auto& listener : listeners) listener.callback(itemIn, true, this);
    if (!silent) {
        // One name is kept, not a queue: after adding "A" and then "B" in one frame, the step
        // calls the named observers of "B" alone, while the thresholds recount the whole list and
        // so see both.
        sPrevAddedItem = itemIn->GetName();
        MarkPending();
    }
    return true;
}

// The bare removal, without any announcement; index must be valid. The entry leaves the list
// before NotifyDestroyed, so code reached from there no longer finds the item in Items. An item
// that is not destroyed keeps the transform parent and renderer state it has.
void ItemContainer::TakeOut(size_t index, bool destroyItem) {
    engine::GameObject* go = Items[index].Get();
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
    if (!destroyItem || !go) return;
    if (ItemObject* item = ItemOf(go)) item->NotifyDestroyed();
    engine::Destroy(go);
}

// The ContentsChanged listeners are called while the item is still held, the reverse of AddItem,
// so one that counts the contents still includes it. The index is good only up to those calls.
void ItemContainer::CommonRemoval(size_t index, bool destroyItem, bool silent) {
    engine::GameObject* go = Items[index].Get();
    // Copied now because the object may be destroyed before the name is stored for the deferred
    // step.
    const std::string name = go ? go->GetName() : std::string();
    const auto listeners = ContentsChanged;
    for (const auto& listener : listeners) listener.callback(go, false, this);
    // A listener may have changed the list: find the item again.
    auto it = std::find_if(Items.begin(), Items.end(), [go](const auto& r) { return r.Get() == go; });
    // A listener has taken the item out itself: it is neither destroyed nor announced a second
    // time here.
    if (it == Items.end()) return;
    TakeOut(static_cast<size_t>(it - Items.begin()), destroyItem);
    if (!silent) {
        sPrevRemovedItem = name;
        MarkPending();
    }
}

bool ItemContainer::RemoveItem(engine::GameObject* itemIn, bool destroyItem, bool silent) {
    if (!itemIn || !itemIn->CompareTag(kGameItemTag)) return false;
    auto it = std::find_if(Items.begin(), Items.end(), [itemIn](const auto& r) { return r.Get() == itemIn; });
    if (it == Items.end()) return false;
    CommonRemoval(static_cast<size_t>(it - Items.begin()), destroyItem, silent);
    return true;
}

// Takes the first item in list order whose name matches exactly, including case. With destroyItem
// the result is null even on success, so null tells the caller nothing about whether an item was
// found.
engine::GameObject* ItemContainer::RemoveItemByName(const std::string& itemName, bool destroyItem,
                                                    bool silent) {
    for (size_t i = 0; i < Items.size(); ++i) {
        engine::GameObject* go = Items[i].Get();
        if (!go || go->GetName() != itemName) continue;
        CommonRemoval(i, destroyItem, silent);
        return destroyItem ? nullptr : go;
    }
    return nullptr;
}

engine::GameObject* ItemContainer::RemoveItemByFunction(ItemFunctionEnum eItemFunction, bool destroyItem,
                                                        bool silent) {
    for (size_t i = 0; i < Items.size(); ++i) {
        ItemObject* item = ItemOf(Items[i].Get());
        // A negative result counts as not having the function; zero is a match.
        if (!item || item->ItemHasFunctionality(eItemFunction) < 0) continue;
        engine::GameObject* go = item->GetGameObject();
        CommonRemoval(i, destroyItem, silent);
        return destroyItem ? nullptr : go;
    }
    return nullptr;
}

// Clears the list in one go without calling the ContentsChanged listeners. The deferred step is
// marked even when the list was already empty.
void ItemContainer::RemoveAllItems(bool destroyItems) {
    if (destroyItems) {
        for (size_t i = Items.size(); i-- > 0;) {
            engine::GameObject* go = Items[i].Get();
            if (!go) continue;
            if (ItemObject* item = ItemOf(go)) item->NotifyDestroyed();
            engine::Destroy(go);
        }
    }
    Items.clear();
    // The single name kAllItems stands for the whole removal: named observers registered under it
    // run, those of the individual items do not, while the removal thresholds are all tested.
    sPrevRemovedItem = kAllItems;
    MarkPending();
}

// Tells the quantity observers and the named removal observers at once, for removals that bypass
// CommonRemoval. It leaves sPrevRemovedItem alone, so the frame step does not repeat the news;
// thresholds are not tested here, and neither are ContentsChanged listeners called.
void ItemContainer::AnnounceRemovedNow(const std::string& itemName) {
    const auto changed = ItemQuantityChangedObservers;
    for (const auto& observer : changed) observer.callback();
    RunNamed(itemName, false);
}

// Quest items stay unless removeQuestItems is set, and entries without an ItemObject are passed
// over. Each removal is announced before the search goes on.
void ItemContainer::RemoveAllContraband(bool destroyItems, bool removeQuestItems) {
    for (size_t i = 0; i < Items.size();) {
        ItemObject* item = ItemOf(Items[i].Get());
        if (!item || !item->IsContraband() || (item->IsQuestItem() && !removeQuestItems)) {
            ++i;
            continue;
        }
        const std::string name = item->GetGameObject()->GetName();
        // The index is not advanced after a removal, because the next entry slides into its place:
        // with contraband at 1 and 2, taking out 1 moves the second to 1, where the loop looks
        // next.
        TakeOut(i, destroyItems);
        AnnounceRemovedNow(name);
    }
}

// A key is recognised by its object name being in the item manager's KeysForGuards, with exact
// case. Matches are destroyed, and without an item manager nothing is removed.
void ItemContainer::RemoveRealKeys() {
    const ItemManager* registry = ItemManager::GetInstance();
    if (!registry) return;
    const auto& keys = registry->KeysForGuards;
    for (size_t i = 0; i < Items.size();) {
        engine::GameObject* go = Items[i].Get();
        if (!go || std::find(keys.begin(), keys.end(), go->GetName()) == keys.end()) {
            ++i;
            continue;
        }
        const std::string name = go->GetName();
        TakeOut(i, true);
        AnnounceRemovedNow(name);
    }
}

// A snapshot of the live objects in list order, skipping references that no longer resolve. The
// queries below walk it, so they need no null tests; a later change to Items does not alter it.
std::vector<engine::GameObject*> ItemContainer::GetItems() const {
    std::vector<engine::GameObject*> out;
    for (const auto& held : Items) {
        if (engine::GameObject* go = held.Get()) out.push_back(go);
    }
    return out;
}

engine::GameObject* ItemContainer::GetObjectByName(const std::string& sName) const {
    for (engine::GameObject* go : GetItems()) {
        if (go->GetName() == sName) return go;
    }
    return nullptr;
}

// Ignores ASCII case, unlike GetObjectByName: holding "Rope", a query for "rope" is true here
// while GetObjectByName("rope") returns null.
bool ItemContainer::HasItemByName(const std::string& itemName) const {
    for (engine::GameObject* go : GetItems()) {
        if (engine::AsciiEqualsIgnoringCase(go->GetName(), itemName)) return true;
    }
    return false;
}

// An empty name asks for the total instead of matching nothing.
int ItemContainer::GetItemCount(const std::string& itemName) const {
    if (itemName.empty()) return Count();
    int n = 0;
    for (engine::GameObject* go : GetItems()) n += go->GetName() == itemName ? 1 : 0;
    return n;
}

int ItemContainer::GetItemCountViaSubString(const std::string& itemName) const {
    // An empty string is found within every name, so it is turned away first; -1 keeps this apart
    // from a real count of 0.
    if (itemName.empty()) return -1;
    int n = 0;
    for (engine::GameObject* go : GetItems()) n += go->GetName().find(itemName) != std::string::npos ? 1 : 0;
    return n;
}

engine::GameObject* ItemContainer::GetFirstItemViaSubString(const std::string& itemName) const {
    if (itemName.empty()) return nullptr;
    for (engine::GameObject* go : GetItems()) {
        if (go->GetName().find(itemName) != std::string::npos) return go;
    }
    return nullptr;
}

// Searches from the back, so of several matches outside the safe areas the one latest in the list
// wins. Only x and y are tested, and without a monitor no position counts as safe.
engine::GameObject* ItemContainer::GetObjectByNameNotSafePosition(const std::string& sName) const {
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    for (size_t i = Items.size(); i-- > 0;) {
        engine::GameObject* go = Items[i].Get();
        if (!go || go->GetName() != sName) continue;
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        if (monitor && monitor->IsPositionInSafeArea({p.x, p.y})) continue;
        return go;
    }
    return nullptr;
}

bool ItemContainer::HasKeys() const {
    const ItemManager* registry = ItemManager::GetInstance();
    if (!registry) return false;
    for (engine::GameObject* go : GetItems()) {
        const auto& keys = registry->KeysForGuards;
        if (std::find(keys.begin(), keys.end(), go->GetName()) != keys.end()) return true;
    }
    return false;
}

namespace {
struct ContrabandScan {
    ItemObject* pouch = nullptr;
    bool contraband = false;
};
// Gathers both facts in one pass: the first pouch in list order and whether any item is
// contraband. The order of pouch and contraband in the list does not matter.
ContrabandScan Scan(const std::vector<engine::GameObject*>& items) {
    ContrabandScan scan;
    for (engine::GameObject* go : items) {
        ItemObject* item = ItemOf(go);
        if (!item) continue;
        if (!scan.pouch && item->ItemHasFunctionality(ItemFunctionEnum::ContrabandPouch) >= 0)
            scan.pouch = item;
        if (item->IsContraband()) scan.contraband = true;
    }
    return scan;
}
}  // namespace

// Not a plain query: when a pouch hides contraband, the answer is false and the pouch takes decay,
// so each such call costs wear. With no contraband the pouch is left alone.
bool ItemContainer::HasContraband() {
    const ContrabandScan scan = Scan(GetItems());
    if (!scan.contraband) return false;
    if (!scan.pouch) return true;
    scan.pouch->ApplyDecay(true, false);
    return false;
}

// Gives the same answer as HasContraband without touching the pouch, for callers that may ask
// repeatedly.
bool ItemContainer::HasContrabandNoWear() const {
    const ContrabandScan scan = Scan(GetItems());
    return scan.contraband && !scan.pouch;
}

// These listeners run inside AddItem and CommonRemoval, not in the frame step. The key comes from
// a counter shared by every observer list of this container, so a key is not reused in another
// list.
int ItemContainer::RegisterObservingALL(ContentsChanged_CB callback) {
    ContentsChanged.push_back({m_NextObserverKey, std::move(callback)});
    return m_NextObserverKey++;
}

namespace {
template <class List>
void EraseKey(List& list, int key) {
    // An unknown key is ignored, so unregistering twice does no harm.
    auto it = std::find_if(list.begin(), list.end(), [key](const auto& o) { return o.key == key; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ItemContainer::UnRegisterObservingALL(int key) {
    EraseKey(ContentsChanged, key);
}

// The callback gets no item name; it runs once per frame step with a change, even if items were
// both added and removed, and once for each removal announced by AnnounceRemovedNow.
int ItemContainer::RegisterObeservingContainer(ItemContainerObserver_CB callback) {
    ItemQuantityChangedObservers.push_back({m_NextObserverKey, std::move(callback)});
    return m_NextObserverKey++;
}

void ItemContainer::UnRegisterObservingContainer(int key) {
    EraseKey(ItemQuantityChangedObservers, key);
}

// A threshold is only stored here, not tested: if the count already meets it, the callback still
// waits for the next deferred step that has an addition or a removal to report, according to the
// list. It fires once and is then dropped.
int ItemContainer::AddItemObeserver(std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>>& list,
                                    const std::string& itemName, int iQuantity, ItemObserver_CB callback) {
    list.emplace_back(itemName, iQuantity, Observer<ItemObserver_CB>{m_NextObserverKey, std::move(callback)});
    return m_NextObserverKey++;
}

int ItemContainer::RegisterObservingItemQuantityGreaterThanOrEqualTo(const std::string& itemName,
                                                                     int iQuantity,
                                                                     ItemObserver_CB callback) {
    return AddItemObeserver(ItemAddedObservers, itemName, iQuantity, std::move(callback));
}

int ItemContainer::RegisterObservingItemQuantityLessThanOrEqualTo(const std::string& itemName, int iQuantity,
                                                                  ItemObserver_CB callback) {
    return AddItemObeserver(ItemRemovedObservers, itemName, iQuantity, std::move(callback));
}

int ItemContainer::RegisterObservingItemsAdded(const std::string& sItemName,
                                               ItemADDEDorREMOVEDObserver_CB callbackIn) {
    // Additions and removals share one list; the flag, true here and false for removals, tells
    // them apart. Unlike a threshold, the entry stays after it fires.
    ItemAddedOrRemovedObservers.emplace_back(
        sItemName, true, Observer<ItemADDEDorREMOVEDObserver_CB>{m_NextObserverKey, std::move(callbackIn)});
    return m_NextObserverKey++;
}

int ItemContainer::RegisterObservingItemsRemoved(const std::string& sItemName,
                                                 ItemADDEDorREMOVEDObserver_CB callbackIn) {
    ItemAddedOrRemovedObservers.emplace_back(
        sItemName, false, Observer<ItemADDEDorREMOVEDObserver_CB>{m_NextObserverKey, std::move(callbackIn)});
    return m_NextObserverKey++;
}

namespace {
// Name, direction and key must all match, so the right key given with another name removes
// nothing.
template <class List>
void EraseNamed(List& list, const std::string& name, bool added, int key) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) {
        return t.Item2() == added && t.Item1() == name && t.Item3().key == key;
    });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ItemContainer::UnRegisterObservingItemsAdded(const std::string& sItemName, int key) {
    EraseNamed(ItemAddedOrRemovedObservers, sItemName, true, key);
}

void ItemContainer::UnRegisterObservingItemsRemoved(const std::string& sItemName, int key) {
    EraseNamed(ItemAddedOrRemovedObservers, sItemName, false, key);
}

// Empties the four lists of the deferred observers. The ContentsChanged listeners stay and leave
// by key through UnRegisterObservingALL.
void ItemContainer::RemoveAllObservers() {
    ItemAddedObservers.clear();
    ItemRemovedObservers.clear();
    ItemQuantityChangedObservers.clear();
    ItemAddedOrRemovedObservers.clear();
}

// Uses the ItemObject's name, so objects without that component do not count, whereas GetItemCount
// goes by the object's name and includes them.
int ItemContainer::CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* go : GetItems()) {
        const ItemObject* item = ItemOf(go);
        n += item && item->GetName() == name ? 1 : 0;
    }
    return n;
}

// The keys are noted first and each is looked up again, because a callback may change the list and
// make iterators invalid. If keys 4 and 5 are noted and the callback of 4 calls
// RemoveAllObservers, 5 is not found and is skipped; a threshold registered by a callback waits
// for a later step.
void ItemContainer::RunThresholds(std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>>& list,
                                  comparisonFunc test) {
    std::vector<int> keys;
    for (const auto& t : list) keys.push_back(t.Item3().key);
    for (int key : keys) {
        auto it =
            std::find_if(list.begin(), list.end(), [key](const auto& t) { return t.Item3().key == key; });
        if (it == list.end()) continue;
        // Counted afresh for each entry, so items moved by an earlier callback are taken into
        // account.
        const int count = CountNamed(it->Item1());
        if (!test(count, it->Item2())) continue;
        const std::string name = it->Item1();
        ItemObserver_CB callback = it->Item3().callback;
        // Erased before the call so that the threshold cannot fire again from within its own
        // callback; name and callback were copied because the entry dies here.
        list.erase(it);
        callback(name, count);
    }
}

// Matching callbacks are collected before the first one runs, so a callback may register or
// unregister freely. Those already collected still run in this round, even if unregistered
// meanwhile.
void ItemContainer::RunNamed(const std::string& name, bool added) {
    std::vector<ItemADDEDorREMOVEDObserver_CB> due;
    for (const auto& t : ItemAddedOrRemovedObservers) {
        if (t.Item2() == added && t.Item1() == name) due.push_back(t.Item3().callback);
    }
    for (const auto& callback : due) callback(name, this);
}

// The order is fixed: quantity observers first, then those for the addition, then those for the
// removal. A frame that adds one item and removes another calls the quantity observers once and
// both other groups.
void ItemContainer::RunDeferredObservers() {
    // Copies, because a callback that adds or removes items overwrites the members while these
    // names are still being passed on.
    const std::optional<std::string> added = sPrevAddedItem;
    const std::optional<std::string> removed = sPrevRemovedItem;
    if (added || removed) {
        const auto changed = ItemQuantityChangedObservers;
        for (const auto& observer : changed) observer.callback();
    }
    if (added) {
        RunThresholds(ItemAddedObservers, &ItemsAddedcomparison);
        RunNamed(*added, true);
    }
    if (removed) {
        RunThresholds(ItemRemovedObservers, &ItemsRemovedcomparison);
        RunNamed(*removed, false);
    }
    sPrevAddedItem.reset();
    sPrevRemovedItem.reset();
    m_PendingStep = false;
}

namespace {
// Builds one saved item and puts it in the container; null when the entry is skipped. The caller
// must have checked that an ItemManager exists, as it is used here without a test.
engine::GameObject* MakeItem(ItemContainer& container, const ItemObject_XML_Helper::ItemInfo& info,
                             bool bWithPositions) {
    if (info.name.empty()) return nullptr;
    engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(info.name, false);
    if (!go) {
        engine::Log::Warning("saved item \"" + info.name + "\" is no known item; skipped",
                             container.GetName());
        return nullptr;
    }
    go->GetTransform()->SetParent(container.GetTransform());
    go->GetTransform()->SetPosition(bWithPositions ? info.position : container.GetTransform()->GetPosition());
    if (ItemObject* item = go->GetComponent<ItemObject>()) {
        // Unreadable health leaves the value the new item was created with instead of setting it
        // to zero.
        if (info.hpMissing) {
            engine::Log::Warning("saved item \"" + info.name + "\" has no readable health; it keeps " +
                                     std::to_string(item->iItemHealth),
                                 container.GetName());
        } else {
            item->iItemHealth = info.hp;
        }
        // A negative saved timer starts at 0: -2 becomes 0, while 3.5 stays 3.5.
        item->ItemLifeTimer = std::max(0.0f, info.lifeTimer);
        item->trackedItemContainerSID = info.containerSID;
    }
    // Health and timer are set before this call, so ContentsChanged listeners see the restored
    // item. Without saved positions the item takes the container's position, and either way its
    // renderer is switched off.
    if (!container.AddItem(go, false, !bWithPositions, true)) {
        engine::Log::Warning("saved item \"" + info.name + "\" does not fit; skipped", container.GetName());
        // A refused item has already been created and parented, so it must be destroyed or it
        // would stay in the level outside the list. With iMaxNumItems at 6 and eight valid saved
        // items, the first six enter and the last two end here.
        engine::Destroy(go);
        return nullptr;
    }
    return go;
}
}  // namespace

// One description serves saving and loading, so the two cannot drift apart. On writing, objects
// without an ItemObject are left out; on reading, the list starts empty and is filled by the
// archive.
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
    // A list that was found replaces the current contents. In the TypedText format a missing list
    // also means an empty container, while in other formats it leaves the contents as they are.
    if (found || scope.Is(SaveFormat::TypedText)) RemoveAllItems(true);
    // The old contents are already gone at this point, so without an ItemManager a found list
    // leaves the container empty.
    if (!found || !ItemManager::GetInstance()) return;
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

// The element is taken off the reader first, and the archive then works on that element rather
// than on the reader.
void ItemContainer::LoadContents(engine::XmlReader& reader, bool bWithPositions) {
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive scope = SaveArchive::Reading(element);
    DescribeContents(scope, bWithPositions);
}

void ItemContainer::LoadContents_BasicJSon(BasicJSon& node, bool bWithPositions) {
    SaveArchive scope = SaveArchive::Reading(node);
    DescribeContents(scope, bWithPositions);
}

// Only the capacity is a described field; the held items travel through DescribeContents.
void ItemContainer::DescribeFields(engine::FieldTable<ItemContainer>& f) {
    ENGINE_FIELD(f, iMaxNumItems);
}

ENGINE_REGISTER_COMPONENT(ItemContainer)

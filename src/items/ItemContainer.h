// The one holder of items: a character's pocket, furniture, a floor's loose items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/Tuple.h"
#include "items/ItemEnums.h"

class BasicJSon;
class ItemManager;
class ItemObject;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// Observers. ContentsChanged listeners are called at once around every add and every removal
// through AddItem / RemoveItem*, silent or not. The other four kinds are deferred: a non-silent add
// or removal marks the container, and once in the next frame (at one fixed point, before any
// Update) every marked container runs its change observers, its thresholds and the named
// observers of the last item added and the last removed; only the last add and the last removal
// of a frame reach the named observers. Emptying the container reports the removal of "All".
// Contraband and key removals announce each item at once instead.
//
// Callback lists run on a copy taken when the call begins: observers added or removed meanwhile
// count from the next call.
class ItemContainer : public engine::Component {
public:
    using ContentsChanged_CB =
        std::function<void(engine::GameObject* item, bool added, ItemContainer* container)>;
    using ItemContainerObserver_CB = std::function<void()>;
    using ItemObserver_CB = std::function<void(const std::string& itemID, int iQunatity)>;
    using ItemADDEDorREMOVEDObserver_CB =
        std::function<void(const std::string& itemID, ItemContainer* container)>;
    using comparisonFunc = bool (*)(int a, int b);

    // A registration; the key given back removes it again (delegates cannot be compared).
    template <class F>
    struct Observer {
        int key = 0;
        F callback;
    };

    static constexpr const char* kContentsName = "ItemContainerContents";
    // The removal name reported after the container was emptied.
    static constexpr const char* kAllItems = "All";

    int iMaxNumItems = 0;
    std::vector<engine::Ref<engine::GameObject>> Items;
    std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>> ItemAddedObservers;
    std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>> ItemRemovedObservers;
    std::vector<Observer<ItemContainerObserver_CB>> ItemQuantityChangedObservers;
    std::vector<Tuple<std::string, bool, Observer<ItemADDEDorREMOVEDObserver_CB>>>
        ItemAddedOrRemovedObservers;
    std::vector<Observer<ContentsChanged_CB>> ContentsChanged;

    // ---------------------------------------------------------------- adding and removing
    // Refused (false) when CanItemBeAdded is false. Re-parents the item under the container,
    // moves it there with bInheritPos, hides its renderer with bDisableRenderer, makes this its
    // parent container and appends it. The item is not taken out of another container.
    bool AddItem(engine::GameObject* itemIn, bool silent, bool bInheritPos, bool bDisableRenderer);
    // The item exists, is tagged "GameItem" and the container is not full.
    bool CanItemBeAdded(engine::GameObject* itemIn) const;
    // False when the object is not a held "GameItem". With destroyItem the item is destroyed
    // (a tracked one queued to respawn). The item keeps its parent container.
    bool RemoveItem(engine::GameObject* itemIn, bool destroyItem, bool silent);
    // The first item named exactly so, taken out; null when none matched or it was destroyed.
    engine::GameObject* RemoveItemByName(const std::string& itemName, bool destroyItem, bool silent);
    engine::GameObject* RemoveItemByFunction(ItemFunctionEnum eItemFunction, bool destroyItem, bool silent);
    // Empties the container (destroying from the last item to the first); no listener is called
    // and the removal of "All" is reported next frame.
    void RemoveAllItems(bool destroyItems);
    // Takes out every contraband item (quest items only with removeQuestItems), announcing each.
    void RemoveAllContraband(bool destroyItems, bool removeQuestItems);
    // Takes out and destroys every guard key, announcing each.
    void RemoveRealKeys();

    // ---------------------------------------------------------------- queries
    int Count() const { return static_cast<int>(Items.size()); }
    bool IsFull() const { return Count() >= iMaxNumItems; }
    const std::vector<engine::Ref<engine::GameObject>>& GetContents() const { return Items; }
    // Held items still alive, in order.
    std::vector<engine::GameObject*> GetItems() const;
    engine::GameObject* GetObjectByName(const std::string& sName) const;
    // Ignoring case.
    bool HasItemByName(const std::string& itemName) const;
    // Items named exactly so; an empty name counts every item.
    int GetItemCount(const std::string& itemName) const;
    // Items whose name contains the text; -1 for an empty text.
    int GetItemCountViaSubString(const std::string& itemName) const;
    engine::GameObject* GetFirstItemViaSubString(const std::string& itemName) const;
    // From the last item back, the first so named lying outside every safe area; null for none.
    engine::GameObject* GetObjectByNameNotSafePosition(const std::string& sName) const;
    bool HasKeys() const;
    // A contraband item is held and no pouch hides it. A pouch that hides contraband pays one
    // use of wear per call, and a worn-out pouch is destroyed: for searches and detectors.
    bool HasContraband();
    // The same answer without wearing the pouch: for callers that only look.
    bool HasContrabandNoWear() const;
    const std::string& GetOwnerID() const { return sOwner; }
    void SetOwnerID(const std::string& newOwnerID) { sOwner = newOwnerID; }

    // ---------------------------------------------------------------- observers
    // Each registration returns a key; an unregister by key removes that registration.
    int RegisterObservingALL(ContentsChanged_CB callback);
    void UnRegisterObservingALL(int key);
    int RegisterObeservingContainer(ItemContainerObserver_CB callback);
    void UnRegisterObservingContainer(int key);
    // One-shot: fires once the count of that item is at least / at most iQuantity after a
    // non-silent add / removal.
    int RegisterObservingItemQuantityGreaterThanOrEqualTo(const std::string& itemName, int iQuantity,
                                                          ItemObserver_CB callback);
    int RegisterObservingItemQuantityLessThanOrEqualTo(const std::string& itemName, int iQuantity,
                                                       ItemObserver_CB callback);
    int RegisterObservingItemsAdded(const std::string& sItemName, ItemADDEDorREMOVEDObserver_CB callbackIn);
    int RegisterObservingItemsRemoved(const std::string& sItemName, ItemADDEDorREMOVEDObserver_CB callbackIn);
    void UnRegisterObservingItemsAdded(const std::string& sItemName, int key);
    void UnRegisterObservingItemsRemoved(const std::string& sItemName, int key);
    // Clears every deferred observer (not the ContentsChanged listeners).
    void RemoveAllObservers();

    static bool ItemsAddedcomparison(int a, int b) { return a >= b; }
    static bool ItemsRemovedcomparison(int a, int b) { return a <= b; }

    // Runs the deferred observers of the previous frame's changes (called by the frame step).
    void RunDeferredObservers();
    // The last item added / removed without the silent flag since the deferred step; empty for none.
    const std::optional<std::string>& GetPrevAddedItem() const { return sPrevAddedItem; }
    const std::optional<std::string>& GetPrevRemovedItem() const { return sPrevRemovedItem; }

    // ---------------------------------------------------------------- save record
    // "ItemContainerContents" in the scope of its owner's record: XML, an element with "NumItems"
    // first and one item record per living item; typed text, a node array with one node "Item"
    // each, no count. Reading empties the container with destroy first (XML only once the element
    // is found), and makes each named item from the registry (unknown names are logged with the
    // container and skipped) at its saved position (with positions) or the container's. A record
    // whose health is missing leaves the item its template's health (logged).
    void DescribeContents(SaveArchive& scope, bool bWithPositions);
    void SaveContents(engine::XmlWriter& writer, bool bWithPositions);
    void SaveContents_BasicJSon(BasicJSon& node, bool bWithPositions);
    void LoadContents(engine::XmlReader& reader, bool bWithPositions);
    void LoadContents_BasicJSon(BasicJSon& node, bool bWithPositions);

    static void DescribeFields(engine::FieldTable<ItemContainer>& f);

private:
    void CommonRemoval(size_t index, bool destroyItem, bool silent);
    void AnnounceRemovedNow(const std::string& itemName);
    void MarkPending();
    int AddItemObeserver(std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>>& list,
                         const std::string& itemName, int iQuantity, ItemObserver_CB callback);
    void RunThresholds(std::vector<Tuple<std::string, int, Observer<ItemObserver_CB>>>& list,
                       comparisonFunc test);
    void RunNamed(const std::string& name, bool added);
    int CountNamed(const std::string& name) const;
    void TakeOut(size_t index, bool destroyItem);

    std::string sOwner;
    std::optional<std::string> sPrevAddedItem;
    std::optional<std::string> sPrevRemovedItem;
    engine::Ref<ItemManager> itemMan;
    int m_NextObserverKey = 1;
    bool m_PendingStep = false;
};

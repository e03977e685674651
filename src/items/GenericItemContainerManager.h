// The level's register of the item containers placed on the map (desks, beds, cupboards), by owner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// Filled once while the map loads, sorted, then only read. Owners are the containers' owner ids
// (a character id or a role such as "Medic").
//
// The list is sorted by owner id, then by object name (engine::CultureCompare each), and the
// owner searches bisect it by owner id alone; the two orders agree, so an owner whose id starts
// another's ("Guard" and "Guard2") is found as well.
class GenericItemContainerManager : public BaseManagerNoUpdate {
public:
    // The comparison of the owner searches: the owner id sID against a registered object's.
    struct goCompare {
        std::string sID;
        int Compare(const engine::GameObject* go) const;
    };

    static GenericItemContainerManager* GetInstance() { return s_Instance; }

    // Half-width of the window GetObjectsByOwnerID searches around its hit.
    int iMaxNumberOfOwnedItems = 0;
    std::vector<engine::Ref<engine::GameObject>> GenericItemContainer;
    // The registered objects whose name contains "Desk" / "Bed", in sorted order.
    std::vector<engine::Ref<engine::GameObject>> Desks;
    std::vector<engine::Ref<engine::GameObject>> Beds;

    // Appends the object (no duplicate check); null is ignored. The map loader only.
    void AddGameObjectToContainer(engine::GameObject* obj);
    // Sorts (dropping destroyed objects) and rebuilds Desks and Beds. An object without a
    // container counts as owner "".
    void Sort();
    int Count() const { return static_cast<int>(GenericItemContainer.size()); }
    const std::vector<engine::Ref<engine::GameObject>>& GetDesks() const { return Desks; }
    // The first desk / bed in sorted order whose owner id equals the id exactly; null for none.
    engine::GameObject* GetDeskByOwnerID(const std::string& id) const;
    engine::GameObject* GetBedByOwnerID(const std::string& id) const;
    // One of the owner's objects (binary search); null for "" or no such owner.
    engine::GameObject* GetContainerByOwnerID(const std::string& id) const;
    // The owner's objects among the 2n objects from n before the search hit (n =
    // iMaxNumberOfOwnedItems), in list order; none (not an empty list) for "" or no such owner.
    std::optional<std::vector<engine::GameObject*>> GetObjectsByOwnerID(const std::string& id) const;

    static void DescribeFields(engine::FieldTable<GenericItemContainerManager>& f);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override {}

private:
    // Index of a registered object of that owner; -1 for none.
    int Search(const std::string& id) const;

    static GenericItemContainerManager* s_Instance;
};

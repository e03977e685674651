// Registering the map's item containers and finding them by owner.
#include "items/GenericItemContainerManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "items/BisectObjects.h"
#include "items/ItemContainer.h"

// Holds the map's containers in one list and answers owner queries on it. Objects are appended in
// any order, and Sort must run before the searches: it puts the list in the order that Search
// bisects and fills Desks and Beds from it. Desk and bed lookups walk their short lists for an
// exact id, while the other two queries start from the bisected hit.
ENGINE_REGISTER_COMPONENT(GenericItemContainerManager)

GenericItemContainerManager* GenericItemContainerManager::s_Instance = nullptr;

namespace {

const std::string& OwnerOf(const engine::GameObject* go) {
    static const std::string kNone;
    const auto* c = go ? go->GetComponent<ItemContainer>() : nullptr;
    return c ? c->GetOwnerID() : kNone;
}

}  // namespace

int GenericItemContainerManager::goCompare::Compare(const engine::GameObject* go) const {
    // This must stay the same comparison as the first key in Sort, with the sought id on the left;
    // otherwise the bisection would turn the wrong way.
    return engine::CultureCompare(sID, OwnerOf(go));
}

void GenericItemContainerManager::Awake() {
    s_Instance = this;
}

void GenericItemContainerManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void GenericItemContainerManager::AddGameObjectToContainer(engine::GameObject* obj) {
    if (obj) GenericItemContainer.emplace_back(obj);
}

void GenericItemContainerManager::Sort() {
    // Destroyed objects have to go first, because the comparison and the loop below dereference
    // each entry for its name.
    std::erase_if(GenericItemContainer, [](const auto& r) { return !r.Get(); });
    std::stable_sort(GenericItemContainer.begin(), GenericItemContainer.end(),
                     [](const auto& a, const auto& b) {
                         const int byOwner = engine::CultureCompare(OwnerOf(a.Get()), OwnerOf(b.Get()));
                         if (byOwner != 0) return byOwner < 0;
                         return engine::CultureCompare(a->GetName(), b->GetName()) < 0;
                     });
    Desks.clear();
    Beds.clear();
    for (const auto& r : GenericItemContainer) {
        const std::string& name = r->GetName();
        // Two separate tests on the case-sensitive name: an object with both words in it lands in
        // both lists.
        if (name.find("Desk") != std::string::npos) Desks.push_back(r);
        if (name.find("Bed") != std::string::npos) Beds.push_back(r);
    }
}

namespace {

engine::GameObject* FirstOwnedBy(const std::vector<engine::Ref<engine::GameObject>>& list,
                                 const std::string& id) {
    for (const auto& r : list) {
        if (r && OwnerOf(r.Get()) == id) return r.Get();
    }
    return nullptr;
}

}  // namespace

engine::GameObject* GenericItemContainerManager::GetDeskByOwnerID(const std::string& id) const {
    return FirstOwnedBy(Desks, id);
}

engine::GameObject* GenericItemContainerManager::GetBedByOwnerID(const std::string& id) const {
    return FirstOwnedBy(Beds, id);
}

int GenericItemContainerManager::Search(const std::string& id) const {
    if (id.empty()) return -1;
    // The hit need not be the owner's first object: with owners A, A, A, B, C a search for A looks
    // at index 2 first and returns it.
    return BisectObjects(GenericItemContainer, goCompare{id});
}

engine::GameObject* GenericItemContainerManager::GetContainerByOwnerID(const std::string& id) const {
    const int hit = Search(id);
    return hit < 0 ? nullptr : GenericItemContainer[static_cast<size_t>(hit)].Get();
}

std::optional<std::vector<engine::GameObject*>> GenericItemContainerManager::GetObjectsByOwnerID(
    const std::string& id) const {
    const int hit = Search(id);
    if (hit < 0) return std::nullopt;
    const int n = std::max(0, iMaxNumberOfOwnedItems);
    const size_t start = static_cast<size_t>(std::max(0, hit - n));
    // With n = 3, a hit at 10 gives indices 7 to 12, and a hit at 1 gives 0 to 5. An owner's
    // objects lie together, so up to n of them fit in the window wherever the hit falls among
    // them. With n = 0 the result is an empty list.
    const size_t end = std::min(GenericItemContainer.size(), start + 2 * static_cast<size_t>(n));
    std::vector<engine::GameObject*> owned;
    for (size_t i = start; i < end; ++i) {
        engine::GameObject* go = GenericItemContainer[i].Get();
        if (go && OwnerOf(go) == id) owned.push_back(go);
    }
    return owned;
}

void GenericItemContainerManager::DescribeFields(engine::FieldTable<GenericItemContainerManager>& f) {
    ENGINE_FIELD(f, iMaxNumberOfOwnedItems);
}

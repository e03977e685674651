// Item manager: stocking the level at its start, the morning restock and the timed top-ups.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "input_ui/UIPanelManager.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/RoutineManager.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapData.h"
#include "world/MapEnum.h"
#include "world/MapsConfiguration.h"

namespace {

using Role = Character::eRole;

// The player's character id; on a level without a player the built-in maps' one.
std::string PlayerCharacterID() {
    // The result is compared with a desk's GetOwnerID to single out the player's own desk, both
    // when contraband is dealt and when the morning restock picks the desks to empty.
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    if (c && c->characterID) return *c->characterID;
    return "Prisoner04";
}

// Null for a null object as well as for one without the component, so callers test only the
// result. The cast also accepts a const object, yet the ItemObject returned is writable.
ItemObject* ItemOf(const engine::GameObject* go) {
    return go ? const_cast<engine::GameObject*>(go)->GetComponent<ItemObject>() : nullptr;
}

ItemContainer* ContainerOf(engine::GameObject* go) {
    return go ? go->GetComponent<ItemContainer>() : nullptr;
}

// The live desks of the register, in its order.
std::vector<engine::GameObject*> AllDesks(const GenericItemContainerManager* register_) {
    std::vector<engine::GameObject*> desks;
    if (!register_) return desks;
    for (const auto& ref : register_->GetDesks()) {
        if (ref) desks.push_back(ref.Get());
    }
    return desks;
}

// Takes the weapon out of the character's hands and destroys it, announced (a tracked weapon is
// queued to come back to its container).
void DestroyWeapon(Character& c) {
    ItemObject* held = c.TakeWeapon();
    if (!held) return;
    // The announcement comes before the destruction, while the item can still be asked about
    // itself.
    held->NotifyDestroyed();
    engine::Destroy(held->GetGameObject());
}

constexpr float kOneInThree = 0.33333334f;

}  // namespace

template <class T>
void ItemManager::Shuffle(std::vector<T>& list) {
    // Lists of zero or one entry are left alone. For four entries i runs 3, 2, 1 with partners
    // from 0..2, 0..1 and 0, so each entry leaves its place and a list of two is simply swapped.
    for (size_t i = list.size(); i-- > 1;) {
        const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
        std::swap(list[i], list[j]);
    }
}

// ---------------------------------------------------------------- marking

int ItemManager::TryMarkItemsForSpawnIntoList(std::vector<engine::GameObject*>* list,
                                              engine::GameObject* item, float chance, int tries) {
    // The negated comparison also turns away a chance that is not a number.
    if (!list || !item || tries <= 0 || !(chance > 0.0f)) return 0;
    list->push_back(item);
    int marked = 1;
    // The loop starts at 1 because the first copy is already in the list. With 4 tries at chance
    // 0.2 there are three draws, giving 1 to 4 copies and 1.6 on average.
    for (int i = 1; i < tries; ++i) {
        if (engine::Random::Value() <= chance) {
            list->push_back(item);
            ++marked;
        }
    }
    return marked;
}

// The list holds pointers to the templates themselves, repeated once per wanted copy; real items
// are made only when PlaceItem deals them. The registry is walked in name order, so the dealers
// shuffle the result.
std::vector<engine::GameObject*> ItemManager::MarkItems(Holder holder, int holders) {
    std::vector<engine::GameObject*> marked;
    if (!ItemResources) return marked;
    for (const auto& ref : *ItemResources) {
        engine::GameObject* go = ref.Get();
        const ItemObject* item = ItemOf(go);
        if (!item || item->eSpawnChance == ItemSpawnChanceEnum::None) continue;
        const int grade = static_cast<int>(item->eSpawnChance);
        // The grade indexes fChance, so a value outside the table is skipped before it is used.
        if (grade < 0 || grade >= static_cast<int>(std::size(fChance))) continue;
        // The quota starts at iMaxItemsInWorld only when the name is first met; later passes find
        // what is left of it. Clearing m_ItemSpawnQuantity is therefore what begins a new
        // stocking.
        auto quota = m_ItemSpawnQuantity.try_emplace(item->sName, item->iMaxItemsInWorld).first;
        bool allowed = false;
        int perHolder = 0;
        switch (holder) {
            case Holder::Desk:
                allowed = item->bSpawnInDesks && holders > 0;
                perHolder = item->iMaxSpawnInDesks;
                break;
            case Holder::Inmate:
                allowed = item->bSpawnOnPrisoners;
                perHolder = item->iMaxSpawnOnPrisoners;
                break;
            case Holder::Guard:
                allowed = item->bSpawnOnGuards;
                perHolder = item->iMaxSpawnOnGuards;
                break;
        }
        if (!allowed || perHolder <= 0) continue;
        // The product is formed in long long so that it cannot overflow, and the smaller of it and
        // the int quota fits an int again. With 2 per holder, 10 holders and a quota of 5 there
        // are 5 tries; a spent quota gives none.
        const long long wanted = static_cast<long long>(perHolder) * std::max(holders, 0);
        const int tries = static_cast<int>(std::min<long long>(wanted, quota->second));
        // The quota pays for marked copies, not placed ones. If 3 of 5 are marked, 2 remain for
        // the next kind of holder, even when some of the 3 never find a place.
        quota->second -= TryMarkItemsForSpawnIntoList(&marked, go, fChance[grade], tries);
    }
    return marked;
}

// ---------------------------------------------------------------- dealing

bool ItemManager::PlaceItem(const std::string& name, ItemContainer& container, engine::GameObject& holder) {
    // An unknown name places nothing and reports false, so the fixed names used below, such as
    // "MediKit", need no check of their own when the registry lacks them.
    engine::GameObject* go = InstantiateItemByName(name, false);
    if (!go) return false;
    go->GetTransform()->SetParent(holder.GetTransform());
    go->GetTransform()->SetPosition(holder.GetTransform()->GetPosition());
    if (container.AddItem(go, false, true, true)) return true;
    // Nothing holds it: it must not stay behind as a stray item.
    engine::DestroyImmediate(go);
    return false;
}

void ItemManager::SpawnItemsIntoDesks(const std::vector<engine::GameObject*>& desks) {
    // The number of desks scales the tries, so desks left out of the list also lower how much is
    // marked.
    std::vector<engine::GameObject*> marked = MarkItems(Holder::Desk, static_cast<int>(desks.size()));
    DealItemsIntoDesks(marked, desks);
}

void ItemManager::DealItemsIntoDesks(std::vector<engine::GameObject*>& items,
                                     const std::vector<engine::GameObject*>& desks) {
    // One shuffle never leaves an entry where it was; after the second, an entry can be back at
    // its old place.
    Shuffle(items);
    Shuffle(items);
    const std::string player = PlayerCharacterID();
    std::vector<engine::GameObject*> order = desks;
    // Each further pass needs at least one placement in the last, and every placement shortens the
    // list, so the loop ends. Only the last item is on offer: when a whole pass places nothing,
    // the items before it stay undealt too.
    while (!items.empty()) {
        Shuffle(order);
        if (order.empty()) return;
        bool placed = false;
        for (engine::GameObject* desk : order) {
            if (items.empty()) break;
            ItemContainer* container = ContainerOf(desk);
            const ItemObject* item = ItemOf(items.back());
            if (!container || !item) continue;
            // A desk holding 7 still takes one more, so dealing fills it to 8 at most. Each
            // refusal below moves on to the next desk without taking the item off the list.
            if (container->Count() > 7 || container->IsFull()) continue;
            // Copies already in the desk count as well, including quest items kept by the morning
            // restock. At a maximum of 2, a desk holding two refuses a third.
            if (container->GetItemCount(item->sName) >= item->iMaxSpawnInDesks) continue;
            if (container->GetOwnerID() == player && item->IsContraband()) continue;
            // The name is taken before the pop, after which back() would be another item. The item
            // is used up even if the container then refuses it.
            const std::string name = items.back()->GetName();
            items.pop_back();
            // The |= calls PlaceItem every time; a short-circuiting "placed ||" would stop placing
            // after the first success while still taking items off the list.
            placed |= PlaceItem(name, *container, *desk);
        }
        if (!placed) return;
    }
}

void ItemManager::SpawnItemsOnPrisoners() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    // The tries scale with the map's configured number of inmates, not with the characters
    // present. Without map data that number is 0 and nothing is marked; the guards are handled
    // alike.
    std::vector<engine::GameObject*> marked = MarkItems(Holder::Inmate, map ? map->NumInmates : 0);
    DealNPCItems(marked, Role::Inmate);
}

void ItemManager::SpawnItemsOnGuards() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    std::vector<engine::GameObject*> marked = MarkItems(Holder::Guard, map ? map->NumGuards : 0);
    DealNPCItems(marked, Role::Guard);
}

void ItemManager::DealNPCItems(std::vector<engine::GameObject*>& items, Character::eRole role) {
    Shuffle(items);
    Shuffle(items);
    while (!items.empty()) {
        // A copy is walked, so a change to the shared list while items are being placed cannot
        // disturb the loop.
        const std::vector<Character*> characters = Character::allCharacters;
        if (characters.empty()) return;
        bool placed = false;
        for (Character* c : characters) {
            if (items.empty()) break;
            if (!c || c->role != role) continue;
            ItemContainer* pocket = c->inventory.Get();
            const ItemObject* item = ItemOf(items.back());
            if (!pocket || !item) continue;
            if (pocket->Count() > 3 || pocket->IsFull()) continue;
            // The role decides who is considered, the tag which maximum applies. With neither tag
            // the maximum stays 0, which any count reaches, so the pocket is passed over.
            int most = 0;
            if (c->GetGameObject()->CompareTag("Inmate")) {
                most = item->iMaxSpawnOnPrisoners;
            } else if (c->GetGameObject()->CompareTag("Guard")) {
                most = item->iMaxSpawnOnGuards;
            }
            if (pocket->GetItemCount(item->sName) >= most) continue;
            const std::string name = items.back()->GetName();
            items.pop_back();
            placed |= PlaceItem(name, *pocket, *c->GetGameObject());
        }
        if (!placed) return;
    }
}

void ItemManager::SpawnKeysOnGuards() {
    if (TutorialLevelMan::IsTutorialLevel()) return;
    std::vector<Character*> guards;
    for (Character* c : Character::allCharacters) {
        if (c && c->GetGameObject()->CompareTag("Guard")) guards.push_back(c);
    }
    if (guards.empty() || KeysForGuards.empty()) return;
    // The larger number decides, so the shorter list is the one repeated: five guards and two keys
    // get keys 1, 2, 1, 2, 1. A guard without a pocket uses up his turn, and that key is not
    // passed on.
    const size_t deals = std::max(guards.size(), KeysForGuards.size());
    for (size_t i = 0; i < deals; ++i) {
        Character* guard = guards[i % guards.size()];
        if (ItemContainer* pocket = guard->inventory.Get())
            PlaceItem(KeysForGuards[i % KeysForGuards.size()], *pocket, *guard->GetGameObject());
    }
}

// ---------------------------------------------------------------- fixed stock

void ItemManager::RestockMedicalDesk() {
    const GenericItemContainerManager* register_ = GenericItemContainerManager::GetInstance();
    engine::GameObject* desk = register_ ? register_->GetDeskByOwnerID("Medic") : nullptr;
    ItemContainer* container = ContainerOf(desk);
    if (!container) return;
    container->RemoveAllItems(true);
    // The integer range leaves out its upper end, so n is 0, 1 or 2.
    const int n = engine::Random::Range(0, 3);
    for (int i = 0; i < n; ++i) PlaceItem("MediKit", *container, *desk);
    for (int i = 0; i < n; ++i) PlaceItem("Sleeping Pills", *container, *desk);
    // The fixed part gives 2n items and the tries at most 6 - 2n, so the desk never gets more than
    // 6: n = 2 means four certain items and two tries.
    for (int i = 0; i < 6 - 2 * n; ++i) {
        // Each branch draws anew, so the later kinds are rarer: a try gives "Medicine" in 1/3 of
        // cases, "Sleeping Pills" in 2/9, "MediKit" in 4/27 and nothing in 8/27.
        if (engine::Random::Value() <= kOneInThree) {
            PlaceItem("Medicine", *container, *desk);
        } else if (engine::Random::Value() <= kOneInThree) {
            PlaceItem("Sleeping Pills", *container, *desk);
        } else if (engine::Random::Value() <= kOneInThree) {
            PlaceItem("MediKit", *container, *desk);
        }
    }
    if (auto* slots = desk->GetComponent<ItemInventory>()) slots->UpdateInventory();
}

void ItemManager::RestockCutlery() {
    const GenericItemContainerManager* register_ = GenericItemContainerManager::GetInstance();
    engine::GameObject* counter = register_ ? register_->GetContainerByOwnerID("Kitchen") : nullptr;
    ItemContainer* container = ContainerOf(counter);
    if (!container) return;
    container->RemoveAllItems(true);
    static const char* const kCutlery[] = {"PlasticFork", "PlasticKnife", "PlasticSpoon"};
    const int count = engine::Random::Range(7, 14);
    // The kind is drawn afresh for each piece, so the mix varies and a kind can be absent.
    for (int i = 0; i < count; ++i) PlaceItem(kCutlery[engine::Random::Range(0, 3)], *container, *counter);
}

void ItemManager::WeaponizeInmates() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    // Leaving here also leaves weapons already held untouched, since nothing has been destroyed
    // yet.
    if (!map || map->NumWeaponizedInmates <= 0) return;
    int weapons = map->NumWeaponizedInmates;

    std::vector<Character*> inmates;
    for (Character* c : Character::allCharacters) {
        if (c && c->GetGameObject()->CompareTag("Inmate")) inmates.push_back(c);
    }
    const auto special = std::find_if(inmates.begin(), inmates.end(),
                                      [](const Character* c) { return c->characterName == "Grisomb"; });
    if (special != inmates.end()) {
        Character* grisomb = *special;
        DestroyWeapon(*grisomb);
        if (engine::GameObject* comb = InstantiateItemByName("RazorComb", false)) {
            comb->GetTransform()->SetParent(grisomb->GetTransform());
            grisomb->weapon(comb->GetComponent<ItemObject>());
        }
        // He leaves the pool so that the draw below cannot replace his comb. His share is spent
        // even when no comb could be made. The erase invalidates the iterator, which is why his
        // pointer was copied first.
        inmates.erase(special);
        --weapons;
    }

    std::vector<engine::GameObject*> templates;
    if (ItemResources) {
        for (const auto& ref : *ItemResources) {
            const ItemObject* item = ItemOf(ref.Get());
            if (item && item->IsWeapon()) templates.push_back(ref.Get());
        }
    }
    std::vector<std::string> drawn;
    // Templates are drawn with repetition, so one weapon can come up several times. When his comb
    // used the only share, weapons is 0 and nothing is drawn.
    for (int i = 0; i < weapons && !templates.empty(); ++i)
        drawn.push_back(
            templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))]
                ->GetName());

    // All remaining inmates are disarmed before any weapon is handed out, including those who get
    // nothing this time.
    for (Character* c : inmates) DestroyWeapon(*c);
    if (inmates.empty()) return;
    for (const std::string& name : drawn) {
        Character* c =
            inmates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(inmates.size())))];
        // After the disarming above, a weapon found here was handed out in this same loop, so it
        // goes without the announcement DestroyWeapon makes. Four weapons with one inmate drawn
        // twice leave three inmates armed.
        if (ItemObject* earlier = c->TakeWeapon()) engine::Destroy(earlier->GetGameObject());
        engine::GameObject* go = InstantiateItemByName(name, false);
        if (!go) continue;
        go->GetTransform()->SetParent(c->GetTransform());
        c->weapon(go->GetComponent<ItemObject>());
    }
}

// ---------------------------------------------------------------- vendors

void ItemManager::UpdateVendors() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!ItemResources || ItemResources->empty() || !map) return;
    // Restarting the timer here gives offers rolled by the morning restock a full period too.
    m_fVendorTimer = 0.0f;
    const bool tutorial = TutorialLevelMan::IsTutorialLevel();
    // The table is built only while empty and then reused by every later roll.
    if (m_AllVendorItems.empty()) {
        m_ResetVendorTimer = static_cast<float>(map->VendorRestockTime);
        if (tutorial) {
            m_AllVendorItems.emplace_back("Bar Of Soap", 1.0f);
        } else {
            float sum = 0.0f;
            for (const auto& ref : *ItemResources) {
                const ItemObject* item = ItemOf(ref.Get());
                if (!item || !(item->m_VendorChance > 0.0f)) continue;
                // Storing running sums lets one draw pick by weight: weights 2, 3 and 5 become 2,
                // 5 and 10, and a draw of 4 finds the second item, the first whose sum reaches it.
                sum += item->m_VendorChance;
                m_AllVendorItems.emplace_back(ref->GetName(), sum);
            }
        }
    }
    if (m_AllVendorItems.empty()) return;
    const int vendors = tutorial ? 1 : map->NumVendors;
    const float total = m_AllVendorItems.back().second;
    // The whole list is replaced, so sold slots are filled again as well.
    m_CurrentVendorItems.clear();
    for (int slot = 0; slot < 4 * vendors; ++slot) {
        const float r = engine::Random::Range(0.0f, total);
        const auto entry = std::find_if(m_AllVendorItems.begin(), m_AllVendorItems.end(),
                                        [r](const auto& e) { return e.second >= r; });
        // The last item stands in should no sum reach the draw.
        m_CurrentVendorItems.push_back(entry != m_AllVendorItems.end() ? entry->first
                                                                       : m_AllVendorItems.back().first);
    }
    // The same number that sized the offers is passed on, keeping four slots for each vendor asked
    // for.
    Character::MakeCharacterVendors(vendors);
}

std::string ItemManager::GetVendorItem(int slot, int vendor) const {
    if (slot < 0 || slot > 3 || vendor < 0) return {};
    // Slot 1 of vendor 2 is entry 9. The check below covers offers not yet rolled and vendors
    // beyond the list.
    const size_t index = static_cast<size_t>(vendor) * 4 + static_cast<size_t>(slot);
    return index < m_CurrentVendorItems.size() ? m_CurrentVendorItems[index] : std::string();
}

void ItemManager::RemoveVendorItem(const std::string& itemName, int vendor) {
    if (itemName.empty() || vendor < 0) return;
    const size_t first = static_cast<size_t>(vendor) * 4;
    // All four slots must exist before the loop reads them; vendor 1 needs a list of at least 8.
    if (first + 3 >= m_CurrentVendorItems.size()) return;
    for (size_t i = first; i < first + 4; ++i) {
        if (m_CurrentVendorItems[i] == itemName) {
            // The slot is blanked rather than erased, because erasing would shift the slots of
            // every later vendor.
            m_CurrentVendorItems[i].clear();
            return;
        }
    }
}

// ---------------------------------------------------------------- restocks

void ItemManager::RestockDesks() {
    const GenericItemContainerManager* register_ = GenericItemContainerManager::GetInstance();
    const std::string player = PlayerCharacterID();
    const engine::GameObject* inUse = nullptr;
    if (const Player* p = Player::GetInstance()) {
        const Character* c = p->character.Get();
        const engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
        // The desk the player has open is remembered, so its contents do not change during the
        // interaction.
        if (c && c->isInteracting() && target && target->CompareTag("MapObjects") &&
            target->GetName() == "Desk")
            inUse = target;
    }
    std::vector<engine::GameObject*> desks;
    for (engine::GameObject* desk : AllDesks(register_)) {
        const ItemContainer* container = ContainerOf(desk);
        const std::string owner = container ? container->GetOwnerID() : std::string();
        if (owner == player || owner == "Janitor" || owner == "Gardener" || owner == "Medic" ||
            owner == "Cutlery")
            continue;
        if (desk == inUse) continue;
        desks.push_back(desk);
    }

    const bool tarnel = MapsConfiguration::CurrentMapData() &&
                        MapsConfiguration::CurrentMapData()->MapID == static_cast<int>(MapEnum::Tarnel);
    std::vector<engine::GameObject*> refill;
    // Walking backwards and inserting at the front leaves refill in the same order as desks.
    for (size_t i = desks.size(); i-- > 0;) {
        engine::GameObject* desk = desks[i];
        ItemContainer* container = ContainerOf(desk);
        if (!container) continue;
        std::vector<engine::GameObject*> kept;
        for (engine::GameObject* go : container->GetItems()) {
            const ItemObject* item = ItemOf(go);
            if (item && item->questId != 0) kept.push_back(go);
        }
        // Quest items are taken out before the desk is emptied and put back afterwards, so the
        // emptying cannot touch them. They are gathered in a list of their own first.
        for (engine::GameObject* go : kept) container->RemoveItem(go, false, true);
        container->RemoveAllItems(true);
        for (engine::GameObject* go : kept) container->AddItem(go, true, false, true);
        // On this map the "Papers" desk gets just this one item and skips the general dealing. If
        // the item cannot be placed, the desk is stocked like the others.
        if (tarnel && container->GetOwnerID() == "Papers" && PlaceItem("Unsigned Papers", *container, *desk))
            continue;
        refill.insert(refill.begin(), desk);
    }
    // A new quota table gives the desks the full world maximum again, whatever the last stocking
    // used up.
    m_ItemSpawnQuantity.clear();
    SpawnItemsIntoDesks(refill);
    // This covers desks rather than refill, so the "Papers" desk is updated too.
    for (engine::GameObject* desk : desks) {
        if (auto* slots = desk->GetComponent<ItemInventory>()) slots->UpdateInventory();
    }
}

void ItemManager::RestockGuards(bool fullRestock) {
    if (fullRestock) {
        for (Character* c : std::vector<Character*>(Character::allCharacters)) {
            ItemContainer* pocket = c && c->role == Role::Guard ? c->inventory.Get() : nullptr;
            if (!pocket) continue;
            for (engine::GameObject* go : pocket->GetItems()) {
                // The name alone spares an item: "Key" anywhere in it is enough, with case
                // counting.
                if (go->GetName().find("Key") == std::string::npos) pocket->RemoveItem(go, true, false);
            }
        }
    }
    // Items still in pockets are not charged to the new quota, so in a top-up it is the limits per
    // pocket in DealNPCItems that hold the numbers down.
    m_ItemSpawnQuantity.clear();
    SpawnItemsOnGuards();
}

void ItemManager::RestockPrisoners(bool fullRestock) {
    if (fullRestock) {
        for (Character* c : std::vector<Character*>(Character::allCharacters)) {
            ItemContainer* pocket = c && c->role == Role::Inmate ? c->inventory.Get() : nullptr;
            if (!pocket) continue;
            for (engine::GameObject* go : pocket->GetItems()) {
                const ItemObject* item = ItemOf(go);
                // An object without an ItemObject cannot be a quest item, so it is removed as
                // well.
                if (!item || !item->IsQuestItem()) pocket->RemoveItem(go, true, false);
            }
        }
    }
    // Clearing again gives the inmates a quota of their own, whereas at the level start they share
    // one with desks and guards.
    m_ItemSpawnQuantity.clear();
    SpawnItemsOnPrisoners();
}

void ItemManager::SpawnInitialItems(engine::GameObject* /*managers*/) {
    m_ItemSpawnQuantity.clear();
    // Tracked items go first, while the desks still have room; the dealing that follows then works
    // around them.
    SpawnTrackedItemsIntoItemContainers();
    SpawnItemsIntoDesks(AllDesks(GenericItemContainerManager::GetInstance()));
    // The flag must be set before the call below, which does nothing without it.
    m_bPeoplePending = true;
    if (m_bStarted) SpawnInitialItemsOnPeople();
}

void ItemManager::SpawnInitialItemsOnPeople() {
    if (!m_bPeoplePending) return;
    // Clearing the flag first makes this run once per request, whichever caller comes first. The
    // quota table is deliberately not cleared: with a world maximum of 3 and 2 marked for desks, 1
    // is left for the people.
    m_bPeoplePending = false;
    SpawnItemsOnPrisoners();
    // Keys come before the guards' other items, so they find room before DealNPCItems fills the
    // pockets.
    SpawnKeysOnGuards();
    SpawnItemsOnGuards();
    // The general dealing may have put items into this desk too; emptying it here leaves only its
    // fixed stock.
    RestockMedicalDesk();
    WeaponizeInmates();
    UpdateVendors();
}

void ItemManager::MorningRestock() {
    RestockDesks();
    RestockMedicalDesk();
    WeaponizeInmates();
    RestockCutlery();
    UpdateVendors();
    RestockGuards(true);
    RestockPrisoners(true);
    // This comes last because the steps above can queue tracked items, such as a weapon taken from
    // an inmate; those can then return the same morning.
    SpawnTrackedItemsIntoItemContainers();
    engine::Log::Info("the morning restock filled the desks, pockets, infirmary desk, cutlery and vendors",
                      GetName());
}

// ---------------------------------------------------------------- per frame

void ItemManager::UpdateManager() {
    using Period = RoutineManager::RoutineSubTypes;
    const Period period = RoutineManager::GetCurrentRoutinePeriod();
    // This part stands before the input check, so the morning restock does not wait for game
    // input. Any other period arms it again for the next roll call.
    if (period == Period::MorningRollCall) {
        if (!bRestockedDesks) {
            MorningRestock();
            bRestockedDesks = true;
        }
    } else {
        bRestockedDesks = false;
    }

    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    // Both timers stand still while game input is off, since no time is added to them.
    if (!panels || !panels->IsGameInputActive()) return;
    const float dt = engine::Time::DeltaTime();
    m_fTimer += dt;
    if (m_fTimer >= m_ResetNPCInvetoryTimer) {
        RestockGuards(false);
        // In work time the inmates miss this top-up altogether: the timer restarts all the same,
        // so they wait a full period for the next chance.
        if (period != Period::JobTime) RestockPrisoners(false);
        m_fTimer = 0.0f;
    }
    // A period of 0 would otherwise be reached on every frame and re-roll the offers each time.
    // The warning flag keeps the message to one.
    if (!(m_ResetVendorTimer > 0.0f)) {
        if (!m_bVendorTimerWarned) {
            engine::Log::Warning("the vendors' restock time is " +
                                     std::to_string(static_cast<int>(m_ResetVendorTimer)) +
                                     " s; the offers change only at the morning restock",
                                 GetName());
            m_bVendorTimerWarned = true;
        }
        return;
    }
    m_fVendorTimer += dt;
    if (m_fVendorTimer >= m_ResetVendorTimer) {
        UpdateVendors();
        // UpdateVendors returns early without map data or templates, before its own reset; this
        // one keeps it from being called again on every frame.
        m_fVendorTimer = 0.0f;
    }
}

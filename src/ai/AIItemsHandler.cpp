// Guards clearing items off the floor.
#include "ai/AIItemsHandler.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/WorldTime.h"
#include "world/GameWorldManager.h"

// Keeps one static list of floor items to be destroyed and gives each guard the steps for dealing
// with one of them. The shared observer feeds the list through Track, at once for contraband and
// by a life timer for the rest, and takes an item off again when it leaves the floor. Sense claims
// a listed item and registers the guard's own observer; Act removes the item from the floor, and
// that removal comes back through MonitorTargetItem to end the task. A key of -1 means that no
// observer is registered.
ENGINE_REGISTER_COMPONENT(AIItemsHandler)

namespace {
constexpr const char* kLog = "ItemClearing";

bool IsGuardsKey(const engine::GameObject& item) {
    const ItemManager* registry = ItemManager::GetInstance();
    if (!registry) return false;
    const auto& keys = registry->KeysForGuards;
    return std::find(keys.begin(), keys.end(), item.GetName()) != keys.end();
}

// The item came out of the player's pockets, hand or outfit.
bool LeftThePlayer(const ItemObject& object, const engine::GameObject& player) {
    // Climbs from the previous container through its parents, so a container nested at any depth
    // under the player counts. Without a previous container the loop does not run and the answer
    // is false.
    const ItemContainer* from = object.GetPreviousContainer();
    for (const engine::Transform* t = from ? from->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == &player) return true;
    return false;
}
}  // namespace

std::vector<engine::Ref<engine::GameObject>> AIItemsHandler::ItemsToDestroy;
engine::Ref<ItemContainer> AIItemsHandler::ObservedContainer;
int AIItemsHandler::ObserverKey = -1;

void AIItemsHandler::DescribeFields(engine::FieldTable<AIItemsHandler>& f) {
    f.Inherit<AIGuardDuty>();
}

void AIItemsHandler::ResetStatics() {
    // Unregistering needs both the container and its key, so it comes before either is reset. If
    // the container is already gone there is nothing to unregister from.
    if (ItemContainer* container = ObservedContainer.Get(); container && ObserverKey >= 0)
        container->UnRegisterObservingALL(ObserverKey);
    ObservedContainer.Reset();
    ObserverKey = -1;
    ItemsToDestroy.clear();
}

float AIItemsHandler::ItemAgeToAlert() {
    return WorldTime::ConvertGameTimeToSeconds(24, 0, 0);
}

void AIItemsHandler::AddItemToDestroy(engine::GameObject* item) {
    if (!item) return;
    // Drops references to destroyed items, then adds the item only if it is not listed yet, so a
    // life timer and PutBack naming the same item leave a single entry.
    std::erase_if(ItemsToDestroy, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (std::none_of(ItemsToDestroy.begin(), ItemsToDestroy.end(),
                     [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == item; }))
        ItemsToDestroy.emplace_back(item);
}

void AIItemsHandler::RemoveItemToDestroy(engine::GameObject* item) {
    std::erase_if(ItemsToDestroy,
                  [&](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == item; });
}

void AIItemsHandler::Track(engine::GameObject* item, bool mayRaise) {
    ItemObject* object = item->GetComponent<ItemObject>();
    if (!object) return;
    if (!object->IsContraband()) {
        // The item is not listed here: the timer carries AddItemToDestroy as its callback.
        object->StartLifeTimer(ItemAgeToAlert(), &AIItemsHandler::AddItemToDestroy);
        return;
    }
    if (IsGuardsKey(*item)) return;
    AddItemToDestroy(item);
    // The item is listed by now whatever follows; these conditions only decide on the event. One
    // that lands while a save is still loading is therefore listed but not reported.
    const Player* player = Player::GetInstance();
    if (mayRaise && player && LoadingManager::IsLoadingFinished() &&
        LeftThePlayer(*object, *player->GetGameObject()))
        AIWorldEventMan::TriggerDroppedIllegalItem(player->GetGameObject());
}

void AIItemsHandler::WorldContentsChanged(engine::GameObject* item, bool added, ItemContainer*) {
    if (!item) return;
    if (!added) {
        RemoveItemToDestroy(item);
        return;
    }
    Track(item, true);
}

void AIItemsHandler::ObserveFloor() {
    // The container of an earlier level is gone with it: this level starts its own list.
    if (ObservedContainer) return;
    // Emptied before the new container is scanned, so that entries of an earlier level do not mix
    // with this floor's items.
    ItemsToDestroy.clear();
    ObserverKey = -1;
    GameWorldManager* world = GameWorldManager::GetInstance();
    ItemContainer* container = world ? world->GetWatchedFloorContainer("items to clear", kLog) : nullptr;
    if (!container) return;
    ObservedContainer = container;
    ObserverKey = container->RegisterObservingALL(&AIItemsHandler::WorldContentsChanged);
    // Already lying there (a loaded save, the map's own): listed or timed, never reported.
    for (engine::GameObject* item : container->GetItems())
        if (item) Track(item, false);
}

void AIItemsHandler::Start() {
    AIGuardDuty::Start();
    ObserveFloor();
}

void AIItemsHandler::OnDestroy() {
    if (ItemContainer* container = m_MonitoredContainer.Get(); container && m_MonitorKey >= 0)
        container->UnRegisterObservingALL(m_MonitorKey);
    m_MonitoredContainer.Reset();
    m_MonitorKey = -1;
}

void AIItemsHandler::Sense() {
    if (!ClaimFirstSeen(ItemsToDestroy)) return;
    if (ItemContainer* container = ObservedContainer.Get()) {
        // The guard keeps his own container and key, so he can unregister even after
        // ObservedContainer has been reset. The callback captures this guard, so the registration
        // must not outlive him; OnDestroy sees to that when a task is still open.
        m_MonitoredContainer = container;
        m_MonitorKey =
            container->RegisterObservingALL([this](engine::GameObject* changed, bool added, ItemContainer*) {
                MonitorTargetItem(changed, added);
            });
    }
}

bool AIItemsHandler::Sees(const engine::GameObject& target) {
    AIBehaviourController* eyes = behaviourController.Get();
    return eyes && eyes->CanISeeThisFloorItem(target);
}

void AIItemsHandler::MonitorTargetItem(engine::GameObject* item, bool added) {
    // This observer hears of every change on the floor, so additions and other guards' items are
    // filtered out. The null check keeps a null item from matching an empty target.
    if (!added && item && item == m_Target.Get()) RetrievalEnded();
}

void AIItemsHandler::Act(engine::GameObject& target) {
    ItemContainer* floor = ObservedContainer.Get();
    if (!floor) return;
    // Called while the item is still on the floor, because the removal below ends the task.
    if (ItemObject* object = target.GetComponent<ItemObject>()) object->OnPickupItem();
    // Reaches this guard's monitor, which ends the task.
    floor->RemoveItem(&target, true, false);
}

void AIItemsHandler::OnRetrievalEnded() {
    // Unregistered after the current change is told: the container runs a copy of its list.
    if (ItemContainer* container = m_MonitoredContainer.Get(); container && m_MonitorKey >= 0)
        container->UnRegisterObservingALL(m_MonitorKey);
    m_MonitoredContainer.Reset();
    m_MonitorKey = -1;
}

void AIItemsHandler::PutBack(engine::GameObject& target) {
    ItemContainer* floor = ObservedContainer.Get();
    if (!floor) return;
    // The item may have left the floor since it was claimed; listing it then would send guards
    // after something that is no longer there.
    const auto items = floor->GetItems();
    if (std::find(items.begin(), items.end(), &target) != items.end()) AddItemToDestroy(&target);
}

// Proximity lists.
#include "regime/ProximityDetector.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/LoadingManager.h"
#include "hud/UIItemBuilder.h"
#include "items/ItemContainer.h"
#include "tutorial/ChainedHints.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

// Tracks which characters and loose items are near one character. Trigger enters and exits are
// counted per object, so several colliders of one object act as one arrival and one departure;
// those drive the touch and item lists. Update handles loading and floor changes first, and then,
// with the distance search on, rebuilds the character list from positions. Removals from the
// watched floor container also drop items. Item records and the item list are cleared together,
// whereas character records outlast a floor change.
bool Holds(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}

// Farther first, so the nearest ends up last; equal distances in any order.
bool FartherFirst(const ProximityDetector::NearCharacterInfo& a,
                  const ProximityDetector::NearCharacterInfo& b) {
    // Squared distances sort like plain ones and need no root: distances 3, 1 and 2 give 9, 1 and
    // 4, ordered 9, 4, 1.
    return a.distanceSqr > b.distanceSqr;
}

}  // namespace

// Does not release a container watched before, so StopWatchingFloor must come first while one is
// still alive, or its observer key is overwritten and lost.
void ProximityDetector::GetFloor() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* current = world ? world->GetCurrentFloor() : nullptr;
    ItemContainer* container = current ? current->GetFloorContainer() : nullptr;
    if (!container) return;
    floor = container;
    // The callback captures this, so the key has to be kept: it is what lets OnDestroy take the
    // observer away before the detector is gone.
    m_FloorObserverKey =
        container->RegisterObservingALL([this](engine::GameObject* item, bool added, ItemContainer* c) {
            floorContentsChanged(item, added, c);
        });
    // A non-null container implies a non-null world, so world needs no second test here.
    m_CurrentFloor = world->GetCurrentFloorIndex();
}

void ProximityDetector::StopWatchingFloor() {
    // The container may be gone before the detector; the reference then gives null and there is
    // nothing to unregister. A key of -1 means no observer.
    if (ItemContainer* old = floor.Get(); old && m_FloorObserverKey >= 0)
        old->UnRegisterObservingALL(m_FloorObserverKey);
    floor = nullptr;
    m_FloorObserverKey = -1;
}

void ProximityDetector::OnDestroy() {
    StopWatchingFloor();
}

void ProximityDetector::floorContentsChanged(engine::GameObject* item, bool added,
                                             ItemContainer* /*container*/) {
    // Only removals matter here. An item added to the floor comes into the list through its
    // trigger contact.
    if (!added && item) ForgetItem(item);
}

void ProximityDetector::ForgetItem(const engine::GameObject* item) {
    // Dead references go in the same pass, so destroyed items do not pile up in either list.
    std::erase_if(nearbyItems, [item](const auto& r) { return r.Get() == item || !r; });
    std::erase_if(m_ItemContacts, [item](const Contact& c) { return c.object.Get() == item || !c.object; });
}

void ProximityDetector::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    GameWorldManager* world = GameWorldManager::GetInstance();
    // Runs before the search, so the frame that notices a floor change does not fill the list
    // again. The old container is released before GetFloor overwrites the reference and the key.
    if (floor && world && m_CurrentFloor != world->GetCurrentFloorIndex()) {
        StopWatchingFloor();
        nearbyCharacters.clear();
        // The contact records go with the items, so a late exit of an item from the old floor
        // finds no record and is ignored.
        ClearAllNearbyItems();
        GetFloor();
        return;
    }
    if (!floor) {
        // None watched yet, or the watched container went.
        m_FloorObserverKey = -1;
        GetFloor();
        // A frame that has just found its container stops here. With no container to be had, the
        // distance search still runs below.
        if (floor) return;
    }
    if (findCharacterByDistance) FindNearbyCharacters();
}

void ProximityDetector::FindNearbyCharacters() {
    const engine::GameObject* self = GetGameObject();
    const engine::Vector3 here = GetTransform()->GetPosition();
    const float maxSqr = maxCharacterDistance * maxCharacterDistance;
    // Must be copied before the clear below: the comparison of both lists decides which names to
    // show and which to hide.
    if (displayNearCharacterName)
        nearbyCharactersLastFrame.assign(nearbyCharacters.begin(), nearbyCharacters.end());
    nearbyCharacters.clear();
    nearbyCharactersDistance.clear();
    for (Character* c : Character::allCharacters) {
        engine::GameObject* go = c ? c->GetGameObject() : nullptr;
        if (!go || go == self || !go->ActiveInHierarchy()) continue;
        // The layer test leaves out characters that physics would not let the detector's object
        // touch, so both ways of finding characters agree on layers.
        if (engine::Physics2D::GetIgnoreLayerCollision(self->GetLayer(), go->GetLayer())) continue;
        const engine::Vector3 d = go->GetTransform()->GetPosition() - here;
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        // With a maximum of 3.5 the limit is 12.25: an offset of (2, 2, 0) gives 8 and is kept,
        // (3, 2, 0) gives 13 and is left out. Exactly 12.25 is left out too.
        if (sqr >= maxSqr) continue;
        if (displayNearCharacterName && !Holds(nearbyCharactersLastFrame, go)) {
            // Asked only of a newcomer; a character already in last frame's list passes without
            // this test.
            if (c->HasLeftPrison) continue;
            if (c->role != Character::eRole::Visitor) UIItemBuilder::ShowCharacterName(c, false);
        }
        m_TemporaryCharacterInfo.distanceSqr = sqr;
        m_TemporaryCharacterInfo.gameObject = go;
        nearbyCharactersDistance.push_back(m_TemporaryCharacterInfo);
    }
    std::sort(nearbyCharactersDistance.begin(), nearbyCharactersDistance.end(), &FartherFirst);
    for (const NearCharacterInfo& info : nearbyCharactersDistance)
        nearbyCharacters.emplace_back(info.gameObject);
    if (!displayNearCharacterName) return;
    // Whoever was listed last frame and is not now loses the name label. Dead references are
    // skipped, having no object to name.
    for (const auto& was : nearbyCharactersLastFrame) {
        engine::GameObject* go = was.Get();
        if (go && !Holds(nearbyCharacters, go)) UIItemBuilder::HideCharacterName(go);
    }
}

namespace {

// Looks at the collider's own object only, with no search through its parents, so the tag must be
// on the object that carries the collider.
engine::GameObject* LooseItem(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    return go && go->CompareTag("GameItem") ? go : nullptr;
}

// Counts one more contact; true for the first.
template <class Contacts>
bool ContactBegins(Contacts& contacts, engine::GameObject* go) {
    // A template because Contact is private to ProximityDetector: a free function cannot name that
    // type but can deduce it.
    auto it =
        std::find_if(contacts.begin(), contacts.end(), [go](const auto& c) { return c.object.Get() == go; });
    if (it != contacts.end()) {
        ++it->contacts;
        return false;
    }
    contacts.push_back({go, 1});
    return true;
}

// Counts one contact less; true when the last has ended (its record goes). An end without a
// record (the lists were emptied meanwhile) is ignored.
template <class Contacts>
bool ContactEnds(Contacts& contacts, const engine::GameObject* go) {
    auto it =
        std::find_if(contacts.begin(), contacts.end(), [go](const auto& c) { return c.object.Get() == go; });
    // The end test comes first, so a missing record is not counted down. With body and touch
    // circle both in contact the count is 2: the first exit leaves 1 and returns false, the second
    // reaches 0, erases the record and returns true.
    if (it == contacts.end() || --it->contacts > 0) return false;
    contacts.erase(it);
    return true;
}

// Searches the parents as well, so a touch circle on a child object leads to the character it
// belongs to.
Character* CharacterOf(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    return go ? go->GetComponentInParent<Character>() : nullptr;
}

}  // namespace

// Needs both the name and the absence of a Character on the same object, so a character that
// happens to bear that name is not taken for a touch circle.
bool ProximityDetector::IsTouchTrigger(const engine::Collider2D* collider) {
    if (!collider || !collider->IsTrigger()) return false;
    const engine::GameObject* go = collider->GetGameObject();
    return go && go->GetName() == kTouchTriggerName && !go->GetComponent<Character>();
}

void ProximityDetector::CharacterEntered(Character* character) {
    engine::GameObject* go = character->GetGameObject();
    // With the distance search on, FindNearbyCharacters owns this list and contacts leave it
    // alone.
    if (!findCharacterByDistance && !Holds(nearbyCharacters, go)) nearbyCharacters.emplace_back(go);
    if (!Holds(touchDistanceCharacters, go)) touchDistanceCharacters.emplace_back(go);
    // With the distance search the names follow the search, or leaving touch would hide a name
    // still within range.
    if (displayNearCharacterName && !findCharacterByDistance && character->role != Character::eRole::Visitor)
        UIItemBuilder::ShowCharacterName(go);
    if (KnockedOutInmateHint* hint = KnockedOutInmateHint::GetInstance()) {
        const Player* player = Player::GetInstance();
        const bool players = player && player->character.Get() == character;
        // The hint is for somebody else's knocked-out body in view, not for the player's own
        // character.
        if (character->isKnockedOut && !players && character->IsVisibleOnCamera()) hint->Show();
    }
}

void ProximityDetector::CharacterLeft(engine::GameObject* go) {
    if (!findCharacterByDistance)
        std::erase_if(nearbyCharacters, [go](const auto& r) { return r.Get() == go || !r; });
    std::erase_if(touchDistanceCharacters, [go](const auto& r) { return r.Get() == go || !r; });
    if (displayNearCharacterName && !findCharacterByDistance) UIItemBuilder::HideCharacterName(go);
}

void ProximityDetector::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Character* character = CharacterOf(other)) {
        engine::GameObject* go = character->GetGameObject();
        // The detector's own colliders are passed over, so a character does not list itself.
        if (go != GetGameObject() && ContactBegins(m_CharacterContacts, go)) CharacterEntered(character);
        return;
    }
    engine::GameObject* item = LooseItem(other);
    // The contact is counted before the list is looked at, so further colliders of a listed item
    // still raise its count.
    if (item && ContactBegins(m_ItemContacts, item) && !Holds(nearbyItems, item))
        nearbyItems.emplace_back(item);
}

void ProximityDetector::OnTriggerStay2D(engine::Collider2D* other) {
    // The player's lists come back after they were emptied while the contact went on (a floor
    // change empties them: an item under his feet as he arrives is still in reach).
    if (!GetGameObject()->CompareTag("Player")) return;
    const Character* character = CharacterOf(other);
    engine::GameObject* go = character ? character->GetGameObject() : nullptr;
    // No contact is counted here: the character records survive a floor change, and another count
    // would need an exit that does not come.
    if (go && go != GetGameObject() && !Holds(touchDistanceCharacters, go))
        touchDistanceCharacters.emplace_back(go);
    engine::GameObject* item = character ? nullptr : LooseItem(other);
    // The list is checked first, so the contact is counted when the item is put back and not on
    // every physics step.
    if (item && !Holds(nearbyItems, item) && ContactBegins(m_ItemContacts, item))
        nearbyItems.emplace_back(item);
}

void ProximityDetector::OnTriggerExit2D(engine::Collider2D* other) {
    if (Character* character = CharacterOf(other)) {
        engine::GameObject* go = character->GetGameObject();
        // A contact that was not counted on entry, such as one with the detector's own colliders,
        // has no record and ends here without effect.
        if (ContactEnds(m_CharacterContacts, go)) CharacterLeft(go);
        return;
    }
    engine::GameObject* item = LooseItem(other);
    if (item && ContactEnds(m_ItemContacts, item)) ForgetItem(item);
}

void ProximityDetector::OnDisable() {
    // An inactive object hears no contact end: its contacts start afresh when it is back.
    for (const Contact& c : m_CharacterContacts) {
        // CharacterLeft changes the public lists but not the contact records, so walking the
        // records while calling it is valid. They are cleared after the loop.
        if (engine::GameObject* go = c.object.Get()) CharacterLeft(go);
    }
    m_CharacterContacts.clear();
    ClearAllNearbyItems();
}

void ProximityDetector::DescribeFields(engine::FieldTable<ProximityDetector>& f) {
    ENGINE_FIELD(f, findCharacterByDistance);
    ENGINE_FIELD(f, maxCharacterDistance);
    ENGINE_FIELD(f, displayNearCharacterName);
}

ENGINE_REGISTER_COMPONENT(ProximityDetector)

// The registration hooks of spawned map objects: containers, rooms, doors, towers, mines, zip wires,
// the tutorial, characters and stocked containers.
#include <string>
#include <string_view>

#include "characters/Character.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "frontend/GameCustomisationData.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/AnimatorSetter.h"
#include "regime/BedManager.h"
#include "regime/DiningRoomManager.h"
#include "regime/Door.h"
#include "regime/DoorManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/GymManager.h"
#include "regime/LandMine.h"
#include "regime/ObjectInteraction.h"
#include "regime/Visitation.h"
#include "regime/ZipWire.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"

namespace Pellan {
namespace {

namespace MP = MapProperties;

std::string Describe(const Pellan::MapObject& obj) {
    return "map object \"" + obj.Name + "\"";
}

// The level managers live on the "Managers" object.
template <class T>
T* ManagerOn(engine::GameObject* managers) {
    // A null managers object and a missing component both come back as null, so one test at the
    // call site covers the two cases.
    return managers ? managers->GetComponent<T>() : nullptr;
}

// The reason for a refusal goes to the log here, so callers only have to skip the assignment,
// which leaves the component's present value in place.
bool SafePath(const std::string& path, const Pellan::MapObject& obj, const char* what) {
    std::string why;
    if (engine::DataRoots::IsSafeRelativePath(path, &why)) return true;
    engine::Log::Error(Describe(obj) + ": the " + what + " path \"" + path + "\" is refused (" + why + ")");
    return false;
}

// The chair's "NameID"; -1 (unpaired) when missing or not a whole number.
int ChairPartnerId(const Pellan::MapObject& obj) {
    // The property is looked up directly because the int reader gives 0 for a missing one, which
    // could not be told apart from a written "0". Here a missing "NameID" gives -1 silently, "0"
    // gives 0, and a text such as "abc" gives -1 with a log entry.
    const Pellan::Property* p = obj.Properties ? obj.Properties->Find(MP::NameID.Hash) : nullptr;
    if (!p) return -1;
    int id = -1;
    if (!Pellan::PropertyCollection::ParseInt(p->RawValue, id)) {
        engine::Log::Error(Describe(obj) + ": \"NameID\" \"" + p->RawValue +
                           "\" is no whole number; the chair is unpaired");
        return -1;
    }
    return id;
}

}  // namespace

// Needs the container, the manager and a non-empty owner; if one is missing the object stays
// unregistered, without a log entry. The owner is set first, so the container already carries it
// when the manager receives the object.
void Map::AddOwnerID(engine::GameObject* go, const Pellan::MapObject& obj, engine::GameObject* managers) {
    auto* container = go->GetComponent<ItemContainer>();
    auto* manager = ManagerOn<GenericItemContainerManager>(managers);
    const std::string owner = MP::ObjectOwner.Read(obj);
    if (!container || !manager || owner.empty()) return;
    container->SetOwnerID(owner);
    manager->AddGameObjectToContainer(go);
}

// Sorts the object by its interaction state and its name; the first matching branch wins. Without
// an ObjectInteraction the state is "", so only the food tray names can still match.
void Map::AddToRoomManager(engine::GameObject* go, const Pellan::MapObject& obj,
                           engine::GameObject* managers) {
    const auto* interaction = go->GetComponent<ObjectInteraction>();
    const std::string state = interaction ? interaction->characterStateHandler : std::string();
    const std::string& name = go->GetName();
    if (state == "SittingState") {
        if (name == "Visitation") {
            if (auto* visitation = go->GetComponent<Visitation>())
                visitation->partnerChair = obj.GetPropertyAsInt(MP::PartnerNameID.Hash);
        }
        // This runs for each sitting object, including one named "Visitation" that has just been
        // given its partner chair.
        if (auto* dining = ManagerOn<DiningRoomManager>(managers))
            dining->AddChair(go, MP::SitDirection.Read(obj), ChairPartnerId(obj));
    } else if (name == "Food_Tray_1" || name == "Food_Tray_NoelaII") {
        if (auto* dining = ManagerOn<DiningRoomManager>(managers)) dining->AddFoodTray(go);
    } else if (state == "UsingWeightsState" || state == "UsingTreadmillState" ||
               state == "TimingWorkoutState") {
        if (auto* gym = ManagerOn<GymManager>(managers)) gym->AddGymEquipment(go);
    } else if (state == "SleepingState") {
        auto* beds = ManagerOn<BedManager>(managers);
        if (!beds) return;
        // The bed's exact name picks the list; a sleeping object with another name is not
        // registered.
        if (name == "Bed") {
            beds->AddPrisonerBed(go);
        } else if (name == "Bed_Medi") {
            beds->AddMedicalBed(go);
        } else if (name == "Bed_Solitary") {
            beds->AddSolitaryBed(go);
        }
    }
}

void Map::AddToDoorManager(engine::GameObject* go, const Pellan::MapObject& obj,
                           engine::GameObject* managers) {
    auto* door = go->GetComponent<Door>();
    auto* manager = ManagerOn<DoorManager>(managers);
    if (!door || !manager) return;
    const std::string owner = MP::Owner.Read(obj);
    // A written owner is enough to register the door. CheckIsDoor is asked only when there is
    // none, and then decides whether the object is added.
    if (!owner.empty()) {
        manager->AddDoor(go, owner, door);
    } else if (DoorManager::CheckIsDoor(go)) {
        manager->AddDoor(go);
    }
}

void Map::SetupGuardTower(engine::GameObject* go, const Pellan::MapObject& obj,
                          engine::GameObject* managers) {
    if (go->GetName() != "GuardTower") return;
    if (auto* towers = ManagerOn<GuardTowersManager>(managers)) {
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        towers->RegisterGuardTower({p.x, p.y});
    }
    // Facing does not depend on the manager, so a tower turns up even when it could not be
    // registered. The comparison is exact: "up" leaves the template's facing.
    if (MP::Facing.Read(obj) == "Up") {
        if (auto* setter = go->GetComponent<AnimatorSetter>()) setter->SetFacingUp();
    }
}

void Map::SetupMine(engine::GameObject* go, const Pellan::MapObject& obj, engine::GameObject* /*managers*/) {
    auto* mine = go->GetComponent<LandMine>();
    if (go->GetName() != "Mine" || !mine) return;
    // Both sides must be at most 1 for the mine to keep its template's size and visibility. A 0 by
    // 0 or 1 by 1 object stops here, while a 3 by 1 object goes on, is resized and hidden.
    if (obj.Bounds.height <= 1.0f && obj.Bounds.width <= 1.0f) return;
    if (auto* box = go->GetComponent<engine::BoxCollider2D>()) box->SetSize(obj.Bounds.size());
    mine->SetNotVisible();
}

void Map::SetupZipWire(engine::GameObject* go, const Pellan::MapObject& obj) {
    auto* wire = go->GetComponent<ZipWire>();
    if (!go->CompareTag("ZipWire") || !wire) return;
    // Both ids are overwritten even when the map gives none, leaving them "". The floor index
    // differs: it changes only when its text parses as a number.
    wire->id = MP::UniqueId.Read(obj);
    wire->destinationId = MP::DestinationId.Read(obj);
    int floor = 0;
    if (PropertyCollection::ParseInt(MP::FloorIndex.Read(obj), floor)) wire->floorIndex = floor;
}

void Map::SetupTutorialObjects(engine::GameObject* go, const Pellan::MapObject& obj) {
    const std::string key = MP::TutorialItem.Read(obj);
    if (!key.empty()) TutorialLevelMan::AddItem(key, go);
}

// The name is settled in rising order of precedence: "CharacterName", then in a new game the
// player's non-empty choice, then "AssignedCharacter". With "A", "B" and "C" in those places the
// result is "C". An empty name or id leaves the template's value.
void Map::AddCharacterInfo(engine::GameObject* go, const Pellan::MapObject& obj) {
    auto* character = go->GetComponent<Character>();
    if (!character) return;
    const std::string id = MP::CharacterID.Read(obj);
    std::string name = MP::CharacterName.Read(obj);
    if (GameCustomisationData::bNewGame) {
        if (auto chosen = GameCustomisationData::GetCharacterName(id); chosen && !chosen->empty())
            name = *chosen;
    }
    if (std::string assigned = MP::AssignedCharacter.Read(obj); !assigned.empty()) name = std::move(assigned);
    if (!name.empty()) character->characterName = name;
    if (!id.empty()) character->characterID = id;
    // Written without a check, unlike the name and id, so a missing property sets it to false
    // whatever the template had.
    character->isTeamMate = obj.GetPropertyAsBoolean(MP::TeamMate.Hash);
    const std::string animator = MP::CustomBodyAnimator.Read(obj);
    if (!animator.empty() && SafePath(animator, obj, "custom body animator"))
        character->customBodyAnimator = animator;
}

// Returns false only when an animator is wanted but the object has no Character. No animator name,
// or a refused path, still counts as success and keeps the object.
bool Map::AddCharacterAnimations(engine::GameObject* go, const Pellan::MapObject& obj) {
    std::string name = MP::AnimatorName.Read(obj);
    if (GameCustomisationData::bNewGame) {
        const int look = GameCustomisationData::GetAnimationNameIndex(MP::CharacterID.Read(obj));
        if (look >= 0) {
            // In a new game a look of 0 or more replaces the map's "AnimatorName" altogether. Each
            // '@' becomes the number, so "a@_b@" with look 3 gives "a3_b3"; the loop ends because
            // digits never bring in a new '@'.
            name = GameCustomisationData::AnimationNameTemplate();
            for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@'))
                name.replace(at, 1, std::to_string(look));
        }
    }
    if (name.empty()) return true;
    auto* character = go->GetComponent<Character>();
    if (!character) {
        engine::Log::Error(Describe(obj) + ", template \"" + go->GetName() +
                           "\": Failed to get the Character script off of the prefab; the object is skipped");
        return false;
    }
    // The check is made on the joined path, so the folder prefix is covered as well as the name.
    const std::string path = GameCustomisationData::AnimationsPath() + name;
    if (SafePath(path, obj, "animator")) character->SetAnimation(path);
    return true;
}

void Map::SetupItemInventory(engine::GameObject* go, const Pellan::MapObject& obj,
                             engine::GameObject* managers) {
    const std::string items = MP::InventoryItems.Read(obj);
    auto* container = go->GetComponent<ItemContainer>();
    // An empty item list ends the set-up here, so the capacity below counts only for objects that
    // also have "InventoryItems".
    if (items.empty() || !container) return;
    if (auto* manager = ManagerOn<ItemManager>(managers)) {
        // The mapping is made in a loaded game too; only adding the map's items is left out there.
        manager->AddItemContainerToSIDMapping(container);
        if (!GameCustomisationData::bLoadGame) {
            size_t start = 0;
            // Splits at commas and trims spaces: "12, 7" has length 5, gives "12" and "7", then
            // start becomes 6 and the loop ends. With "12," start reaches the length, 3, and one
            // more pass yields an empty item, which is skipped. An item listed twice is added
            // twice.
            while (start <= items.size()) {
                size_t comma = items.find(',', start);
                if (comma == std::string::npos) comma = items.size();
                // The view points into items, which must stay unchanged during the loop; the
                // manager is handed a string of its own.
                std::string_view item(items.data() + start, comma - start);
                while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
                while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
                if (!item.empty()) manager->AddTrackedItemToItemContainer(container, std::string(item));
                start = comma + 1;
            }
        }
    }
    // Only a capacity the map gives replaces the template's.
    int capacity = 0;
    // Looked up directly so that a missing capacity differs from a written 0. This stands outside
    // the manager and loaded-game tests, so it applies in those cases as well.
    const Property* max = obj.Properties ? obj.Properties->Find(MP::InventoryItemsMaxItems.Hash) : nullptr;
    if (max && PropertyCollection::ParseInt(max->RawValue, capacity)) container->iMaxNumItems = capacity;
}

}  // namespace Pellan

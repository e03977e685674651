// Door manager: registering the map's doors into groups, the clock's locking rules and the record.
#include "regime/DoorManager.h"

#include <functional>
#include <utility>

#include "characters/Character.h"
#include "characters/PlayerCellTrigger.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "regime/Door.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialLevelMan.h"

// Sorts the map's doors into groups by owner text and name prefix, giving them their keys, jobs,
// outfits, sprites and locks, and then works the groups as a whole. StartManager ties the
// unlocking of the cells to the roll call. UpdateManager locks the cells once the player is in his
// own at night and switches the outer doors in two short windows of the clock. The save record
// holds the outer doors' flag and the state of each door, and reading it calls FollowTheClock so
// that the clock has the last word.
ENGINE_REGISTER_COMPONENT(DoorManager)

DoorManager* DoorManager::s_Instance = nullptr;

const std::array<std::string, DoorManager::iSize> DoorManager::DoorTypeIDStrings{
    "Laundry",  "Janitor",      "MetalWorkShop", "Woodshop", "Library",       "Kitchen",  "Mailman",
    "Delivery", "OutfitMaking", "Red",           "Purple",   "Orange",        "Prisoner", "Solitary",
    "Silver",   "Medic",        "Guard",         "Gardener", "KitchenNoelaII"};

namespace {
constexpr const char* kLog = "DoorManager";
using Group = std::vector<engine::Ref<engine::GameObject>>;

// Gives null for an object that is gone or has no Door. Callers pass over it, so a dead entry may
// stay in its group.
Door* DoorOf(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* go = ref.Get();
    return go ? go->GetComponent<Door>() : nullptr;
}

void ForEachDoor(const Group& group, const std::function<void(Door&)>& fn) {
    for (const auto& ref : group) {
        if (Door* d = DoorOf(ref)) fn(*d);
    }
}

struct JobRow {
    const char* owner;
    eJobEnum job;
};
// The owner text must match as a whole: "Kitchen" does not take in "KitchenNoelaII".
constexpr JobRow kJobRows[] = {
    {"Laundry", eJobEnum::Laundry},
    {"Janitor", eJobEnum::Janitor},
    {"MetalWorkShop", eJobEnum::MetalShop},
    {"Woodshop", eJobEnum::WoodShop},
    {"Library", eJobEnum::Librarian},
    {"Kitchen", eJobEnum::Kitchen},
    {"KitchenNoelaII", eJobEnum::KitchenNoelaII},
    {"Mailman", eJobEnum::MailMan},
    {"Delivery", eJobEnum::Unloading},
    {"OutfitMaking", eJobEnum::OutfitMaking},
    {"Gardener", eJobEnum::Gardener},
};
}  // namespace

void DoorManager::DescribeFields(engine::FieldTable<DoorManager>& f) {
    ENGINE_FIELD(f, altSpriteNames);
    ENGINE_FIELD(f, m_bOuterDoorsLocked);
}

void DoorManager::Awake() {
    s_Instance = this;
    altSprites.clear();
    for (const std::string& path : altSpriteNames) {
        const size_t slash = path.rfind('/');
        std::shared_ptr<engine::Sprite> sprite;
        // The last slash parts the two arguments: "doors/wood/open" is looked up as "doors/wood"
        // and "open". A path with nothing before or after that slash is not looked up and is
        // logged as missing.
        if (slash != std::string::npos && slash > 0 && slash + 1 < path.size())
            sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
        if (!sprite) engine::Log::Error("the door sprite \"" + path + "\" is missing", kLog);
        // A missing sprite is stored as null so that the later ones keep their index, which
        // AddDoor uses.
        altSprites.push_back(std::move(sprite));
    }
}

void DoorManager::OnDestroy() {
    // Another manager may have taken the place in its Awake; it must not be cleared by this one.
    if (s_Instance == this) s_Instance = nullptr;
    AIWorldEventMan::RollCall.Unsubscribe(this, &DoorManager::UnlockCellDoors);
}

bool DoorManager::CheckIsDoor(const engine::GameObject* obj) {
    return obj && obj->CompareTag("MapObjects") && obj->GetName().find("Door") != std::string::npos;
}

// Sets up the door for its owner and then files it in one group. Owner and prefix must both fit
// for the special treatment; otherwise the door joins MiscDoors with no key or lock from here.
void DoorManager::AddDoor(engine::GameObject* aDoor, const std::string& sOwnerID, Door* doorScript) {
    if (!CheckIsDoor(aDoor) || sOwnerID.empty() || !doorScript) return;
    Door& d = *doorScript;
    d.OwnerID = sOwnerID;
    const std::string& name = aDoor->GetName();
    // An index beyond the list gives null, and Door::Start then puts the renderer's own sprite in
    // its place.
    auto alt = [this](size_t i) { return i < altSprites.size() ? altSprites[i] : nullptr; };
    auto prefixed = [&name](const char* prefix) { return name.starts_with(prefix); };
    Group* group = &MiscDoors;

    // Only decides about the warning: a known owner with an unexpected name prefix goes to
    // MiscDoors without one.
    bool known = false;
    for (const JobRow& row : kJobRows) {
        if (sOwnerID != row.owner) continue;
        known = true;
        if (prefixed("Door_Work")) {
            d.SetDoorJob(row.job);
            d.SetDoorKey(Door::KeysEnum::Green);
            d.LockDoor(0);
            group = &JobDoors;
        }
    }
    // Left empty on purpose of the chain: a job owner was dealt with in the loop and must not
    // reach the tests below.
    if (known) {
    } else if (sOwnerID == "Red") {
        known = true;
        if (prefixed("Door_Staff")) {
            d.SetDoorKey(Door::KeysEnum::Red);
            d.LockDoor(0);
            group = &StaffDoors;
        }
    } else if (sOwnerID == "Purple") {
        known = true;
        if (prefixed("Door_Outer")) {
            d.SetDoorKey(Door::KeysEnum::Purple);
            d.LockDoor(0);
            d.SetUnlockedSprite(alt(0));
            group = &ExternalDoors;
        }
    } else if (sOwnerID == "Orange") {
        known = true;
        if (prefixed("Door_Utility")) {
            d.SetDoorKey(Door::KeysEnum::Cyan);
            d.LockDoor(0);
            group = &UtilDoors;
        }
    } else if (sOwnerID.find("Prisoner") != std::string::npos) {
        known = true;
        if (prefixed("Door")) {
            d.SetDoorKey(Door::KeysEnum::Yellow);
            d.LockDoor(0);
            // Only doors without "Cell" in their name get the alternative pictures.
            if (name.find("Cell") == std::string::npos) {
                d.SetLockedSprite(alt(1));
                d.SetUnlockedSprite(alt(0));
            }
            // Marks the player's own cell door, which switches on the night rule in
            // Door::ShouldDoorOpen for it.
            if (sOwnerID == "Prisoner04") d.SetIsPlayerDoor();
            group = &CellDoors;
        }
    } else if (sOwnerID.find("Silver") != std::string::npos) {
        known = true;
        if (prefixed("Door_Silver")) {
            d.LockDoor(0);
            d.SetUnlockedSprite(alt(0));
            group = &SilverDoors;
        }
    } else if (sOwnerID == "Solitary") {
        // Gets a key but no lock here; LockSolitaryDoors locks the group later, with a time if one
        // is given.
        known = true;
        if (prefixed("Door")) {
            d.SetDoorKey(Door::KeysEnum::Yellow);
            if (!prefixed("Door_Solitary")) d.SetLockedSprite(alt(1));
            group = &SolitaryDoors;
        }
    } else if (sOwnerID == "Medic" || sOwnerID == "Guard") {
        // These doors get no key from here; the worn outfit opens them.
        known = true;
        if (prefixed(sOwnerID == "Medic" ? "Door_Medic" : "Door_Guard")) {
            d.SetOutfitDoor(sOwnerID == "Medic" ? OutfitEnum::Medic : OutfitEnum::Guard);
            d.LockDoor(0);
            group = &OutfitDoors;
        }
    }
    if (!known)
        engine::Log::Warning("door \"" + name + "\" has the unknown owner \"" + sOwnerID +
                                 "\": it joins the miscellaneous doors",
                             kLog);
    // Two doors at one whole-number position would share one save node.
    const std::string sid = d.GetSID();
    // Doors at (3.2, 5.0) and (3.9, 5.4) both have the id "Door_3_5". The clash is only logged and
    // the door still joins its group. The test against &d keeps a door added twice from clashing
    // with itself.
    for (const Group* g : {&JobDoors, &CellDoors, &StaffDoors, &ExternalDoors, &SolitaryDoors, &UtilDoors,
                           &SilverDoors, &OutfitDoors, &MiscDoors}) {
        for (const auto& ref : *g) {
            const Door* other = DoorOf(ref);
            if (other && other != &d && other->GetSID() == sid)
                engine::Log::Error("map error: the doors \"" + ref.Get()->GetName() + "\" and \"" + name +
                                       "\" share the save id " + sid,
                                   kLog);
        }
    }
    group->emplace_back(aDoor);
}

// For a door without an owner: no key, lock or check for a shared save id.
void DoorManager::AddDoor(engine::GameObject* aDoor) {
    if (!CheckIsDoor(aDoor)) return;
    MiscDoors.emplace_back(aDoor);
}

void DoorManager::LockOuterDoors() {
    ForEachDoor(ExternalDoors, [](Door& d) { d.LockDoor(0); });
    // The flag stops UpdateManager from locking again on each update of the evening window.
    m_bOuterDoorsLocked = true;
}

void DoorManager::UnlockOuterDoors() {
    ForEachDoor(ExternalDoors, [](Door& d) { d.UnlockDoor(); });
    m_bOuterDoorsLocked = false;
}

void DoorManager::LockCellDoors() {
    ForEachDoor(CellDoors, [](Door& d) { d.LockDoor(0); });
}

void DoorManager::UnlockCellDoors() {
    // Also the handler of the roll call, so a roll call before the opening hour leaves the cells
    // locked.
    if (WorldTime::hours < kCellDoorsOpenHour) return;
    ForEachDoor(CellDoors, [](Door& d) { d.UnlockDoor(); });
    // Lets UpdateManager lock the cells again the next night.
    bPlayerLockedInCell = false;
}

void DoorManager::LockCellDoorsByOwner(const std::string& OwnerID) {
    ForEachDoor(CellDoors, [&OwnerID](Door& d) {
        // The whole owner text counts, so "Prisoner1" does not touch the doors of "Prisoner12".
        if (d.OwnerID == OwnerID) d.LockDoor(0);
    });
}

void DoorManager::UnlockCellDoorsByOwner(const std::string& OwnerID) {
    ForEachDoor(CellDoors, [&OwnerID](Door& d) {
        if (d.OwnerID == OwnerID) d.UnlockDoor();
    });
}

void DoorManager::LockSolitaryDoors(int lockTimeIn) {
    // Game minutes; above 0 each door unlocks itself when they have run out, with 0 no timer is
    // started.
    ForEachDoor(SolitaryDoors, [lockTimeIn](Door& d) { d.LockDoor(lockTimeIn); });
}

void DoorManager::UnlockSolitaryDoors() {
    ForEachDoor(SolitaryDoors, [](Door& d) { d.UnlockDoor(); });
}

void DoorManager::LockTakeoverDoors() {
    ForEachDoor(SilverDoors, [](Door& d) { d.LockDoor(0); });
}

void DoorManager::UnlockTakeoverDoors() {
    ForEachDoor(SilverDoors, [](Door& d) { d.UnlockDoor(); });
}

bool DoorManager::ShouldBeInCell() {
    return WorldTime::IsPastBedTime();
}

void DoorManager::FindCellTrigger() {
    // Called on each update, so the search stops at the first success.
    if (playersCellTrigger) return;
    if (engine::GameObject* go = engine::GameObject::Find("PlayerCellTrigger"))
        playersCellTrigger = go->GetComponent<PlayerCellTrigger>();
}

void DoorManager::StartManager() {
    Register();
    AIWorldEventMan::RollCall.Subscribe(this, &DoorManager::UnlockCellDoors);
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        playerRef = player->GetComponent<Character>();
}

void DoorManager::UpdateManager() {
    FindCellTrigger();
    const PlayerCellTrigger* cell = playersCellTrigger.Get();
    const Character* player = playerRef.Get();
    // Waits until the player is in his cell and clear of the doorway, so he is neither shut out
    // nor locked in the middle of passing. The flag makes it happen once until UnlockCellDoors
    // clears it.
    if (!bPlayerLockedInCell && ShouldBeInCell() && cell && cell->bPlayerInCell &&
        !(player && player->GetIsUsingDoor())) {
        LockCellDoors();
        bPlayerLockedInCell = true;
    }
    // Comes before the windows so that they compare with the flag this call has just set.
    if (m_bFollowClock) SetOuterDoorsByTheClock();
    // Each window covers minutes 0 to 10 of its hour, and the flag allows one switch in it.
    // Outside the windows the outer doors are left alone, so a change made by other code stands
    // until the next one.
    const bool inMorningWindow = WorldTime::hours == kOuterDoorsOpenHour && WorldTime::minutes <= 10;
    const bool inEveningWindow = WorldTime::hours == kOuterDoorsLockHour && WorldTime::minutes <= 10;
    if (m_bOuterDoorsLocked && inMorningWindow) {
        UnlockOuterDoors();
    } else if (!m_bOuterDoorsLocked && inEveningWindow) {
        LockOuterDoors();
    }
}

void DoorManager::SetOuterDoorsByTheClock() {
    // Cleared before the early return, so one request gives one pass in a tutorial level too.
    m_bFollowClock = false;
    if (TutorialLevelMan::IsTutorialLevel()) return;
    // Reads and clears the request in one step; without it the cells keep their state and only the
    // outer doors are set.
    if (std::exchange(m_bCellDoorsByClock, false)) {
        if (WorldTime::hours >= kCellDoorsOpenHour && WorldTime::hours < kOuterDoorsLockHour) {
            UnlockCellDoors();
        } else {
            LockCellDoors();
        }
    }
    // The opening hour belongs to the open time and the locking hour does not: at the locking hour
    // itself the doors are locked.
    if (WorldTime::hours >= kOuterDoorsOpenHour && WorldTime::hours < kOuterDoorsLockHour) {
        UnlockOuterDoors();
    } else {
        LockOuterDoors();
    }
}

void DoorManager::DescribeRecord(SaveArchive& a) {
    // An XML record without the value (an older placeholder) keeps the state.
    const bool outerFallback = a.Is(SaveFormat::Xml) ? m_bOuterDoorsLocked : true;
    a.Value("OuterLocked", m_bOuterDoorsLocked, {.fallback = outerFallback});
    // The loaded clock may be another time of day than the saved one (an XML save keeps only the day).
    if (a.IsReading()) FollowTheClock();
    const std::pair<const char*, Group*> groups[] = {
        {"JobDoors", &JobDoors},           {"CellDoors", &CellDoors},         {"StaffDoors", &StaffDoors},
        {"ExternalDoors", &ExternalDoors}, {"SolitaryDoors", &SolitaryDoors}, {"UtilDoors", &UtilDoors},
        {"SilverDoors", &SilverDoors},     {"OutfitDoors", &OutfitDoors},     {"MiscDoors", &MiscDoors},
    };
    for (const auto& entry : groups) {
        Group* group = entry.second;
        a.Child(entry.first, [group](SaveArchive& g) {
            // Doors are visited from the last registered to the first, each under its own save id.
            for (auto it = group->rbegin(); it != group->rend(); ++it) {
                Door* d = DoorOf(*it);
                if (!d) continue;
                g.Child(d->GetSID(), [d](SaveArchive& r) {
                    // Works on copies: when writing they hold the live state, when reading they go
                    // through ApplyLoadedState, which also brings collider, renderer and lock
                    // picture into line. The two timer values go straight into the door, as that
                    // call leaves them alone.
                    bool drawn = d->m_DoorDrawn, colliderOn = d->m_DoorColliderOn, locked = d->bLocked;
                    engine::Vector2 size = d->m_ColliderSize;
                    r.Value("AutoLock", d->fAutoUnlock);
                    r.Value("TimeLocked", d->bTimeLocked);
                    // A record without the pair starts from 1 x 1, and in XML the two single
                    // values that follow then set the size.
                    if (!r.Vector2("Collider", size) && r.IsReading()) size = {1.0f, 1.0f};
                    r.Value("ColliderX", size.x, {.fallback = 1.0f, .only = SaveFormat::Xml});
                    r.Value("ColliderY", size.y, {.fallback = 1.0f, .only = SaveFormat::Xml});
                    r.Value("Drawn", drawn, {.fallback = true});
                    r.Value("ColliderOn", colliderOn, {.fallback = true});
                    r.Value("Locked", locked);
                    if (r.IsReading()) d->ApplyLoadedState(size, drawn, colliderOn, locked);
                });
            }
        });
    }
}

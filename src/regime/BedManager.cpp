// Bed manager: registering, dressing and finding beds.
#include "regime/BedManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "framework/AIWorldEventMan.h"
#include "regime/BedAltInteraction.h"
#include "regime/DoorManager.h"
#include "regime/ObjectInteraction.h"

// Keeps three lists of beds, gives every bed its looks when it is registered, and finds free ones.
// Awake loads the shared pictures and so must run before beds are added, or they fall back to
// their current picture. InitAllBeds then connects the beds to their containers, which restocking
// depends on, and StartManager ties restocking to the world reset. The searches for a free bed
// work on whichever list the caller passes.
ENGINE_REGISTER_COMPONENT(BedManager)

namespace {
constexpr const char* kLog = "Beds";

std::shared_ptr<engine::Sprite> LoadPicture(const std::string& path) {
    // An empty path is a valid choice and gives null without an error; the bed setters turn null
    // into the bed's own picture.
    if (path.empty()) return nullptr;
    const size_t slash = path.rfind('/');
    std::shared_ptr<engine::Sprite> sprite;
    // Both halves must be non-empty: "Rooms/Cell/Bed" asks atlas "Rooms/Cell" for "Bed", while
    // "Bed" alone is reported as missing.
    if (slash != std::string::npos && slash > 0 && slash + 1 < path.size())
        sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
    if (!sprite)
        engine::Log::Error("the bed picture \"" + path + "\" is missing; the bed's own is used", kLog);
    return sprite;
}

template <class F>
void EachBed(BedManager& m, F&& f) {
    for (auto* list : {&m.MedicalBeds, &m.SolitaryBeds, &m.PrisonerBeds}) {
        for (const auto& ref : *list) {
            engine::GameObject* bed = ref.Get();
            // Destroyed beds and objects without bed contents are skipped, so the callback gets a
            // live component.
            if (BedAltInteraction* contents = bed ? bed->GetComponent<BedAltInteraction>() : nullptr)
                f(*contents);
        }
    }
}

bool IsFree(const engine::GameObject* bed) {
    const ObjectInteraction* interaction = bed ? bed->GetComponent<ObjectInteraction>() : nullptr;
    // A bed that cannot be interacted with counts as taken, as does one somebody is using.
    if (!interaction || !interaction->interactors.empty()) return false;
    // Someone laid there who has no state yet.
    constexpr float kTaken = 0.5f;
    const engine::Vector3 at = bed->GetTransform()->GetPosition();
    return std::none_of(Character::allCharacters.begin(), Character::allCharacters.end(), [&](Character* c) {
        // Only sleeping or knocked-out characters block a bed; one walking past does not.
        if (!c || !(c->isAsleep || c->isKnockedOut)) return false;
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        // Height is ignored. For a bed at (4, 3), a sleeper at (4.25, 3) is 0.25 away and takes
        // it; one at (4.5, 3) is exactly 0.5 away and does not.
        return engine::Vector2::Distance({at.x, at.y}, {p.x, p.y}) < kTaken;
    });
}
}  // namespace

void BedManager::DescribeFields(engine::FieldTable<BedManager>& f) {
    ENGINE_FIELD(f, NoBedSheet);
    ENGINE_FIELD(f, NoPillow);
    ENGINE_FIELD(f, HasBedDummy);
    ENGINE_FIELD(f, BedSheetNoPillow);
    ENGINE_FIELD(f, BedsCommonTag);
    ENGINE_FIELD(f, DoorLockTime);
    ENGINE_FIELD(f, doorMan);
}

bool BedManager::CheckIsBed(const engine::GameObject* obj) const {
    return obj && obj->CompareTag(BedsCommonTag) && obj->GetName().find("Bed") != std::string::npos;
}

void BedManager::AddBed(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* bed) {
    if (!bed) return;
    BedAltInteraction* contents = bed->GetComponent<BedAltInteraction>();
    if (!contents || !CheckIsBed(bed)) {
        engine::Log::Warning("a bed must be tagged \"" + BedsCommonTag +
                                 "\", have \"Bed\" in its name and a BedAltInteraction; left out",
                             bed->GetName());
        return;
    }
    // The authored picture of a bed is its look with sheet and pillow, so it is captured here,
    // before any redraw. The other looks are shared, and a missing one also becomes this picture.
    contents->SetHasBedSheetSprite(nullptr);
    contents->SetNoBedSheetSprite(m_NoBedSheet);
    contents->SetNoPillowBedSprite(m_NoPillow);
    contents->SetHasBedDummySprite(m_HasBedDummy);
    contents->SetBedSheetNoPillowSprite(m_BedSheetNoPillow);
    list.emplace_back(bed);
}

void BedManager::AddPrisonerBed(engine::GameObject* bed) {
    AddBed(PrisonerBeds, bed);
}

void BedManager::AddMedicalBed(engine::GameObject* bed) {
    AddBed(MedicalBeds, bed);
}

void BedManager::AddSolitaryBed(engine::GameObject* bed) {
    AddBed(SolitaryBeds, bed);
}

void BedManager::InitAllBeds() {
    for (auto* list : {&MedicalBeds, &SolitaryBeds, &PrisonerBeds})
        std::erase_if(*list, [](const auto& r) { return !r.Get(); });
    EachBed(*this, [](BedAltInteraction& bed) { bed.InitBed(); });
}

void BedManager::RestockAllBeds() {
    EachBed(*this, [](BedAltInteraction& bed) { bed.Restock(); });
}

void BedManager::StartManager() {
    // Paired with the Unsubscribe in OnDestroy, so a reset does not call a manager that is gone.
    AIWorldEventMan::WorldReset.Subscribe(this, &BedManager::RestockAllBeds);
}

void BedManager::Awake() {
    // The first manager keeps the role; OnDestroy clears it only if this object holds it.
    if (!s_Instance) s_Instance = this;
    m_NoBedSheet = LoadPicture(NoBedSheet);
    m_NoPillow = LoadPicture(NoPillow);
    m_HasBedDummy = LoadPicture(HasBedDummy);
    m_BedSheetNoPillow = LoadPicture(BedSheetNoPillow);
}

void BedManager::OnDestroy() {
    AIWorldEventMan::WorldReset.Unsubscribe(this, &BedManager::RestockAllBeds);
    if (s_Instance == this) s_Instance = nullptr;
}

engine::GameObject* BedManager::GetFirstFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds) {
    for (const auto& ref : beds) {
        // The order of the list decides, so the bed registered earliest wins.
        if (engine::GameObject* bed = ref.Get(); bed && IsFree(bed)) return bed;
    }
    return nullptr;
}

engine::GameObject* BedManager::GetRandomFreeBed(const std::vector<engine::Ref<engine::GameObject>>& beds) {
    if (beds.empty()) return nullptr;
    engine::GameObject* bed =
        beds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(beds.size())))].Get();
    // An unusable draw ends the search with null; only a bed that is merely taken leads on to the
    // others.
    if (!bed || !bed->GetComponent<ObjectInteraction>()) return nullptr;
    // With only the second of three beds free, every draw ends at the second one, so the choice is
    // random only among free beds that are drawn directly.
    return IsFree(bed) ? bed : GetFirstFreeBed(beds);
}

bool BedManager::CheckIsMedicalBed(const engine::GameObject* obj) const {
    // Being a bed is not enough: the very same object must be in the medical list.
    return CheckIsBed(obj) &&
           std::any_of(MedicalBeds.begin(), MedicalBeds.end(), [&](const auto& r) { return r.Get() == obj; });
}

void BedManager::LockSolitaryDoors() {
    // Looked up at first use, and a door manager set beforehand is kept. Without one, no doors are
    // locked.
    if (!doorMan) doorMan = DoorManager::GetInstance();
    if (DoorManager* doors = doorMan.Get()) doors->LockSolitaryDoors(DoorLockTime);
}

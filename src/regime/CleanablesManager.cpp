// The cleanables register: limits, the periodic return of spots, queries and the save record.
#include "regime/CleanablesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/SaveArchive.h"
#include "regime/CleanableItem.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Keeps the number of visible spots of each kind near its limit. Awake fixes the limits from the
// map, then spots enter the list through RegisterCleanable and are shown or hidden by the count so
// far. After that, cleaning and the timer in UpdateManager both bring spots back through
// ActivateRandomCleanable. The count is taken afresh from the spots' own enabled state, so no
// separate counter has to be kept in step.
ENGINE_REGISTER_COMPONENT(CleanablesManager)

CleanablesManager* CleanablesManager::m_theInstance = nullptr;
CleanablesManager::ItemCleanedCallback CleanablesManager::itemCleanedEvent;

namespace {
// Restock and the save record both walk this array, so a kind left out of it is neither restocked
// nor saved, and its order is the order of the saved lists.
constexpr eCleanable kKinds[] = {eCleanable::DirtyFloor, eCleanable::Weeds};

struct SpotRecord {
    bool enabled = true;
    engine::Vector3 position;
};
}  // namespace

void CleanablesManager::DescribeFields(engine::FieldTable<CleanablesManager>& f) {
    ENGINE_FIELD(f, m_iMaxDirtyFloors);
    ENGINE_FIELD(f, m_iMaxWeeds);
    ENGINE_FIELD(f, restockCheckInterval);
}

void CleanablesManager::Awake() {
    m_theInstance = this;
    cleanablesList.clear();
    restockTimer = restockCheckInterval;
    m_TotalCleanableTypes = static_cast<int>(std::size(kKinds));
    if (const MapData* map = MapsConfiguration::CurrentMapData()) {
        // A map value of 0 or less keeps the number set on the component.
        if (map->m_iCleanables_MaxDirtyFloor > 0) m_iMaxDirtyFloors = map->m_iCleanables_MaxDirtyFloor;
        if (map->m_iCleanables_MaxWeeds > 0) m_iMaxWeeds = map->m_iCleanables_MaxWeeds;
    }
    // Built after the map's values are applied, because MaxActive reads this table and not the two
    // fields.
    maxActive = {{eCleanable::DirtyFloor, m_iMaxDirtyFloors}, {eCleanable::Weeds, m_iMaxWeeds}};
}

void CleanablesManager::OnDestroy() {
    if (m_theInstance == this) m_theInstance = nullptr;
}

void CleanablesManager::StartManager() {
    // The event is static and outlives a level, so handlers left from an earlier one are dropped
    // here. A handler subscribed before this call is lost too.
    itemCleanedEvent.Clear();
    Register();
}

int CleanablesManager::MaxActive(eCleanable type) const {
    const auto it = maxActive.find(type);
    // A kind without an entry has the limit 0, so its spots are hidden as they register.
    return it == maxActive.end() ? 0 : it->second;
}

float CleanablesManager::RespawnDistance() const {
    const MapData* map = MapsConfiguration::CurrentMapData();
    // Without map data the distance is the default of a freshly made MapData.
    return map ? map->cleanablesRespawnDist : MapData{}.cleanablesRespawnDist;
}

void CleanablesManager::RegisterCleanable(CleanableItem* cleanable) {
    if (!cleanable) return;
    for (const auto& listed : cleanablesList) {
        if (listed.Get() == cleanable) return;
    }
    // Counted before the spot is appended, since a new spot starts enabled and would count itself.
    // With a limit of 4, the fourth spot sees 3 and shows, the fifth sees 4 and hides.
    const int shown = CountActiveCleanablesOfType(cleanable->type);
    cleanablesList.emplace_back(cleanable);
    cleanable->SetIsEnabled(shown < MaxActive(cleanable->type));
}

void CleanablesManager::ItemCleaned(CleanableItem* cleanable, Character* cleaner) {
    if (!cleanable) return;
    if (itemCleanedEvent.Count() > 0) itemCleanedEvent.Raise(cleanable, cleaner);
    // The cleaned spot is still enabled and included in the count. With a limit of 4 and 3 shown,
    // 3 < 4 lets another one appear, and once the cleaned spot hides there are 3 again. Passing
    // the spot as notMe excludes it from the choice.
    if (CountActiveCleanablesOfType(cleanable->type) < MaxActive(cleanable->type))
        ActivateRandomCleanable(cleanable->type, cleanable);
}

int CleanablesManager::CountActiveCleanablesOfType(eCleanable type) const {
    int n = 0;
    for (const auto& ref : cleanablesList) {
        const CleanableItem* spot = ref.Get();
        if (spot && spot->isType(type) && spot->isEnabled()) ++n;
    }
    return n;
}

bool CleanablesManager::ActivateRandomCleanable(eCleanable type, const CleanableItem* notMe) {
    const size_t n = cleanablesList.size();
    if (n == 0) return false;
    engine::Vector2 eye;
    const engine::Camera* camera = engine::Camera::GetMain();
    if (camera) {
        const engine::Vector3 p = camera->GetTransform()->GetPosition();
        eye = {p.x, p.y};
    }
    const float reach = RespawnDistance();
    const size_t start = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    for (size_t k = 0; k < n; ++k) {
        // The modulo wraps the walk round the list: with 5 spots and start 3 the order is 3, 4, 0,
        // 1, 2.
        CleanableItem* spot = cleanablesList[(start + k) % n].Get();
        if (!spot || spot == notMe || !spot->isType(type) || spot->isEnabled()) continue;
        const engine::Vector3 p = spot->GetTransform()->GetPosition();
        const engine::Vector2 d{p.x - eye.x, p.y - eye.y};
        // Compares squares to avoid a root, and a spot exactly at the limit is still too near:
        // with reach 10, an offset of (6, 8) gives 100 <= 100 and is skipped. Without a main
        // camera distance does not matter.
        if (camera && d.SqrMagnitude() <= reach * reach) continue;
        spot->SetIsEnabled(true);
        return true;
    }
    return false;
}

CleanableItem* CleanablesManager::GetRandomCleanable(eCleanable type, const CleanableItem* notMe,
                                                     bool bActive) {
    const size_t n = cleanablesList.size();
    if (n == 0) return nullptr;
    const size_t start = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    for (size_t k = 0; k < n; ++k) {
        CleanableItem* spot = cleanablesList[(start + k) % n].Get();
        if (spot && spot != notMe && spot->isType(type) && spot->isEnabled() == bActive) return spot;
    }
    return nullptr;
}

CleanableItem* CleanablesManager::GetClosestCleanable(engine::Vector2 pos, eCleanable type,
                                                      const CleanableItem* notMe, bool bActive) {
    CleanableItem* best = nullptr;
    // Starting from the squared radius makes the strict comparison below reject spots at or beyond
    // kMaxDistance as well as ties.
    float bestSq = kMaxDistance * kMaxDistance;
    for (const auto& ref : cleanablesList) {
        CleanableItem* spot = ref.Get();
        if (!spot || spot == notMe || !spot->isType(type) || spot->isEnabled() != bActive) continue;
        const engine::Vector3 p = spot->GetTransform()->GetPosition();
        const float sq = engine::Vector2{p.x - pos.x, p.y - pos.y}.SqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = spot;
        }
    }
    return best;
}

void CleanablesManager::Restock() {
    for (const eCleanable kind : kKinds) {
        // Shows one spot at most per kind and call, so a kind with 1 shown and a limit of 4 needs
        // at least three checks to fill up.
        if (CountActiveCleanablesOfType(kind) < MaxActive(kind)) ActivateRandomCleanable(kind, nullptr);
    }
}

void CleanablesManager::UpdateManager() {
    restockTimer -= engine::Time::DeltaTime();
    if (restockTimer > 0.0f) return;
    Restock();
    // Restarts from the full interval whether or not a spot was found; time past zero is not
    // carried over.
    restockTimer = restockCheckInterval;
}

void CleanablesManager::DescribeRecord(SaveArchive& record) {
    record.Value("Restock", restockTimer, {.fallback = restockCheckInterval});
    for (const eCleanable kind : kKinds) {
        // Gathered in list order, which pairs spots with entries on loading; spots that no longer
        // exist take no place.
        std::vector<CleanableItem*> spots;
        for (const auto& ref : cleanablesList) {
            if (CleanableItem* spot = ref.Get(); spot && spot->isType(kind)) spots.push_back(spot);
        }
        std::vector<SpotRecord> entries;
        if (record.IsWriting()) {
            for (const CleanableItem* spot : spots)
                entries.push_back({spot->isEnabled(), spot->GetTransform()->GetPosition()});
        }
        const bool found = record.List(engine::FieldCodec<eCleanable>::Format(kind), "Cleanable", entries,
                                       [](SaveArchive& e, SpotRecord& r) {
                                           e.Value("Enabled", r.enabled, {.fallback = true});
                                           e.Vector3("Position", "X", "Y", "Z", r.position);
                                       },
                                       {.xmlCount = "Count"});
        // When writing, or when the record has no list for this kind, the spots stay as they are.
        if (!record.IsReading() || !found) continue;
        // In the order written: the first record is the first spot's.
        for (size_t i = 0; i < spots.size() && i < entries.size(); ++i) {
            spots[i]->GetTransform()->SetPosition(entries[i].position);
            // Set directly, without comparing against the limit, so the saved state wins over what
            // registration chose.
            spots[i]->SetIsEnabled(entries[i].enabled);
        }
    }
}

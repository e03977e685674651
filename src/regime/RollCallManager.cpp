// Shakedown targets.
#include "regime/RollCallManager.h"

#include <algorithm>

#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveArchive.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Draws and keeps the ids of those whose desks are searched at roll calls. StartManager subscribes
// the events and readies two empty lists, and PreLoad fills the current one. A RollCall event then
// arms a single RoutineEnded handler, which switches to the other list and draws it anew.
// DescribeRecord saves and restores the index and both lists, replacing whatever was drawn before.
ENGINE_REGISTER_COMPONENT(RollCallManager)

RollCallManager* RollCallManager::c_Instance = nullptr;

namespace {
constexpr const char* kLog = "RollCallManager";
constexpr int kLists = 2;

// Gives an empty string when the player, the character or its id is missing, which DrawTargets
// takes as no player to pick.
std::string PlayersId() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    return c && c->characterID ? *c->characterID : std::string();
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void RollCallManager::Awake() {
    // The first instance stays. The extra one leaves c_Instance alone here, and its OnDestroy does
    // too, since that clears the pointer only when it is its own.
    if (c_Instance && c_Instance != this) {
        engine::Log::Warning("a second roll-call manager removes itself", kLog);
        engine::Destroy(this);
        return;
    }
    c_Instance = this;
}

void RollCallManager::OnDestroy() {
    // RoutineEnded is included because the manager may be destroyed in the middle of a roll call,
    // with that handler still armed.
    AIWorldEventMan::RollCall.Unsubscribe(this, &RollCallManager::RollCall);
    AIWorldEventMan::PreLoad.Unsubscribe(this, &RollCallManager::PreLoad);
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &RollCallManager::RollCallEnded);
    if (c_Instance == this) c_Instance = nullptr;
}

void RollCallManager::StartManager() {
    Register();
    // Each event is unsubscribed before it is subscribed, so starting the manager again does not
    // leave a handler registered twice.
    AIWorldEventMan::RollCall.Unsubscribe(this, &RollCallManager::RollCall);
    AIWorldEventMan::RollCall.Subscribe(this, &RollCallManager::RollCall);
    AIWorldEventMan::PreLoad.Unsubscribe(this, &RollCallManager::PreLoad);
    AIWorldEventMan::PreLoad.Subscribe(this, &RollCallManager::PreLoad);
    m_Names = NamesManager::GetInstance();
    const MapData* map = MapsConfiguration::CurrentMapData();
    // The result overwrites the authored value, so a later start on a map without its own chance
    // falls back on the value last in use.
    m_fChancePlayerIsPicked =
        ChanceInUse(map ? map->m_fChancePlayersDeskIsSearched : 0.0f, m_fChancePlayerIsPicked);
    ResetLists();
}

void RollCallManager::ResetLists() {
    if (!m_ShakedownTargetsArray) {
        m_ShakedownTargetsArray.emplace(kLists);
        return;
    }
    // Empties the lists but keeps both of them, so indices 0 and 1 stay valid.
    for (auto& list : *m_ShakedownTargetsArray) list.clear();
}

float RollCallManager::ChanceInUse(float mapChance, float authored) {
    // With 0.05 authored, a map chance of 0 gives 0.05, 0.3 gives 0.3 and 1.5 is cut to 1.
    return std::min(mapChance > 0.0f ? mapChance : authored, 1.0f);
}

// ---------------------------------------------------------------- the events

void RollCallManager::PreLoad() {
    // One draw per start: a further PreLoad would otherwise replace the targets already drawn.
    AIWorldEventMan::PreLoad.Unsubscribe(this, &RollCallManager::PreLoad);
    SetShakedownTargets(m_CurrentArrayIndex);
}

void RollCallManager::RollCall() {
    // Once per roll call, however often the event comes within it.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &RollCallManager::RollCallEnded);
    // Armed only from a roll call on, so the ends of other routines do not switch the lists.
    AIWorldEventMan::RoutineEnded.Subscribe(this, &RollCallManager::RollCallEnded);
}

void RollCallManager::RollCallEnded() {
    // Disarmed before anything else, so the next routine's end is ignored until another roll call
    // comes.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &RollCallManager::RollCallEnded);
    // Flips between 0 and 1; an index outside the lists, which a loaded record may bring, becomes
    // 0.
    m_CurrentArrayIndex = m_CurrentArrayIndex == 0 ? 1 : 0;
    SetShakedownTargets(m_CurrentArrayIndex);
}

// ---------------------------------------------------------------- the draw

void RollCallManager::SetShakedownTargets(int i) {
    if (TutorialLevelMan::IsTutorialLevel()) return;
    if (!m_ShakedownTargetsArray || i < 0 || i >= static_cast<int>(m_ShakedownTargetsArray->size())) return;
    // Tries again when the names were not there at the start or have gone since.
    if (!m_Names) m_Names = NamesManager::GetInstance();
    (*m_ShakedownTargetsArray)[static_cast<size_t>(i)] =
        DrawTargets(m_Names.Get(), PlayersId(), m_fChancePlayerIsPicked);
}

std::vector<std::string> RollCallManager::DrawTargets(const NamesManager* names, const std::string& playerId,
                                                      float chance) {
    std::vector<std::string> targets;
    // A chance of 1 is every time, even for a draw of exactly 1.
    const float r = engine::Random::Value();
    std::string primary;
    // With a chance of 0.05, r = 0.03 picks the player and r = 0.4 a random inmate. The value is
    // drawn even without a player id, so the shared random source moves on either way.
    if (!playerId.empty() && (r < chance || chance >= 1.0f)) {
        primary = playerId;
    } else if (names) {
        primary = names->GetRandomIDAndNamePair("Inmate").first;
    }
    if (primary.empty()) {
        engine::Log::Info("no inmate to search the desk of at the next roll call", kLog);
        return targets;
    }
    targets.push_back(primary);
    // The secondary: uniformly among the other inmates, drawn once.
    const auto& inmates = names ? names->InmateNames : std::vector<NamesManager::IdAndName>{};
    // Compares ids, not names. When the player is primary and no inmate has that id, all inmates
    // count.
    const auto others = static_cast<int>(std::count_if(
        inmates.begin(), inmates.end(), [&](const auto& pair) { return pair.first != primary; }));
    if (others == 0) {
        engine::Log::Info("no second inmate to search the desk of at the next roll call", kLog);
        return targets;
    }
    int pick = engine::Random::Range(0, others);
    for (const auto& [id, name] : inmates) {
        if (id == primary) continue;
        // Counts down over the others only. With inmates A, B, C and primary B, others is 2: a
        // pick of 1 passes A, skips B and takes C.
        if (pick-- == 0) {
            targets.push_back(id);
            break;
        }
    }
    return targets;
}

std::optional<std::string> RollCallManager::GetShakedownTargetID(int iIndex) {
    if (!m_ShakedownTargetsArray) return std::nullopt;
    auto& lists = *m_ShakedownTargetsArray;
    // Repairs the stored index itself, not just this lookup, so later calls and the next save use
    // 0 as well.
    if (m_CurrentArrayIndex < 0 || m_CurrentArrayIndex >= static_cast<int>(lists.size()))
        m_CurrentArrayIndex = 0;
    if (lists.empty()) return std::string();
    const auto& list = lists[static_cast<size_t>(m_CurrentArrayIndex)];
    if (iIndex < 0 || iIndex >= static_cast<int>(list.size())) return std::string();
    return list[static_cast<size_t>(iIndex)];
}

// ---------------------------------------------------------------- the record

void RollCallManager::DescribeRecord(SaveArchive& record) {
    // Works on local copies, so one sequence of calls serves both writing and reading, and the
    // members change only after a read.
    int index = m_CurrentArrayIndex;
    std::vector<std::vector<std::string>> lists(kLists);
    if (record.IsWriting() && m_ShakedownTargetsArray) {
        // Both bounds are checked because the public array may hold another number of lists; the
        // record has two in any case.
        for (size_t i = 0; i < lists.size() && i < m_ShakedownTargetsArray->size(); ++i) {
            for (const std::string& id : (*m_ShakedownTargetsArray)[i])
                if (!id.empty()) lists[i].push_back(id);
        }
    }
    record.Value("CurrentIndex", index);
    for (int i = 0; i < kLists; ++i) {
        const std::string name = "Queue" + std::to_string(i);
        auto& ids = lists[static_cast<size_t>(i)];
        // The typed text format takes the ids as one string array, the others as a list of entries
        // with an ID each. Names and order must stay the same for existing saves to load.
        if (record.Is(SaveFormat::TypedText)) {
            record.StringArray(name, "ID", ids);
        } else {
            record.List(name, "Target", ids,
                        [](SaveArchive& entry, std::string& id) { entry.Value("ID", id); },
                        {.xmlCount = "Count"});
        }
    }
    if (!record.IsReading()) return;
    // An index outside the lists is taken as 0 when the targets are asked for.
    m_CurrentArrayIndex = index;
    // Creates the lists if the manager has none yet and drops ids drawn earlier; without it the
    // loaded ids would be added to them.
    ResetLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        for (const std::string& id : lists[i])
            if (!id.empty()) (*m_ShakedownTargetsArray)[i].push_back(id);
    }
}

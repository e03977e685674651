// Statistics system: creation and linking, rules, changes, per-user profile records, loading.
#include "platform/StatSystem.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/SocialAccountManager.h"

// Keeps counters and id sets in memory, judges achievement rules on each change and mirrors the
// values into the profile per user. A change enters through IncStat, SetStat or AddIDStat, which
// update the statistic, check the rules linked to it and then store its record. Until LoadStats
// has run, changes are also collected in m_Held, which that load folds into the stored values.
// Statistics, rules and achievements are joined by raw pointers, so the vectors must keep the size
// InitStats gives them, and InitDone must run before a change can reach a rule.
StatSystem* StatSystem::s_Instance = nullptr;

namespace {

// Without an AchievementsManager the report is dropped, not kept for later.
void ReportProgress(StatSystem::Achievement& a, float progress) {
    if (AchievementsManager* m = AchievementsManager::instance()) m->UpdateAchievementProgress(a, progress);
}

void ReportComplete(StatSystem::Achievement& a) {
    if (AchievementsManager* m = AchievementsManager::instance()) m->CompleteAchievement(a);
}

// An id set is measured by its distinct ids, not by how often they were added: with id 5 added
// three times and id 9 once the count is 2, so GREATER_THAN_EQUAL 3 fails.
bool Holds(const StatSystem::Stat& s, StatSystem::StatCompare compare, float ref) {
    if (s.m_Type == StatSystem::ST_COUNTER) {
        if (compare == StatSystem::EQUAL) return s.m_Value == ref;
        if (compare == StatSystem::GREATER_THAN_EQUAL) return s.m_Value >= ref;
        return false;
    }
    const float distinct = static_cast<float>(s.m_IDHolder.size());
    if (compare == StatSystem::EQUAL) return distinct == ref;
    if (compare == StatSystem::GREATER_THAN_EQUAL) return distinct >= ref;
    return s.m_IDHolder.count(static_cast<int>(ref)) > 0;
}

}  // namespace

// ---------------------------------------------------------------- rules

bool StatSystem::StatRule::Check(bool& bRuleJustMadeTrueByNewValue, float newValue) const {
    if (!m_Stat) return false;
    const bool holds = Holds(*m_Stat, m_Compare, m_RefValue);
    // Other rules leave the caller's flag as it came in. CheckStatRulesLinkedToStat relies on
    // this: it starts the flag at true, so a counter's rule counts as just made at each change.
    if (holds && m_Stat->m_Type == ST_ID_HOLDER && m_Compare == HAS_ID)
        bRuleJustMadeTrueByNewValue = static_cast<int>(newValue) == static_cast<int>(m_RefValue);
    return holds;
}

float StatSystem::StatRule::GetProgress() const {
    if (!m_Stat) return 0.0f;
    if (m_Stat->m_Type == ST_COUNTER) {
        // A value of 30 against a reference of 120 gives 0.25; a value of 150 is capped to 1.
        const float p = m_Stat->m_Value / m_RefValue;
        return p > 1.0f ? 1.0f : p;
    }
    return Holds(*m_Stat, m_Compare, m_RefValue) ? 1.0f : 0.0f;
}

bool StatSystem::Achievement::Check() const {
    // Starts from the neutral value of the combiner, true for C_AND and false for C_OR, so that
    // the first rule decides the result so far.
    bool result = m_Combiner == C_AND;
    for (int i = 0; i < m_RuleCount; ++i) {
        bool justMade = false;
        const bool r = m_Rules[i]->Check(justMade, 0.0f);
        if (m_Combiner == C_NA)
            result = r;
        else if (m_Combiner == C_OR)
            result = result || r;
        else
            result = result && r;
    }
    return result;
}

float StatSystem::Achievement::CalcProgress() {
    if (m_Rules.empty()) {
        m_progress = 0.0f;
        return m_progress;
    }
    float sum = 0.0f;
    for (int i = 0; i < m_RuleCount; ++i) sum += m_Rules[i]->GetProgress();
    // Divides by the slots, not by the rules filled in: two rules at 1 and 0.5 in four slots give
    // 0.375.
    m_progress = sum / static_cast<float>(m_Rules.size());
    return m_progress;
}

// ---------------------------------------------------------------- creation

void StatSystem::InitStats(int statCount, int achievementCount) {
    // The sizes are fixed here because SetUpAchievement and InitDone keep pointers to the
    // elements; growing either vector later would leave those pointers dangling.
    m_Stats.assign(statCount > 0 ? static_cast<size_t>(statCount) : 0, Stat{});
    // Cleared and resized instead of assigned, since an Achievement owns its rules through
    // unique_ptr and cannot be copied.
    m_Achievements.clear();
    m_Achievements.resize(achievementCount > 0 ? static_cast<size_t>(achievementCount) : 0);
    m_StatsRules.clear();
    m_StatCreateCount = 0;
    m_AchievementCreateCount = 0;
}

void StatSystem::CreateStat(const std::string& statName, int ID, int statType) {
    if (m_StatCreateCount >= m_Stats.size()) return;
    Stat& s = m_Stats[m_StatCreateCount++];
    s.m_Name = statName;
    s.m_ID = ID;
    s.m_Type = statType == ST_ID_HOLDER ? ST_ID_HOLDER : ST_COUNTER;
    s.m_IDHolder.clear();
}

void StatSystem::CreateAchievement(const std::string& achievementName, const std::string& platformID,
                                   int achievementID, int numberRules, int combiner) {
    if (m_AchievementCreateCount >= m_Achievements.size()) return;
    Achievement& a = m_Achievements[m_AchievementCreateCount++];
    a.m_Name = achievementName;
    a.m_PlatformID = platformID;
    a.m_AchievementID = achievementID;
    a.m_Combiner = combiner == C_AND ? C_AND : combiner == C_OR ? C_OR : C_NA;
    a.m_Rules.clear();
    a.m_Rules.resize(numberRules > 0 ? static_cast<size_t>(numberRules) : 0);
    a.m_RuleCount = 0;
    a.m_progress = 0.0f;
}

// Both the achievement and the statistic must have been created already. The achievement owns the
// new rule, while m_StatsRules and later the statistic just borrow it. A compareFunc that is not
// recognised becomes EQUAL.
void StatSystem::SetUpAchievement(int achievementID, int statID, float refValue, int compareFunc) {
    Achievement* a = FindAchievement(achievementID);
    Stat* s = FindStat(statID);
    if (!a || !s || a->m_RuleCount >= static_cast<int>(a->m_Rules.size())) return;
    auto rule = std::make_unique<StatRule>();
    rule->m_Stat = s;
    rule->m_RefValue = refValue;
    rule->m_Compare = compareFunc == HAS_ID               ? HAS_ID
                      : compareFunc == GREATER_THAN_EQUAL ? GREATER_THAN_EQUAL
                                                          : EQUAL;
    // The raw pointer has to be taken before the move below, which leaves rule null.
    m_StatsRules.push_back(rule.get());
    a->m_Rules[a->m_RuleCount++] = std::move(rule);
}

void StatSystem::InitDone() {
    // Old links are dropped first, so a second call does not link a rule twice.
    for (Stat& s : m_Stats) s.m_RefStats.clear();
    for (unsigned i = 0; i < m_AchievementCreateCount; ++i) {
        Achievement& a = m_Achievements[i];
        for (int r = 0; r < a.m_RuleCount; ++r) {
            StatRule* rule = a.m_Rules[r].get();
            rule->m_RefAchievements.assign(1, &a);
            // A statistic used by two rules of one achievement gets two entries, so a change
            // visits that achievement twice; the second visit finds its progress already up to
            // date.
            rule->m_Stat->m_RefStats.push_back(rule);
        }
    }
    m_StatsRules.clear();
}

StatSystem::Stat* StatSystem::FindStat(int ID) {
    for (size_t i = 0; i < m_StatCreateCount; ++i) {
        if (m_Stats[i].m_ID == ID) return &m_Stats[i];
    }
    return nullptr;
}

StatSystem::Achievement* StatSystem::FindAchievement(int ID) {
    for (size_t i = 0; i < m_AchievementCreateCount; ++i) {
        if (m_Achievements[i].m_AchievementID == ID) return &m_Achievements[i];
    }
    return nullptr;
}

StatSystem::Achievement* StatSystem::FindAchievement(const std::string& name) {
    for (size_t i = 0; i < m_AchievementCreateCount; ++i) {
        if (m_Achievements[i].m_Name == name) return &m_Achievements[i];
    }
    return nullptr;
}

float StatSystem::GetStat(int ID) const {
    for (size_t i = 0; i < m_StatCreateCount; ++i) {
        if (m_Stats[i].m_ID == ID) return m_Stats[i].m_Value;
    }
    return 0.0f;
}

int StatSystem::GetIDStatTotal(int ID) {
    Stat* s = FindStat(ID);
    if (!s || s->m_Type != ST_ID_HOLDER) return 0;
    return static_cast<int>(s->m_IDHolder.size());
}

int StatSystem::GetIDStatIDFromIndex(int ID, int index) {
    Stat* s = FindStat(ID);
    if (!s || s->m_Type != ST_ID_HOLDER || index < 0 || index >= static_cast<int>(s->m_IDHolder.size()))
        return -1;
    // The map is sorted by id, so an index is not stable: with ids 3 and 7, index 1 gives 7, and
    // once 5 is added it gives 5.
    auto it = s->m_IDHolder.begin();
    std::advance(it, index);
    return it->first;
}

// ---------------------------------------------------------------- changes

void StatSystem::CheckStatRulesLinkedToStat(Stat& stat, float newValue) {
    bool anyHeld = false;
    for (StatRule* rule : stat.m_RefStats) {
        bool justMade = true;
        if (rule->Check(justMade, newValue)) anyHeld = true;
        // anyHeld stays set for the rest of the loop, so the achievements of a later rule are
        // checked even if that rule does not hold. Achievement::Check still decides from the rules
        // themselves.
        if (justMade && anyHeld) CheckAchievementsLinkedToStatRule(*rule);
        for (Achievement* a : rule->m_RefAchievements) {
            const float old = a->m_progress;
            const float now = a->CalcProgress();
            // Full progress is not sent from here, because completion is reported through
            // CheckAchievementsLinkedToStatRule.
            if (now != old && now < 1.0f) ReportProgress(*a, now);
        }
    }
}

// Nothing here remembers earlier reports: a completed achievement whose counter rule still holds
// is reported again at the next change.
void StatSystem::CheckAchievementsLinkedToStatRule(StatRule& rule) {
    for (Achievement* a : rule.m_RefAchievements) {
        if (a->Check()) ReportComplete(*a);
    }
}

float StatSystem::IncStat(int ID, float inc) {
    Stat* s = FindStat(ID);
    if (!s) return 0.0f;
    s->m_Value += inc;
    if (!m_bLoaded) m_Held[ID].inc += inc;
    // Rules are checked before the first load too, on the value in memory alone; LoadStats checks
    // them again once the stored value is included.
    CheckStatRulesLinkedToStat(*s, s->m_Value);
    if (m_bLoaded) {
        StoreStat(*s, UserId());
        m_bUnSavedStatChange = true;
    }
    return s->m_Value;
}

void StatSystem::SetStat(int ID, float value) {
    Stat* s = FindStat(ID);
    if (!s) return;
    s->m_Value = value;
    if (!m_bLoaded) {
        Held& h = m_Held[ID];
        h.set = true;
        h.setValue = value;
        // A set discards the increments held before it. Adding 2 and then setting 5 loads as 5,
        // while setting 5 and then adding 2 loads as 7.
        h.inc = 0.0f;
    }
    CheckStatRulesLinkedToStat(*s, s->m_Value);
    if (m_bLoaded) {
        StoreStat(*s, UserId());
        m_bUnSavedStatChange = true;
    }
}

void StatSystem::AddIDStat(int ID, int itemID) {
    Stat* s = FindStat(ID);
    if (!s || s->m_Type != ST_ID_HOLDER) return;
    ++s->m_IDHolder[itemID];
    if (!m_bLoaded) ++m_Held[ID].ids[itemID];
    // The id travels as a float, which represents whole numbers exactly up to 16777216; larger ids
    // could be mistaken for a neighbour by a HAS_ID rule.
    CheckStatRulesLinkedToStat(*s, static_cast<float>(itemID));
    if (!m_bLoaded) return;
    StoreStat(*s, UserId());
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
    // This save also covers counter changes still waiting for Update, so the flag is cleared and
    // the interval starts again.
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::ResetStat(int ID) {
    Stat* s = FindStat(ID);
    if (!s) return;
    s->m_Value = 0.0f;
    if (!m_bLoaded) {
        Held& h = m_Held[ID];
        h.set = true;
        h.setValue = 0.0f;
        h.inc = 0.0f;
    } else {
        StoreStat(*s, UserId());
        if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
        m_bUnSavedStatChange = false;
        m_LastSaveTime = engine::Time::RealtimeSinceStartup();
    }
    for (StatRule* rule : s->m_RefStats) {
        for (Achievement* a : rule->m_RefAchievements) a->CalcProgress();
    }
}

// Sends the progress of each created achievement, whether or not it changed and even when it is
// full.
void StatSystem::UpdateAllAchievements() {
    for (unsigned i = 0; i < m_AchievementCreateCount; ++i)
        ReportProgress(m_Achievements[i], m_Achievements[i].CalcProgress());
}

// ---------------------------------------------------------------- profile records

std::string StatSystem::UserId() {
    SocialAccountManager* social = SocialAccountManager::instance();
    return social ? social->GetLocalPlayerId() : std::string();
}

bool StatSystem::IsSignedIn() {
    SocialAccountManager* social = SocialAccountManager::instance();
    return social && social->IsLocalPlayerAuthenticated();
}

// Default is also the answer when there is no profile store.
int StatSystem::SaveGetInt(const std::string& key, int Default) const {
    ExtendedSave* p = ExtendedSave::Instance();
    return p ? p->GetInt(key + UserId(), Default) : Default;
}

float StatSystem::SaveGetFloat(const std::string& key, float Default) const {
    ExtendedSave* p = ExtendedSave::Instance();
    return p ? p->GetFloat(key + UserId(), Default) : Default;
}

std::string StatSystem::SaveGetString(const std::string& key, const std::string& Default) const {
    ExtendedSave* p = ExtendedSave::Instance();
    return p ? p->GetString(key + UserId(), Default) : Default;
}

void StatSystem::SaveSetInt(const std::string& key, int value) {
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(key + UserId(), value);
}

void StatSystem::SaveSetFloat(const std::string& key, float value) {
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetFloat(key + UserId(), value);
}

void StatSystem::SaveSetString(const std::string& key, const std::string& value) {
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetString(key + UserId(), value);
}

// Leaves autosave on when it returns, whatever it was before, so a caller in the middle of its own
// batch has to switch it off again.
void StatSystem::StoreStat(const Stat& stat, const std::string& user) {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!profile) return;
    const std::string base = stat.m_Name;
    const std::string n = std::to_string(stat.m_ID);
    profile->SetAutoSave(false);
    profile->SetInt(base + "_ID_" + n + user, stat.m_ID);
    profile->SetInt(base + "_TYPE_" + n + user, stat.m_Type);
    if (stat.m_Type == ST_ID_HOLDER) {
        profile->SetInt(base + "_HS_" + n + user, static_cast<int>(stat.m_IDHolder.size()));
        int k = 0;
        // k numbers the pairs by position, not by id, and the stored "_HS_" count limits how many
        // ReadStat takes back. In the key the statistic's id and k run together: id 1012 with k 3
        // gives "_KEY_10123" before the user.
        for (const auto& [id, count] : stat.m_IDHolder) {
            const std::string kk = std::to_string(k++);
            profile->SetInt(base + "_KEY_" + n + kk + user, id);
            profile->SetInt(base + "_V_" + n + kk + user, count);
        }
    } else {
        profile->SetFloat(base + "_V_" + n + user, stat.m_Value);
    }
    profile->SetAutoSave(true);
}

void StatSystem::ReadStat(Stat& stat, const std::string& user) {
    ExtendedSave* profile = ExtendedSave::Instance();
    const std::string base = stat.m_Name;
    const std::string n = std::to_string(stat.m_ID);
    // A missing record reads as 0 and an offline record that was already merged holds -1. Neither
    // is in STAT_IDS, so both count as no record.
    const int id = profile ? profile->GetInt(base + "_ID_" + n + user, 0) : 0;
    if (id != stat.m_ID) {
        // No record for this user: the statistic starts afresh, so offline play merged into it
        // next is counted once.
        stat.m_Value = 0.0f;
        stat.m_IDHolder.clear();
        return;
    }
    // The type stored in the record picks the branch, not stat.m_Type.
    const int type = profile->GetInt(base + "_TYPE_" + n + user, 0);
    if (type != 0) {
        stat.m_IDHolder.clear();
        const int count = profile->GetInt(base + "_HS_" + n + user, 0);
        for (int k = 0; k < count; ++k) {
            const std::string kk = std::to_string(k);
            const int key = profile->GetInt(base + "_KEY_" + n + kk + user, 0);
            stat.m_IDHolder[key] = profile->GetInt(base + "_V_" + n + kk + user, 0);
        }
    } else {
        stat.m_Value = profile->GetFloat(base + "_V_" + n + user, 0.0f);
    }
}

// Needs a profile store, which LoadStats checks before calling. The offline record is the one
// whose keys have no user suffix. A counter is summed, so 40 for the user and 15 offline give 55,
// and an id set gains the offline ids. The result is stored under the user.
void StatSystem::MergeOffline(Stat& stat) {
    ExtendedSave* profile = ExtendedSave::Instance();
    const std::string base = stat.m_Name;
    const std::string n = std::to_string(stat.m_ID);
    if (profile->GetInt(base + "_ID_" + n, 0) != stat.m_ID) return;
    if (profile->GetInt(base + "_TYPE_" + n, 0) != 0) {
        const int count = profile->GetInt(base + "_HS_" + n, 0);
        for (int k = 0; k < count; ++k) {
            const std::string kk = std::to_string(k);
            const int key = profile->GetInt(base + "_KEY_" + n + kk, 0);
            stat.m_IDHolder[key] = profile->GetInt(base + "_V_" + n + kk, 0);
            profile->SetInt(base + "_KEY_" + n + kk, 0);
            profile->SetInt(base + "_V_" + n + kk, 0);
        }
    } else {
        stat.m_Value += profile->GetFloat(base + "_V_" + n, 0.0f);
        profile->SetFloat(base + "_V_" + n, 0.0f);
    }
    StoreStat(stat, UserId());
    // Needed again because StoreStat has just switched autosave back on.
    profile->SetAutoSave(false);
    // Marks the offline record as used up. The next ReadStat or MergeOffline finds an id that does
    // not match and takes nothing, so the same play is not counted twice.
    profile->SetInt(base + "_ID_" + n, -1);
    profile->SetInt(base + "_TYPE_" + n, 0);
}

void StatSystem::LoadStats() {
    ExtendedSave* profile = ExtendedSave::Instance();
    const std::string user = UserId();
    // Overwrites the values in memory with the record. Changes made after the first load were
    // stored as they happened, and earlier ones are still in m_Held.
    for (unsigned i = 0; i < m_StatCreateCount; ++i) ReadStat(m_Stats[i], user);

    // Changes made before the first load, on top of the stored record.
    const bool applyHeld = !m_bLoaded && !m_Held.empty();
    // Set after applyHeld has been worked out; the other way round, the held changes would never
    // be applied.
    m_bLoaded = true;
    if (applyHeld) {
        for (auto& [id, held] : m_Held) {
            Stat* s = FindStat(id);
            if (!s) continue;
            // The set value goes in before the increments that followed it. A stored 100 with 5
            // held becomes 105, while a held set to 0 followed by 5 becomes 5.
            if (held.set) s->m_Value = held.setValue;
            s->m_Value += held.inc;
            for (const auto& [item, count] : held.ids) s->m_IDHolder[item] += count;
            StoreStat(*s, user);
        }
    }
    // Recomputed without a report, so the rule checks below see no change in progress and can send
    // completions alone.
    for (unsigned i = 0; i < m_AchievementCreateCount; ++i) m_Achievements[i].CalcProgress();
    if (applyHeld) {
        // A second pass, so that an achievement spanning several statistics is judged with all
        // held changes in place, not just those applied so far.
        for (auto& [id, held] : m_Held) {
            Stat* s = FindStat(id);
            if (!s) continue;
            if (s->m_Type == ST_ID_HOLDER) {
                for (const auto& [item, count] : held.ids)
                    CheckStatRulesLinkedToStat(*s, static_cast<float>(item));
            } else {
                CheckStatRulesLinkedToStat(*s, s->m_Value);
            }
        }
        m_Held.clear();
        if (profile) profile->Save();
        m_LastSaveTime = engine::Time::RealtimeSinceStartup();
        m_bUnSavedStatChange = false;
    }

    // The stored name is that of the last load, empty for an offline one. Loads as A, offline and
    // A again therefore merge at the last step, while two loads in a row as A do not.
    if (profile && IsSignedIn() && user != profile->GetString("PreviosusUser", "")) {
        profile->SetAutoSave(false);
        std::vector<float> before(m_AchievementCreateCount);
        for (unsigned i = 0; i < m_AchievementCreateCount; ++i) before[i] = m_Achievements[i].m_progress;
        for (unsigned i = 0; i < m_StatCreateCount; ++i) MergeOffline(m_Stats[i]);
        for (unsigned i = 0; i < m_AchievementCreateCount; ++i) {
            const float now = m_Achievements[i].CalcProgress();
            // The progress in before was taken after the held changes were applied, so a
            // difference here comes from the merge.
            if (now != before[i]) ReportProgress(m_Achievements[i], now);
        }
        profile->SetAutoSave(true);
        profile->Save();
    }
    // Written for an offline load as well; otherwise the same user signing in again would look
    // unchanged and the offline play would stay unmerged.
    if (profile) profile->SetString("PreviosusUser", user);
}

// ---------------------------------------------------------------- frame and lifetime

void StatSystem::Update() {
    if (!m_bUnSavedStatChange) return;
    const float now = engine::Time::RealtimeSinceStartup();
    // The interval runs from the last save, not from the change. After a save at 100 s, a change
    // at 110 s waits until just past 130 s, while a change at 500 s is written by the next Update.
    if (now - m_LastSaveTime <= kStatSaveInterval) return;
    m_LastSaveTime = now;
    m_bUnSavedStatChange = false;
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
}

// Treats the profile as just saved: it drops the pending write and restarts the interval, but
// writes nothing itself.
void StatSystem::ResetSaveTime() {
    m_bUnSavedStatChange = false;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

// A second instance returns before touching anything, so the first stays current. Statistics have
// to be created after this call, because it sets the create counts back to 0 and the lookups stop
// at those counts.
void StatSystem::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    m_bUnSavedStatChange = false;
    m_StatCreateCount = 0;
    m_AchievementCreateCount = 0;
    m_LastSaveTime = engine::Time::RealtimeSinceStartup();
}

void StatSystem::OnDestroy() {
    // The test keeps the destruction of a second instance from clearing the current one.
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(StatSystem)

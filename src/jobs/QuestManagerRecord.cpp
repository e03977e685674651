// The favours' record "Quest_Manager" in both save formats, and each favour's part of it.
#include <algorithm>

#include "characters/Character.h"
#include "engine/core/Log.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

namespace {

// Carries the manager's favours to and from a save, with one set of describe calls serving both
// directions and both formats. On writing, DescribeRecord has SaveContents fill a QuestRecord per
// favour before the lists are described. On reading, it first takes in the lists, then applies the
// timer, ticket counter, givers and subjects, and last lets ReadQuests build the favours, because
// LoadContents looks its characters up through the manager. XML holds just the accepted favours,
// without tickets or periods; typed text also holds the offered ones.
constexpr const char* kLog = "QuestManager";

// Absence has two spellings, the empty string and the word "NULL", and both must fail here, or
// "NULL" would be looked up as a character or an item.
bool Present(const std::string& s) {
    return !s.empty() && s != "NULL";
}

// Typed text leaves an absent name out; XML writes "NULL" in its place.
void Name(SaveArchive& e, const char* key, std::string& value, int xmlAt) {
    if (e.IsWriting() && e.Is(SaveFormat::TypedText) && !Present(value)) return;
    e.Value(key, value, {.fallback = std::string("NULL"), .xmlAt = xmlAt});
    // An empty text that was read becomes "NULL", so a record holds one spelling of absence
    // afterwards.
    if (value.empty()) value = "NULL";
}

// The typed-text array of character ids under name, each element named entry; a record without
// it reads as none.
void CharacterIds(SaveArchive& record, const char* name, const char* entry, std::vector<std::string>& ids) {
    // Callers pass in a list already filled from the live characters, so without the clear a save
    // lacking the array would keep the present ones. While writing, the list must stay as it is.
    if (!record.StringArray(name, entry, ids) && !record.IsWriting()) ids.clear();
}

// Characters that are gone or have no id are passed over, so the result can be shorter than the
// list and positions do not match.
std::vector<std::string> IdsOf(const std::vector<engine::Ref<Character>>& list) {
    std::vector<std::string> ids;
    for (const auto& c : list) {
        if (const Character* ch = c.Get(); ch && ch->characterID) ids.push_back(*ch->characterID);
    }
    return ids;
}

}  // namespace

void QuestRecord::Describe(SaveArchive& e) {
    e.Value("Type", Type, {.xmlAt = 0});
    Name(e, "QuestGiver", QuestGiver, 1);
    Name(e, "QuestItem", QuestItem, 2);
    Name(e, "QuestItemName", QuestItemName, 3);
    Name(e, "QuestTarget", QuestTarget, 4);
    // The fields marked TypedText have no place in the XML, whose positions run from 0 to 7.
    // LoadContents makes up for them when it reads XML.
    e.Value("ID", ID, {.fallback = -1, .only = SaveFormat::TypedText});
    e.Value("Taken", Taken, {.fallback = false, .only = SaveFormat::TypedText});
    e.Value("Cash", Cash, {.fallback = 0, .textFallback = -1, .xmlAt = 5});
    e.Value("Opinion", Opinion, {.fallback = 0, .textFallback = -1, .xmlAt = 6});
    e.Value("TimeLeft", TimeLeft, {.fallback = 0.0f, .textFallback = -1.0f, .xmlAt = 7});
    e.Value("PeriodID", PeriodID, {.fallback = -1, .only = SaveFormat::TypedText});
}

void QuestCommon::SaveContents(QuestRecord& r) const {
    r.Type = engine::FieldCodec<QuestTypeEnum>::Format(type);
    const Character* giver = questGiver.Get();
    r.QuestGiver = giver && giver->characterID ? *giver->characterID : "NULL";
    // The item is kept by name alone, so loading makes a new object instead of finding the old
    // one.
    r.QuestItem = questItem ? questItem->GetName() : "NULL";
    r.QuestItemName = questItemName.empty() ? "NULL" : questItemName;
    const Character* subject = questSubject.Get();
    r.QuestTarget = subject && subject->characterID ? *subject->characterID : "NULL";
    r.ID = m_id;
    r.Taken = m_isTaken;
    r.Cash = cashReward;
    r.Opinion = opinionReward;
    r.TimeLeft = m_timeLeft;
    // -1 stands for no period, and LoadContents tests for the same value.
    r.PeriodID = questRoutinePeriod ? questRoutinePeriod->GetID() : -1;
}

void QuestCommon::LoadContents(const QuestRecord& r, bool fromXml) {
    QuestManager* manager = QuestManager::GetInstance();
    // RetrieveItemQuest::SetUpQuest reads this flag: when it is set, the item and subject loaded
    // here are kept instead of new ones being chosen.
    bIsLoadedFromSave = true;
    // XML lists accepted favours alone, so a favour read from it counts as taken.
    m_isTaken = fromXml || r.Taken;
    if (Character* giver =
            Present(r.QuestGiver) && manager ? manager->GetQuestGiverByID(r.QuestGiver) : nullptr) {
        questGiver = giver;
        // The link runs both ways, so the giver must learn of the favour too. The indicator below
        // is shown just for a favour still on offer.
        giver->quest = this;
        if (!m_isTaken) giver->SetQuestAvailableIndicatorVisibility(true);
    }
    if (Present(r.QuestItem)) {
        ItemManager* items = ItemManager::GetInstance();
        engine::GameObject* item = items ? items->InstantiateItemByName(r.QuestItem, false) : nullptr;
        if (item) {
            item->GetTransform()->SetParent(GetTransform(), false);
            questItem = item;
        } else {
            // The favour is still loaded, without an item; a retrieve favour then withdraws in
            // SetUpQuest.
            engine::Log::Warning("a saved favour's item \"" + r.QuestItem + "\" is no item of this prison",
                                 kLog);
        }
    }
    if (Present(r.QuestItemName)) questItemName = r.QuestItemName;
    if (Present(r.QuestTarget) && manager) questSubject = manager->GetQuestSubjectByID(r.QuestTarget);
    // The XML holds no ticket: a fresh one, so its item is this favour's alone.
    m_id = fromXml || r.ID < 0 ? nextTicket++ : r.ID;
    cashReward = r.Cash;
    opinionReward = r.Opinion;
    m_timeLeft = r.TimeLeft;
    if (!fromXml && r.PeriodID != -1)
        questRoutinePeriod = RoutineManager::GetDistractionPeriodByID(r.PeriodID);
}

// Appends to the list, so the caller empties it first. A record of unknown kind or without a
// usable template is skipped with a warning and the rest still load.
void QuestManager::ReadQuests(const std::vector<QuestRecord>& records,
                              std::vector<engine::Ref<engine::GameObject>>& into, bool fromXml) {
    for (const QuestRecord& r : records) {
        QuestTypeEnum kind{};
        if (!engine::FieldCodec<QuestTypeEnum>::Parse(r.Type, kind)) {
            engine::Log::Warning("a saved favour of no known kind \"" + r.Type + "\" is skipped", kLog);
            continue;
        }
        engine::GameObject* go = InstanciateQuestByType(kind);
        QuestCommon* quest = go ? go->GetComponent<QuestCommon>() : nullptr;
        if (!quest) {
            engine::Log::Warning("no favour template of the saved kind " + r.Type + "; skipped", kLog);
            // An object made without a QuestCommon joins no list, so it is destroyed here instead
            // of being left behind.
            if (go) engine::Destroy(go);
            continue;
        }
        quest->LoadContents(r, fromXml);
        into.emplace_back(go);
    }
}

void QuestManager::DescribeRecord(SaveArchive& record) {
    const bool text = record.Is(SaveFormat::TypedText);
    // Locals carry the current values out on writing; on reading, the members are changed further
    // down, and just for typed text.
    int32_t ticket = QuestCommon::GetNextTicket();
    float timer = m_nextQuestTimer;
    record.Value("nextQuestTimer", timer, {.fallback = 0.0f, .only = SaveFormat::TypedText});
    record.Value("nextTicket", ticket, {.fallback = 1, .only = SaveFormat::TypedText});

    std::vector<QuestRecord> accepted, offered;
    if (record.IsWriting()) {
        for (const auto& q : activeQuests) {
            const QuestCommon* quest = q ? q->GetComponent<QuestCommon>() : nullptr;
            // An XML record has no PeriodID, from which LoadContents finds a distraction's period
            // again, so that kind is left out there.
            if (!quest || (!text && quest->type == QuestTypeEnum::Distraction)) continue;
            quest->SaveContents(accepted.emplace_back());
        }
        for (const auto& q : availableQuests) {
            if (const QuestCommon* quest = q ? q->GetComponent<QuestCommon>() : nullptr)
                quest->SaveContents(offered.emplace_back());
        }
    }
    const auto describe = [](SaveArchive& e, QuestRecord& r) { r.Describe(e); };
    const bool foundAccepted = record.List("PlayerQuests", "Quest", accepted, describe, {.xmlCount = "Num"});
    std::vector<std::string> givers = IdsOf(m_questGivers), subjects = IdsOf(m_questSubjects);
    if (text) {
        record.List("AvailableQuests", "Quest", offered, describe);
        CharacterIds(record, "QuestsGivers", "Giver", givers);
        CharacterIds(record, "QuestsSubjects", "Subject", subjects);
    }
    // Writing ends here; what follows replaces live state with what was read.
    if (record.IsWriting()) return;

    if (text) {
        m_nextQuestTimer = timer;
        // The counter must be set before ReadQuests, as LoadContents may draw fresh tickets from
        // it.
        QuestCommon::SetNextTicket(ticket);
        // The characters first: each favour finds its giver and subject among them.
        for (const auto& g : m_questGivers) {
            // Indicators are hidden while the old givers can still be reached through the list;
            // LoadContents shows them again for givers with an open offer.
            if (Character* c = g.Get()) c->SetQuestAvailableIndicatorVisibility(false);
        }
        m_questGivers.clear();
        for (const std::string& id : givers) RegisterAsQuestGiver(Character::GetCharacterFromID(id));
        m_questSubjects.clear();
        for (const std::string& id : subjects) RegisterAsQuestSubject(Character::GetCharacterFromID(id));
    }
    // XML without the list leaves the active favours untouched, while typed text without it
    // empties them.
    if (!foundAccepted && !text) return;
    DiscardAll(activeQuests);
    ReadQuests(accepted, activeQuests, !text);
    if (!text) return;
    DiscardAll(availableQuests);
    ReadQuests(offered, availableQuests, false);
}

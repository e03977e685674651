// One favour: giver, subject, item, rewards, timers, ticket, texts and its part of the favours' record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "jobs/QuestTypeEnum.h"
#include "regime/RoutineManager.h"

class Character;
class SaveArchive;

// What one "Quest" entry of the favours' record holds. Absent text is "NULL"; the typed text
// leaves absent names out, the XML writes "NULL".
struct QuestRecord {
    std::string Type;
    std::string QuestGiver = "NULL";
    std::string QuestItem = "NULL";
    std::string QuestItemName = "NULL";
    std::string QuestTarget = "NULL";
    int32_t ID = -1;
    bool Taken = false;
    int32_t Cash = -1;
    int32_t Opinion = -1;
    float TimeLeft = -1.0f;
    int32_t PeriodID = -1;

    // Both formats: typed text by name (absent names left out), XML by position (0 to 7; the
    // ticket, the accepted flag and the period are typed text only).
    void Describe(SaveArchive& e);
};

// On a favour object made from a favour template; the object also carries one kind component.
// The common part starts before the kind: a new favour draws its cash and takes the next ticket
// there, so the kind finds both. Every frame the current timer runs down with game time: an
// offered favour that runs out is withdrawn without penalty, an accepted one fails.
class QuestCommon : public engine::Component {
public:
    using AcceptCallback = std::function<void()>;
    using FailedCallback = engine::Event<bool>;

    // ---- Template values.
    QuestTypeEnum type = QuestTypeEnum::BeatUp;
    int cashRewardMin = 0;
    int cashRewardMax = 0;
    int opinionReward = 0;
    int opinionPenaltyFailure = 15;
    int opinionPenaltyRejected = 5;
    // Seconds on offer, and seconds to do it once accepted.
    float availableTime = 0.0f;
    float expireTime = 0.0f;

    // ---- The favour.
    engine::Ref<Character> questGiver;
    engine::Ref<engine::GameObject> questItem;
    std::string questItemName;
    engine::Ref<Character> questSubject;
    // The distraction's period (a period of the map's schedule); null for none.
    RoutineManager::RoutinePeriod* questRoutinePeriod = nullptr;
    int cashReward = 0;
    AcceptCallback OnQuestAccepted;
    // Raised with true when the player drops the favour, false when it runs out.
    FailedCallback onQuestFailed;
    float m_timeLeft = 0.0f;
    // Made by a record reader: the kind does not choose subject, item or period again.
    bool bIsLoadedFromSave = false;

    int id() const { return m_id; }
    bool isTaken() const { return m_isTaken; }
    // The current limit is set (above epsilon) and the timer has run out.
    bool hasExpired() const;

    // False when the manager refuses (five accepted already, or not on offer).
    bool AcceptQuest();
    // The giver's opinion falls by opinionPenaltyRejected; the offer is withdrawn.
    void RejectQuest();
    // Pays out (message, money, statistics, opinion) and ends the favour.
    void QuestCompleted();
    // Ends an accepted favour with its penalty; wasCancelled when the player dropped it.
    void QuestFailed(bool wasCancelled);
    // The favour has ended (completed, failed, refused, withdrawn): handlers ignore it.
    bool HasEnded() const { return m_ended; }

    // The offer text with its payout; "" for none.
    static std::string GetQuestRequestString(const QuestCommon* quest);
    // The description with its payout; a retrieve favour's starts with the giver's name.
    static std::string GetQuestDiscription(const QuestCommon* quest);
    // "$giver", "$item", "$subject" and "$routine" replaced, in that order.
    static std::string ReplaceQuestKeys(const QuestCommon* quest, std::string value);
    // Keeps the templates allowed on the current map (unchanged without map settings).
    static void ValidateQuestItemsList(std::vector<engine::Template*>& list);
    static int GetNextTicket() { return nextTicket; }
    static void SetNextTicket(int iNewTicket) { nextTicket = iNewTicket; }
    // Tickets start again at 1 (every level start).
    static void ResetStatics() { nextTicket = 1; }

    // The favour's part of a record entry, and reading one. A favour read from a record takes a
    // fresh ticket when the record has none (the XML), so its item is never confused with
    // another favour's.
    void SaveContents(QuestRecord& record) const;
    void LoadContents(const QuestRecord& record, bool fromXml);

    // The kind's start step: true once the common part has started, so kinds may call it.
    void StartCommon();
    bool HasStartedCommon() const { return m_started; }
    // Marks the favour ended; the manager's removal calls it.
    void MarkEnded() { m_ended = true; }

    static void DescribeFields(engine::FieldTable<QuestCommon>& f);

    void Start() override;
    void Update() override;

private:
    static int nextTicket;
    int m_id = -1;
    bool m_isTaken = false;
    bool m_started = false;
    bool m_ended = false;
};

// Favours on the first prison: the favour manager's frame with five favours on offer and five
// accepted (their timers and the damage relay a hit raises), and the frame that opens a giver's
// profile on its favour page.
#include <benchmark/benchmark.h>

#include <memory>

#include "ai/AICharacter_Inmates.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hud/ProfilePanelController.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"
#include "support/FirstPrison.h"

namespace {

// Offers (and accepts) favours until each list holds five; false when they could not be made.
bool FiveAndFive(engine::Application& app, QuestManager& m) {
    const QuestTypeEnum kinds[] = {QuestTypeEnum::BeatUp, QuestTypeEnum::GiveItem, QuestTypeEnum::Distraction,
                                   QuestTypeEnum::RetrieveItem};
    for (int i = 0; i < 40 && (m.NumActiveQuests() < 5 || m.NumAvailableQuests() < 5); ++i) {
        for (Character* c : Character::allCharacters)
            if (c->GetComponent<AICharacter_Inmates>()) c->isAsleep = false;
        m.CreateQuestByType(kinds[i % 4]);
        app.Frame(0.02);
        if (m.NumActiveQuests() < 5 && !m.availableQuests.empty())
            m.availableQuests.front()->GetComponent<QuestCommon>()->AcceptQuest();
    }
    return m.NumActiveQuests() == 5 && m.NumAvailableQuests() == 5;
}

void BM_FavourManagerFrameFiveOfferedFiveAccepted(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(0.02);
    QuestManager* m = QuestManager::GetInstance();
    if (!app || !m) {
        state.SkipWithError("no new game with a favour manager");
        return;
    }
    m->m_nextQuestTimer = 1e9f;
    if (!FiveAndFive(*app, *m)) {
        state.SkipWithError("five and five favours could not be made");
        return;
    }
    // Timers that never run out while measured.
    for (const auto& q : m->availableQuests) q->GetComponent<QuestCommon>()->m_timeLeft = 1e9f;
    for (const auto& q : m->activeQuests) q->GetComponent<QuestCommon>()->m_timeLeft = 1e9f;
    Character* victim = nullptr;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AICharacter_Inmates>() && !victim) victim = c;
    for (auto _ : state) {
        m->UpdateManager();
        for (const auto& q : m->availableQuests) q->GetComponent<QuestCommon>()->Update();
        for (const auto& q : m->activeQuests) q->GetComponent<QuestCommon>()->Update();
        QuestManager::CharacterHasTakenDamage(victim, nullptr, 0.0f);
        benchmark::DoNotOptimize(m->m_nextQuestTimer);
    }
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FavourManagerFrameFiveOfferedFiveAccepted)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole frame in which the profile opens (its push, the tabs collected and the favour page
// filled) and the frame that closes it again.
void BM_FrameOpeningAGiversProfile(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(0.02);
    QuestManager* m = QuestManager::GetInstance();
    Player* player = Player::GetInstance();
    auto* profile = player ? dynamic_cast<ProfilePanelController*>(player->ProfilePanel.Get()) : nullptr;
    if (!app || !m || !profile) {
        state.SkipWithError("no new game with a favour manager and a profile panel");
        return;
    }
    m->m_nextQuestTimer = 1e9f;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AICharacter_Inmates>()) c->isAsleep = false;
    m->CreateQuestByType(QuestTypeEnum::GiveItem);
    app->Frame(0.02);
    if (m->availableQuests.empty()) {
        state.SkipWithError("no favour on offer");
        return;
    }
    engine::GameObject* giver =
        m->availableQuests.front()->GetComponent<QuestCommon>()->questGiver->GetGameObject();
    for (auto _ : state) {
        profile->Show(giver, false);
        app->Frame(0.02);
        state.PauseTiming();
        profile->OnCancel();
        app->Frame(0.02);
        state.ResumeTiming();
    }
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FrameOpeningAGiversProfile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

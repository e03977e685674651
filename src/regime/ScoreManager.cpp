// Computing the escape score from the player's stats, the prison's opinions and the clock.
#include "regime/ScoreManager.h"

#include <algorithm>

#include "ai/AICharacter_Guards.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "regime/EscapeDetection.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialLevelMan.h"

// Fills the class-wide result fields from the player's counters, the opinions held of him and the
// guards' heat. StartManager subscribes to the world reset, and each reset has the guards total
// their heat, which builds the figure CalculateScore later reads. CalculateScore has them total
// once more, works out the parts one by one and adds them last. The fields are static, so the
// results outlive the manager that computed them.
ENGINE_REGISTER_COMPONENT(ScoreManager)

void ScoreManager::Awake() {
    s_Instance = this;
}

void ScoreManager::OnDestroy() {
    AIWorldEventMan::WorldReset.Unsubscribe(this, &ScoreManager::OnWorldReset);
    // Cleared only when it still points here, so a manager that woke later keeps its place.
    if (s_Instance == this) s_Instance = nullptr;
}

void ScoreManager::StartManager() {
    AIWorldEventMan::WorldReset.Subscribe(this, &ScoreManager::OnWorldReset);
    // A map naming an escape scene that does not exist is told now, not at the escape.
    EscapeDetection::EscapeSceneOfCurrentMap(true);
}

void ScoreManager::OnWorldReset() {
    AICharacter_Guards::DailyHeatTotalling();
}

// Below the cut-off the bonus falls by the same step each day: (30000 - 2500) / 16 = 1718.75, so
// day 1 gives 1718.75 x 15 = 25781 after truncation.
int ScoreManager::DaysBonusForDay(int day) {
    if (day < DaysBonusCutOff)
        return static_cast<int>((DaysBonuxMax - DaysBaseValue) / static_cast<float>(DaysBonusCutOff) *
                                static_cast<float>(DaysBonusCutOff - day));
    return static_cast<int>(DaysBaseValue);
}

void ScoreManager::ResetResults() {
    PrisonName.clear();
    Score = PlayerStats = PrisonRep = GoodBehaviour = BadBehaviour = 0;
    DaysTakenBonus = DaysTaken = Efficiency = 0;
    HasEscaped = false;
}

int ScoreManager::ReputationPart() const {
    float surplus = 0.0f;
    float team = 0.0f;
    for (const Character* character : Character::allCharacters) {
        if (!character) continue;
        const AIOpinionHandler* opinion = character->GetGameObject()->GetComponent<AIOpinionHandler>();
        if (!opinion) continue;
        const float above = opinion->GetOpinion() - opinion->TargetOpinion;
        // Only opinion above the target counts; a character below it takes nothing from the
        // others' surplus.
        if (above > 0.0f) surplus += above;
        if (!character->isTeamMate) continue;
        if (opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love)
            team += PointsModiferForTeamMate;
        else if (opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Hate)
            team -= PointsModiferForTeamMate;
        // Clamping inside the loop makes the order of the characters matter: with 50 points each,
        // Love then Hate ends at 0, Hate then Love at 50.
        team = std::max(team, 0.0f);
    }
    const Player* player = Player::GetInstance();
    const CharacterStats* stats = player && player->character ? player->character->stats.Get() : nullptr;
    const float favours = stats ? static_cast<float>(stats->GetNumberOfFavoursCompleted()) : 0.0f;
    // The cast comes before the multiplication, so the result is a multiple of 10: team 50,
    // surplus 12.7 and one favour make 92.7, then 92, then 920.
    return static_cast<int>(team + (surplus + favours * 30.0f)) * 10;
}

void ScoreManager::CalculateScore() {
    // Returning here leaves the result fields as they were.
    if (TutorialLevelMan::IsTutorialLevel()) return;
    AICharacter_Guards::DailyHeatTotalling();

    const Player* player = Player::GetInstance();
    const CharacterStats* s = player && player->character ? player->character->stats.Get() : nullptr;
    // The three gains are added before truncation, so fractions can combine: 0.6 + 0.6 + 0 gives 1
    // and so 10 points. A stat under its baseline lowers the sum.
    PlayerStats =
        s ? static_cast<int>((s->intellect() - s->intellectBaseline) + (s->strength() - s->strengthBaseline) +
                             (s->speed() - s->speedBaseline)) *
                10
          : 0;
    PrisonRep = ReputationPart();

    auto count = [](int n) { return static_cast<float>(n); };
    GoodBehaviour = s ? static_cast<int>(count(s->GetNumberOfUsedItems()) * 20.0f +
                                         (count(s->GetNumberOfItemsCrafted()) * 5.0f +
                                          (count(s->GetNumberOfJobQuotasMet()) * 20.0f +
                                           count(s->GetNumberOfTimesAttendedRoutine()) * 3.0f)))
                      : 0;

    DaysTaken = WorldTime::day;
    DaysTakenBonus = DaysBonusForDay(DaysTaken);
    // Without stats the distance counts as 0 and the whole allowance of 32000 is given.
    Efficiency = std::max(static_cast<int>(EfficencyBonusMax - (s ? s->distanceWalked : 0.0f)), 0);

    // The clock starts on day 1; a clock that never ran counts as day 1 rather than dividing by 0.
    const float day = static_cast<float>(std::max(DaysTaken, 1));
    // Heat is averaged over the days while the other counts are not: a total of 45 on day 3 adds
    // 45 / 3 x 10 = 150.
    BadBehaviour = s ? static_cast<int>(count(s->GetNumberOfFavoursFailed()) * 30.0f +
                                        count(s->GetNumberOfTimesThrownInSolitary()) * 10.0f +
                                        count(s->GetNumberOfTimesBeatenUp()) * 20.0f +
                                        AICharacter_Guards::totalHeatOverTheGame / day * 10.0f)
                     : static_cast<int>(AICharacter_Guards::totalHeatOverTheGame / day * 10.0f);

    Score = std::max(PlayerStats + PrisonRep + GoodBehaviour + DaysTakenBonus + Efficiency - BadBehaviour, 0);
}

void ScoreManager::DescribeFields(engine::FieldTable<ScoreManager>& f) {
    ENGINE_FIELD(f, PointsModiferForTeamMate);
}

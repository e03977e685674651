// The leaderboards screen: one prison's board as pages of rank, name, score and days, under a
// filter (overall, the player's own score, friends), read in blocks of at most 50 rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "framework/UILocalize.h"
#include "platform/GamesService.h"

class MapData;

struct RowData {
    int rank = 0;
    std::string name;
    std::string score;
    std::string days;
    std::string extraData;
};

struct LeaderboardData {
    std::string displayName;
    int totalRows = 0;
    std::vector<RowData> rows;
};

// Highest value first.
struct LeaderboardScoreComparer {
    static int Compare(const GamesService::Score* x, const GamesService::Score* y);
};

// One row of a friends' board: name, avatar and score. Nothing in the game uses it yet.
class LeaderboardEntryController : public engine::Component {
public:
    engine::Ref<engine::UILabel> m_NameComponent;
    engine::Ref<engine::UILabel> m_Score;
    engine::Ref<engine::UITexture> m_Image;
    // Pictures by resource path: a user without a picture, a placeholder user.
    std::string m_UnknownUserSprite;
    std::string m_FakeUserSprite;
    std::vector<std::string> m_FakeUserNames;

    void Setup(const std::string& name, std::shared_ptr<engine::Texture> image, int64_t score);
    void SetName(const std::string& name);
    // The unknown-user picture when image is null.
    void SetImage(std::shared_ptr<engine::Texture> image);
    // Decimal; a negative score shows nothing.
    void SetScore(int64_t score);
    // "rank. name" with a random placeholder name (ranks above 0), the score, the placeholder picture.
    void SetToFakeUser(int rank, int64_t score);

    static void DescribeFields(engine::FieldTable<LeaderboardEntryController>& f);
};

// Reads the current games service's board of the prison (its LeaderboardId): Overall all rows,
// MyScore the player's row, Friends the friends' rows. With m_UsePlaceholderRows it makes every
// block from generated rows instead (1,494 a board, score 2000 - rank, days rank % 7 + 1).
// The prison is a position in the map list (mapIndex), for the headings and the read alike.
// Elements missing from the layout are logged once and the screen stays inert.
class Leaderboards : public engine::Component {
public:
    enum class eFilter : int { Overall = 0, MyScore = 1, Friends = 2 };

    static constexpr int kMaxRowsToRead = 50;
    static constexpr float kReadDelay = 0.5f;
    static constexpr float kMinBusyTime = 0.5f;
    static constexpr int kPlaceholderRows = 1494;
    static const std::vector<std::string>& PlaceholderNames();

    engine::Ref<engine::GameObject> defaultButton;
    bool m_UsePlaceholderRows = false;
    // Page buttons (optional); their clicks go to the page operations.
    engine::Ref<engine::UIButton> m_FirstPageButton;
    engine::Ref<engine::UIButton> m_PreviousPageButton;
    engine::Ref<engine::UIButton> m_NextPageButton;
    engine::Ref<engine::UIButton> m_LastPageButton;
    engine::Ref<engine::UIButton> m_CloseButton;

    bool exitRequested() const { return requestExit; }
    static bool MapHasValidLeaderboard(int index);
    template <class T>
    bool FindRowElements(const std::string& parentName, std::vector<engine::Ref<T>>& list);
    void ShowPlayerInfo(int /*rowIndex*/) {}

    void OnPreviousPage();
    void OnNextPage();
    void OnFirstPage();
    void OnLastPage();
    void OnNameSelected(engine::GameObject* selected);
    void ShutDown() { requestExit = true; }
    void OnPrevLeaderboard();
    void OnNextLeaderboard();
    void OnPrevFilter();
    void OnNextFilter();

    // What the screen shows, for tests and the headless check.
    const LeaderboardData& Results() const { return resultsData; }
    int PageNumber() const { return pageNumber; }
    int NumPages() const { return numPages; }
    int FirstRow() const { return firstRow; }
    unsigned MapIndex() const { return mapIndex; }
    eFilter Filter() const { return filter; }
    bool IsBusy() const { return isBusy; }
    // A read is waiting to start or to be shown.
    bool IsReadPending() const { return pendingReadTimer > 0.0f || readFinished; }
    bool IsReady() const { return m_Ready; }
    int RowsPerPage() const { return rowsPerPage; }
    const std::vector<engine::Ref<engine::UILabel>>& RankLabels() const { return rankLabels; }
    const std::vector<engine::Ref<engine::UILabel>>& NameLabels() const { return nameLabels; }
    const std::vector<engine::Ref<engine::UILabel>>& ScoreLabels() const { return scoreLabels; }
    const std::vector<engine::Ref<engine::UILabel>>& DaysLabels() const { return daysLabels; }
    const std::vector<engine::Ref<engine::UIButton>>& NameButtons() const { return nameButtons; }
    engine::GameObject* NotificationBox() const { return notificationBox.Get(); }
    const std::string& NotificationKey() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<Leaderboards>& f);

private:
    void ClearLeaderboard();
    void ReadLeaderboard();
    void ReadFinished(const GamesService::ScoreResult* answer);
    void PopulateLeaderboard();
    void UpdateHeaders();
    void SetBusy(bool on);
    void ScheduleRead(float delay);
    void ReadNow();
    void ShowPage(int page);
    void ShowLeaderboardErrorMessage();
    void OnErrorMessageDismissed() { requestExit = true; }
    void SelectLeaderboard(int step);
    void FilterTrigger(const char* action, bool& held, void (Leaderboards::*step)());
    const MapData* CurrentMap() const;

    LeaderboardData resultsData;
    unsigned mapIndex = 0;
    eFilter filter = eFilter::Overall;
    int firstRow = 1;
    int pageNumber = 1;
    int numPages = 1;
    int rowsPerPage = 0;
    int skipToPageWithRank = 1;
    bool leftTriggerActive = false;
    bool rightTriggerActive = false;
    bool isBusy = false;
    bool readFinished = false;
    bool hasError = false;
    bool requestExit = false;
    float pendingReadTimer = 0.0f;
    float busyMessageShowTime = 0.0f;
    engine::Ref<engine::GameObject> lastFocusedButton;
    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::UILabel> filterLabel;
    engine::Ref<engine::GameObject> notificationBox;
    engine::Ref<UILocalize> notificationText;
    std::vector<engine::Ref<engine::UILabel>> rankLabels;
    std::vector<engine::Ref<engine::UILabel>> nameLabels;
    std::vector<engine::Ref<engine::UILabel>> scoreLabels;
    std::vector<engine::Ref<engine::UILabel>> daysLabels;
    std::vector<engine::Ref<engine::UIButton>> nameButtons;
    bool m_Ready = false;
    // Answers of reads started before the latest one are dropped.
    int m_ReadSerial = 0;
};

ENGINE_ENUM_NAMES(Leaderboards::eFilter, Overall, MyScore, Friends)

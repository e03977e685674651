// The leaderboards screen, its row widget and the score comparer.
#include "platform/Leaderboards.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/UICamera.h"
#include "framework/Localization.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "world/MapsConfiguration.h"

// Runs the leaderboards screen: picks a prison's board and a filter, reads a block of rows and
// shows it page by page. Changes of board or filter restart a short timer, while page moves that
// leave the block read at once. Both go through ReadLeaderboard, whose answer lands in resultsData
// and raises readFinished; Update then shows it once the busy notice has been up long enough.
// Awake must find the whole layout first, since m_Ready guards the rest of the cycle. Closing only
// sets requestExit, which the holder of the panel polls. A score comparer and a separate row
// widget are here too.
ENGINE_REGISTER_COMPONENT(Leaderboards)
ENGINE_REGISTER_COMPONENT(LeaderboardEntryController)

namespace {
constexpr const char* kLog = "Leaderboards";
// NotificationKey returns a reference, so its fallback has to be an object that outlives the call.
const std::string kEmpty;

std::vector<MapData>* MapList() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    return maps ? &maps->MapsInfo : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- comparer and row widget

int LeaderboardScoreComparer::Compare(const GamesService::Score* x, const GamesService::Score* y) {
    // A null on either side counts as equal. Otherwise the sign is turned round for descending
    // order: 900 against 500 gives -1, so 900 comes first.
    if (!x || !y) return 0;
    if (x->value > y->value) return -1;
    if (x->value < y->value) return 1;
    return 0;
}

void LeaderboardEntryController::DescribeFields(engine::FieldTable<LeaderboardEntryController>& f) {
    ENGINE_FIELD(f, m_NameComponent);
    ENGINE_FIELD(f, m_Score);
    ENGINE_FIELD(f, m_Image);
    ENGINE_FIELD(f, m_UnknownUserSprite);
    ENGINE_FIELD(f, m_FakeUserSprite);
    ENGINE_FIELD(f, m_FakeUserNames);
}

void LeaderboardEntryController::Setup(const std::string& name, std::shared_ptr<engine::Texture> image,
                                       int64_t score) {
    SetName(name);
    SetImage(std::move(image));
    SetScore(score);
}

void LeaderboardEntryController::SetName(const std::string& name) {
    if (m_NameComponent) m_NameComponent->SetText(name);
}

void LeaderboardEntryController::SetImage(std::shared_ptr<engine::Texture> image) {
    if (!m_Image) return;
    // A user without a picture gets the stock one, looked up before the comparison below, so a row
    // that already shows it isn't assigned again.
    if (!image) image = engine::ArtLibrary::GetTexture(m_UnknownUserSprite);
    if (m_Image->GetMainTexture() != image) m_Image->SetMainTexture(std::move(image));
}

void LeaderboardEntryController::SetScore(int64_t score) {
    if (m_Score) m_Score->SetText(score < 0 ? std::string() : std::to_string(score));
}

void LeaderboardEntryController::SetToFakeUser(int rank, int64_t score) {
    // A rank of 0 or less leaves the name label as it was; score and picture are still replaced.
    // With no names configured, rank 3 reads "3. " and nothing after it.
    if (rank > 0) {
        std::string name;
        if (!m_FakeUserNames.empty())
            name = m_FakeUserNames[engine::Random::Range(0, static_cast<int>(m_FakeUserNames.size()))];
        SetName(std::to_string(rank) + ". " + name);
    }
    SetScore(score);
    if (m_Image) m_Image->SetMainTexture(engine::ArtLibrary::GetTexture(m_FakeUserSprite));
}

// ---------------------------------------------------------------- the screen

const std::vector<std::string>& Leaderboards::PlaceholderNames() {
    static const std::vector<std::string> names = {"Arlo",  "Bea", "Cosmo", "Dita", "Emil",
                                                   "Fenna", "Gus", "Hedda", "Ivo"};
    return names;
}

void Leaderboards::DescribeFields(engine::FieldTable<Leaderboards>& f) {
    ENGINE_FIELD(f, defaultButton);
    ENGINE_FIELD(f, m_UsePlaceholderRows);
    ENGINE_FIELD(f, m_FirstPageButton);
    ENGINE_FIELD(f, m_PreviousPageButton);
    ENGINE_FIELD(f, m_NextPageButton);
    ENGINE_FIELD(f, m_LastPageButton);
    ENGINE_FIELD(f, m_CloseButton);
}

// Decides which maps SelectLeaderboard may stop at: tutorials and maps without a board id are
// passed over. An index outside the list, or a missing configuration, gives false.
bool Leaderboards::MapHasValidLeaderboard(int index) {
    const std::vector<MapData>* maps = MapList();
    if (!maps || index < 0 || index >= static_cast<int>(maps->size())) return false;
    const MapData& map = (*maps)[index];
    return !map.IsTutorial && !map.LeaderboardId.empty();
}

// Null when there is no map configuration or mapIndex lies past its end. mapIndex is unsigned, so
// the upper bound is the only one to test. The result points into the configuration's own list, so
// use it at once and don't keep it.
const MapData* Leaderboards::CurrentMap() const {
    const std::vector<MapData>* maps = MapList();
    if (!maps || mapIndex >= maps->size()) return nullptr;
    return &(*maps)[mapIndex];
}

// Collects one T for each child of the named grid, taken from the child itself or else from below
// it. Children without a T are left out, so a list can be shorter than its grid; Awake compares
// the sizes for that reason. Returns false if the grid is missing or yields nothing.
template <class T>
bool Leaderboards::FindRowElements(const std::string& parentName, std::vector<engine::Ref<T>>& list) {
    if (parentName.empty()) return false;
    engine::Transform* grid = GetGameObject()->GetTransform()->Find(parentName);
    if (!grid) return false;
    std::vector<engine::Transform*> children = grid->GetChildren();
    // The lists are later read in parallel, entry i of each being one screen row, so the order
    // comes from the object names and not from the hierarchy. Children with equal names keep their
    // hierarchy order.
    std::stable_sort(children.begin(), children.end(), [](engine::Transform* a, engine::Transform* b) {
        return engine::CultureCompare(a->GetGameObject()->GetName(), b->GetGameObject()->GetName()) < 0;
    });
    list.clear();
    for (engine::Transform* child : children) {
        engine::GameObject* go = child->GetGameObject();
        T* element = go->GetComponent<T>();
        if (!element) element = go->GetComponentInChildren<T>(true);
        if (element) list.emplace_back(element);
    }
    return !list.empty();
}

void Leaderboards::Awake() {
    engine::Transform* root = GetGameObject()->GetTransform();
    auto labelAt = [&](const char* path) -> engine::UILabel* {
        engine::Transform* t = root->Find(path);
        return t ? t->GetGameObject()->GetComponent<engine::UILabel>() : nullptr;
    };
    titleLabel = labelAt("LeaderboardPanel/PrisonHeader/Label");
    filterLabel = labelAt("LeaderboardPanel/LeaderboardChangeTitle");
    if (engine::Transform* t = root->Find("LeaderboardPanel/GridsPanel/NotificationBox"))
        notificationBox = t->GetGameObject();
    if (engine::Transform* t = root->Find("LeaderboardPanel/GridsPanel/NotificationBox/NotificationText"))
        notificationText = t->GetGameObject()->GetComponent<UILocalize>();
    // The name grid is searched twice, once for labels and once for buttons, so both lists
    // describe the same rows.
    const bool grids = FindRowElements("LeaderboardPanel/GridsPanel/NumberGrid", rankLabels) &&
                       FindRowElements("LeaderboardPanel/GridsPanel/PlayerNameGrid", nameLabels) &&
                       FindRowElements("LeaderboardPanel/GridsPanel/PlayerNameGrid", nameButtons) &&
                       FindRowElements("LeaderboardPanel/GridsPanel/ScoreGrid", scoreLabels) &&
                       FindRowElements("LeaderboardPanel/GridsPanel/DaysGrid", daysLabels);
    // All or nothing: later code indexes the five lists with one row number and uses the
    // notification objects without checking them. Returning here leaves m_Ready false, which keeps
    // OnEnable and Update idle.
    if (!defaultButton || !titleLabel || !filterLabel || !notificationBox || !notificationText || !grids ||
        nameButtons.size() != rankLabels.size() || nameLabels.size() != rankLabels.size() ||
        scoreLabels.size() != rankLabels.size() || daysLabels.size() != rankLabels.size()) {
        engine::Log::Error("Leaderboards screen failed to find some of its UI elements", kLog);
        return;
    }
    m_Ready = true;
    // The layout sets the page size. FindRowElements refuses empty lists, so from here on it is at
    // least 1 and can be divided by.
    rowsPerPage = static_cast<int>(rankLabels.size());
    ClearLeaderboard();
    UpdateHeaders();
    lastFocusedButton.Reset();
    SetBusy(false);
    if (m_FirstPageButton) m_FirstPageButton->SetOnClick([this] { OnFirstPage(); }, this);
    if (m_PreviousPageButton) m_PreviousPageButton->SetOnClick([this] { OnPreviousPage(); }, this);
    if (m_NextPageButton) m_NextPageButton->SetOnClick([this] { OnNextPage(); }, this);
    if (m_LastPageButton) m_LastPageButton->SetOnClick([this] { OnLastPage(); }, this);
    if (m_CloseButton) m_CloseButton->SetOnClick([this] { ShutDown(); }, this);
    for (const engine::Ref<engine::UIButton>& b : nameButtons) {
        engine::GameObject* go = b->GetGameObject();
        b->SetOnClick([this, go] { OnNameSelected(go); }, this);
    }
}

void Leaderboards::OnEnable() {
    if (!m_Ready) return;
    if (defaultButton) engine::UICamera::SetSelectedObject(defaultButton.Get());
    mapIndex = 0;
    filter = eFilter::Overall;
    hasError = false;
    // hasError and requestExit are cleared only in this method, so a screen that was closed or
    // that failed starts working again when it is next enabled.
    requestExit = false;
    readFinished = false;
    // An answer still on its way from before carries an older serial and will be ignored.
    ++m_ReadSerial;
    if (isBusy) SetBusy(false);
    UpdateHeaders();
    // Doesn't read here but leaves it to Update, a tenth of a second later.
    pendingReadTimer = 0.1f;
}

void Leaderboards::Update() {
    if (!m_Ready || requestExit) return;
    // Zero means that no read is waiting. The timer is set back to exactly zero before the read,
    // so one countdown starts one read.
    if (pendingReadTimer > engine::Mathf::Epsilon) {
        pendingReadTimer -= engine::Time::DeltaTime();
        if (pendingReadTimer <= engine::Mathf::Epsilon) {
            pendingReadTimer = 0.0f;
            ReadLeaderboard();
        }
    }
    // An answer may arrive at once, as placeholder rows do. It is held back until the busy notice
    // has been up for kMinBusyTime, so the notice doesn't just flash by.
    if (readFinished && engine::Time::ScaledTime() >= busyMessageShowTime + kMinBusyTime) {
        readFinished = false;
        // Must come before the results are shown: it clears the notification key and hides the
        // box, which would wipe out a "no scores" notice set by PopulateLeaderboard.
        SetBusy(false);
        if (hasError)
            ShowLeaderboardErrorMessage();
        else
            PopulateLeaderboard();
    }
    // Board and filter input is ignored during a read. The trigger flags aren't updated either, so
    // a trigger held throughout doesn't step again afterwards.
    if (isBusy) return;

    if (PlatformInput::GetButtonDown("InventoryLeft")) OnPrevLeaderboard();
    if (PlatformInput::GetButtonDown("InventoryRight")) OnNextLeaderboard();
    FilterTrigger("ExerciseLeft", leftTriggerActive, &Leaderboards::OnPrevFilter);
    FilterTrigger("ExerciseRight", rightTriggerActive, &Leaderboards::OnNextFilter);
}

// Once per press: the held flag stays set until neither the press nor the axis holds.
void Leaderboards::FilterTrigger(const char* action, bool& held, void (Leaderboards::*step)()) {
    const bool on = PlatformInput::GetButtonDown(action) || PlatformInput::GetAxis(action) > 0.5f;
    if (on && !held) (this->*step)();
    held = on;
}

void Leaderboards::ClearLeaderboard() {
    resultsData = LeaderboardData{};
    pageNumber = 1;
    numPages = 1;
    for (auto* list : {&rankLabels, &nameLabels, &scoreLabels, &daysLabels}) {
        for (const engine::Ref<engine::UILabel>& l : *list)
            if (l) l->SetText("");
    }
}

void Leaderboards::ReadLeaderboard() {
    ClearLeaderboard();
    const MapData* map = CurrentMap();
    resultsData.displayName = map ? map->LeaderboardId : std::string();
    // Taken before the request goes out and captured by its callback. If another read or a
    // scheduled one raises m_ReadSerial in the meantime, the callback finds a different number and
    // drops its answer.
    const int serial = ++m_ReadSerial;
    SetBusy(true);
    if (m_UsePlaceholderRows) {
        resultsData.totalRows = kPlaceholderRows;
        ReadFinished(nullptr);
        return;
    }
    GamesService::ScoreQuery query;
    query.boardId = resultsData.displayName;
    query.scope =
        filter == eFilter::Friends ? GamesService::UserScope::FriendsOnly : GamesService::UserScope::Global;
    query.first = firstRow;
    query.count = kMaxRowsToRead;
    query.mineOnly = filter == eFilter::MyScore;
    // The answer may come after the screen is gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<Leaderboards> self(this);
    GamesService::Current().LoadScores(query, [self, serial](const GamesService::ScoreResult& answer) {
        if (self && self->m_ReadSerial == serial) self->ReadFinished(&answer);
    });
}

// answer is null for the placeholder rows.
void Leaderboards::ReadFinished(const GamesService::ScoreResult* answer) {
    if (answer && !answer->ok) {
        hasError = true;
        readFinished = true;
        return;
    }
    if (answer) resultsData.totalRows = answer->total;
    if (answer && answer->rows.empty()) {
        readFinished = true;
        return;
    }
    if (resultsData.totalRows < firstRow) {
        engine::Log::Error("Leaderboard trying to read invalid rows", kLog);
        readFinished = true;
        return;
    }
    if (answer) {
        for (const GamesService::Score& s : answer->rows) {
            resultsData.rows.push_back({s.rank, s.userName, std::to_string(s.value),
                                        s.days >= 0 ? std::to_string(s.days) : std::string(), ""});
        }
    } else {
        // The last block may be short: with 1494 rows and firstRow 1451, 1494 - 1451 + 1 leaves 44
        // rows to make.
        const int count = std::min(kMaxRowsToRead, resultsData.totalRows - firstRow + 1);
        const std::vector<std::string>& names = PlaceholderNames();
        for (int i = 0; i < count; ++i) {
            const int r = firstRow + i;
            resultsData.rows.push_back(
                {r, names[i % names.size()], std::to_string(2000 - r), std::to_string(r % 7 + 1), ""});
        }
    }
    pageNumber = 1;
    const int rows = static_cast<int>(resultsData.rows.size());
    // Rounds up, so a part-filled page counts: 44 rows at 10 a page give (44 + 9) / 10 = 5 pages.
    numPages = rowsPerPage > 0 ? (rows + rowsPerPage - 1) / rowsPerPage : 1;
    if (rows > 0 && rowsPerPage > 0) {
        const int firstRank = resultsData.rows.front().rank;
        // The page operations ask for a rank before they know what the block will hold, so the
        // wish is clamped to the ranks that came. For ranks 1451 to 1494 at 10 a page, INT_MAX
        // becomes 1494, and (1494 - 1451) / 10 + 1 opens page 5. The sum takes ranks to rise by
        // one per row.
        skipToPageWithRank = std::clamp(skipToPageWithRank, firstRank, resultsData.rows.back().rank);
        pageNumber = (skipToPageWithRank - firstRank) / rowsPerPage + 1;
    }
    readFinished = true;
}

const std::string& Leaderboards::NotificationKey() const {
    return notificationText ? notificationText->key : kEmpty;
}

void Leaderboards::PopulateLeaderboard() {
    UpdateHeaders();
    if (resultsData.rows.empty()) {
        switch (filter) {
            case eFilter::Overall:
                notificationText->key = "Text.UI.Leaderboards.NoScores";
                break;
            case eFilter::MyScore:
                notificationText->key = "Text.UI.Leaderboards.PlayerNotPosted";
                break;
            case eFilter::Friends:
                notificationText->key = "Text.UI.Leaderboards.FriendsNotPosted";
                break;
            default:
                notificationText->key.clear();
                break;
        }
        notificationBox->SetActive(true);
        notificationText->Refresh();
        return;
    }
    ShowPage(pageNumber);
}

void Leaderboards::ShowPage(int page) {
    if (page <= 0) {
        engine::Log::Error("Invalid page number!", kLog);
        return;
    }
    pageNumber = page;
    for (int i = 0; i < rowsPerPage; ++i) {
        const int row = i + rowsPerPage * (pageNumber - 1);
        engine::GameObject* button = nameButtons[i]->GetGameObject();
        if (row < static_cast<int>(resultsData.rows.size())) {
            const RowData& r = resultsData.rows[row];
            rankLabels[i]->SetText(std::to_string(r.rank) + ".");
            nameLabels[i]->SetAlignment(engine::UILabel::Alignment::Left);
            nameLabels[i]->SetText(r.name);
            scoreLabels[i]->SetText(r.score);
            daysLabels[i]->SetText(r.days);
            button->SetActive(true);
        } else {
            rankLabels[i]->SetText("-");
            nameLabels[i]->SetAlignment(engine::UILabel::Alignment::Center);
            nameLabels[i]->SetText("-");
            scoreLabels[i]->SetText("-");
            daysLabels[i]->SetText("-");
            // Lines past the end of the data show dashes, and their buttons are switched off so
            // that they can't be chosen.
            button->SetActive(false);
        }
    }
}

void Leaderboards::UpdateHeaders() {
    const MapData* map = CurrentMap();
    // Without a current map both headings keep their previous text.
    if (!map || !titleLabel || !filterLabel) return;
    titleLabel->SetText(Localization::Get(map->LocalisePrisonName));
    // The key ends in the text FieldCodec gives for the filter, so a change to the enum's names
    // needs matching localisation entries.
    filterLabel->SetText(
        Localization::Get("Text.UI.Leaderboards.Filter." + engine::FieldCodec<eFilter>::Format(filter)));
}

// Switches the busy notice and parks the focus meanwhile. Turning it on remembers the selected
// object and, except on Fire TV, deselects it; turning it off restores it. If nothing is selected
// when it goes on, an earlier remembered object is kept.
void Leaderboards::SetBusy(bool on) {
    if (!notificationBox || !notificationText) return;
    if (on) {
        isBusy = true;
        notificationBox->SetActive(false);
        notificationText->key = "Text.UI.Leaderboards.Busy";
        notificationBox->SetActive(true);
        notificationText->Refresh();
        busyMessageShowTime = engine::Time::ScaledTime();
        if (engine::GameObject* focused = engine::UICamera::GetSelectedObject()) {
            lastFocusedButton = focused;
            ControllerMapping* mapping = ControllerMapping::instance();
            if (!mapping || !mapping->isRunningFireTV()) engine::UICamera::SetSelectedObject(nullptr);
        }
        return;
    }
    isBusy = false;
    notificationText->key.clear();
    notificationBox->SetActive(false);
    busyMessageShowTime = 0.0f;
    if (engine::GameObject* last = lastFocusedButton.Get()) {
        const bool isRowButton = std::any_of(nameButtons.begin(), nameButtons.end(), [last](const auto& b) {
            return b && b->GetGameObject() == last;
        });
        // A row button may be switched off by the page about to be shown, so focus that was on a
        // row goes to the default button instead.
        engine::UICamera::SetSelectedObject(isRowButton ? defaultButton.Get() : last);
        lastFocusedButton.Reset();
    }
}

// Each call restarts the delay, so quick steps through boards or filters end in a single read.
// Raising the serial and dropping a finished result keeps rows of the old choice from appearing
// under the new headings.
void Leaderboards::ScheduleRead(float delay) {
    ++m_ReadSerial;
    readFinished = false;
    pendingReadTimer = delay;
}

void Leaderboards::ReadNow() {
    pendingReadTimer = 0.0f;
    readFinished = false;
    ReadLeaderboard();
}

void Leaderboards::SelectLeaderboard(int step) {
    const std::vector<MapData>* maps = MapList();
    if (!maps || maps->empty()) return;
    const int count = static_cast<int>(maps->size());
    int index = static_cast<int>(mapIndex);
    for (int i = 0; i < count; ++i) {
        // In C++ the remainder of a negative number is negative, hence the added count: stepping
        // back from 0 among 5 maps gives (-1 + 5) % 5 = 4. The last of the count tries is the
        // current map itself, so the search ends even if no map qualifies.
        index = ((index + step) % count + count) % count;
        if (!MapHasValidLeaderboard(index)) continue;
        mapIndex = static_cast<unsigned>(index);
        UpdateHeaders();
        notificationBox->SetActive(false);
        firstRow = 1;
        pageNumber = 1;
        skipToPageWithRank = 1;
        ScheduleRead(kReadDelay);
        return;
    }
}

void Leaderboards::OnPrevLeaderboard() {
    SelectLeaderboard(-1);
}
void Leaderboards::OnNextLeaderboard() {
    SelectLeaderboard(1);
}

void Leaderboards::OnPrevFilter() {
    // Steps back in a ring: Overall to Friends, Friends to MyScore, MyScore to Overall.
    filter =
        filter == eFilter::Overall ? eFilter::Friends : static_cast<eFilter>(static_cast<int>(filter) - 1);
    UpdateHeaders();
    notificationBox->SetActive(false);
    firstRow = 1;
    ScheduleRead(kReadDelay);
}

void Leaderboards::OnNextFilter() {
    filter =
        filter == eFilter::Friends ? eFilter::Overall : static_cast<eFilter>(static_cast<int>(filter) + 1);
    UpdateHeaders();
    notificationBox->SetActive(false);
    firstRow = 1;
    ScheduleRead(kReadDelay);
}

void Leaderboards::OnPreviousPage() {
    if (!m_Ready || isBusy) return;
    if (pageNumber > 1) {
        ShowPage(pageNumber - 1);
    } else if (firstRow >= 2) {
        // Moves back one block, but not below row 1, and asks for the rank just before the present
        // first one. From 1451 at 10 a page it reads from 1401 and aims at rank 1450, which is
        // page 5 of that block.
        firstRow = std::max(firstRow - kMaxRowsToRead, 1);
        skipToPageWithRank = resultsData.rows.empty() ? firstRow : resultsData.rows.front().rank - 1;
        ReadNow();
    }
}

void Leaderboards::OnNextPage() {
    if (!m_Ready || isBusy) return;
    if (pageNumber < numPages) {
        ShowPage(pageNumber + 1);
        return;
    }
    const int next = firstRow + numPages * rowsPerPage;
    if (next > resultsData.totalRows) return;
    firstRow = next;
    // Near the end of the board the block is placed so that it ends with the last row, then moved
    // forward to a page boundary. With 1494 rows, 10 a page and next 1451, it starts at 1445; a is
    // 1444 % 10 = 4, so firstRow becomes 1445 + 10 - 4 = 1451.
    if (resultsData.totalRows - 1 - next <= kMaxRowsToRead - 1) {
        firstRow = resultsData.totalRows - (kMaxRowsToRead - 1);
        const int a = (resultsData.totalRows - kMaxRowsToRead) % rowsPerPage;
        if (a >= 1) firstRow = resultsData.totalRows - (kMaxRowsToRead - 1) + rowsPerPage - a;
    }
    skipToPageWithRank = resultsData.rows.empty() ? firstRow : resultsData.rows.back().rank + 1;
    ReadNow();
}

void Leaderboards::OnFirstPage() {
    if (!m_Ready || isBusy) return;
    // The first block is already loaded, so turning to its first page needs no read.
    if (firstRow == 1) {
        ShowPage(1);
        return;
    }
    firstRow = 1;
    skipToPageWithRank = 1;
    ReadNow();
}

void Leaderboards::OnLastPage() {
    if (!m_Ready || isBusy) return;
    // True when the loaded block reaches the end of the board: 1494 - 44 = 1450 is below firstRow
    // 1451, so only the page changes.
    if (resultsData.totalRows - static_cast<int>(resultsData.rows.size()) < firstRow) {
        ShowPage(numPages);
        return;
    }
    firstRow = std::max(resultsData.totalRows - (kMaxRowsToRead - 1), 1);
    // Moves the start up to a page boundary, so that pages begin at the same ranks as when paging
    // forward from row 1. At 10 a page, 1445 gives b = 4 and becomes 1451.
    const int b = (firstRow - 1) % rowsPerPage;
    if (b >= 1) firstRow += rowsPerPage - b;
    // Larger than any rank; ReadFinished clamps it to the last row and so opens the last page.
    skipToPageWithRank = INT_MAX;
    ReadNow();
}

void Leaderboards::OnNameSelected(engine::GameObject* selected) {
    if (!selected || !selected->GetComponent<engine::UIButton>())
        engine::Log::Info("Error: Can't find UIButton", kLog);
}

// Dismissing the box requests exit, so a failed read ends in the screen closing. The box may
// outlast the screen, hence the tested Ref.
void Leaderboards::ShowLeaderboardErrorMessage() {
    engine::Ref<Leaderboards> self(this);
    MessageBox::ShowOnTitleScene(MessageBoxButtons::Okay_Button, "Text.UI.Leaderboards.Failed",
                                 [self](int32_t) {
                                     if (self) self->OnErrorMessageDismissed();
                                 });
}

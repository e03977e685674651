// The achievements screen.
#include "platform/AchievementsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"
#include "input_ui/PlatformInput.h"
#include "platform/StatSystem.h"

// Fills a fixed set of row widgets with one page of achievements. Awake collects the rows and
// wires the buttons; OnEnable shows page 0 from the local statistics at once, then asks the games
// service for its percents and redraws when they arrive. Buttons, tab input and that answer all go
// through ShowPage, which clamps the page, so callers may pass one beyond either end.
ENGINE_REGISTER_COMPONENT(AchievementsScreen)

void AchievementsScreen::DescribeFields(engine::FieldTable<AchievementsScreen>& f) {
    ENGINE_FIELD(f, m_Rows);
    ENGINE_FIELD(f, m_PageLabel);
    ENGINE_FIELD(f, m_PreviousButton);
    ENGINE_FIELD(f, m_NextButton);
}

void AchievementsScreen::Awake() {
    if (m_PreviousButton) m_PreviousButton->SetOnClick([this] { ShowPage(m_Page - 1); }, this);
    if (m_NextButton) m_NextButton->SetOnClick([this] { ShowPage(m_Page + 1); }, this);
    if (!m_Rows) return;
    std::vector<engine::Transform*> children = m_Rows->GetTransform()->GetChildren();
    // The sorted order decides which achievement a row shows; a stable sort leaves rows with equal
    // names in child order.
    std::stable_sort(children.begin(), children.end(), [](engine::Transform* a, engine::Transform* b) {
        return engine::CultureCompare(a->GetGameObject()->GetName(), b->GetGameObject()->GetName()) < 0;
    });
    for (engine::Transform* t : children) {
        // Gives null for a missing child or component, which is why ShowPage tests each part
        // before using it.
        auto part = [t]<class T>(const char* path) -> T* {
            engine::Transform* p = t->Find(path);
            return p ? p->GetGameObject()->GetComponent<T>() : nullptr;
        };
        Row row;
        row.root = t->GetGameObject();
        row.name = part.operator()<engine::UILabel>("Name");
        row.desc = part.operator()<engine::UILabel>("Desc");
        row.percent = part.operator()<engine::UILabel>("Percent");
        row.fill = part.operator()<engine::UISprite>("Bar/Fill");
        row.done = part.operator()<engine::UISprite>("Done");
        // Taken before ShowPage first resizes the fill, since this width stands for 100 percent
        // from then on.
        row.fullWidth = row.fill ? row.fill->GetWidth() : 0;
        m_RowSlots.push_back(row);
    }
}

void AchievementsScreen::OnEnable() {
    m_ServicePercent.clear();
    ShowPage(0);
    // Numbers each request, so an answer to an earlier opening of the screen is dropped rather
    // than mixed into the current one.
    const int serial = ++m_Serial;
    engine::Ref<AchievementsScreen> self(this);
    GamesService::Current().LoadAchievements([self, serial](const std::vector<GamesService::Progress>& list) {
        if (!self || self->m_Serial != serial) return;
        for (const GamesService::Progress& p : list) self->m_ServicePercent[p.id] = p.percent;
        // Redraws the page the player has reached by now, which need not be page 0.
        self->ShowPage(self->m_Page);
    });
}

void AchievementsScreen::Update() {
    if (PlatformInput::GetButtonDown("UITabLeft")) ShowPage(m_Page - 1);
    if (PlatformInput::GetButtonDown("UITabRight")) ShowPage(m_Page + 1);
}

int AchievementsScreen::PageCount() const {
    const StatSystem* stats = StatSystem::TheInstance();
    const int rows = static_cast<int>(m_RowSlots.size());
    const int count = stats ? static_cast<int>(stats->AchievementCount()) : 0;
    // Rounds up: 10 achievements on 4 rows give (10 + 3) / 4 = 3 pages. The result is at least 1,
    // so the clamp in ShowPage has a valid range, and no rows means no division by zero.
    return rows > 0 ? std::max(1, (count + rows - 1) / rows) : 1;
}

double AchievementsScreen::PercentOf(size_t index) const {
    StatSystem* stats = StatSystem::TheInstance();
    StatSystem::Achievement* a = stats ? stats->AchievementAt(index) : nullptr;
    if (!a) return 0.0;
    double percent = static_cast<double>(a->progress()) * 100.0;
    // A passed check counts as full, whatever the progress value says.
    if (a->Check()) percent = 100.0;
    auto it = m_ServicePercent.find(a->m_PlatformID);
    if (it != m_ServicePercent.end()) percent = std::max(percent, it->second);
    return std::clamp(percent, 0.0, 100.0);
}

void AchievementsScreen::ShowPage(int page) {
    m_Page = std::clamp(page, 0, PageCount() - 1);
    StatSystem* stats = StatSystem::TheInstance();
    const size_t rows = m_RowSlots.size();
    for (size_t i = 0; i < rows; ++i) {
        Row& row = m_RowSlots[i];
        // With 4 rows, page 2 starts at index 8; an index without an achievement hides its row.
        const size_t index = static_cast<size_t>(m_Page) * rows + i;
        StatSystem::Achievement* a = stats ? stats->AchievementAt(index) : nullptr;
        row.root->SetActive(a != nullptr);
        if (!a) continue;
        const double percent = PercentOf(index);
        const bool done = percent >= 100.0;
        if (row.name) row.name->SetText(Localization::Get("Text.Achievement." + a->m_Name));
        if (row.desc) row.desc->SetText(Localization::Get("Text.Achievement." + a->m_Name + ".Desc"));
        // Rounded down, so 99.6 reads "99%" and full marks appear only when done.
        if (row.percent)
            row.percent->SetText(done ? Localization::Get("Text.UI.Achievements.Done")
                                      : std::to_string(static_cast<int>(std::floor(percent))) + "%");
        if (row.fill) {
            // A full width of 200 at 37.5 percent gives 75. At 0.2 percent it rounds to 0, so the
            // fill is hidden and its width kept at 1.
            const int width = static_cast<int>(std::lround(row.fullWidth * percent / 100.0));
            row.fill->GetGameObject()->SetActive(width > 0);
            row.fill->SetWidth(std::max(width, 1));
        }
        if (row.done) row.done->SetSpriteName(done ? kDoneSprite : kOpenSprite);
    }
    if (m_PageLabel) m_PageLabel->SetText(std::to_string(m_Page + 1) + " / " + std::to_string(PageCount()));
    if (m_PreviousButton) m_PreviousButton->GetGameObject()->SetActive(m_Page > 0);
    if (m_NextButton) m_NextButton->GetGameObject()->SetActive(m_Page + 1 < PageCount());
}

// The achievements screen: each achievement's name, description, progress bar and done mark, a
// page of rows at a time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "platform/GamesService.h"

// The rows are the children of m_Rows, sorted by name; each has the labels "Name", "Desc" and
// "Percent", the bar "Bar" with its fill "Bar/Fill" and the sprite "Done". A row shows the
// higher of the games service's percent and the statistics' own progress, so play without a
// signed-in user shows too. Texts: "Text.Achievement." + name and + ".Desc".
class AchievementsScreen : public engine::Component {
public:
    static constexpr const char* kDoneSprite = "AchievementDone";
    static constexpr const char* kOpenSprite = "AchievementOpen";

    engine::Ref<engine::GameObject> m_Rows;
    engine::Ref<engine::UILabel> m_PageLabel;
    engine::Ref<engine::UIButton> m_PreviousButton;
    engine::Ref<engine::UIButton> m_NextButton;

    void ShowPage(int page);
    int Page() const { return m_Page; }
    int PageCount() const;
    // The percent a row shows for the achievement at that position of the statistics.
    double PercentOf(size_t index) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<AchievementsScreen>& f);

private:
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::UILabel> name, desc, percent;
        engine::Ref<engine::UIWidget> fill;
        engine::Ref<engine::UISprite> done;
        int fullWidth = 0;
    };
    std::vector<Row> m_RowSlots;
    std::map<std::string, double> m_ServicePercent;
    int m_Page = 0;
    int m_Serial = 0;
};

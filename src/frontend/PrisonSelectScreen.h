// The title scene's prison list: a row of cards, the focused prison's title, padlock, New game and Continue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frontend/MapPreviewController.h"
#include "frontend/PrisonGridItem.h"
#include "input_ui/GridItemHelper.h"

class MapData;
class TitleScreen;

// Card positions ("item index") differ from map indices once a map is filtered out; cards carry
// their map index. A map without content is listed but shown locked with a "Coming soon" line, so
// no button reaches a level for it. The focused card plays its video preview.
class PrisonSelectScreen : public engine::Component {
public:
    static constexpr const char* kLastPlayedSaveKey = "LastPlayedMap";
    static constexpr int kInvalidIndex = -1;
    static constexpr const char* kComingSoonKey = "Text.PrisonSelect.ComingSoon";

    // Scene data.
    engine::Ref<TitleScreen> m_TitleScreen;
    engine::Template* m_PrisonGridItemPrefab = nullptr;
    engine::Ref<engine::UIGrid> m_PrisonsGrid;
    engine::Ref<GridItemHelper> m_PrisonsGridItemHelper;
    engine::Ref<engine::UILabel> m_PrisonTitleLabel;
    engine::Ref<engine::UISprite> m_PadLockSprite;
    engine::Ref<engine::UIButton> m_NewGameButton;
    engine::Ref<engine::UIButton> m_ContinueButton;
    engine::Ref<engine::UIButton> m_BackButton;
    // Starts the first prison's lesson (LoadFirstLevelTutorial); optional.
    engine::Ref<engine::UIButton> m_TutorialButton;
    // The games service's screens (optional).
    engine::Ref<engine::UIButton> m_AchievementsButton;
    engine::Ref<engine::UIButton> m_LeaderBoardButton;
    engine::Ref<engine::UISprite> m_PrisonBackground;
    // The "Coming soon" line under a card without content.
    engine::Ref<engine::UILabel> m_ComingSoonLabel;

    // State.
    std::vector<engine::Ref<PrisonGridItem>> m_PrisonGridItems;
    float m_PrisonBackgroundMaxAlpha = 1.0f;
    std::unique_ptr<MapPreviewController> m_MapPreviewController;

    virtual void OnNewGameButton();
    void OnContinueGameButton();
    void LoadFirstLevelTutorial();
    virtual void OnBackButton();
    // The games service's achievements or leaderboards screen (a sign-in first when signed out).
    void OnAchievementButton();
    void OnLeaderBoardButton();
    void OnTabLeftButtonPressed();
    void OnTabRightButtonPressed();
    void StopPreviewVideos();
    void ResumePreviewVideos();
    void HandlePrisonChange(int itemIndex);
    int GetFocusedPrisonMapIndex() const;
    MapData* GetFocusedPrisonMapData() const;
    virtual bool CanPrisonBeDisplayed(int mapIndex) const;
    PrisonGridItem* CreatePrisonItem(int mapIndex);
    void PopulateGridControl();
    void PopulateStaticControls();
    void SetTitle(int prisonNumber, const std::string& prisonName, const std::string& prisonDifficulty);
    void SetPadLockShown(bool show);
    void SetButtonEnabled(engine::UIButton* button, bool enabled);
    virtual void OnEnterGameCommon(int prisonMapIndex);
    // The save file of the map in the active format; empty without a save manager.
    static std::string ActiveSaveFileName(const MapData& map);

    static void DescribeFields(engine::FieldTable<PrisonSelectScreen>& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    // The profile key of the map last entered from this list.
    virtual const char* LastPlayedSaveKey() const { return kLastPlayedSaveKey; }
    // The screen title for the focused map.
    virtual void ShowTitle(int mapIndex, const MapData& map);
    // The map record at a map index; null outside the list.
    static MapData* MapAt(int mapIndex);
    // Once, on the first activation: the row, its buttons and the preview controller.
    void Build();
    // A new game (not the tutorial) of the map in the hand-over record, entered from this list.
    void ChooseNewGame(int mapIndex);
    // "WasInGame" back to 0 with the typed-text save format.
    static void ClearInGameMark();

private:
    // The record's preview clip on the card, prepared; none keeps the picture alone.
    void SetPreviewClip(PrisonGridItem& item, int mapIndex);
    bool m_Built = false;
};

// The results screen after an escape: the newspaper, the score by parts, the wanted poster with
// sharing and saving, and the way back to the title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

class FeedbackDialog;
class GridItemHelper;

// Reads the class-wide results of the score, which survive the change from the level. Sequence:
// the cut-scene (m_CutSceneAnimLength seconds of game time, none at 0 or less), the results
// animating in, the poster made once the first intro tween ends (at once without intro tweens),
// then continue, share and save; Escape continues once the results have popped up, and only once.
// Sharing and saving do nothing until the poster exists.
class ResultsHandler2 : public engine::Component {
public:
    static constexpr const char* kTitleScene = "TitleScene";
    static constexpr const char* kAlbum = "Wanted";
    // Longest picture file name, in bytes, before ".png".
    static constexpr size_t kMaxFileNameBytes = 64;
    // The shared picture when the poster camera has no render texture of its own.
    static constexpr int kPosterWidth = 640;
    static constexpr int kPosterHeight = 360;

    float m_CutSceneAnimLength = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> m_ResultsPanels;
    std::vector<engine::Ref<engine::UITweener>> m_IntroTweeners;
    std::vector<engine::Ref<engine::UITweener>> m_OutroTweeners;
    // Its end is the end of the results pop-up; without it the first intro tween's end is.
    engine::Ref<engine::UITweener> m_ResultPopupTweener;
    engine::Ref<engine::UILabel> m_NewspaperText;
    engine::Ref<engine::UILabel> m_Score;
    engine::Ref<engine::UILabel> m_Stats;
    engine::Ref<engine::UILabel> m_Reputation;
    engine::Ref<engine::UILabel> m_GoodBehavior;
    engine::Ref<engine::UILabel> m_BadBehavior;
    engine::Ref<engine::UILabel> m_TimeBonus;
    engine::Ref<engine::UILabel> m_Efficiency;
    engine::Ref<engine::UILabel> m_PrisonerName;
    engine::Ref<engine::UILabel> m_SharePrisonerName;
    engine::Ref<engine::UILabel> m_SharePosterText;
    // Pictures of the player's look (the poster's and the cut-scene's walker); may be absent.
    std::vector<engine::Ref<engine::UISprite>> m_PlayerLookSprites;
    engine::Ref<engine::Camera> m_SharePosterCamera;
    engine::Ref<engine::UIButton> m_ContinueButton;
    engine::Ref<engine::UIButton> m_TwitterButton;
    engine::Ref<engine::UIButton> m_DownloadButton;
    engine::Ref<FeedbackDialog> m_SavedToDeviceDialog;
    engine::Ref<GridItemHelper> m_GridItemHelper;
    engine::Ref<engine::Camera> m_uiCamera;

    // Run-time state.
    std::vector<std::pair<engine::Ref<engine::AudioSource>, float>> allAudioSources;
    engine::Ref<engine::GameObject> gPersist;
    bool m_bShowInterstitial = false;
    float m_fIntersitialDelay = 0.5f;
    std::optional<std::vector<uint8_t>> m_WantedPoster;
    bool m_bContinued = false;
    bool m_bResultPopped = false;

    void OnResultPopupDone();
    void OnTabLeftButtonPressed();
    void OnTabRightButtonPressed();
    void OnClickOnContinue();
    void OnCompletedOutro();
    void OnClickedOnTwitter();
    void onTwitterPosted(bool result);
    // Saves the wanted poster to the "Wanted" album and tells the player where it went, or why it
    // was not saved (the button comes back then).
    void OnClickedOnDownload();
    void OnSavedToDeviceDialogOK();

    // The picture's file name: the player's name + "_" + the prison's name + the score, with
    // separators, dots and control characters made "_" and cut to kMaxFileNameBytes.
    static std::string PosterFileName(const std::string& playerName, const std::string& prisonName,
                                      int score);
    // The texts of the labels, from the class-wide results.
    static std::string NewspaperText();
    static std::string PartText(const char* key, int value);
    static std::string PosterText();
    // The message posted with the poster: the prison, the days (one day said so) and the score.
    static std::string ShareText();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldTable<ResultsHandler2>& f);

private:
    void FillLabels();
    void MuteThePersistentSounds();
    void UnmuteThePersistentSounds();
    void StartPoster();
    // The feedback dialog with that text (a key, or a localised text); its Okay hides it.
    void ShowFeedback(const char* key);
    void ShowFeedbackText(const std::string& text);
    engine::Routine ResultsAnimation();
    engine::Routine MakePoster();
    engine::Routine SaveToDevice();
};

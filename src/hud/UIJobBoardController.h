// The job board panel ("UI Root/UI Job Board"): the jobs the map offers with their holders, a
// description page per job to apply or quit, and the message panel for the answers and the
// fired notice.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "input_ui/BasePanel.h"
#include "input_ui/SimplePanel.h"
#include "jobs/eJobEnum.h"

class UILocalize;
namespace engine {
class UIKeyNavigation;
class UILabel;
}  // namespace engine

// The stack while in use: board; board + description; board + description + message. Closing the
// message shows the board again with fresh labels; backing out of the description closes the
// board, and closing the board ends the player's JobBoardState. The fired notice shows the message
// alone; confirming it hides the board's object again.
class UIJobBoardController : public BasePanel {
public:
    static constexpr const char* kVacancy = "Text.Jobs.Vacancy";
    static constexpr const char* kApproved = "Text.UI.JobApplicationApproved";
    static constexpr const char* kWrongPeriod = "Text.UI.JobApplicationWrongPeriod";
    static constexpr const char* kDeniedINT = "Text.UI.JobApplicationDeniedINT";
    static constexpr const char* kFired = "Text.UI.JobFired";

    // ---- Scene data.
    engine::Ref<SimplePanel> SuccessMessage;
    engine::Ref<engine::UILabel> WardensNameLabel;
    engine::Ref<SimplePanel> JobDescription;
    engine::Ref<engine::GameObject> JobBoard;
    engine::Ref<UILocalize> JobTitleLocalise;
    engine::Ref<UILocalize> JobDescriptionLocalise;
    engine::Template* JobLabelPrefab = nullptr;
    std::vector<engine::Ref<engine::GameObject>> jobPositions;
    engine::Ref<engine::GameObject> ButtonTransformParent;
    engine::Ref<engine::GameObject> permanent_background;
    engine::Ref<engine::UIKeyNavigation> BackButtonKeyNavigation;
    engine::AudioClip* m_OpenSound = nullptr;
    engine::AudioClip* m_CloseSound = nullptr;

    // ---- State.
    std::vector<engine::Ref<engine::GameObject>> m_labels;
    bool m_bLoad_jobs = true;
    bool m_refreshJobs = false;
    eJobEnum m_selectedJob = eJobEnum::None;

    // The label buttons: the pressed label's description page.
    void ShowDescription();
    // The description page's apply button.
    void ShowSuccess();
    // The description page's quit button (outside job time only).
    void OnQuitCurrentJob();
    // The description page's back button: closes the page and the board.
    void OnExitFromJobDescription();
    // The message panel's confirm button.
    void OnCloseWardenMessage();
    void RefreshButtons();
    void CreateJobLabels();
    void DestroyLabels();
    // The fired notice, in the message panel, whatever else shows.
    void ShowFiredNotice();

    // "UI Root/UI Job Board"; null when either is missing.
    static UIJobBoardController* Find();

    // The text of a job's label: "<name> : <holder>" with the holder in red, or the vacancy in
    // green.
    static std::string LabelText(eJobEnum id);
    // The refusal for too little intellect, with every "00" replaced by the intellect needed.
    static std::string DeniedText(int intellectRequired);
    // The job hint was made (once per level).
    int JobHintsMade() const { return m_jobHintsMade; }

    bool DestroyOnClose() override { return false; }
    void OnShow() override;
    void OnResume() override;
    void OnHide() override;
    void OnClose() override;
    void OnCancel() override;
    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }
    bool ShowsPlayersInventory() override { return false; }

    static void DescribeFields(engine::FieldTable<UIJobBoardController>& f);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* Child(engine::GameObject* page, const char* path) const;
    void SetMessageKey(const std::string& key);
    void MakeJobHint();

    engine::Ref<engine::GameObject> m_applyButton;
    engine::Ref<engine::GameObject> m_quitButton;
    int m_jobHintsMade = 0;
};

// The description page and the message panel of the board: cancel acts as their back and
// confirm buttons.
class UIJobBoardPage : public SimplePanel {
public:
    engine::Ref<UIJobBoardController> board;
    // The message panel (confirm) rather than the description page (back).
    bool isMessage = false;

    void OnCancel() override;

    static void DescribeFields(engine::FieldTable<UIJobBoardPage>& f);
};

// Beside a UILocalize: when enabled, its key becomes the job's name key.
class UILocalizeJobTitle : public engine::Component {
public:
    eJobEnum jobType = eJobEnum::None;

    static void DescribeFields(engine::FieldTable<UILocalizeJobTitle>& f);
    void OnEnable() override;
};

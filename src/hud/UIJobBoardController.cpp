// The job board: the list, the description page, applying, quitting and the messages.
#include "hud/UIJobBoardController.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "framework/UILocalize.h"
#include "input_ui/FirstSelection.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/JobBoardState.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "regime/RoutineManager.h"
#include "tutorial/JobHints.h"
#include "tutorial/TutorialManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Builds one label for each job present in the level, opens a description page for the pressed
// label, and passes applications and resignations to JobManager, with UIPanelManager's stack
// holding the open panels. A label's object carries the job's enum name, which ShowDescription
// parses back into m_selectedJob; RefreshButtons and ShowSuccess then work from that field. After
// quitting or closing the message, the labels are destroyed and m_refreshJobs makes the next
// Update build them again, so they show the current holders. A selected job of None also tells the
// message's close step that no job page lies beneath it. Update switches the whole object off once
// the list, the page and the message are all gone.
ENGINE_REGISTER_COMPONENT(UIJobBoardController)
ENGINE_REGISTER_COMPONENT(UIJobBoardPage)
ENGINE_REGISTER_COMPONENT(UILocalizeJobTitle)

namespace {

constexpr const char* kLog = "UIJobBoardController";

// Null while there is no Player instance or it has no character, so RefreshButtons tests the
// result before comparing it with a job's holder.
Character* PlayerCharacter() {
    Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

bool InJobTime() {
    return RoutineManager::GetCurrentRoutinePeriod() == RoutineManager::RoutineSubTypes::JobTime;
}

// Null when no panel manager exists; callers test it, so without a stack the buttons still change
// their state but no panel is pushed or popped.
UIPanelManager* Stack() {
    return UIPanelManager::GetInstanceIfAny();
}

bool OnStack(const BasePanel* panel) {
    const UIPanelManager* stack = Stack();
    return panel && stack && stack->IsPanelOnStack(panel);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Lists the fields filled from scene data, under the exact names used here, after those of
// BasePanel. The running state, such as m_selectedJob and m_refreshJobs, is left out and starts
// from its defaults in the header.
void UIJobBoardController::DescribeFields(engine::FieldTable<UIJobBoardController>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, SuccessMessage);
    ENGINE_FIELD(f, WardensNameLabel);
    ENGINE_FIELD(f, JobDescription);
    ENGINE_FIELD(f, JobBoard);
    ENGINE_FIELD(f, JobTitleLocalise);
    ENGINE_FIELD(f, JobDescriptionLocalise);
    ENGINE_FIELD(f, JobLabelPrefab);
    ENGINE_FIELD(f, jobPositions);
    ENGINE_FIELD(f, ButtonTransformParent);
    ENGINE_FIELD(f, permanent_background);
    ENGINE_FIELD(f, BackButtonKeyNavigation);
    ENGINE_FIELD(f, m_OpenSound);
    ENGINE_FIELD(f, m_CloseSound);
}

void UIJobBoardPage::DescribeFields(engine::FieldTable<UIJobBoardPage>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, board);
    ENGINE_FIELD(f, isMessage);
}

void UILocalizeJobTitle::DescribeFields(engine::FieldTable<UILocalizeJobTitle>& f) {
    ENGINE_FIELD(f, jobType);
}

void UILocalizeJobTitle::OnEnable() {
    const JobManager* jobs = JobManager::GetInstance();
    UILocalize* loc = GetComponent<UILocalize>();
    // With either one missing, the localiser keeps the key it already has.
    if (!jobs || !loc) return;
    // The key is only data until Refresh applies it, so the two lines belong together in this
    // order.
    loc->key = jobs->GetJobName(jobType);
    loc->Refresh();
}

// ---------------------------------------------------------------- set-up

UIJobBoardController* UIJobBoardController::Find() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* child = root ? root->GetTransform()->Find("UI Job Board") : nullptr;
    return child ? child->GetGameObject()->GetComponent<UIJobBoardController>() : nullptr;
}

// Accepts a null page and returns null for a path that leads nowhere, so lookups can be chained
// and only the last result needs testing.
engine::GameObject* UIJobBoardController::Child(engine::GameObject* page, const char* path) const {
    engine::Transform* t = page ? page->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

void UIJobBoardController::Awake() {
    engine::GameObject* page = JobDescription ? JobDescription->GetGameObject() : nullptr;
    m_applyButton = Child(page, "DescriptionBackground/ApplyLabel");
    m_quitButton = Child(page, "DescriptionBackground/QuitLabel");
    // Attaches a click handler to the button on the "QuitButtonBG" child, or to one on the object
    // itself when that child or its button is missing. Both the apply and the quit object are
    // searched by this same child name. With no button in either place nothing is attached.
    auto bind = [this](engine::GameObject* go, void (UIJobBoardController::*method)()) {
        engine::GameObject* bg = go ? Child(go, "QuitButtonBG") : nullptr;
        engine::UIButton* button = bg ? bg->GetComponent<engine::UIButton>() : nullptr;
        if (!button && go) button = go->GetComponent<engine::UIButton>();
        if (button) button->AddOnClick([this, method] { (this->*method)(); }, this);
    };
    bind(m_applyButton.Get(), &UIJobBoardController::ShowSuccess);
    bind(m_quitButton.Get(), &UIJobBoardController::OnQuitCurrentJob);
    if (engine::UIKeyNavigation* back = BackButtonKeyNavigation.Get()) {
        if (auto* button = back->GetComponent<engine::UIButton>())
            button->AddOnClick([this] { OnExitFromJobDescription(); }, this);
    }
    engine::GameObject* message = SuccessMessage ? SuccessMessage->GetGameObject() : nullptr;
    if (engine::GameObject* confirm = Child(message, "Confirm")) {
        if (auto* button = confirm->GetComponent<engine::UIButton>())
            button->AddOnClick([this] { OnCloseWardenMessage(); }, this);
    }
}

void UIJobBoardController::Start() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    if (engine::UILabel* label = WardensNameLabel.Get(); label && map) label->SetText(map->GetWardenName());
}

// ---------------------------------------------------------------- the list

std::string UIJobBoardController::LabelText(eJobEnum id) {
    const JobManager* jobs = JobManager::GetInstance();
    if (!jobs) return {};
    std::string text = Localization::Get(jobs->GetJobName(id)) + " : ";
    // A job with an employee shows the character's own name as it is, while the job name and the
    // vacancy text go through Localization.
    if (const Character* holder = jobs->GetEmployee(id))
        return text + "[FF0000]" + holder->characterName + "[-]";
    return text + "[50B243]" + Localization::Get(kVacancy) + "[-]";
}

void UIJobBoardController::CreateJobLabels() {
    // Forgets the references without destroying the objects; removing the old labels is the work
    // of DestroyLabels, which has to run before a rebuild.
    m_labels.clear();
    const JobManager* jobs = JobManager::GetInstance();
    if (!jobs) return;
    engine::Transform* parent = ButtonTransformParent ? ButtonTransformParent->GetTransform() : nullptr;
    for (int i = 0; i <= static_cast<int>(eJobEnum::None); ++i) {
        const auto id = static_cast<eJobEnum>(i);
        if (!jobs->IsJobPresentInLevel(id)) continue;
        // Counts the labels made so far, not the job ids, so absent jobs leave no gaps on the
        // board. If ids 0 and 2 are present and 1 is not, they take jobPositions 0 and 1.
        const size_t k = m_labels.size();
        // Running out of places, or meeting an empty one, ends the list here: the labels already
        // made stay usable and the remaining jobs get none.
        if (k >= jobPositions.size() || !jobPositions[k]) {
            const MapData* map = MapsConfiguration::CurrentMapData();
            engine::Log::Error("the job board has " + std::to_string(jobPositions.size()) +
                                   " label places, too few for the jobs of " +
                                   (map ? map->MapName : std::string("?")),
                               kLog);
            break;
        }
        engine::InstantiateOptions options;
        options.parent = parent;
        engine::GameObject* label = JobLabelPrefab ? engine::Instantiate(JobLabelPrefab, options) : nullptr;
        if (!label) {
            engine::Log::Error("the job board has no label template", kLog);
            return;
        }
        m_labels.emplace_back(label);
        const engine::Transform* place = jobPositions[k]->GetTransform();
        // The label is a child of ButtonTransformParent but takes its position and rotation from
        // the place object. The local scale is set to one so that the template's own scale has no
        // effect.
        label->GetTransform()->SetPosition(place->GetPosition());
        label->GetTransform()->SetRotation(place->GetRotation());
        label->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* text = label->GetComponentInChildren<engine::UILabel>(true)) text->SetText(LabelText(id));
        // This name is the only link from a label to its job. ShowDescription parses it back with
        // the same codec, so renaming the label object would make its button do nothing but log a
        // warning.
        label->SetName(engine::FieldCodec<eJobEnum>::Format(id));
        label->SetActive(true);
        engine::GameObject* bg = Child(label, "Background");
        if (!bg) continue;
        // Only the first label becomes the starting selection, and it is selected at once only
        // when a controller is in use, as a controller needs a selected object to move from.
        if (k == 0) {
            if (!bg->GetComponent<FirstSelection>()) bg->AddComponent<FirstSelection>();
            if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller)
                engine::UICamera::SetSelectedObject(bg);
        }
        if (auto* button = bg->GetComponent<engine::UIButton>()) {
            engine::Ref<engine::GameObject> pressed(bg);
            button->AddOnClick(
                [this, pressed] {
                    // ShowDescription takes no argument and reads the job from the selected
                    // object, so the pressed background must be selected before the call.
                    engine::UICamera::SetSelectedObject(pressed.Get());
                    ShowDescription();
                },
                this);
        }
    }
}

void UIJobBoardController::DestroyLabels() {
    if (engine::GameObject* parent = ButtonTransformParent.Get()) {
        engine::Transform* t = parent->GetTransform();
        // Counting down keeps the remaining indices valid even if a child leaves the parent as
        // soon as it is destroyed. Every child of the parent goes, whether or not m_labels lists
        // it, so nothing lasting should be placed under it.
        for (int i = t->GetChildCount(); i-- > 0;) engine::Destroy(t->GetChild(i)->GetGameObject());
    }
    m_labels.clear();
    // OnShow tests this flag right after calling here, so each showing of the board builds its
    // labels anew.
    m_bLoad_jobs = true;
}

// ---------------------------------------------------------------- the description page

void UIJobBoardController::ShowDescription() {
    // Cleared first, so that a press which names no job leaves None selected instead of the job
    // from an earlier press.
    m_selectedJob = eJobEnum::None;
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    // The selected object is the label's "Background" child; the job's name is on the label
    // itself, one level up.
    engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
    eJobEnum id = eJobEnum::None;
    std::string why;
    if (!parent || !engine::FieldCodec<eJobEnum>::Parse(parent->GetGameObject()->GetName(), id, &why) ||
        id == eJobEnum::None) {
        engine::Log::Warning("the pressed label names no job", kLog);
        return;
    }
    m_selectedJob = id;
    const JobManager* jobs = JobManager::GetInstance();
    if (UILocalize* text = JobDescriptionLocalise.Get(); text && jobs) {
        text->key = jobs->GetJobDescription(id);
        text->Refresh();
    }
    if (UILocalize* title = JobTitleLocalise.Get(); title && jobs) {
        title->key = jobs->GetJobName(id);
        title->Refresh();
    }
    // Needs m_selectedJob to be set already, and runs before the push so that the page opens with
    // the right buttons.
    RefreshButtons();
    if (UIPanelManager* stack = Stack(); stack && JobDescription) stack->PushPanel(JobDescription.Get());
}

void UIJobBoardController::RefreshButtons() {
    const JobManager* jobs = JobManager::GetInstance();
    const bool canApply = jobs && jobs->IsJobAvailable(m_selectedJob);
    const Character* player = PlayerCharacter();
    // The player test matters because a vacant job has a null holder, which would equal a null
    // player and offer quitting to nobody.
    const bool canQuit = jobs && player && jobs->GetEmployee(m_selectedJob) == player && !InJobTime();
    SetActive(m_applyButton.Get(), canApply);
    SetActive(m_quitButton.Get(), canQuit);
    engine::UIKeyNavigation* back = BackButtonKeyNavigation.Get();
    if (!back) return;
    // The back button's right-hand neighbour follows the choice: the quit button when the player
    // can quit this job, otherwise the apply button.
    engine::GameObject* next = canQuit ? m_quitButton.Get() : m_applyButton.Get();
    back->m_OnRight = next ? Child(next, "QuitButtonBG") : nullptr;
}

void UIJobBoardController::SetMessageKey(const std::string& key) {
    engine::GameObject* message = SuccessMessage ? SuccessMessage->GetGameObject() : nullptr;
    engine::GameObject* label = Child(message, "Label");
    UILocalize* loc = label ? label->GetComponent<UILocalize>() : nullptr;
    if (!loc) return;
    loc->key = key;
    // A refused application switches this localiser off to show text of its own, so it has to be
    // switched on again before a keyed message can appear.
    loc->SetEnabled(true);
    loc->Refresh();
}

void UIJobBoardController::MakeJobHint() {
    // While the quota hint is still to show, the one there is serves the new job too.
    TutorialManager* tutorials = TutorialManager::Instance();
    if (!tutorials || tutorials->GetTutorialPending(TutorialManager::Tutorials::JobHint)) return;
    // Marks the hint as pending before it is made, so a second approval while it still waits
    // returns at the test above and adds no further hint.
    tutorials->SetTutorialPending(TutorialManager::Tutorials::JobHint);
    engine::GameObject* go = engine::GameObject::Create("JobHint");
    auto* hint = go->AddComponent<JobHint>();
    hint->Initialise();
    tutorials->AddTutorialObject(hint);
    ++m_jobHintsMade;
}

std::string UIJobBoardController::DeniedText(int intellectRequired) {
    std::string text = Localization::Get(kDeniedINT);
    const std::string value = std::to_string(intellectRequired);
    // The search resumes behind the inserted number because that number may contain "00" itself.
    // With 100, the text "00" becomes "100" and the search goes on at index 3, finding nothing;
    // starting again at index 0 would match inside "100" and never end.
    for (size_t at = text.find("00"); at != std::string::npos; at = text.find("00", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

void UIJobBoardController::ShowSuccess() {
    if (m_selectedJob != eJobEnum::None) {
        JobManager* jobs = JobManager::GetInstance();
        // Tested before ApplyForJob, so during job time no application reaches JobManager.
        if (InJobTime()) {
            SetMessageKey(kWrongPeriod);
        } else if (jobs && jobs->ApplyForJob(PlayerCharacter(), m_selectedJob)) {
            SetMessageKey(kApproved);
            MakeJobHint();
        } else {
            engine::GameObject* message = SuccessMessage ? SuccessMessage->GetGameObject() : nullptr;
            engine::GameObject* label = Child(message, "Label");
            // The refusal has a number worked into it, so it goes straight to the label; the
            // localiser is disabled to keep it from putting its own key's text there. Every failed
            // application ends here, and an unknown job counts as needing 0.
            if (UILocalize* loc = label ? label->GetComponent<UILocalize>() : nullptr) loc->SetEnabled(false);
            const JobCommon* job = jobs ? jobs->GetJobFromJobID(m_selectedJob) : nullptr;
            if (auto* text = label ? label->GetComponent<engine::UILabel>() : nullptr)
                text->SetText(DeniedText(job ? job->intellectRequired : 0));
        }
    }
    SetActive(permanent_background.Get(), false);
    // An approval changes who holds the job, so the buttons of the page beneath the message are
    // worked out again.
    RefreshButtons();
    if (UIPanelManager* stack = Stack(); stack && SuccessMessage) stack->PushPanel(SuccessMessage.Get());
}

void UIJobBoardController::OnQuitCurrentJob() {
    // During job time the job is kept, but the page still closes and the list is still rebuilt.
    if (!InJobTime()) {
        if (JobManager* jobs = JobManager::GetInstance()) jobs->QuitMyJob(PlayerCharacter());
    }
    if (UIPanelManager* stack = Stack()) stack->PopPanel();
    DestroyLabels();
    m_refreshJobs = true;
}

void UIJobBoardController::OnExitFromJobDescription() {
    if (UIPanelManager* stack = Stack()) stack->PopPanel();
    // The first pop takes the description page; OnCancel then pops whatever is on top, which is
    // the board. Calling it alone would close just the page.
    OnCancel();
}

void UIJobBoardController::OnCloseWardenMessage() {
    if (UIPanelManager* stack = Stack()) {
        // Each panel is popped only if it is on the stack, as the fired notice shows the message
        // with no description page under it. The message goes first because it lies on top.
        if (OnStack(SuccessMessage.Get())) stack->PopPanel(SuccessMessage.Get());
        if (OnStack(JobDescription.Get())) stack->PopPanel(JobDescription.Get());
    }
    DestroyLabels();
    m_refreshJobs = true;
    // None means that the message was not opened from a job's page, as with the fired notice, so
    // there is no list to go back to and the whole object is hidden.
    if (m_selectedJob == eJobEnum::None) {
        GetGameObject()->SetActive(true);
        SetActive(JobBoard.Get(), false);
        GetGameObject()->SetActive(false);
    }
}

void UIJobBoardController::ShowFiredNotice() {
    // The object may have been switched off by Update, and it must be active for the notice to be
    // handled. Clearing m_selectedJob next is what makes OnCloseWardenMessage hide it again.
    GetGameObject()->SetActive(true);
    m_selectedJob = eJobEnum::None;
    SetActive(JobBoard.Get(), false);
    if (engine::GameObject* background = engine::GameObject::Find("JobBackground"))
        background->SetActive(false);
    SetMessageKey(kFired);
    if (UIPanelManager* stack = Stack(); stack && SuccessMessage) stack->PushPanel(SuccessMessage.Get());
}

// ---------------------------------------------------------------- the panel

void UIJobBoardController::OnShow() {
    BasePanel::OnShow();
    // The panel object outlives its closing, since DestroyOnClose is false, so labels and
    // selection left from the last visit are cleared before the list is filled.
    DestroyLabels();
    m_selectedJob = eJobEnum::None;
    SetActive(JobBoard.Get(), true);
    SetActive(Child(JobBoard.Get(), "JobBackground"), true);
    if (m_bLoad_jobs) {
        CreateJobLabels();
        m_bLoad_jobs = false;
    }
    SetActive(permanent_background.Get(), true);
    PlayUISound(m_OpenSound);
}

void UIJobBoardController::OnResume() {
    BasePanel::OnResume();
    // Brings the list back without rebuilding it; steps that change a job's holder ask for new
    // labels through m_refreshJobs.
    SetActive(JobBoard.Get(), true);
    SetActive(permanent_background.Get(), true);
}

void UIJobBoardController::OnHide() {
    BasePanel::OnHide();
    SetActive(JobBoard.Get(), false);
}

void UIJobBoardController::OnClose() {
    DestroyLabels();
    if (Player* player = Player::GetInstance()) {
        if (auto* state = player->GetComponent<JobBoardState>()) state->CloseJobs();
    }
    SetActive(permanent_background.Get(), false);
    PlayUISound(m_CloseSound);
    m_selectedJob = eJobEnum::None;
    BasePanel::OnClose();
}

void UIJobBoardController::OnCancel() {
    if (UIPanelManager* stack = Stack()) stack->PopPanel();
}

void UIJobBoardController::Update() {
    // Rebuilding here and not in the click handlers lets the pops and the destruction of the old
    // labels finish first.
    if (m_refreshJobs) {
        CreateJobLabels();
        m_refreshJobs = false;
    }
    const engine::GameObject* list = JobBoard.Get();
    if (list && list->ActiveSelf()) return;
    auto showing = [](const SimplePanel* p) {
        return p && p->IsEnabled() && p->GetGameObject()->ActiveInHierarchy();
    };
    // The list is hidden while a page covers it, so its state alone does not mean the board is
    // closed. The stack is asked about the message as well, which keeps the object active when the
    // message is pushed but not yet visible.
    if (showing(JobDescription.Get()) || showing(SuccessMessage.Get()) || OnStack(SuccessMessage.Get()))
        return;
    GetGameObject()->SetActive(false);
}

void UIJobBoardPage::OnCancel() {
    UIJobBoardController* owner = board.Get();
    // Without a board the page behaves like an ordinary SimplePanel.
    if (!owner) {
        SimplePanel::OnCancel();
        return;
    }
    if (isMessage) {
        owner->OnCloseWardenMessage();
    } else {
        owner->OnExitFromJobDescription();
    }
}

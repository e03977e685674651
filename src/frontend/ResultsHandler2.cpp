// The results screen: labels, the animation in, the poster, sharing, saving and continuing.
#include "frontend/ResultsHandler2.h"

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "framework/SoundManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/ResultsText.h"
#include "input_ui/FeedbackDialog.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/PlatformInput.h"
#include "platform/AndroidNative.h"
#include "platform/ChartboostMan.h"
#include "platform/SocialAccountManager.h"
#include "regime/ScoreManager.h"

// Awake and Start prepare the cameras, sounds, labels and buttons, then ResultsAnimation runs as a
// coroutine and hands over to StartPoster. MakePoster photographs the poster camera into
// m_WantedPoster, an optional whose being filled is what lets sharing and saving work.
// OnResultPopupDone separately releases the Escape key and the interstitial countdown, both
// handled in Update. Leaving goes through OnClickOnContinue, the outro tweens and
// OnCompletedOutro, which must restore the muted sounds before the title scene loads, as their
// volumes are kept only here.
ENGINE_REGISTER_COMPONENT(ResultsHandler2)

std::string ResultsHandler2::PosterFileName(const std::string& playerName, const std::string& prisonName,
                                            int score) {
    // "Ann", "Gaol" and 420 give "Ann_Gaol420" before SafeFileName makes it fit for a file; the
    // score follows the prison's name with nothing between them.
    return ResultsText::SafeFileName(playerName + "_" + prisonName + std::to_string(score),
                                     kMaxFileNameBytes);
}

std::string ResultsHandler2::NewspaperText() {
    std::string text = Localization::Get("text.results.newspaperBody");
    // $NAME$ can be replaced first without harming $PRISON_NAME$, where an underscore and not a
    // dollar sign stands before NAME.
    ResultsText::ReplaceAll(text, "$NAME$", GameCustomisationData::GetPlayerName());
    // ScoreManager holds the prison's name as a localisation key, so it is looked up before it
    // goes into the text.
    ResultsText::ReplaceAll(text, "$PRISON_NAME$", Localization::Get(ScoreManager::GetPrisonName()));
    ResultsText::ReplaceAll(text, "$NUM$", std::to_string(ScoreManager::GetDaysTaken()));
    return text;
}

std::string ResultsHandler2::PartText(const char* key, int value) {
    return Localization::Get(key) + " : " + std::to_string(value);
}

std::string ResultsHandler2::PosterText() {
    std::string text = Localization::Get("text.results.wantedPosterBody");
    ResultsText::ReplaceAll(text, "$PRISON_NAME$", Localization::Get(ScoreManager::GetPrisonName()));
    ResultsText::ReplaceAll(text, "$NUM$", std::to_string(ScoreManager::GetDaysTaken()));
    return text;
}

std::string ResultsHandler2::ShareText() {
    const int days = ScoreManager::GetDaysTaken();
    std::string text =
        Localization::Get(days == 1 ? "Text.Social.TwitterPostOneDay" : "Text.Social.TwitterPost");
    ResultsText::ReplaceAll(text, "$PRISON_NAME$", Localization::Get(ScoreManager::GetPrisonName()));
    ResultsText::ReplaceAll(text, "$NUM$", std::to_string(days));
    ResultsText::ReplaceAll(text, "$SCORE$", std::to_string(ScoreManager::GetCurrentScore()));
    return text;
}

void ResultsHandler2::Awake() {
    // With intro tweens, the tweens inside the panels are switched off here so that they do not
    // run during the cut-scene; ResultsAnimation switches them on again. Without intro tweens both
    // places leave them alone.
    if (!m_IntroTweeners.empty()) {
        for (auto& panel : m_ResultsPanels) {
            engine::GameObject* go = panel.Get();
            if (!go) continue;
            // Active only for the moment: ResultsAnimation hides the panels again before it waits
            // for the cut-scene.
            if (m_CutSceneAnimLength > 0.0f) go->SetActive(true);
            std::vector<engine::UITweener*> tweens;
            go->GetComponentsInChildren(tweens, true);
            for (engine::UITweener* t : tweens) t->SetEnabled(false);
        }
    }
    if (engine::Camera* main = engine::Camera::GetMain()) {
        // The cut-scene plays on black through the main camera, which ResultsAnimation turns off
        // afterwards.
        main->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        main->SetBackgroundColor(engine::Color{0, 0, 0, 1});
        main->SetEnabled(true);
    }
}

void ResultsHandler2::Start() {
    MuteThePersistentSounds();
    // The cut-scene wait counts game time, so a scale left at 0 by the level would keep the
    // results from appearing.
    engine::Time::SetTimeScale(1.0f);
    FillLabels();
    if (m_ContinueButton) m_ContinueButton->SetOnClick([this] { OnClickOnContinue(); }, this);
    if (m_TwitterButton) m_TwitterButton->SetOnClick([this] { OnClickedOnTwitter(); }, this);
    if (m_DownloadButton) m_DownloadButton->SetOnClick([this] { OnClickedOnDownload(); }, this);
    // Subscribed before the animation starts, so the pop-up's end cannot be missed. Without this
    // tween StartPoster makes the call instead.
    if (m_ResultPopupTweener)
        m_ResultPopupTweener->AddOnFinishedOneShot([this] { OnResultPopupDone(); }, this);
    StartCoroutine(ResultsAnimation());
}

void ResultsHandler2::FillLabels() {
    auto set = [](engine::Ref<engine::UILabel>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(m_NewspaperText, NewspaperText());
    set(m_Score, std::to_string(ScoreManager::GetCurrentScore()));
    set(m_Stats, PartText("text.results.stats", ScoreManager::GetPlayerStats()));
    set(m_Reputation, PartText("text.results.rep", ScoreManager::GetPrisonRep()));
    set(m_GoodBehavior, PartText("text.results.good", ScoreManager::GetGoodBehaviour()));
    set(m_BadBehavior, PartText("text.results.bad", ScoreManager::GetBadBehaviour()));
    set(m_TimeBonus, PartText("text.results.days", ScoreManager::GetDaysTakenBonus()));
    set(m_Efficiency, PartText("text.results.distance", ScoreManager::GetEfficiency()));
    set(m_PrisonerName, GameCustomisationData::GetPlayerName());
    set(m_SharePrisonerName, GameCustomisationData::GetPlayerName());
    set(m_SharePosterText, PosterText());
    const std::string look = ResultsText::PortraitOfLook(GameCustomisationData::GetPlayerAnimation());
    // A look without a portrait gives an empty name, and the sprites then keep their authored
    // picture.
    for (auto& sprite : m_PlayerLookSprites) {
        if (sprite && !look.empty()) sprite->SetSpriteName(look);
    }
}

void ResultsHandler2::MuteThePersistentSounds() {
    gPersist = engine::GameObject::Find("Persist");
    // Without "Persist" the list stays empty and the later unmuting has nothing to do.
    if (!gPersist) return;
    std::vector<engine::AudioSource*> sources;
    gPersist->GetComponentsInChildren(sources, true);
    for (engine::AudioSource* s : sources) {
        // Each source is stored with the volume it had before being silenced. The reference is
        // tested again on restoring, since the source may be gone by then.
        allAudioSources.emplace_back(s, s->GetVolume());
        s->SetVolume(0.0f);
    }
}

void ResultsHandler2::UnmuteThePersistentSounds() {
    for (auto& [source, volume] : allAudioSources) {
        if (!source) continue;
        source->SetVolume(volume);
        // The volume returns but the old clip does not, so the level's sound is not taken up again
        // on the title screen.
        source->SetClip(nullptr);
    }
    allAudioSources.clear();
}

engine::Routine ResultsHandler2::ResultsAnimation() {
    // Cut-scene part: the UI camera and the panels stay off until the wait is over. At 0 or less
    // the whole block is skipped and the results come in at once.
    if (m_CutSceneAnimLength > 0.0f) {
        if (m_uiCamera) m_uiCamera->SetEnabled(false);
        for (auto& panel : m_ResultsPanels) {
            if (panel) panel->SetActive(false);
        }
        co_await engine::WaitForSeconds{m_CutSceneAnimLength};
    }
    // If the main camera is also the UI camera it must stay on, because it draws the results.
    if (engine::Camera* main = engine::Camera::GetMain(); main && main != m_uiCamera.Get())
        main->SetEnabled(false);
    if (m_uiCamera) m_uiCamera->SetEnabled(true);
    if (auto* own = GetGameObject()->GetComponent<engine::AudioSource>()) own->Play();
    for (auto& panel : m_ResultsPanels) {
        engine::GameObject* go = panel.Get();
        if (!go) continue;
        go->SetActive(true);
        if (m_IntroTweeners.empty()) continue;
        std::vector<engine::UITweener*> tweens;
        go->GetComponentsInChildren(tweens, true);
        for (engine::UITweener* t : tweens) {
            t->SetEnabled(true);
            // Rewound as well as enabled, so each panel's tween plays from its start now that the
            // panel is visible.
            t->ResetToBeginning();
        }
    }
    bool first = true;
    for (auto& tween : m_IntroTweeners) {
        if (!tween) continue;
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
        // The first tween that still exists carries the poster's start, so it is made once however
        // many tweens run. It is the first in the list, not the last to finish.
        if (first) tween->AddOnFinishedOneShot([this] { StartPoster(); }, this);
        first = false;
    }
    // Still true when the list is empty or holds only missing tweens; nothing would then report an
    // end, so the poster starts here.
    if (first) StartPoster();
}

void ResultsHandler2::StartPoster() {
    // With a pop-up tween, its own end reports the pop-up; calling here too would release Escape
    // and the interstitial early.
    if (!m_ResultPopupTweener) OnResultPopupDone();
    StartCoroutine(MakePoster());
}

// Switches the poster camera on for one frame, reads its texture back and keeps it as PNG bytes.
// Without a camera m_WantedPoster stays empty, and the share and save buttons do nothing when
// pressed.
engine::Routine ResultsHandler2::MakePoster() {
    engine::Camera* camera = m_SharePosterCamera.Get();
    if (!camera) {
        engine::Log::Warning("The results have no poster camera: nothing to share or save.", "Results");
        co_return;
    }
    // A texture already assigned keeps its own size; the default one is 640 by 360.
    if (!camera->GetTargetTexture())
        camera->SetTargetTexture(engine::RenderTexture::Create(kPosterWidth, kPosterHeight, 24));
    camera->GetGameObject()->SetActive(true);
    // The pixels can be read only after the camera has drawn, hence the wait for the frame's end.
    co_await engine::WaitForEndOfFrame{};
    // The camera may be destroyed during the wait, so the reference is tested before the plain
    // pointer is used again.
    if (!m_SharePosterCamera) co_return;
    const engine::Image picture = camera->GetTargetTexture()->ReadPixels();
    m_WantedPoster = picture.EncodeToPNG();
    camera->GetGameObject()->SetActive(false);
}

void ResultsHandler2::OnResultPopupDone() {
    m_bShowInterstitial = true;
    m_bResultPopped = true;
}

void ResultsHandler2::Update() {
    if (m_bShowInterstitial) {
        // The countdown runs only after the pop-up is done. From 0.5 with frames of 0.25 it
        // reaches 0 on the second frame and the interstitial is shown.
        m_fIntersitialDelay -= engine::Time::DeltaTime();
        if (m_fIntersitialDelay <= 0.0f) {
            ChartboostMan::ShowInterstitial(ChartboostMan::CBLocation_LevelComplete);
            m_bShowInterstitial = false;
            // A frame's time is lost in rounding against so large a number, so setting the flag
            // again would not bring a second interstitial.
            m_fIntersitialDelay = std::numeric_limits<float>::max();
        }
    }
    // If both tab buttons go down in the same frame, only the left one counts.
    if (PlatformInput::GetButtonDown("UITabLeft")) {
        OnTabLeftButtonPressed();
    } else if (PlatformInput::GetButtonDown("UITabRight")) {
        OnTabRightButtonPressed();
    }
    if (m_bResultPopped && !m_bContinued && engine::Input::GetKeyUp(engine::KeyCode::Escape))
        OnClickOnContinue();
}

void ResultsHandler2::OnTabLeftButtonPressed() {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    // Moves one item from the focused one, from 2 to 1 for example. The control scheme is switched
    // even when there is no grid.
    if (GridItemHelper* grid = m_GridItemHelper.Get())
        grid->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, grid->FocusedGridItemIndex() - 1);
}

void ResultsHandler2::OnTabRightButtonPressed() {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    if (GridItemHelper* grid = m_GridItemHelper.Get())
        grid->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, grid->FocusedGridItemIndex() + 1);
}

void ResultsHandler2::OnClickOnContinue() {
    // The button and the Escape key lead out once.
    if (m_bContinued) return;
    m_bContinued = true;
    bool first = true;
    for (auto& tween : m_OutroTweeners) {
        if (!tween) continue;
        tween->SetEnabled(true);
        // Any authored delay is dropped, so the way out begins as soon as the player continues.
        tween->m_Delay = 0.0f;
        tween->PlayReverse();
        // The rewind stands between two PlayReverse calls: the tween is already set to run
        // backwards when it is rewound, and the second call starts it from there.
        tween->ResetToBeginning();
        tween->PlayReverse();
        // Only the first existing tween reports the end, so the scene is loaded once; the other
        // tweens are not waited for.
        if (first) tween->AddOnFinishedOneShot([this] { OnCompletedOutro(); }, this);
        first = false;
    }
    // Without any outro tween the title is loaded straight away.
    if (first) OnCompletedOutro();
}

void ResultsHandler2::OnCompletedOutro() {
    UnmuteThePersistentSounds();
    // The title's music is queued before the scene is loaded; without a SoundManager the change of
    // scene still happens.
    if (SoundManager* sound = SoundManager::Instance()) SoundManager::SetPendingMusic(sound->StartupClip);
    engine::SceneManager::LoadScene(kTitleScene);
}

void ResultsHandler2::OnClickedOnTwitter() {
    if (!m_WantedPoster) return;
    const std::string text = ShareText();
    engine::Log::Info("Sharing the wanted poster to Twitter. Msg=" + text, "Results");
    if (SocialAccountManager* social = SocialAccountManager::instance())
        social->PostTwitterUpdate(text, *m_WantedPoster, "",
                                  [self = engine::Ref<ResultsHandler2>(this)](bool ok) {
                                      if (ResultsHandler2* results = self.Get()) results->onTwitterPosted(ok);
                                  });
}

void ResultsHandler2::onTwitterPosted(bool result) {
    engine::Log::Info(std::string("onTwitterPosted: ") + (result ? "True" : "False"), "Results");
    ShowFeedback(result ? "Text.UI.Social.SocialPostSuccess" : "Text.UI.Social.SocialPostFailed");
    // After a success the button stays off, so the same poster is not posted twice; after a
    // failure the player can try again.
    if (result && m_TwitterButton) m_TwitterButton->SetIsEnabled(false);
    if (SocialAccountManager* social = SocialAccountManager::instance()) social->ResetTwitter();
}

void ResultsHandler2::OnClickedOnDownload() {
    if (!m_WantedPoster) return;
    engine::Log::Info("OnClickedOnDownload()", "Results");
    StartCoroutine(SaveToDevice());
}

engine::Routine ResultsHandler2::SaveToDevice() {
    if (!m_WantedPoster) co_return;
    // Off for the length of the save, so a second press cannot start another one beside it.
    if (m_DownloadButton) m_DownloadButton->SetIsEnabled(false);
    const std::string name =
        PosterFileName(GameCustomisationData::GetPlayerName(),
                       Localization::Get(ScoreManager::GetPrisonName()), ScoreManager::GetCurrentScore());
    co_await AndroidNative::Instance()->SaveImage(name, kAlbum, *m_WantedPoster);
    // The player is told what happened either way, and where the picture went.
    const AndroidNative* native = AndroidNative::Instance();
    // The result is read only after the awaited save has ended, since path and error belong to
    // that save.
    const bool saved = native->ImageSaved();
    std::string text = Localization::Get(saved ? "Text.UI.SavedToDeviceAt" : "Text.UI.SaveToDeviceFailed");
    // Both placeholders are replaced whatever the outcome, which lets either message use the path
    // or the reason.
    ResultsText::ReplaceAll(text, "$PATH$", native->LastSavedPath());
    ResultsText::ReplaceAll(text, "$REASON$", native->LastError());
    ShowFeedbackText(text);
    // Only a failed save brings the button back; a saved poster needs no second copy.
    if (!saved && m_DownloadButton) m_DownloadButton->SetIsEnabled(true);
}

void ResultsHandler2::ShowFeedbackText(const std::string& text) {
    FeedbackDialog* dialog = m_SavedToDeviceDialog.Get();
    if (!dialog) return;
    // The text is already localised and filled in, so it goes through SetText, while ShowFeedback
    // passes a key to SetMessage. The button is fetched after this call, as its link resolves once
    // the dialog is shown.
    dialog->SetText(text, true);
    if (engine::UIButton* okay = dialog->button.Get())
        okay->SetOnClick([this] { OnSavedToDeviceDialogOK(); }, this);
}

void ResultsHandler2::ShowFeedback(const char* key) {
    FeedbackDialog* dialog = m_SavedToDeviceDialog.Get();
    if (!dialog) return;
    dialog->SetMessage(key, true);
    // The dialog's links resolve once it has been shown.
    if (engine::UIButton* okay = dialog->button.Get())
        okay->SetOnClick([this] { OnSavedToDeviceDialogOK(); }, this);
}

void ResultsHandler2::OnSavedToDeviceDialogOK() {
    if (FeedbackDialog* dialog = m_SavedToDeviceDialog.Get()) dialog->Show(false);
}

void ResultsHandler2::OnDisable() {
    // Drops the pending social reply when the screen is switched off, so a late answer does not
    // open a dialog on it.
    if (SocialAccountManager* social = SocialAccountManager::instance()) social->ClearSocialCallback();
}

void ResultsHandler2::DescribeFields(engine::FieldTable<ResultsHandler2>& f) {
    // Scene-authored links and the cut-scene length only; the poster, the flags and the saved
    // volumes are run-time state and stay out of the table.
    ENGINE_FIELD(f, m_CutSceneAnimLength);
    ENGINE_FIELD(f, m_ResultsPanels);
    ENGINE_FIELD(f, m_IntroTweeners);
    ENGINE_FIELD(f, m_OutroTweeners);
    ENGINE_FIELD(f, m_ResultPopupTweener);
    ENGINE_FIELD(f, m_NewspaperText);
    ENGINE_FIELD(f, m_Score);
    ENGINE_FIELD(f, m_Stats);
    ENGINE_FIELD(f, m_Reputation);
    ENGINE_FIELD(f, m_GoodBehavior);
    ENGINE_FIELD(f, m_BadBehavior);
    ENGINE_FIELD(f, m_TimeBonus);
    ENGINE_FIELD(f, m_Efficiency);
    ENGINE_FIELD(f, m_PrisonerName);
    ENGINE_FIELD(f, m_SharePrisonerName);
    ENGINE_FIELD(f, m_SharePosterText);
    ENGINE_FIELD(f, m_PlayerLookSprites);
    ENGINE_FIELD(f, m_SharePosterCamera);
    ENGINE_FIELD(f, m_ContinueButton);
    ENGINE_FIELD(f, m_TwitterButton);
    ENGINE_FIELD(f, m_DownloadButton);
    ENGINE_FIELD(f, m_SavedToDeviceDialog);
    ENGINE_FIELD(f, m_GridItemHelper);
    ENGINE_FIELD(f, m_uiCamera);
}

// The options screen on the shipped title scene: the switches, the scheme and layout rows, the
// overlays and their sounds, the profile write, the version; the credits' column and its ways
// out; how-to-play's pages, tabs and Escape; the in-level panel's return to the pause menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "TitleAtMenu.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/os/DeviceInfo.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "framework/BuildInfo.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "framework/SoundManager.h"
#include "frontend/CreditsController.h"
#include "frontend/HowToPlayPanel.h"
#include "frontend/HowToPlayScreen.h"
#include "frontend/LastCreditItem.h"
#include "frontend/OptionsScreen.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"

namespace {

// Counts the mixer's voices that belong to one owner at this moment. The tests compare a count
// taken before an action with one taken after it, because earlier sounds of the same owner may
// still be playing.
int VoicesOf(const void* owner) {
    int n = 0;
    for (const auto& v : engine::AudioModule::Get()->GetMixer().GetVoices())
        if (v.owner == owner) ++n;
    return n;
}

// The shipped title scene at 20 frames a second, its options screen open.
class Options : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is in place before the app exists, so the profile and preferences the app
        // uses from its first frame come from the scratch folder and not from the user's own data.
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        m_App = std::make_unique<test::TestApp>(0.05);
        m_Title = test::OpenTitleAtMenu(*m_App);
        ASSERT_NE(m_Title, nullptr) << "the menu never came on";
        m_Title->ShowOptions();
        // Twenty frames of 0.05 s are one second, which gives the slide time to finish before the
        // screen is checked.
        m_App->Frames(20);
        m_Options = m_Title->m_Options->GetComponent<OptionsScreen>();
        ASSERT_NE(m_Options, nullptr);
        ASSERT_TRUE(m_Options->GetGameObject()->ActiveInHierarchy()) << "the options slid in";
    }
    void TearDown() override {
        // The app goes down first, while the data folder still points at the scratch folder, so a
        // write during shutdown cannot land elsewhere. The model and the opening location are
        // process-wide and would otherwise carry over into the next test.
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        engine::DeviceInfo::SetModel("");
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
    }
    // Takes only the event lines, since the version line is put in front here. Playing a script
    // advances no frames: the events happen while the caller runs frames afterwards. A failed
    // assertion in here leaves only this helper, not the test that called it.
    void Play(const std::string& script) {
        std::vector<engine::SourceError> errors;
        m_App->App().GetModule<engine::InputModule>()->PlayScript(
            engine::InputScript::Parse("version 1\n" + script, errors));
        ASSERT_TRUE(errors.empty());
    }
    // Three frames cover the press on the first and the release on the second, with one more for
    // the screens to react. A fade started by the key is still running when this returns.
    void Escape() {
        Play("at 1 press Escape\nat 2 release Escape\n");
        m_App->Frames(3);
    }
    CreditsController* Credits() { return m_Options->m_CreditsScreen->GetComponent<CreditsController>(); }
    HowToPlayScreen* HowTo() { return m_Options->m_HowToPlayScreen->GetComponent<HowToPlayScreen>(); }
    // Reads the text the switch displays, so a test can tell a switch that shows the wrong state
    // from a sound manager that holds the wrong one.
    std::string Value(ToggleTextButton* t) { return t->m_Value->GetText(); }

    // Members are destroyed in reverse order, so the quiet log and the scratch folder outlive the
    // app even if TearDown did not reset it.
    test::QuietLog m_Quiet;
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    TitleScreen* m_Title = nullptr;
    OptionsScreen* m_Options = nullptr;
};

TEST_F(Options, TheSwitchesToggleTheSoundManagerAndMirrorIt) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // 0.4 differs from both 0 and 1, so the checks below can tell a volume that was muted or
    // restored to full from one that was merely left alone.
    sound->SetMusicVolume(0.4f, true);
    auto* music = m_Options->m_MusicToggleButton.Get();
    music->SwitchState();
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_EQ(ExtendedSave::Instance()->GetFloat(SoundManager::sMusicVolume, -1.0f), 0.0f);
    music->SwitchState();
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_EQ(sound->GetMusicVolume(), 1.0f) << "back on at full volume, not the stored 0.4";
    EXPECT_EQ(ExtendedSave::Instance()->GetInt(SoundManager::sMusicStatus, -1), 1);

    // Switched off elsewhere: the switch follows on the next frame.
    sound->SetMusic(false);
    sound->SetSound(false);
    m_App->Frames(1);
    EXPECT_EQ(Value(music), Localization::Get("Text.UI.Off"));
    EXPECT_EQ(Value(m_Options->m_SFXToggleButton.Get()), Localization::Get("Text.UI.Off"));
    // This works only if the switch has taken over the Off state set from outside. A switch still
    // believing it was on would switch the sound off again here.
    m_Options->m_SFXToggleButton->SwitchState();
    EXPECT_TRUE(sound->IsSoundOn()) << "the sound switch turns it back on";
}

TEST_F(Options, TheSchemeWrapsAndIsStoredAndBothLayoutHandlersFlip) {
    const auto scheme = [] { return static_cast<int>(VirtualInputs::GetCurrentControlScheme()); };
    // The starting scheme is read and not assumed, and 1 - first is the other of the two. Starting
    // from 0, next gives 1, next again wraps to 0, and previous wraps to 1.
    const int first = scheme();
    m_Options->OnNextControlScheme();
    EXPECT_EQ(scheme(), 1 - first);
    EXPECT_EQ(ExtendedSave::Instance()->GetInt(VirtualInputs::kControlSchemeKey, -1), 1 - first);
    m_Options->OnNextControlScheme();
    EXPECT_EQ(scheme(), first) << "two schemes: next wraps";
    m_Options->OnPrevControlScheme();
    EXPECT_EQ(scheme(), 1 - first) << "previous wraps";
    EXPECT_EQ(m_Options->m_ControlSchemeLabel->GetText(),
              Localization::Get(scheme() == 1 ? "Text.UI.TouchControls" : "Text.UI.VirtualControls"));
    EXPECT_FALSE(m_Options->m_ControlSchemeButton->IsEnabled()) << "the row's button only shows the scheme";

    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    // The expected values are written relative to the starting layout: if alt is false, the first
    // flip makes it true and stores 1, and the second brings back false and the stick label. This
    // choice is kept in the preference store, while the touch scheme above is kept in the profile.
    const bool alt = mapping->alternativeControls();
    m_Options->OnNextGameControllerScheme();
    EXPECT_EQ(mapping->alternativeControls(), !alt);
    EXPECT_EQ(engine::PreferenceStore::GetInt(ControllerMapping::kAltControlsKey, -1), alt ? 0 : 1);
    m_Options->OnPrevGameControllerScheme();
    EXPECT_EQ(mapping->alternativeControls(), alt) << "previous flips as well";
    EXPECT_EQ(m_Options->m_GameControllerSchemeLabel->GetText(),
              Localization::Get(alt ? "Text.UI.Movement.DPAD" : "Text.UI.Movement.Stick"));
}

TEST_F(Options, AnOverlayFadesInWithOneSoundAndTheOtherCannotOpenOrCloseMeanwhile) {
    engine::GameObject* self = m_Options->GetGameObject();
    // The count is taken before the overlay opens, so the single enter sound shows up as exactly
    // one more voice, whatever was still sounding.
    const int before = VoicesOf(m_Options->m_audio.Get());
    m_Options->ShowHowToPlay();
    EXPECT_TRUE(m_Options->IsShowingOverlay());
    EXPECT_EQ(VoicesOf(m_Options->m_audio.Get()), before + 1) << "the enter sound, once";
    EXPECT_TRUE(self->ActiveSelf()) << "the options stay until the fade ends";
    // Both calls come while how-to-play is still fading in. Showing the credits must be refused,
    // and hiding them must not close the overlay that is really open; the Escape check below
    // depends on how-to-play still being there.
    m_Options->ShowCredits();
    m_Options->HideCredits();
    EXPECT_FALSE(m_Options->m_CreditsScreen->ActiveSelf()) << "credits cannot open over how-to-play";
    m_App->Frames(10);
    EXPECT_FALSE(self->ActiveSelf()) << "hidden once the overlay is in";

    // Escape belongs to the overlay: it closes how-to-play, not the options.
    Escape();
    // The options are active again as soon as the closing begins, a few frames into the fade,
    // while the overlay itself goes inactive only when the fade has ended. That gap is where a
    // second hide call could do harm.
    EXPECT_TRUE(self->ActiveSelf());
    const int afterHide = VoicesOf(m_Options->m_audio.Get());
    m_Options->HideHowToPlay();  // already fading out: ignored
    EXPECT_EQ(VoicesOf(m_Options->m_audio.Get()), afterHide) << "no second exit sound";
    m_App->Frames(10);
    EXPECT_FALSE(m_Options->IsShowingOverlay());
    EXPECT_FALSE(m_Options->m_HowToPlayScreen->ActiveSelf());
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), self) << "the options are still the title's screen";
}

TEST_F(Options, WithoutATweenAnOverlayOpensAndClosesAtOnceAndSilently) {
    // The tween is what delays hiding the options and the credits until a fade ends. With it gone
    // both steps have to happen inside the call, which is why no frames are run between the calls
    // and their checks.
    engine::DestroyImmediate(m_Options->m_CreditsScreen->GetComponent<engine::TweenAlpha>());
    m_App->Frames(1);
    const int before = VoicesOf(m_Options->m_audio.Get());
    m_Options->ShowCredits();
    EXPECT_FALSE(m_Options->GetGameObject()->ActiveSelf());
    m_Options->HideCredits();
    EXPECT_TRUE(m_Options->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_Options->m_CreditsScreen->ActiveSelf());
    EXPECT_FALSE(m_Options->IsShowingOverlay());
    EXPECT_EQ(VoicesOf(m_Options->m_audio.Get()), before);
}

TEST_F(Options, BackWritesTheProfileAndTheVersionComesFromTheBuild) {
    ExtendedSave* profile = ExtendedSave::Instance();
    // With automatic saving off, the probe value changes the profile in memory only. It also makes
    // memory differ from the file, so a write, when it comes, is visible in the bytes.
    profile->SetAutoSave(false);
    profile->SetInt("OptionsProbe", 7);
    m_App->Frames(1);
    const auto file = [] {
        std::string bytes;
        engine::Files::ReadText(ExtendedSave::SaveFilePath(), bytes);
        return bytes;
    };
    // The first comparison is the control: a frame passes with a changed profile and the file must
    // stay the same. Only then does a difference after Back prove that Back caused the write.
    const std::string before = file();
    m_App->Frames(1);
    EXPECT_EQ(file(), before) << "nothing written without a request";
    m_Options->OnBackButton();
    m_App->Frames(1);
    // Back only asks for the write, so the file is read after one more frame and not straight
    // after the call.
    EXPECT_NE(file(), before) << "Back asks for the write";
    m_App->Frames(20);
    EXPECT_FALSE(m_Options->GetGameObject()->ActiveInHierarchy()) << "and the title takes the screen away";

    EXPECT_EQ(OptionsScreen::VersionText(), std::string("Version: ") + BuildInfo::Version() +
                                                " B:" + std::to_string(BuildInfo::VersionCode()));
    EXPECT_EQ(m_Options->m_VersionText->GetText(), OptionsScreen::VersionText());
}

TEST_F(Options, RateOpensOnlyAWebLink) {
    // The record of opened links is shared by the whole process, so links recorded by an earlier
    // test have to be cleared before the emptiness check means anything.
    engine::UrlOpener::ClearRecorded();
    // The handler is called directly because the button is hidden. The first call uses the link
    // the scene ships with and the second a file link; neither may be recorded. Only the third, a
    // web link, goes through, and it goes through once.
    m_Options->OnRate();
    m_Options->m_RateAppURLAndroid = "file:///etc/passwd";
    m_Options->OnRate();
    EXPECT_TRUE(engine::UrlOpener::Recorded().empty()) << "the game has no store page; nothing opens";
    m_Options->m_RateAppURLAndroid = "https://example.org/cellbreak";
    m_Options->OnRate();
    EXPECT_EQ(engine::UrlOpener::Recorded(), std::vector<std::string>{"https://example.org/cellbreak"});
    EXPECT_FALSE(m_Options->m_RateButton->GetGameObject()->ActiveSelf()) << "hidden at start";
}

TEST(UrlOpener, OnlyWholeHttpAndHttpsLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c :
         {Case{"https://example.org/a?b=c", true}, Case{"HTTP://example.org", true}, Case{"", false},
          Case{"https://", false}, Case{"https:///path", false}, Case{"ftp://example.org", false},
          Case{"javascript:alert(1)", false}, Case{"https://example.org/a b", false},
          Case{"https://example.org/\n", false}, Case{"example.org", false}})
        EXPECT_EQ(engine::UrlOpener::IsOpenable(c.url), c.ok) << c.url;
}

// ------------------------------------------------------------------------------------------ credits

TEST(CreditsNames, QuotesCommasAndBlanksAreKeptAsTheyStand) {
    using V = std::vector<std::string>;
    // Each pair of quotes becomes one quote, and an unpaired quote stays. Three quotes in a row
    // therefore give two: the first two collapse into one and the third is kept.
    EXPECT_EQ(CreditsController::SplitNames("The \"\"Digger\"\" Jones"), V{"The \"Digger\" Jones"});
    // Each comma splits, and nothing is trimmed or dropped: the blank after the comma stays with
    // the second name, two commas in a row give an empty name between them, and an empty text
    // gives one empty name and not an empty list.
    EXPECT_EQ(CreditsController::SplitNames("Ann, Bo"), V({"Ann", " Bo"}));
    EXPECT_EQ(CreditsController::SplitNames("Ann,,Bo"), V({"Ann", "", "Bo"}));
    EXPECT_EQ(CreditsController::SplitNames(""), V{""});
    EXPECT_EQ(CreditsController::SplitNames("\"\"\""), V{"\"\""}) << "pairs first, then the odd one";
}

TEST_F(Options, TheCreditsColumnIsBuiltOnceWithPicturesOnAlternateSides) {
    m_Options->ShowCredits();
    m_App->Frames(1);
    CreditsController* credits = Credits();
    engine::Transform* column = credits->m_credits_container->GetTransform();
    const int entries = column->GetChildCount();
    // A lower bound is enough here, so lines can be added to or taken from the credits without
    // touching the test. The exact count matters only for the comparison after reopening.
    ASSERT_GT(entries, 20);
    // The studio logo, then the cast's first and third names: left, right, left across categories.
    auto* logo = column->Find("The cellbreak project avatar");
    auto* first = column->Find("The inmates of Vulmo Meadows avatar");
    auto* third = column->Find("And you avatar");
    ASSERT_TRUE(logo && first && third);
    // A negative x is the left side. The side changes with each picture and not with each name:
    // the cast's second name uses up no turn, otherwise the third name's picture would be on the
    // right.
    EXPECT_LT(logo->GetLocalPosition().x, 0.0f);
    EXPECT_GT(first->GetLocalPosition().x, 0.0f);
    EXPECT_LT(third->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(column->Find("The guards who nap after lunch avatar"), nullptr);
    // The font size tells a category heading (52) from a name (37). The heading's object carries
    // the text key as its name while its label shows the translated word, so both are checked.
    EXPECT_EQ(
        column->Find("Text.Credits.Cast")->GetGameObject()->GetComponent<engine::UILabel>()->GetFontSize(),
        52);
    EXPECT_EQ(column->Find("And you")->GetGameObject()->GetComponent<engine::UILabel>()->GetFontSize(), 37);
    EXPECT_EQ(column->Find("Text.Credits.Cast")->GetGameObject()->GetComponent<engine::UILabel>()->GetText(),
              "Starring");

    // One hundred frames are five seconds; at the 54 units a second checked in the next test the
    // column moves about 270, comfortably past the 200 asked for.
    m_App->Frames(100);
    EXPECT_GT(column->GetPosition().y, 200.0f) << "the column scrolls up";
    credits->OnBackButton();
    m_App->Frames(10);
    m_Options->ShowCredits();
    m_App->Frames(1);
    EXPECT_LT(column->GetPosition().y, 10.0f) << "reopened at the top";
    EXPECT_EQ(column->GetChildCount(), entries) << "not built again";
    // The end marker has to be reset on reopening as well. A marker left over from an earlier
    // showing could end the new one before it has scrolled through.
    EXPECT_FALSE(credits->m_last_item->m_bOnSceen);
}

TEST_F(Options, TheCreditsEndByThemselvesOnceTheirEndHasScrolledPast) {
    m_Options->ShowCredits();
    m_App->Frames(1);
    CreditsController* credits = Credits();
    // Positions fall towards the bottom of the column, so the top label's y minus the last item's
    // y gives the column's height as a positive number.
    const float height = credits->m_creditsLabel->GetTransform()->GetLocalPosition().y -
                         credits->m_last_item->GetTransform()->GetLocalPosition().y;
    EXPECT_FLOAT_EQ(credits->ScrollSpeed(), 54.0f) << "0.15 half view heights a second at 720";
    // The column has to travel its own height plus one view of 720. At 54 a second and 0.05 s a
    // frame that is 2.7 a frame, so a height of 2000 would need 1007 frames, and 20 more are
    // allowed as slack.
    const int limit = static_cast<int>((height + 720.0f) / 54.0f / 0.05f) + 20;
    int frames = 0;
    while (m_Options->IsShowingOverlay() && frames < limit) {
        m_App->Frames(1);
        ++frames;
    }
    EXPECT_FALSE(m_Options->IsShowingOverlay()) << "column " << height << " px, " << frames << " frames";
    // The lower bound catches credits that close early, for example as soon as the end marker
    // comes into view at all.
    EXPECT_GT(frames, limit / 2) << "not before the end has passed";
    EXPECT_TRUE(m_Options->GetGameObject()->ActiveSelf()) << "the options are back";
}

TEST_F(Options, EachWayOutOfTheCreditsClosesThemOnceAndNoneWithoutTheOptions) {
    const auto exitSounds = [this] { return VoicesOf(m_Options->m_audio.Get()); };
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Way> ways = {
        {"cancel", [this] { Play("at 1 press Backspace\nat 2 release Backspace\n"); }},
        {"Escape", [this] { Play("at 1 press Escape\nat 2 release Escape\n"); }},
        {"back",
         [this] {
             // Called twice in a row on purpose: the second call arrives while the first is
             // already closing the screen and must add no second sound.
             Credits()->OnBackButton();
             Credits()->OnBackButton();
         }},
        {"end marker", [this] { Credits()->m_last_item->m_bBackOffScreen = true; }},
    };
    for (const Way& way : ways) {
        m_Options->ShowCredits();
        m_App->Frames(10);
        const int before = exitSounds();
        way.act();
        // The back button closes at once, so the first sample is taken before any frame runs. The
        // other ways act within the next frames. The highest count is kept because a sound that
        // has finished may be gone from the mixer by the last sample.
        int most = exitSounds();
        for (int i = 0; i < 4; ++i) {
            m_App->Frames(1);
            most = std::max(most, exitSounds());
        }
        EXPECT_EQ(most, before + 1) << way.name << ": one exit sound";
        m_App->Frames(10);
        EXPECT_FALSE(m_Options->IsShowingOverlay()) << way.name;
    }
    m_Options->ShowCredits();
    m_App->Frames(10);
    // The controller closes the credits through this pointer. Once it is cleared, the key, the
    // button and the end marker are each tried and the overlay has to stay. The overlay is left
    // open, which is fine only because this is the end of the test.
    Credits()->options = nullptr;
    Escape();
    Credits()->OnBackButton();
    Credits()->m_last_item->m_bBackOffScreen = true;
    m_App->Frames(5);
    EXPECT_TRUE(m_Options->IsShowingOverlay()) << "without the options nothing closes the credits";
}

// ------------------------------------------------------------------------------------- how to play

TEST_F(Options, HowToPlayTitlesTheFocusedPageAndTheTabsMoveOnePage) {
    m_Options->ShowHowToPlay();
    m_App->Frames(10);
    HowToPlayScreen* how = HowTo();
    ASSERT_NE(how->m_GridItemHelper, nullptr);
    EXPECT_EQ(how->m_TitleLabel->GetText(), Localization::Get("Text.HowToPlay.Routine"));
    // The scheme is set to the mouse first so that the later check can see the tab handler change
    // it to the controller; otherwise it might have been the controller all along.
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Mouse);
    how->OnTabRightButtonPressed();
    m_App->Frames(20);
    EXPECT_EQ(how->m_GridItemHelper->FocusedGridItemIndex(), 1);
    EXPECT_EQ(how->m_TitleLabel->GetText(), Localization::Get("Text.HowToPlay.Jobs"));
    EXPECT_EQ(engine::UICamera::GetCurrentScheme(), engine::UICamera::ControlScheme::Controller);
    // Two steps left from page 1: the first reaches page 0, and the second has nowhere to go and
    // must not wrap or leave the range.
    how->OnTabLeftButtonPressed();
    how->OnTabLeftButtonPressed();
    m_App->Frames(20);
    EXPECT_EQ(how->m_GridItemHelper->FocusedGridItemIndex(), 0) << "no page before the first";

    // A page named by no text key shows its name.
    how->m_GridItemHelper->FocusedGridItem()->GetGameObject()->SetName("Plain page");
    // Renaming the page does not change the title by itself, so the topic change is raised by hand
    // to make the screen read the name again.
    how->OnTopicChange(0);
    EXPECT_EQ(how->m_TitleLabel->GetText(), "Plain page");
    // Every page has its picture and text.
    for (const auto& page : how->m_GridItemHelper->GridItems()) {
        auto* body = page->GetGameObject()->GetComponentInChildren<engine::UILabel>(true);
        ASSERT_NE(body, nullptr);
        // Text keys contain no blanks, so finding one shows that the page holds real text and not
        // an untranslated key.
        EXPECT_NE(body->GetText().find(' '), std::string::npos) << page->GetGameObject()->GetName();
    }
}

TEST(HowToPlayOnTv, EscapeOnATvBoxClosesNothing) {
    test::QuietLog quiet;
    test::ScratchFolder dir;
    engine::Files::SetDataFolderOverride(dir / "data");
    engine::DeviceInfo::SetModel("AFTMM");
    {
        // The inner block ends the app's life before the model and the data folder are put back,
        // the same order the Options fixture keeps in its TearDown.
        test::TestApp app(0.05);
        // These two statics make the title scene open on its main menu without the start-up
        // sequence or the press-a-button step, so 40 frames (two seconds) are enough to reach it.
        StartUp::m_bShownBefore = true;
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::MainMenu;
        engine::SceneManager::LoadScene("TitleScene");
        app.Frames(40);
        auto* title = engine::FindObjectOfType<TitleScreen>();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(ControllerMapping::instance()->isRunningFireTV());
        title->ShowOptions();
        app.Frames(20);
        auto* options = title->m_Options->GetComponent<OptionsScreen>();
        options->ShowHowToPlay();
        app.Frames(10);
        std::vector<engine::SourceError> errors;
        app.App().GetModule<engine::InputModule>()->PlayScript(
            engine::InputScript::Parse("version 1\nat 1 press Escape\nat 2 release Escape\n", errors));
        // One second is twice the time the overlay was given to fade in, so an overlay still
        // showing afterwards was left open and is not merely slow to close.
        app.Frames(20);
        EXPECT_TRUE(options->IsShowingOverlay());
        EXPECT_EQ(title->m_ActiveScreen.Get(), title->m_Options.Get());
    }
    engine::DeviceInfo::SetModel("");
    engine::Files::SetDataFolderOverride("");
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
}

// The in-level panel on a bare stack: its pages above its own depth, and where closing returns.
class HowToPlayInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIRoot::Create();
        m_Stack = engine::GameObject::Create("Stack")->AddComponent<UIPanelManager>();
        engine::GameObject* go = engine::GameObject::Create("HowToPlayPanel");
        // The object stays inactive while it is put together. It is switched on only once the
        // view, the grid with its two pages and m_ScrollPanel are in place, then off again so that
        // Show starts from a hidden panel.
        go->SetActive(false);
        go->AddComponent<engine::UIPanel>()->SetDepth(120);
        engine::GameObject* view = engine::GameObject::Create("View", go->GetTransform());
        m_View = view->AddComponent<engine::UIPanel>();
        view->AddComponent<engine::UIScrollView>();
        engine::GameObject* grid = engine::GameObject::Create("Grid", view->GetTransform());
        grid->AddComponent<engine::UIGrid>();
        grid->AddComponent<GridItemHelper>();
        for (const char* key : {"Text.HowToPlay.Routine", "Text.HowToPlay.Jobs"})
            engine::GameObject::Create(key, grid->GetTransform());
        m_Panel = go->AddComponent<HowToPlayPanel>();
        m_Panel->m_ScrollPanel = m_View;
        go->SetActive(true);
        go->SetActive(false);
        m_App.Frames(1);
    }
    test::TestApp m_App;
    UIPanelManager* m_Stack = nullptr;
    HowToPlayPanel* m_Panel = nullptr;
    engine::UIPanel* m_View = nullptr;
};

TEST_F(HowToPlayInLevel, ShownItsPagesDrawAboveItAndClosedAloneItOnlyCloses) {
    ASSERT_NE(m_Panel->m_GridItemHelper, nullptr);
    m_Panel->Show(nullptr);
    m_App.Frames(2);
    // The panel has depth 120, so its view must end up at 121; at the same or a lower depth the
    // panel's own widgets could cover the pages.
    EXPECT_EQ(m_View->GetDepth(), m_Panel->GetComponent<engine::UIPanel>()->GetDepth() + 1);
    EXPECT_TRUE(m_Panel->IsShowing()) << "the base panel's bookkeeping runs";
    // The panel to open is a static value, so it is cleared first. Finding it still Invalid after
    // the close then shows that a panel closed with nothing beneath it asks for no other page.
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Invalid);
    m_Panel->OnBackButton();
    m_App.Frames(1);
    EXPECT_EQ(m_Stack->GetTopPanel(), nullptr);
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), MainPauseMenuPanel::EPanelType::Invalid);
}

TEST_F(HowToPlayInLevel, ClosedOverThePauseMenuItOpensTheAudioPage) {
    engine::GameObject* pauseGo = engine::GameObject::Create("PauseMenu");
    pauseGo->AddComponent<engine::UIPanel>();
    auto* pause = pauseGo->AddComponent<MainPauseMenuPanel>();
    engine::GameObject* audioGo = engine::GameObject::Create("AudioPage");
    audioGo->SetActive(false);
    auto* audioPage = audioGo->AddComponent<SimplePanel>();
    // The entry ties the Audio type to the page that must come up; no button is needed because
    // nothing is clicked.
    pause->m_MenuItems.push_back({MainPauseMenuPanel::EPanelType::Audio, nullptr, audioPage});
    m_App.Frames(1);
    pause->Show(nullptr);
    m_App.Frames(1);
    m_Panel->Show(nullptr);
    m_App.Frames(1);
    // The top panel is popped from the stack directly and not through its back button, which shows
    // that returning to the Audio page belongs to the closing itself, however it comes about.
    m_Stack->PopPanel();
    m_App.Frames(1);
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), MainPauseMenuPanel::EPanelType::Audio);
    EXPECT_EQ(m_Stack->GetTopPanel(), audioPage) << "the pause menu's Audio page";
}

}  // namespace

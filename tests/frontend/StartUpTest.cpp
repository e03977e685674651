// The title scene's start-up sequence (legal notice, logos, curtain and menu) and the bobbing logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveGame.h"
#include "framework/SoundManager.h"
#include "frontend/LogoAnimation.h"
#include "frontend/StartUp.h"
#include "world/TransitionEffect.h"

namespace {
using State = StartUp::StartUpState;

constexpr const char* kLogo = "Textures/Logos/CellbreakStudio";
constexpr const char* kTitle = "Textures/Title/TitleBackdrop";
constexpr const char* kWordmark = "Textures/Title/TitleWordmark";

// What a run of the title scene's sequence went through, frame by frame.
struct Timeline {
    // A state is added only when it differs from the last one, so a state that is entered again is
    // listed again. Three logos therefore give LogoFadeIn three times, which Count relies on.
    std::vector<State> states;       // each new state once, in order
    std::vector<std::string> logos;  // the pictures shown, in order
    // Stays -1 until the menu is first seen active, so a run in which it never comes on fails the
    // lower limits the tests put on this time.
    float menuAt = -1.0f;            // seconds since the scene loaded when the menu came on
    float logoAlphaAtMenu = -1.0f;
    bool curtainOpeningAtMenu = false;
    bool legalShown = false;
    bool endedInactive = false;
};

// The real title scene, at 20 frames a second.
class TitleStartUp : public ::testing::Test {
protected:
    // The data folder is redirected before the app is built, so that the profile and saves the
    // scene opens come from the scratch folder. The one frame after LoadScene lets the scene come
    // up before StartUp is looked for.
    void SetUp() override {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        m_App = std::make_unique<test::TestApp>(0.05);
        engine::SceneManager::LoadScene("TitleScene");
        m_App->Frames(1);
        m_StartUp = engine::FindObjectOfType<StartUp>();
        ASSERT_NE(m_StartUp, nullptr);
    }
    // The app goes first, while the data folder still points at the scratch folder. The
    // development flag is process-wide and would otherwise carry over from the Escape test into
    // the next one.
    void TearDown() override {
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        engine::Log::SetDevelopmentBuild(false);
    }
    // Steps the app one frame at a time and notes what changed, until the start-up object switches
    // itself off, is destroyed, or the frames run out. At 0.05 s a frame, 400 frames are 20 s,
    // well past the roughly 6 s of the normal sequence.
    Timeline Run(int frames) {
        Timeline t;
        engine::GameObject* menu = m_StartUp->menuParent.Get();
        // The Ref tests false once the object is gone. It is checked again after each frame,
        // because that frame may have destroyed the object the loop is about to read.
        engine::Ref<StartUp> startUp(m_StartUp);
        for (int f = 0; f < frames && startUp; ++f) {
            m_App->Frames(1);
            if (!startUp) break;
            const State s = startUp->GetState();
            if (t.states.empty() || t.states.back() != s) t.states.push_back(s);
            if (startUp->label_legal_text->GetGameObject()->ActiveInHierarchy() &&
                startUp->label_legal_text->GetAlpha() > 0.99f)
                t.legalShown = true;
            const auto& texture = startUp->m_texture_target->GetMainTexture();
            const std::string name = texture ? texture->GetName() : "";
            if (!name.empty() && (t.logos.empty() || t.logos.back() != name)) t.logos.push_back(name);
            // Only the first frame with the menu on is recorded. Logo alpha and curtain are read
            // in that same frame, since both may change right after it.
            if (t.menuAt < 0.0f && menu->ActiveSelf()) {
                t.menuAt = engine::Time::TimeSinceLevelLoad();
                t.logoAlphaAtMenu = startUp->m_texture_target->GetAlpha();
                t.curtainOpeningAtMenu = TransitionEffect::Instance()->IsTransitioning();
            }
            if (!startUp->GetGameObject()->ActiveSelf()) {
                t.endedInactive = true;
                break;
            }
        }
        return t;
    }
    int Count(const Timeline& t, State s) const {
        return static_cast<int>(std::count(t.states.begin(), t.states.end(), s));
    }

    test::QuietLog m_Quiet;
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    StartUp* m_StartUp = nullptr;
};

TEST_F(TitleStartUp, OneLogoFadesInAndHoldsThenTheCurtainOpensOnTheMenu) {
    const Timeline t = Run(400);
    EXPECT_TRUE(t.legalShown);
    ASSERT_EQ(t.logos.size(), 1u);
    EXPECT_NE(t.logos[0].find("CellbreakStudio"), std::string::npos) << t.logos[0];
    // No fade-out means the logo is still fully drawn when the curtain opens, which the alpha of 1
    // below confirms.
    EXPECT_EQ(Count(t, State::LogoFadeOut), 0) << "the last logo is not faded out";
    EXPECT_FLOAT_EQ(t.logoAlphaAtMenu, 1.0f);
    // 3 s notice, 1 s fade, 1 s logo fade-in, 1 s hold; each fade ends a frame after it reached 1.
    EXPECT_GE(t.menuAt, 6.0f);
    EXPECT_LE(t.menuAt, 6.5f);
    EXPECT_TRUE(t.curtainOpeningAtMenu);
    EXPECT_TRUE(t.endedInactive) << "the start-up object switches itself off";
    EXPECT_EQ(t.states.back(), State::MenuShow);
}

TEST_F(TitleStartUp, ThreeLogosFadeInTurnAndOnlyTheLastStays) {
    // Replacing the list here is early enough: only one frame has run, and the notice takes about
    // 4 s before the first logo is needed.
    m_StartUp->m_Sprite_logos = {kLogo, kTitle, kWordmark};
    const Timeline t = Run(600);
    ASSERT_EQ(t.logos.size(), 3u);
    EXPECT_NE(t.logos[0].find("CellbreakStudio"), std::string::npos);
    EXPECT_NE(t.logos[1].find("TitleBackdrop"), std::string::npos);
    EXPECT_NE(t.logos[2].find("TitleWordmark"), std::string::npos);
    // With three logos only the first two fade out, so there is one fade-out fewer than fade-ins.
    EXPECT_EQ(Count(t, State::LogoFadeOut), 2);
    EXPECT_EQ(Count(t, State::LogoFadeIn), 3);
    EXPECT_FLOAT_EQ(t.logoAlphaAtMenu, 1.0f);
    // 4 s for the notice, 3 s for each of the first two logos, 2 s for the last.
    EXPECT_GE(t.menuAt, 12.0f);
    EXPECT_LE(t.menuAt, 13.0f);
    EXPECT_TRUE(t.endedInactive);
}

TEST_F(TitleStartUp, AnEmptyLogoListGoesFromTheNoticeToTheMenu) {
    m_StartUp->m_Sprite_logos.clear();
    engine::MemoryLogSink log;
    const Timeline t = Run(400);
    EXPECT_TRUE(t.logos.empty());
    // With no logos only the notice's 3 s and its 1 s fade are left, so the menu is due at 4 s.
    // The missing pictures cost one warning and do not stop the sequence.
    EXPECT_GE(t.menuAt, 4.0f);
    EXPECT_LE(t.menuAt, 4.5f);
    EXPECT_TRUE(t.endedInactive);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(TitleStartUp, EscapeSkipsToTheMenuOnlyInADevelopmentBuild) {
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        // The fixture has already set up a title scene, so each pass first takes down the one that
        // stands. The flags below must be set between TearDown, which clears the development flag,
        // and SetUp, which loads the scene that reads them.
        TearDown();
        // The flag is static and outlives the app. Left true by the first pass, it would make the
        // second open straight on the menu, and the release build's 6 s could not be seen.
        StartUp::m_bShownBefore = false;
        engine::Log::SetDevelopmentBuild(development);
        SetUp();
        std::vector<engine::SourceError> errors;
        m_App->App().GetModule<engine::InputModule>()->PlayScript(
            engine::InputScript::Parse("version 1\nat 20 hold Escape 2\n", errors));
        ASSERT_TRUE(errors.empty());
        const Timeline t = Run(400);
        if (development) {
            // Frame 20 at 0.05 s a frame is 1.0 s, hence the limits of 0.9 and 1.1.
            EXPECT_GE(t.menuAt, 0.9f) << "Escape goes down in the 20th frame";
            EXPECT_LE(t.menuAt, 1.1f);
            EXPECT_TRUE(t.curtainOpeningAtMenu);
            EXPECT_TRUE(t.logos.empty());
        } else {
            EXPECT_GE(t.menuAt, 6.0f) << "the whole sequence runs";
        }
        EXPECT_TRUE(t.endedInactive);
    }
}

TEST_F(TitleStartUp, TheSecondVisitOpensOnTheMenuAtOnce) {
    // The first visit must run to its end, so that the second finds the sequence already shown.
    Run(400);
    engine::SceneManager::LoadScene("TitleScene");
    m_App->Frames(1);
    m_StartUp = engine::FindObjectOfType<StartUp>();
    ASSERT_NE(m_StartUp, nullptr);
    engine::GameObject* legal = m_StartUp->label_legal_text->GetGameObject();
    const Timeline t = Run(10);
    EXPECT_FALSE(legal->ActiveSelf()) << "no legal notice";
    EXPECT_TRUE(t.logos.empty());
    // The frame after LoadScene and the first one inside Run make two frames of 0.05 s, which is
    // the 0.1 s allowed.
    EXPECT_LE(t.menuAt, 0.1f) << "the menu from the first frame";
    EXPECT_TRUE(t.curtainOpeningAtMenu);
    EXPECT_TRUE(t.endedInactive);
}

TEST_F(TitleStartUp, TheProfileSavesAndMusicComeWithTheFirstFrameAndOutliveTheScene) {
    ExtendedSave* profile = ExtendedSave::Instance();
    SaveGame* saves = SaveGame::Instance();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(saves, nullptr);
    ASSERT_NE(sound, nullptr);
    m_App->Frames(100);  // the title music's fade-in
    ASSERT_NE(sound->GetCurrentMusic(), nullptr);
    EXPECT_EQ(sound->GetCurrentMusic()->GetResourcePath(), "Music/Title");

    engine::SceneManager::LoadScene("TitleScene");
    m_App->Frames(2);
    // The reloaded scene must not replace these objects, so the pointers taken before the reload
    // are compared with the current instances.
    EXPECT_EQ(ExtendedSave::Instance(), profile) << "the first one made stays";
    EXPECT_EQ(SaveGame::Instance(), saves);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(profile->result(), ExtSaveResult::kSuccess);
}

// With 0.5 s to wait, frames of 0.25 s leave 0.25, 0 and then -0.25, so the third frame ticks.
// Each tick moves the logo by moveDistance: three up reach 3 x 2 = 6, three down return to 0, and
// the counter is back at 0 for the next round.
TEST(LogoAnimation, BobsThreePeriodsUpAndThreeDown) {
    test::TestApp app(0.25);
    engine::GameObject* logo = engine::GameObject::Create("Logo");
    auto* bob = logo->AddComponent<LogoAnimation>();
    bob->moveDistance = 2.0f;
    bob->timeLeft = 0.5f;
    // With 0.25 s frames a tick comes every third frame (the time left must drop below 0).
    app.Frames(1);
    // Ten frames hold three ticks and nineteen hold six whether or not the first frame already
    // counts down, so the checks do not hang on when the component starts.
    app.Frames(9);
    EXPECT_FLOAT_EQ(logo->GetTransform()->GetPosition().y, 6.0f) << "three ticks up";
    app.Frames(9);
    EXPECT_FLOAT_EQ(logo->GetTransform()->GetPosition().y, 0.0f) << "three ticks down: back at the start";
    EXPECT_EQ(bob->counter, 0);
}

}  // namespace

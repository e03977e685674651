// The shipped title scene's games-service controls: the sign-in button hidden at start, the prison
// list's badged achievements and leaderboards buttons, and what they do signed out and in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingGamesService.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "TitleAtMenu.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "frontend/TitleScreen.h"
#include "platform/SocialAccountManager.h"
#include "platform/SocialPanel.h"

namespace {

// Opens the title at its menu with a recording games service installed, then clicks the prison
// list's buttons and reads what the service noted. SetUp makes the first sign-in fail, so the test
// begins signed out and turns success on itself before clicking. The app, the service's flags and
// the scratch folder are shared through the fixture.
class SocialButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Both paths are set before the app is built, so what it loads or saves while starting
        // stays in the scratch folder.
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        m_App = std::make_unique<test::TestApp>(0.05);
        service = test::RecordingGamesService::Install();
        // Must precede opening the title, since the automatic sign-in attempt is made before the
        // menu is reached.
        service->signInSucceeds = false;
        m_Title = test::OpenTitleAtMenu(*m_App);
        ASSERT_NE(m_Title, nullptr) << "the menu never came on";
    }
    void TearDown() override {
        // The app goes first, while the overrides still point at the scratch folder.
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // The path is relative to "UI Root"; a missing root or child gives null, so check the result
    // before using it.
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }

    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    test::RecordingGamesService* service = nullptr;
    TitleScreen* m_Title = nullptr;
};

TEST_F(SocialButtons, TheSignInIsHiddenAndTheListsButtonsSignInThenOpenTheScreens) {
    engine::GameObject* signIn = Find("Menu/MenuButtons/SignIn");
    ASSERT_NE(signIn, nullptr);
    EXPECT_FALSE(signIn->ActiveSelf()) << "the title hides its sign-in button";
    EXPECT_FALSE(service->signedIn) << "the automatic attempt failed";

    m_Title->ShowPrisonSelect();
    m_App->Frames(20);
    auto* panel = engine::FindObjectOfType<SocialPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_AchievementsButtonIcon->GetSpriteName(), SocialPanel::kAchievementsBadge);
    EXPECT_EQ(panel->m_LeaderBoardButtonIcon->GetSpriteName(), SocialPanel::kLeaderboardsBadge);
    EXPECT_EQ(panel->m_PlatformIcon->GetSpriteName(), SocialPanel::kPlatformBadge);
    EXPECT_FLOAT_EQ(panel->m_PlatformIcon->GetTransform()->GetLocalRotation(), -45.0f);
    EXPECT_TRUE(panel->m_LeaderBoardButton->GetGameObject()->GetComponent<engine::UISprite>()->IsEnabled())
        << "drawn again a frame after it was turned off";

    // Signed out the button signs in (and remembers it); signed in it opens the screen.
    service->signInSucceeds = true;
    // This click only starts the sign-in: the screen count stays 0, and signedIn is checked two
    // frames later.
    panel->m_AchievementsButton->OnClick();
    EXPECT_EQ(service->screensShown, 0);
    m_App->Frames(2);
    ASSERT_TRUE(service->signedIn);
    // Now signed in, each click opens one screen at once, taking the count from 0 to 2.
    panel->m_LeaderBoardButton->OnClick();
    panel->m_AchievementsButton->OnClick();
    EXPECT_EQ(service->screensShown, 2);
}

}  // namespace

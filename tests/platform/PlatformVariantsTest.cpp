// The TV-box toggles on a desktop and on a TV box, the inert advert hook and where the menus call
// it, and the demonstrations' inmate cycler.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/os/DeviceInfo.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/UISprite.h"
#include "frontend/TitleScreen.h"
#include "platform/ChangeSpriteIfAmazonTV.h"
#include "platform/ChangeWorldButtonHighlightOnAmazonPlatform.h"
#include "platform/ChartboostMan.h"
#include "platform/DEMO_CycleInmateFocus.h"
#include "platform/EnableOnAmazonPlatform.h"
#include "platform/FPSDisplay.h"
#include "tutorial/WorldButtonHighlight.h"
#include "world/CameraFollowCharacter.h"

namespace {

// One row of the parameter table: the model string handed to DeviceInfo and whether the toggles
// must treat it as a TV box. The expected answer is written by hand, so a test compares the
// components with the row and not with another query to DeviceInfo.
struct Platform {
    const char* model;
    bool tv;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Platform. Without it a failing row would be printed as raw bytes.
void PrintTo(const Platform& p, std::ostream* os) {
    *os << p.model;
}

class Toggles : public ::testing::TestWithParam<Platform> {
protected:
    // The app member is already constructed when this runs, so the model changes on an app that
    // exists. It still comes before a test body creates its first object, and a component
    // therefore wakes under the row's model.
    void SetUp() override { engine::DeviceInfo::SetModel(GetParam().model); }
    // The model is set through a static call and would outlast the fixture, so it is reset for
    // whichever test runs next.
    void TearDown() override { engine::DeviceInfo::SetModel(""); }
    // An inactive object with the component, which wakes when the object is switched on.
    template <class T>
    static T* Dormant(engine::GameObject*& go) {
        // Hands the object back through the reference and the component as the result. Switching
        // the object off comes before adding the component: in the other order the component could
        // wake before the test has added the animator or sprite beside it and filled in its names.
        go = engine::GameObject::Create("Toggled");
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    test::TestApp m_App;
};

TEST_P(Toggles, ShowHideAndAnimationsAtEveryEnabling) {
    const bool tv = GetParam().tv;
    engine::GameObject* shown = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::GameObject* animated = nullptr;
    Dormant<EnableOnAmazonPlatform>(shown);
    Dormant<DisableOnAmazonPlatform>(hidden);
    Dormant<DisableAnimatorOnAmazonPlatform>(animated);
    auto* animator = animated->AddComponent<engine::Animator>();
    // The second turn shows that the toggles act at each enabling and not only at the first wake.
    // On the desktop, for example, the shown object has switched itself off in turn 0, is switched
    // on again in turn 1 and must go off once more.
    for (int enabling = 0; enabling < 2; ++enabling) {
        for (engine::GameObject* go : {shown, hidden, animated}) go->SetActive(true);
        // Undoes what the component did to the animator, then switches the object off and on. On a
        // TV box the animator must end disabled again, which proves that the second enabling did
        // the work and not a leftover state.
        animator->SetEnabled(true);
        animated->SetActive(false);
        animated->SetActive(true);
        EXPECT_EQ(shown->ActiveSelf(), tv) << "enabling " << enabling;
        EXPECT_EQ(hidden->ActiveSelf(), !tv) << "enabling " << enabling;
        EXPECT_TRUE(animated->ActiveSelf());
        EXPECT_EQ(animator->IsEnabled(), !tv) << "enabling " << enabling;
    }
}

TEST_P(Toggles, TheTVBoxsSpriteAndMarkerPictures) {
    const bool tv = GetParam().tv;
    engine::GameObject* go = nullptr;
    auto* change = Dormant<ChangeSpriteIfAmazonTV>(go);
    auto* sprite = go->AddComponent<engine::UISprite>();
    sprite->SetSpriteName("Keyboard");
    change->newSpriteName = "Remote";
    go->SetActive(true);
    EXPECT_EQ(sprite->GetSpriteName(), tv ? "Remote" : "Keyboard");

    // Here newSpriteName keeps its default. The TV row is the telling one, since there the
    // component does replace a sprite name when it has one to give.
    engine::GameObject* unnamed = nullptr;
    Dormant<ChangeSpriteIfAmazonTV>(unnamed);
    auto* kept = unnamed->AddComponent<engine::UISprite>();
    kept->SetSpriteName("Keyboard");
    unnamed->SetActive(true);
    EXPECT_EQ(kept->GetSpriteName(), "Keyboard") << "an empty name changes nothing";

    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // Both components are added while the marker is off, so the two name lists are filled before
    // either of them wakes.
    marker->SetActive(false);
    auto* highlight = marker->AddComponent<WorldButtonHighlight>();
    highlight->m_button_image_names = {"Atlases/Tutorial/Button_A", "Atlases/Tutorial/Button_B"};
    auto* remote = marker->AddComponent<ChangeWorldButtonHighlightOnAmazonPlatform>();
    remote->m_button_image_names = {"Atlases/Remote/Remote_A", "Atlases/Remote/Remote_B"};
    marker->SetActive(true);
    // Fatal, because index 1 is read below and would be out of range in a shorter list.
    ASSERT_EQ(highlight->m_button_images.size(), 2u);
    // The check is on the resolved pictures and not on the names. The path
    // "Atlases/Remote/Remote_B" is looked up as the atlas "Atlases/Remote" and the sprite
    // "Remote_B".
    const auto expected = engine::ArtLibrary::GetSprite(tv ? "Atlases/Remote" : "Atlases/Tutorial",
                                                        tv ? "Remote_B" : "Button_B");
    // Without this, a picture missing on both sides would compare equal as two nulls and the test
    // would pass.
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(highlight->m_button_images[1], expected);
}

// The suffix comes from the flag because gtest allows only letters, digits and underscores in a
// test name; the dash of "linux-desktop" would be rejected. Suffixes must also be unique, so a
// second TV row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Platforms, Toggles,
                         ::testing::Values(Platform{"linux-desktop", false}, Platform{"AFTMM", true}),
                         [](const auto& info) { return std::string(info.param.tv ? "TVBox" : "Desktop"); });

TEST(AdvertHook, ShowsNothingAndTheMenusAskAtStartUpAndOnEachPrisonList) {
    test::TestApp app;
    EXPECT_FALSE(ChartboostMan::IsInited());
    EXPECT_FALSE(ChartboostMan::ShowMoreGame());
    EXPECT_EQ(ChartboostMan::CBLocation_Startup, "");
    engine::SceneManager::LoadScene("TitleScene");
    TitleScreen* title = nullptr;
    // Runs frame by frame until the menu buttons show, with 2000 frames as the limit so that a
    // stuck start-up fails instead of hanging. The title screen is looked up again until it
    // exists, and the touch is sent while its prompt is visible, as the menu waits for it.
    for (int i = 0; i < 2000 && !(title && title->m_bShowingMenuButtons); ++i) {
        app.Frames(1);
        if (!title) title = engine::FindObjectOfType<TitleScreen>(true);
        if (title && title->m_Press_A && title->m_Press_A->ActiveInHierarchy()) title->OnTouchToStart();
    }
    // Fatal, because title is used without a check from here on and may still be null.
    ASSERT_TRUE(title && title->m_bShowingMenuButtons) << "the title menu never showed";
    app.Frames(2);
    // The three counts are absolute and not differences, so they rely on the counter standing at
    // zero when the title scene loads.
    EXPECT_EQ(ChartboostMan::InterstitialsAsked(), 1) << "the start-up's last step";
    title->ShowPrisonSelect();
    app.Frames(60);
    EXPECT_EQ(ChartboostMan::InterstitialsAsked(), 2) << "the prison list, once it is enabled";
    // The list has to close before it can be enabled anew; the following ShowPrisonSelect is then
    // a second opening and brings the count from 2 to 3.
    title->DismissPrisonSelect();
    app.Frames(60);
    title->ShowPrisonSelect();
    app.Frames(60);
    EXPECT_EQ(ChartboostMan::InterstitialsAsked(), 3) << "and again at its next opening";
    // Counted before the call and again one frame after it, so that an object created with a
    // frame's delay would be noticed as well.
    const size_t objects = engine::GameObject::FindGameObjectsWithTag("Untagged").size();
    ChartboostMan::ShowInterstitial(ChartboostMan::CBLocation_HomeScreen);
    app.Frames(1);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Untagged").size(), objects)
        << "the hook makes nothing";
}

class Cycler : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        follow = camera->AddComponent<CameraFollowCharacter>();
        cycler = camera->AddComponent<DEMO_CycleInmateFocus>();
        fps = camera->AddComponent<FPSDisplay>();
        // Gives the components their first frame, in which the cycler and the frame-rate display
        // switch themselves off. A test that wants the cycler to work must enable it afterwards.
        m_App.Frames(1);
    }
    // Inmates are kept in order of creation, and the tests compare inmates[i] with the cycler's
    // index i. They therefore depend on its search returning the inmates in that same order.
    engine::GameObject* Inmate(float x) {
        engine::GameObject* go = engine::GameObject::Create("Inmate");
        go->SetTag("Inmate");
        go->GetTransform()->SetLocalPosition({x, 0, 0});
        inmates.push_back(go);
        return go;
    }
    // Runs one frame, with a press of N if asked. The key goes down before the frame and its
    // release is queued after it, to be delivered in the next one. Consecutive calls with true
    // thus count as separate presses and not as one key held down.
    void Frame(bool pressN) {
        if (pressN) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::KeyDown;
            e.code = SDLK_n;
            engine::InputModule::Get()->Queue(e);
        }
        m_App.Frames(1);
        if (pressN) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::KeyUp;
            e.code = SDLK_n;
            engine::InputModule::Get()->Queue(e);
        }
    }
    engine::Transform* Tracked() const { return follow->trackedCharacter.Get(); }

    test::TestApp m_App;
    CameraFollowCharacter* follow = nullptr;
    DEMO_CycleInmateFocus* cycler = nullptr;
    FPSDisplay* fps = nullptr;
    std::vector<engine::GameObject*> inmates;
};

TEST_F(Cycler, OffUntilSwitchedOnAndWithoutInmatesItSearchesEachFrame) {
    EXPECT_FALSE(cycler->IsEnabled()) << "it switches itself off when it starts";
    EXPECT_FALSE(fps->IsEnabled());
    EXPECT_EQ(cycler->mCameraFollowCharacter.Get(), follow);
    Inmate(1);
    Frame(true);
    EXPECT_EQ(Tracked(), nullptr) << "off: nothing happens";
    // Destroyed at once, so that the searches below find nobody, and taken out of the list to keep
    // its indices in step with the cycler's.
    engine::DestroyImmediate(inmates.back());
    inmates.clear();
    cycler->SetEnabled(true);
    for (int i = 0; i < 3; ++i) {
        Frame(true);
        EXPECT_TRUE(cycler->mInmates.empty());
        EXPECT_EQ(Tracked(), nullptr) << "the camera never moves";
    }
    Inmate(1);
    Frame(false);
    EXPECT_EQ(cycler->mInmates.size(), 1u) << "found in the next frame's search";
    EXPECT_EQ(Tracked(), nullptr) << "the frame of the search only searches";
}

TEST_F(Cycler, ARandomInmateThenTheNextAtEachPressSkippingOnesThatAreGone) {
    for (float x : {1.0f, 2.0f, 3.0f}) Inmate(x);
    cycler->SetEnabled(true);
    Frame(false);
    ASSERT_EQ(cycler->mInmates.size(), 3u);
    // The seed whose first draw over three inmates is 2.
    uint32_t seed = 1;
    // Tries seeds until one gives 2, the last index, as only from there does the next step have to
    // wrap round to 0.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 3) == 2) break;
    }
    // Seeded again because the trial above used up the first draw; the cycler's own draw must now
    // be that first one.
    engine::Random::InitState(seed);
    Frame(true);
    // Traced: the draw gives 2, the press steps to 3, and 3 wraps to 0 in a list of three.
    EXPECT_EQ(cycler->mCurrentInmate, 0) << "random 2, and the press of the same frame moves on";
    EXPECT_EQ(Tracked(), inmates[0]->GetTransform());
    // Destroyed while still in the cycler's list. From index 0 the press steps to 1, finds that
    // inmate gone and goes on to 2.
    engine::DestroyImmediate(inmates[1]);
    Frame(true);
    EXPECT_EQ(cycler->mCurrentInmate, 2) << "the one that is gone is skipped";
    EXPECT_EQ(Tracked(), inmates[2]->GetTransform());
    cycler->SetEnabled(false);
    cycler->SetEnabled(true);
    Frame(false);
    EXPECT_EQ(cycler->mCurrentInmate, 2) << "switched off and on, it keeps its inmate";
    engine::DestroyImmediate(inmates[0]);
    engine::DestroyImmediate(inmates[2]);
    Frame(true);
    EXPECT_TRUE(cycler->mInmates.empty()) << "none left: fetched again";
    // With nobody left the list is empty and the index falls back to -1, which stands for no
    // current inmate.
    EXPECT_EQ(cycler->mCurrentInmate, -1);
}

}  // namespace

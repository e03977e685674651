// Context buttons: what each button shows, the presses it reports, fades in unscaled time,
// hiding, placement; and the workout buttons' icons.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "VirtualControlsFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualWorkoutButtonMan.h"

namespace {

using controls::ControlsTest;
using engine::TouchPhase;
using Data = VirtualContextButtonMan2::ButtonData;

// The template's buttons: 0 Action, 1 Fight, 2 Use and Pickup, 3 OpenNPCStats.
constexpr int kUsePickup = 2;

// Makes offers through VirtualInputs, shows or hides the group, and then checks what the
// template's buttons display and which presses reach the listeners. An offer is only stored when
// it is made; the group turns it into icon, label and alpha in a later frame, so nearly every
// check follows a Frame() call. Control scheme 1 is a context mode and scheme 0 is not. Presses
// are collected in `downs` and `ups` for the names given to Watch. The fade timing has its own
// fixture with much shorter frames, and the workout buttons use the plain base fixture.
class ContextTest : public ControlsTest {
public:
    // Leaves every test in scheme 1 with a frame run on it, and with no offers made and the
    // buttons not yet shown.
    ContextTest() {
        vi = MakeControls();
        Frame();
        VirtualInputs::SetCurrentControlScheme(1, false);
        Frame();
        group = vi->mContextButtonMan.Get();
    }
    Data& Button(int i) { return group->m_ButtonContextData[static_cast<size_t>(i)]; }
    // The background's alpha tells the state: 0.6 for an idle button and 1 for one that shows an
    // offer.
    float Alpha(int i) { return Button(i).theUIBackground->GetAlpha(); }
    engine::GameObject* Object(int i) { return Button(i).theButton->GetGameObject(); }

    VirtualInputs* vi = nullptr;
    VirtualContextButtonMan2* group = nullptr;
};

TEST_F(ContextTest, AUsePickupButtonFallsBackToPickupAndReportsBothNames) {
    ASSERT_EQ(group->m_ButtonContextData.size(), 4u);
    vi->SetContextButton("Use", "VC_IconUse", "Use", nullptr, true);
    // Both offers belong to the same button, which can show only one of them at a time.
    vi->SetContextButton("Pickup", "VC_IconPickup", "Pickup", nullptr, true);
    vi->ShowContextButtons(true, {}, false);
    Frame();
    EXPECT_EQ(Button(kUsePickup).theIconName, "VC_IconUse") << "the first offered name of its list";
    EXPECT_EQ(Button(kUsePickup).theUIIcon->GetSpriteName(), "VC_IconUse");
    // Lets the fade finish before the press; from 0.6 to 1 it needs two frames.
    Frame(5);
    ASSERT_FLOAT_EQ(Alpha(kUsePickup), 1.0f);

    // A press while it shows "Use" is reported for both names.
    Watch({"Use", "Pickup", "Action"});
    const engine::Vector2 at = ScreenOf(Object(kUsePickup));
    Finger(0, at, TouchPhase::Began);
    Frame();
    Finger(0, at, TouchPhase::Ended);
    Frame();
    // Each name appears once and in the order of the button's list. "Action" is watched as well,
    // to show that no neighbouring button was hit.
    EXPECT_EQ(downs, (std::vector<std::string>{"Use", "Pickup"}));
    EXPECT_EQ(ups, (std::vector<std::string>{"Use", "Pickup"}));

    // "Use" withdrawn: the button shows "Pickup" in the next frame.
    vi->SetContextButton("Use", "", "Use", nullptr, true);
    EXPECT_EQ(Button(kUsePickup).theIconName, "VC_IconUse") << "picked up in the next frame, not at once";
    Frame();
    EXPECT_EQ(Button(kUsePickup).theIconName, "VC_IconPickup");
    EXPECT_EQ(Button(kUsePickup).theUIIcon->GetSpriteName(), "VC_IconPickup");
    EXPECT_EQ(Button(kUsePickup).theUILabel->GetText(), "Pickup") << "a key without a text shows as itself";
}

TEST_F(ContextTest, ALabelOnlyOfferIsVisibleButOnNoButton) {
    // Two separate rules meet here. IsContextButtonVisible asks for a label key and an enabled
    // offer, while a button needs an icon or a picture. "Action" has only the label and "Fight"
    // only the icon, so each passes one check and fails the other.
    vi->SetContextButton("Action", "", "Text.Context.Talk", nullptr, true);
    vi->SetContextButton("Fight", "VC_IconFight", "", nullptr, true);
    vi->ShowContextButtons(true, {}, false);
    Frame(5);
    EXPECT_TRUE(vi->IsContextButtonVisible("Action"));
    EXPECT_TRUE(Button(0).theIconName.empty() && Button(0).theLabel.empty())
        << "no icon, no picture: not shown";
    EXPECT_FLOAT_EQ(Alpha(0), 0.6f);
    EXPECT_FALSE(vi->IsContextButtonVisible("Fight")) << "no label key";
    // Fight's button is fully lit although the query above denies it, because the icon alone is
    // enough for the button.
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
    vi->SetContextButton("Action", "", "Text.Context.Talk", nullptr, false);
    EXPECT_FALSE(vi->IsContextButtonVisible("Action")) << "disabled";
    EXPECT_FALSE(vi->IsContextButtonVisible("Discard")) << "never offered";

    VirtualInputs::SetCurrentControlScheme(0, false);
    EXPECT_FALSE(vi->IsContextButtonVisible("Fight")) << "outside the context modes";
}

TEST_F(ContextTest, APictureShowsInsteadOfTheIcon) {
    auto tex = engine::Texture::Create(8, 8, "item", {200, 40, 40, 255});
    auto picture = engine::Sprite::Create(tex, {0, 0, 8, 8});
    // The icon name is left empty, so the picture alone has to bring the button up.
    vi->SetContextButton("Pickup", "", "Pickup", picture, true);
    vi->ShowContextButtons(true, {}, true);
    Frame(2);
    // Pictures have a widget of their own. The two are switched over, so an old icon cannot show
    // through behind the picture.
    EXPECT_EQ(Button(kUsePickup).theUIIcon2->GetSprite2D(), picture);
    EXPECT_TRUE(Button(kUsePickup).theUIIcon2->IsEnabled());
    EXPECT_FALSE(Button(kUsePickup).theUIIcon->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(kUsePickup), 1.0f);
}

TEST_F(ContextTest, ADisabledOfferIsGreyAndCannotBePressed) {
    // A disabled offer is still shown, unlike one whose icon is withdrawn, but its button takes no
    // press.
    vi->SetContextButton("Fight", "VC_IconFight", "Fight", nullptr, false);
    vi->ShowContextButtons(true, {}, true);
    Frame(2);
    EXPECT_EQ(Button(1).theUIButton->GetState(), engine::UIButton::State::Disabled);
    EXPECT_EQ(Button(1).theUIIcon->GetColor().r, Button(1).theUIButton->m_DisabledColor.r);
    Watch({"Fight"});
    // Neither the press nor the release may be reported; a lone release would reach listeners that
    // never saw a press.
    Tap(ScreenOf(Object(1)));
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(ups.empty());
}

TEST_F(ContextTest, ShowingTwiceDoesNothingTheSecondTimeAndHidingAtOnceIdlesInTheNextFrame) {
    vi->SetContextButton("Action", "VC_IconAction", "Talk", nullptr, true);
    Frame();
    vi->ShowContextButtons(true, {}, false);
    vi->ShowContextButtons(true, {}, true);  // ignored: already shown
    Frame();
    // The alpha rises by 15 a second, so one frame of 1/60 s adds 0.25 and gives 0.85. Had the
    // second call counted, its instant flag would have given 1 already. The next frame would reach
    // 1.1 and is held at 1.
    EXPECT_NEAR(Alpha(0), 0.6f + 15.0f / 60.0f, 1e-4f) << "still the animated fade";
    Frame();
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);

    // The instant flag skips the fade but not the wait for a frame: the buttons turn idle when the
    // group next updates.
    vi->ShowContextButtons(false, {}, true);
    Frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Alpha(i), 0.6f) << i;
        EXPECT_FALSE(Button(i).theUIButton->IsEnabled()) << "idle buttons are not pressable";
    }
    EXPECT_EQ(Button(0).theUIIcon->GetSpriteName(), "") << "the idle look shows nothing";
    Watch({"Action"});
    Tap(ScreenOf(Object(0)));
    EXPECT_TRUE(downs.empty());
}

TEST_F(ContextTest, FloatingFollowsAWorldPointAtTwoThirdsScaleAndFixedGivesTheAnchorsBack) {
    engine::Transform* t = group->GetTransform();
    // Kept from before the mode change, to prove later that the anchors bring the group back to
    // exactly this place.
    const engine::Vector3 anchored = t->GetPosition();
    vi->SetMode(VirtualInputs::DirectionInputs::Touch, VirtualInputs::InteractInputs::FloatingContext, false);
    // The anchors must be off while the group floats, or the layout would pull it back to its
    // fixed position.
    EXPECT_FALSE(group->m_TheWidget->IsAnchored());
    vi->SetContextButton("Action", "VC_IconAction", "Talk", nullptr, true);
    // Without a main camera the world point is taken as a UI point.
    vi->ShowContextButtons(true, {-100.0f, 50.0f, 0.0f}, false);
    Frame();
    EXPECT_EQ(t->GetLocalScale(), (engine::Vector3{0.65f, 0.65f, 0.65f}));
    EXPECT_FLOAT_EQ(t->GetPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(t->GetPosition().y, 50.0f);
    vi->UpdateContextButtonsPosition({20.0f, -30.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(t->GetPosition().x, 20.0f) << "the layout pass leaves a floating group where it is";

    vi->SetMode(VirtualInputs::DirectionInputs::Touch, VirtualInputs::InteractInputs::FixedContext, false);
    // A show call is ignored while the group is already shown, so it has to be hidden first for
    // the next one to restore the scale.
    vi->ShowContextButtons(false, {}, true);
    vi->ShowContextButtons(true, {}, false);
    Frame();
    EXPECT_EQ(t->GetLocalScale(), engine::Vector3::one()) << "scale 1 at the next show";
    EXPECT_TRUE(group->m_TheWidget->IsAnchored());
    EXPECT_FLOAT_EQ(t->GetPosition().x, anchored.x);
    vi->UpdateContextButtonsPosition({20.0f, -30.0f, 0.0f});
    EXPECT_FLOAT_EQ(t->GetPosition().x, anchored.x) << "fixed groups do not follow";
}

TEST_F(ContextTest, TheGroupAnswersOnlyInTheContextModes) {
    vi->SetContextButton("Action", "VC_IconAction", "Talk", nullptr, true);
    vi->ShowContextButtons(true, {}, true);
    Frame(2);
    // Taken while the group is still active, because the change of scheme below deactivates it.
    const engine::Vector2 at = ScreenOf(Object(0));
    VirtualInputs::SetCurrentControlScheme(0, false);
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf())
        << "the fixed buttons' scheme hides the context buttons";
    vi->SetContextButton("Fight", "VC_IconFight", "Fight", nullptr, true);
    // Neither call gets through: the group still counts as shown and holds no entry for "Fight".
    vi->ShowContextButtons(false, {}, true);
    EXPECT_TRUE(group->IsShown()) << "outside the context modes nothing reaches the group";
    EXPECT_FALSE(group->m_ButtonActionData.count("Fight"));
    Watch({"Action"});
    Tap(at);
    // Exactly one "Action" is expected. If the hidden context button answered too, the name would
    // appear twice.
    EXPECT_EQ(downs, (std::vector<std::string>{"Action"})) << "the fixed Action button lies there";
}

// ---------------------------------------------------------------- fade timing

struct FadeCase {
    const char* name;
    float timeScale;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FadeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

// At 1/240 s a frame, to time the fades closely.
class ContextFade : public ::testing::TestWithParam<FadeCase> {
public:
    // Files and preferences are pointed at the scratch folder before the template is loaded.
    ContextFade() {
        engine::PreferenceStore::SetFilePath(m_Folder / "preferences.xml");
        engine::Files::SetDataFolderOverride(m_Folder / "data");
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
        const auto* t = engine::Resources::Load<engine::Template>(ControlsTest::kTemplate);
        engine::InstantiateOptions o;
        o.parent = root->GetTransform();
        // A missing template leaves `vi` null, and the test asserts on that first. The check
        // cannot be made here, since ASSERT macros do not work in a constructor.
        if (t) vi = engine::InstantiateTree(t->GetTree(), o, false).front()->GetComponent<VirtualInputs>();
    }
    // The time scale is global, so the paused case would otherwise freeze later tests. This body
    // runs before the members are destroyed, so the folder and the app still exist.
    ~ContextFade() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // Frames from the request until the first button's background reaches the target.
    int FramesUntil(float target) {
        // Counting starts at 1 for the first frame after the request. The limit of 100 turns a
        // fade that never arrives into -1 instead of an endless loop.
        for (int n = 1; n <= 100; ++n) {
            m_App.Frames(1);
            const float a = vi->mContextButtonMan->m_ButtonContextData[0].theUIBackground->GetAlpha();
            // One frame moves the alpha by at least 0.029, far more than this tolerance, so in
            // practice only a fade that stops on the target matches.
            if (std::fabs(a - target) < 1e-6f) return n;
        }
        return -1;
    }

    test::ScratchFolder m_Folder;
    // At 1/60 s the two fades would take only 2 and 4 frames, too coarse to tell their speeds
    // apart reliably.
    test::TestApp m_App{1.0 / 240.0};
    VirtualInputs* vi = nullptr;
};

TEST_P(ContextFade, FadesRunOnUnscaledTime) {
    ASSERT_NE(vi, nullptr);
    m_App.Frames(1);
    VirtualInputs::SetCurrentControlScheme(1, false);
    vi->SetContextButton("Action", "VC_IconAction", "Talk", nullptr, true);
    m_App.Frames(2);
    // Set before the fades are requested, so both run entirely at the tested scale. At scale 0 a
    // fade on scaled time would never move and FramesUntil would give -1.
    engine::Time::SetTimeScale(GetParam().timeScale);
    m_App.Frames(1);

    // Each frame adds 15/240 = 0.0625: after six frames the alpha is 0.975, and the seventh is cut
    // off at 1.
    vi->ShowContextButtons(true, {}, false);
    // 0.6 to 1 at 15 a second: 0.027 s, the 7th frame of 1/240 s.
    EXPECT_EQ(FramesUntil(1.0f), 7);
    // Each frame takes off 7/240, about 0.029: after thirteen frames the alpha is near 0.621, and
    // the fourteenth stops at 0.6.
    vi->ShowContextButtons(false, {}, false);
    // 1 to 0.6 at 7 a second: 0.057 s, the 14th frame.
    EXPECT_EQ(FramesUntil(0.6f), 14);
}

// Both cases expect the same frame counts, which is what shows that the time scale plays no part.
// The case name becomes part of the test's name, so it may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Time, ContextFade,
                         ::testing::Values(FadeCase{"Running", 1.0f}, FadeCase{"Paused", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- workout buttons

TEST_F(ControlsTest, TheWorkoutIconFollowsTheExercise) {
    VirtualInputs* vi = MakeControls();
    Frame();
    VirtualWorkoutButtonMan* w = vi->mWorkoutButtonMan.Get();
    vi->ShowWorkoutButtons(WorkoutEnum::PushUps);
    ASSERT_EQ(w->m_ButtonIcons.size(), 2u);
    // Both icons change together, as one exercise is worked with two buttons.
    for (const auto& icon : w->m_ButtonIcons) EXPECT_EQ(icon->GetSpriteName(), "SkippingMat");
    w->SetWorkoutType(WorkoutEnum::ChinUpBar);
    EXPECT_EQ(w->m_ButtonIcons[0]->GetSpriteName(), "ChinupBars");
    // 9 and -1 lie just outside either end of the range. Both are ignored, so the chin-up icon
    // from the last valid call stays.
    w->SetWorkoutType(static_cast<WorkoutEnum>(9));
    w->SetWorkoutType(static_cast<WorkoutEnum>(-1));
    EXPECT_EQ(w->m_ButtonIcons[1]->GetSpriteName(), "ChinupBars") << "values outside 0..8 change nothing";

    Watch({"Exercise", "ExerciseLeft", "ExerciseRight", "Action"});
    Frame();
    Tap(ScreenOf(Find(vi, "Layout/WorkoutButtons/WorkoutRight")));
    // Each side reports the shared "Exercise" and then its own name. "ExerciseLeft" is watched too
    // and must stay silent.
    EXPECT_EQ(downs, (std::vector<std::string>{"Exercise", "ExerciseRight"}));
    EXPECT_FLOAT_EQ(PlatformInput::GetAxis("ExerciseLeft"), 0.0f)
        << "no on-screen axis but the movement ones";
}

}  // namespace

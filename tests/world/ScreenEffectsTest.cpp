// Screen effects: the fade cover, the curtain, the picture-in-picture inset, world effects, and the
// small sorting and fade components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorTestUtil.h"
#include "TestApp.h"
#include "WorldTestUtil.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "framework/LoadingManager.h"
#include "world/CameraFade.h"
#include "world/CameraFollowCharacter.h"
#include "world/EffectsManager.h"
#include "world/FadeInTexture.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/PictureInPictureController.h"
#include "world/SetSortingLayer.h"
#include "world/SortingOrderOffset.h"
#include "world/TransitionEffect.h"

namespace {

using engine::GameObject;
using Side = engine::UIRect::Side;

// Ten frames a second (the curtain's tests: eight, exact in binary); the level's managers start
// and loading finishes on Load().
class EffectsTest : public ::testing::Test {
protected:
    // The screen size is set before a test builds its UI root, since widths, anchors and the
    // inset's render texture are checked against 1280 x 720. The LoadingManager must exist before
    // Load() drives it.
    explicit EffectsTest(double dt = 0.1) : m_App(dt) {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    }
    void Frames(int n = 1) { m_App.Frames(n); }
    // Starts what was created (managers queue themselves), then the managers and the level.
    void Load() {
        // This frame has to come first: a manager that has not queued itself yet would be missed
        // by StartManagers().
        Frames();
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }

    test::TestApp m_App;
};

// ---------------------------------------------------------------- fade cover

class CameraFadeTest : public EffectsTest {
protected:
    // Builds the cover at the path "UI Root/FullScreenFade", where the fade looks for it, since no
    // test hands it the panel. Both settings are written before Load(), because the fade reads
    // them when it starts. With loadingFadeIn on, the fadeTime given here is replaced by 6.5.
    CameraFade* Make(bool loadingFadeIn, float fadeTime = 2.0f) {
        root = engine::UIRoot::Create("UI Root");
        GameObject* cover = GameObject::Create("FullScreenFade", root->GetTransform());
        panel = cover->AddComponent<engine::UIPanel>();
        fade = GameObject::Create("ScreenEffects")->AddComponent<CameraFade>();
        fade->bEnableLoadingFadeIn = loadingFadeIn;
        fade->fadeTime = fadeTime;
        Load();
        return fade;
    }
    // Frames until the fade ends (at most limit); returns the seconds it took.
    float RunFade(int limit = 1000) {
        int n = 0;
        // The limit keeps a fade that never ends from hanging the run; the caller's check on the
        // returned seconds then fails instead.
        while (fade->isFading() && n < limit) {
            Frames();
            ++n;
            EXPECT_FLOAT_EQ(panel->GetAlpha(), fade->currentFade()) << "the cover shows the state";
        }
        // The 0.1 is the fixture's default frame time, so this helper fits fixtures that keep that
        // default.
        return static_cast<float>(n) * 0.1f;
    }

    engine::UIRoot* root = nullptr;
    engine::UIPanel* panel = nullptr;
    CameraFade* fade = nullptr;
};

TEST_F(CameraFadeTest, TheLoadingFadeInClearsTheCoverFrom098Over65Seconds) {
    Make(true);
    EXPECT_EQ(CameraFade::Instance(), fade);
    // Load() opens the gate after its one frame, so no time has been taken off the fade yet and
    // the start value can be checked exactly.
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.98f);
    EXPECT_FLOAT_EQ(fade->fadeTime, 6.5f);
    EXPECT_FALSE(fade->GetFadeIn());
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.98f) << "what is shown matches the state from the start";
    float seconds = RunFade();
    // 0.98 x 6.5 = 6.37 s, which takes 64 frames of 0.1 s, or 6.4 s. The tolerance allows for that
    // last part frame.
    EXPECT_NEAR(seconds, 0.98f * 6.5f, 0.11f);
    EXPECT_EQ(fade->currentFade(), 0.0f) << "exactly clear, so input that waits for 0 goes on";
    EXPECT_EQ(panel->GetAlpha(), 0.0f);
}

TEST_F(CameraFadeTest, WithoutTheLoadingFadeInTheStateIsClearLikeTheCover) {
    Make(false, 2.0f);
    EXPECT_EQ(fade->currentFade(), 0.0f);
    EXPECT_EQ(panel->GetAlpha(), 0.0f);
    EXPECT_FALSE(fade->isFading());

    // A fade to opaque starts at about 0.1 and ends after 0.9 x fadeTime.
    fade->FadeToTexture();
    EXPECT_NEAR(fade->GetAlpha(), 0.1f, 1e-6f);
    EXPECT_TRUE(fade->GetFadeIn());
    // With a fadeTime of 2 s a frame adds 0.1 / 2 = 0.05. From 0.1, 17 frames reach 0.95 and the
    // 18th reaches 1.
    Frames(17);
    EXPECT_TRUE(fade->isFading()) << "not opaque after 0.85 x fadeTime";
    Frames();
    EXPECT_FALSE(fade->isFading()) << "opaque after 0.9 x fadeTime";
    EXPECT_EQ(fade->currentFade(), 1.0f);
    EXPECT_EQ(panel->GetAlpha(), 1.0f);

    // Back from opaque: it starts at 0.98.
    fade->FadeFromTexture();
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.98f);
    // 0.98 x 2 = 1.96 s, so the fade ends on the 20th frame, at 2.0 s.
    EXPECT_NEAR(RunFade(), 0.98f * 2.0f, 0.11f);
    EXPECT_EQ(fade->currentFade(), 0.0f);
}

TEST_F(CameraFadeTest, AFrameLongerThanTheFadeTimeEndsTheFadeInOneStep) {
    // One frame is worth 0.1 / 0.05 = 2 here, twice the whole range, so the alpha has to be held
    // at 1 on the way up and at 0 on the way down.
    Make(false, 0.05f);
    fade->FadeToTexture();
    Frames();
    EXPECT_FALSE(fade->isFading());
    EXPECT_EQ(panel->GetAlpha(), 1.0f);
    fade->FadeFromTexture();
    Frames();
    EXPECT_FALSE(fade->isFading());
    EXPECT_EQ(fade->currentFade(), 0.0f);
}

TEST_F(CameraFadeTest, ANewStartTurnsARunningFadeRoundWhereItStands) {
    Make(false, 1.0f);
    fade->FadeToTexture();
    Frames(4);
    // From 0.1, four frames of 0.1 each give 0.5. Turning round must keep that value and not jump
    // to 0.98, the start used when fading from full cover; the next frame then takes it to 0.4.
    float mid = fade->GetAlpha();
    EXPECT_NEAR(mid, 0.5f, 1e-4f);
    fade->FadeFromTexture();
    EXPECT_FLOAT_EQ(fade->GetAlpha(), mid);
    Frames();
    EXPECT_NEAR(fade->GetAlpha(), 0.4f, 1e-4f);
    // A fade time a caller set to 0 ends the fade at once.
    fade->fadeTime = 0.0f;
    // The start-up correction of a zero fade time has already run, so the per-frame step has to
    // cope with the zero by itself.
    Frames();
    EXPECT_FALSE(fade->isFading());
    EXPECT_EQ(fade->currentFade(), 0.0f);
}

TEST_F(CameraFadeTest, ABadFadeTimeBecomesOneAndAMissingCoverIsLogged) {
    engine::MemoryLogSink log;
    // There is no UI root in this test, so the lookup of the cover fails. The state must still run
    // without a panel to show it.
    fade = GameObject::Create("ScreenEffects")->AddComponent<CameraFade>();
    fade->bEnableLoadingFadeIn = false;
    fade->fadeTime = 0.0f;
    Load();
    EXPECT_FLOAT_EQ(fade->fadeTime, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UI Root/FullScreenFade"));
    fade->FadeToTexture();
    // With the time corrected to 1 s, going from 0.1 to 1 takes nine frames; the tenth is to spare
    // for rounding.
    Frames(10);
    EXPECT_FALSE(fade->isFading());
    engine::Destroy(fade->GetGameObject());
    // The destruction is carried out by the frame, so Instance() is checked after it and must not
    // keep pointing at the dead component.
    Frames();
    EXPECT_EQ(CameraFade::Instance(), nullptr);
}

TEST_F(CameraFadeTest, NothingMovesBeforeLoadingHasFinished) {
    root = engine::UIRoot::Create("UI Root");
    panel = GameObject::Create("FullScreenFade", root->GetTransform())->AddComponent<engine::UIPanel>();
    fade = GameObject::Create("ScreenEffects")->AddComponent<CameraFade>();
    Frames();
    // Load() is not used here because it would also call SetLoadingFinished(). The managers are
    // started but the gate stays shut, so five frames must leave the alpha at 0.98.
    LoadingManager::StartManagers();
    Frames(5);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.98f);
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.98f) << "covered while the level is built";
}

// ---------------------------------------------------------------- curtain

class CurtainTest : public EffectsTest {
protected:
    // A movement lasts 0.5 s, so a step of 0.125 s makes it four frames, and each moves an inner
    // edge by 0.125 of the screen width.
    CurtainTest() : EffectsTest(0.125) {}
    // Uses the real prefab, so the link from the component to its two halves is tested along with
    // the movement. The frame lets the curtain start before the halves are read. The return type
    // is void because ASSERT_NE needs it.
    void Make() {
        root = engine::UIRoot::Create("UI Root");
        engine::InstantiateOptions options;
        options.parent = root->GetTransform();
        GameObject* go = engine::Instantiate(
            engine::Resources::Load<engine::Template>("Prefabs/UI/TransitionEffect"), options);
        ASSERT_NE(go, nullptr);
        curtain = go->GetComponent<TransitionEffect>();
        ASSERT_NE(curtain, nullptr);
        Frames();
        left = curtain->m_left_sprite.Get();
        right = curtain->m_right_sprite.Get();
    }
    // The inner edges as fractions of the screen width. The left one runs from 0 when open to
    // about 0.5 when closed, the right one from 1 to about 0.5.
    float LeftInner() const { return left->GetAnchor(Side::Right).relative; }
    float RightInner() const { return right->GetAnchor(Side::Left).relative; }
    bool Shown() const { return left->IsEnabled() && right->IsEnabled(); }

    engine::UIRoot* root = nullptr;
    TransitionEffect* curtain = nullptr;
    engine::UISprite* left = nullptr;
    engine::UISprite* right = nullptr;
};

TEST_F(CurtainTest, TheHalvesCoverTheirSidesOfTheScreenAndMeetInTheMiddle) {
    Make();
    EXPECT_EQ(TransitionEffect::Instance(), curtain);
    curtain->SetClosed();
    Frames();
    engine::Rect l = left->GetSides(root->GetTransform());
    engine::Rect r = right->GetSides(root->GetTransform());
    const float w = root->GetActiveWidth();
    EXPECT_NEAR(l.xMin(), -w / 2, 1.0f);
    // The right half reaches one unit past the screen edge, and the height below is likewise 721
    // for a 720 screen.
    EXPECT_NEAR(r.xMax(), w / 2 + 1, 1.0f);
    // SetClosed() makes the halves meet within one unit. Close() ends with them overlapping by
    // 0.02 of the width, which this tolerance would reject.
    EXPECT_NEAR(l.xMax(), r.xMin(), 1.0f) << "they meet at mid-screen";
    EXPECT_NEAR(l.yMax() - l.yMin(), 721.0f, 1.0f);
    EXPECT_TRUE(Shown());
    curtain->SetOpen();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(LeftInner(), 0.0f);
    EXPECT_EQ(RightInner(), 1.0f) << "the open right half is empty at its own edge";
}

TEST_F(CurtainTest, PlayAndSwapClosesSwapsOpensAndCallsBackOnceAfterTheOpening) {
    Make();
    GameObject* oldMenu = GameObject::Create("OldMenu");
    GameObject* newMenu = GameObject::Create("NewMenu");
    newMenu->SetActive(false);
    int calls = 0;
    curtain->SetOnFinished([&] { ++calls; });
    // The null entries stand for menus that are not there; they have to be skipped while the
    // others in the same list are still swapped.
    curtain->PlayAndSwap({oldMenu, nullptr}, {newMenu, nullptr});
    EXPECT_TRUE(curtain->IsTransitioning());
    EXPECT_TRUE(Shown());

    // The first movement of the scene waits three frames, then starts its clock.
    Frames(2);
    EXPECT_EQ(LeftInner(), 0.0f);
    Frames();
    EXPECT_TRUE(curtain->m_bLevelLoadGuard);
    EXPECT_EQ(LeftInner(), 0.0f);
    // Closing: 0.5 s of real time, four frames.
    Frames(2);
    // Two of the four closing frames are done: 2 x 0.125 = 0.25 from the left, and 1 - 0.25 = 0.75
    // for the right.
    EXPECT_FLOAT_EQ(LeftInner(), 0.25f);
    EXPECT_FLOAT_EQ(RightInner(), 0.75f);
    Frames(2);
    EXPECT_TRUE(newMenu->ActiveSelf()) << "swapped while closed";
    EXPECT_FALSE(oldMenu->ActiveSelf());
    EXPECT_TRUE(curtain->IsTransitioning());
    EXPECT_EQ(calls, 0);
    // Opening: another 0.5 s.
    Frames(1);
    // One opening frame takes the left edge from 0.5 back to 0.375. The three-frame wait does not
    // come again between closing and opening.
    EXPECT_FLOAT_EQ(LeftInner(), 0.375f);
    EXPECT_FLOAT_EQ(RightInner(), 0.625f);
    Frames(3);
    EXPECT_FALSE(curtain->IsTransitioning());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(curtain->IsOpening()) << "a close comes next";
    // Extra frames after the end show that the callback is not fired again by an idle curtain.
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(CurtainTest, LaterMovementsStartAtOnceAndAClosedCurtainOverlaps) {
    Make();
    curtain->Close();
    // Three frames of waiting, as this is the first movement in the scene, plus four of closing.
    Frames(3 + 4);
    ASSERT_FALSE(curtain->IsTransitioning());
    EXPECT_FLOAT_EQ(LeftInner(), 0.51f);
    EXPECT_FLOAT_EQ(RightInner(), 0.49f);
    EXPECT_TRUE(Shown());
    // After a finished close the next movement is an opening, the reverse of the state
    // PlayAndSwap() leaves behind.
    EXPECT_TRUE(curtain->IsOpening());

    std::vector<std::string> order;
    curtain->SetOnFinished([&] { order.push_back("first"); });
    curtain->SetOnFinished([&] { order.push_back("second"); });
    GameObject* next = GameObject::Create("Next");
    next->SetActive(false);
    curtain->SetTranstition({}, {next});
    curtain->Open();
    EXPECT_TRUE(next->ActiveSelf()) << "an opening shows the next set at once";
    // No wait this time: three frames leave the curtain moving and the fourth ends it, which is
    // exactly 0.5 s.
    Frames(3);
    EXPECT_TRUE(curtain->IsTransitioning());
    Frames();
    EXPECT_FALSE(curtain->IsTransitioning());
    EXPECT_EQ(order, std::vector<std::string>{"second"}) << "SetOnFinished replaces the list";
}

TEST_F(CurtainTest, ACurtainWithoutBothHalvesSaysSoAndStaysHarmless) {
    engine::MemoryLogSink log;
    auto* bare = GameObject::Create("Curtain")->AddComponent<TransitionEffect>();
    Frames();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, TransitionEffect::kMissingSprites));
    bare->PlayAndSwap();
    // 20 frames are more than the 3 + 4 + 4 a full close and open would need, so a transition that
    // got stuck without its halves would show here.
    Frames(20);
    EXPECT_FALSE(bare->IsTransitioning());
}

// ---------------------------------------------------------------- picture in picture

class PipTest : public EffectsTest {
protected:
    // Builds one of two layouts. The camera hangs under an object with a Player component, or
    // under the inset itself. The controller is given the texture and the playerCamera flag before
    // its first frame but not the camera or the title, so finding those is part of what is tested.
    PictureInPictureController* Make(bool playerCamera) {
        engine::UIRoot* root = engine::UIRoot::Create("UI Root");
        GameObject* inset = GameObject::Create("PiP", root->GetTransform());
        GameObject* picture = GameObject::Create("Picture", inset->GetTransform());
        texture = picture->AddComponent<engine::UITexture>();
        texture->SetDimensions(200, 100);
        GameObject* background = GameObject::Create("Background", inset->GetTransform());
        title = GameObject::Create("Title", background->GetTransform())->AddComponent<engine::UILabel>();
        // A text that must be gone after the start, so that an authored title does not show before
        // SetTitle() is called.
        title->SetText("authored");
        GameObject* camHolder = playerCamera ? GameObject::Create("Player") : inset;
        if (playerCamera) camHolder->AddComponent<Player>();
        GameObject* camGo = GameObject::Create(playerCamera ? "Eye" : "PiPCamera", camHolder->GetTransform());
        camera = camGo->AddComponent<engine::Camera>();
        follow = camGo->AddComponent<CameraFollowCharacter>();
        auto* pip = inset->AddComponent<PictureInPictureController>();
        pip->pipUITexture = texture;
        pip->playerCamera = playerCamera;
        Frames();
        return pip;
    }
    engine::UITexture* texture = nullptr;
    engine::UILabel* title = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollowCharacter* follow = nullptr;
};

TEST_F(PipTest, TheInsetShowsItsCameraInARenderTextureAndStartsHiddenWithoutTitle) {
    PictureInPictureController* pip = Make(false);
    ASSERT_EQ(pip->pipCamera.Get(), camera);
    ASSERT_NE(pip->pipRenderTexture, nullptr);
    EXPECT_EQ(camera->GetTargetTexture(), pip->pipRenderTexture);
    EXPECT_EQ(texture->GetMainTexture(), pip->pipRenderTexture);
    // The render texture is as wide as the screen, not as the 200-unit picture. The camera's
    // aspect below comes from the picture instead: 200 / 100 = 2.
    EXPECT_EQ(pip->pipRenderTexture->Width(), 1280);
    EXPECT_EQ(pip->pipRenderTexture->GetDepthBits(), 1);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    // There is no level here to take bounds from, so the flag stays set. The test with a real
    // level expects it to be cleared.
    EXPECT_TRUE(pip->initBounds);
    EXPECT_EQ(title->GetText(), "");
    EXPECT_FALSE(pip->IsVisible());
    EXPECT_FALSE(texture->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(pip->pipRenderTexture->IsCreated()) << "hidden, it holds no pixels";

    pip->Show();
    // Being visible and showing a picture are separate states: Show() sets the first, while the
    // picture also needs a target.
    Frames();
    EXPECT_TRUE(pip->IsVisible());
    EXPECT_FALSE(texture->GetGameObject()->ActiveSelf()) << "no target: no picture";
    GameObject* parcel = GameObject::Create("Parcel");
    pip->SetTarget(parcel->GetTransform());
    Frames();
    EXPECT_TRUE(texture->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(camera->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(pip->pipRenderTexture->IsCreated()) << "drawn into while shown";
    pip->SetTitle("");
    EXPECT_EQ(title->GetText(), "");
    pip->SetTitle("Parcel for Hollis");
    EXPECT_EQ(title->GetText(), "Parcel for Hollis");
    pip->Hide();
    EXPECT_FALSE(texture->GetGameObject()->ActiveSelf());
    // Hide() turns the picture off at once; the pixels are checked after a frame has passed.
    Frames();
    EXPECT_FALSE(pip->pipRenderTexture->IsCreated());
}

TEST_F(PipTest, ThePlayerPageUsesTheCameraUnderThePlayer) {
    PictureInPictureController* pip = Make(true);
    // The inset has no camera below it in this layout, so a match proves that the search went to
    // the player's object.
    EXPECT_EQ(pip->pipCamera.Get(), camera);
    EXPECT_EQ(texture->GetMainTexture(), pip->pipRenderTexture);
}

TEST(PipInLevel, TheInsetsCameraKeepsItsTilesShownAndFollowsInsideTheMap) {
    worldtest::WorldLevel level("world_floors.tmx", false);
    engine::UIRoot* root = engine::UIRoot::Create("Inset Root");
    GameObject* inset = GameObject::Create("PiP", root->GetTransform());
    auto* texture = GameObject::Create("Picture", inset->GetTransform())->AddComponent<engine::UITexture>();
    texture->SetDimensions(200, 100);
    GameObject* camGo = GameObject::Create("PiPCamera", inset->GetTransform());
    auto* camera = camGo->AddComponent<engine::Camera>();
    // A small view leaves room to move inside the map, so the high bound can lie above 0 and below
    // the map's width.
    camera->SetOrthographicSize(1.0f);
    auto* follow = camGo->AddComponent<CameraFollowCharacter>();
    auto* pip = inset->AddComponent<PictureInPictureController>();
    pip->pipUITexture = texture;
    level.Start();
    level.app.Frames(1);

    // The area must be found by its centre object and must not be marked as the player's, or the
    // inset would be confused with the main view.
    bool registered = false;
    for (const auto& area : level.world->m_VisibleAreas)
        registered |= area->theCentreObject.Get() == camGo && !area->isPlayer;
    EXPECT_TRUE(registered) << "the inset's camera is a culling centre of its own";
    EXPECT_FALSE(pip->initBounds);
    EXPECT_GT(follow->GetHighBound().x, 0.0f) << "bounds from the map's width and height";
    EXPECT_LT(follow->GetHighBound().x, static_cast<float>(level.map.Width));
}

// ---------------------------------------------------------------- world effects

class SpawnTest : public EffectsTest {
protected:
    // Dust and DustAndStars get templates while Climbing is left without one on purpose, for the
    // test of a valid type that has nothing to copy.
    void Make() {
        manager = GameObject::Create("Effects")->AddComponent<EffectsManager>();
        manager->Dust = engine::Resources::Load<engine::Template>("Prefabs/Effects/Dust");
        manager->DustAndStars = engine::Resources::Load<engine::Template>("Prefabs/Effects/DustAndStars");
        Load();
    }
    EffectsManager* manager = nullptr;
};

TEST_F(SpawnTest, NothingIsSpawnedWithoutAManagerOrForABadFloorOrType) {
    using T = EffectsManager::EffectType;
    EXPECT_EQ(EffectsManager::SpawnEffect(T::Dust, {1, -1}, 1), nullptr) << "no manager";
    Make();
    // Counted after Make(), so the manager itself is not included. An equal count at the end shows
    // that the refused calls left no half-made object behind, which the null results alone would
    // not prove.
    size_t before = m_App.App().GetObjectCount();
    EXPECT_EQ(EffectsManager::SpawnEffect(T::Dust, {1, -1}, 4), nullptr);
    EXPECT_EQ(EffectsManager::SpawnEffect(T::Dust, {1, -1}, -1), nullptr);
    EXPECT_EQ(EffectsManager::SpawnEffect(T::LAST, {1, -1}, 1), nullptr);
    EXPECT_EQ(EffectsManager::SpawnEffect(static_cast<T>(-1), {1, -1}, 1), nullptr);
    EXPECT_EQ(EffectsManager::SpawnEffect(T::Climbing, {1, -1}, 1), nullptr) << "no template";
    EXPECT_EQ(m_App.App().GetObjectCount(), before);
}

TEST_F(SpawnTest, AnEffectIsACopyAtThePlaceWithTheFloorsMaterial) {
    Make();
    floortest::FakeWorld world;
    Pellan::TileLayer layer;
    layer.Name = "Prison";
    GameFloor floor;
    floor.XTile = &layer;
    // Floor 1 is the one used below. Its tile layer's name, "Prison", serves both as the sorting
    // layer and as the key under which the material is looked up.
    world.floors = {nullptr, &floor};
    auto material = engine::Material::Create(nullptr, "PrisonTiles");
    // The material table is shared by the whole process, so it is emptied before the test and
    // again at its end to keep entries from leaking between tests.
    MapMaterials::ClearMaterials();
    MapMaterials::AddMaterial(material, "Prison", MaterialType::MT_TileOrGameObject);

    GameObject* effect =
        EffectsManager::SpawnEffect(EffectsManager::EffectType::DustAndStars, {3.5f, -7.0f}, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetName(), "DustAndStars (Clone)");
    engine::Vector3 p = effect->GetTransform()->GetPosition();
    EXPECT_EQ(p.x, 3.5f);
    EXPECT_EQ(p.y, -7.0f);
    EXPECT_EQ(p.z, 0.0f);
    std::vector<engine::Renderer*> renderers;
    effect->GetComponentsInChildren(renderers, true);
    // The prefab has two renderers, and both have to get the floor's layer and material, not just
    // the first one found.
    ASSERT_EQ(renderers.size(), 2u);
    for (engine::Renderer* r : renderers) {
        EXPECT_EQ(r->GetSortingLayerName(), "Prison");
        EXPECT_EQ(r->GetSharedMaterial(), material);
    }
    // The Ref becomes empty when the object is destroyed, which a raw pointer could not tell. Ten
    // frames give the effect one second to finish.
    engine::Ref<GameObject> held(effect);
    Frames(10);
    EXPECT_FALSE(held) << "the effect removes itself";
    MapMaterials::ClearMaterials();
}

// ---------------------------------------------------------------- small components

TEST(SortingOrderOffset, TheOrderComesFromThePosition) {
    EXPECT_EQ(SortingOrderOffset::SortingOrderAt(2.0f, -3.0f, 1, 1.5f), 655);
    // Towards zero: -0.5 x -30 + ... keeps whole parts only.
    EXPECT_EQ(SortingOrderOffset::SortingOrderAt(-60.0f, 0.0f, 1, 1.5f), -55);
    EXPECT_EQ(SortingOrderOffset::SortingOrderAt(0.05f, 1.0f, 1, 0.0f), 500);

    test::TestApp app;
    GameObject* go = GameObject::Create("Bench");
    go->GetTransform()->SetPosition({2.0f, -3.0f, 0.0f});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<SortingOrderOffset>();
    // An object without a renderer has nothing to sort; it only has to get through the frame
    // below.
    GameObject::Create("Bare")->AddComponent<SortingOrderOffset>();
    app.Frames(1);
    // Same result as the direct call with (2, -3, 1, 1.5) above, so the component's own defaults
    // match those last two arguments.
    EXPECT_EQ(renderer->GetSortingOrder(), 655);
}

TEST_F(EffectsTest, SetSortingLayerSetsLayerAndOrderOnlyWithARendererAndAName) {
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<engine::SpriteRenderer>();
    auto* sa = a->AddComponent<SetSortingLayer>();
    sa->m_Renderer = ra;
    sa->m_SortingLayerName = "Roof";
    sa->m_SortingOrder = 12;
    GameObject* b = GameObject::Create("B");
    auto* rb = b->AddComponent<engine::SpriteRenderer>();
    auto* sb = b->AddComponent<SetSortingLayer>();
    sb->m_Renderer = rb;
    // No layer name is set on this one, so even its order of 12 must not be applied and the
    // renderer keeps "Default" and 0.
    sb->m_SortingOrder = 12;
    Frames();
    EXPECT_EQ(ra->GetSortingLayerName(), "Roof");
    EXPECT_EQ(ra->GetSortingOrder(), 12);
    EXPECT_EQ(rb->GetSortingLayerName(), "Default");
    EXPECT_EQ(rb->GetSortingOrder(), 0);

    GameObject* parent = GameObject::Create("Parent");
    auto* rp = parent->AddComponent<engine::SpriteRenderer>();
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    // The child is inactive to show that the recursive call reaches inactive objects too, while
    // the call with false leaves it alone.
    child->SetActive(false);
    auto* rc = child->AddComponent<engine::SpriteRenderer>();
    SetSortingLayer::SetLayer(parent, "Vents", false);
    EXPECT_EQ(rp->GetSortingLayerName(), "Vents");
    EXPECT_EQ(rc->GetSortingLayerName(), "Default");
    SetSortingLayer::SetLayer(parent, "Roof", true);
    EXPECT_EQ(rc->GetSortingLayerName(), "Roof");
    // A null object must be accepted quietly; getting past this line is the check.
    SetSortingLayer::SetLayer(nullptr, "Roof", true);
}

TEST_F(EffectsTest, SnowFallsOnlyOnMapsWithParticlesAndNeverUnderground) {
    auto* maps = GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    MapData map;
    map.MapName = "Snowy";
    map.m_enableParticals = true;
    maps->MapsInfo = {map};
    floortest::FakeWorld world;
    // Floor 1 is above ground and floor 0 is underground. The test moves between them through this
    // field and gives the component a frame to notice.
    world.current = 1;
    GameObject* go = GameObject::Create("Snow");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    auto* snow = go->AddComponent<SetSortingLayer>();
    snow->m_Renderer = ps;
    snow->m_SortingLayerName = "Weather";
    snow->bisSnow = true;
    Frames(3);
    EXPECT_TRUE(snow->m_bWeCanSnow);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->GetParticleCount(), 0);
    world.current = 0;
    Frames();
    EXPECT_FALSE(ps->IsPlaying());
    // Going underground removes the flakes already in the air as well as stopping new ones.
    EXPECT_EQ(ps->GetParticleCount(), 0) << "cleared";
    world.current = 1;
    Frames();
    EXPECT_TRUE(ps->IsPlaying());

    // A new object is made after the switch, so its start sees a map without particles. It must
    // not play, yet its sorting layer is still set.
    maps->MapsInfo[0].m_enableParticals = false;
    GameObject* dry = GameObject::Create("DrySnow");
    auto* dryPs = dry->AddComponent<engine::ParticleSystem>();
    auto* drySnow = dry->AddComponent<SetSortingLayer>();
    drySnow->m_Renderer = dryPs;
    drySnow->m_SortingLayerName = "Weather";
    drySnow->bisSnow = true;
    Frames(3);
    EXPECT_FALSE(dryPs->IsPlaying());
    EXPECT_EQ(dryPs->GetSortingLayerName(), "Weather");
}

TEST_F(EffectsTest, FadeInTextureRaisesTheMaterialAlphaToOneEachTimeItIsEnabled) {
    GameObject* go = GameObject::Create("Sign");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    auto* fadeIn = go->AddComponent<FadeInTexture>();
    fadeIn->_timeForFade = 0.5f;
    r->GetMaterial()->SetMainColor({1, 1, 1, 0});
    Frames(3);
    // A frame adds 0.1 / 0.5 = 0.2, so three frames give 0.6. Six would give 1.2, and the alpha is
    // held at exactly 1.
    EXPECT_NEAR(r->GetMaterial()->GetMainColor().a, 0.6f, 1e-4f);
    Frames(3);
    EXPECT_EQ(r->GetMaterial()->GetMainColor().a, 1.0f);
    EXPECT_FALSE(fadeIn->canFade);
    r->GetMaterial()->SetMainColor({1, 1, 1, 0});
    go->SetActive(false);
    go->SetActive(true);
    // Enabling the object arms the fade again at once, before a frame has run.
    EXPECT_TRUE(fadeIn->canFade);
    // With no fade time the next frame must go straight to full alpha.
    fadeIn->_timeForFade = 0.0f;
    Frames();
    EXPECT_EQ(r->GetMaterial()->GetMainColor().a, 1.0f);
}

}  // namespace

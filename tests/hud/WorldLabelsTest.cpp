// World labels: layer alphas by floor, ordering and limiting names, the name pool, fading,
// opinion colours, forcing and hiding, and the builder's start-up check.
#include <gtest/gtest.h>

#include <algorithm>

#include "QuietLog.h"
#include "WorldLabelsScene.h"
#include "ai/AIOpinionHandler.h"
#include "ai/NamesManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "hud/FollowingText.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/ProximityDetector.h"

namespace {

using engine::Vector3;

// Drives UIItemBuilder against a small hand-built scene: a test adds characters or objects, asks
// for labels, steps frames through scene.app and reads the results back. A name label is found
// through its character; item and map object labels are found in the lists of layer 1, the main
// floor's layer. Showing and hiding act at once, while depths, layer alphas and fades need frames
// to run. A frame is 1/60 s and a name fades in one second, so 62 frames outlast a fade and 120
// are twice as long as one.
class WorldLabels : public ::testing::Test {
protected:
    test::QuietLog quiet;
    test::TestApp app;
    // Has to stay below `app`: members are built in the order they are declared, and the scene
    // takes the app.
    test::WorldLabelsScene scene{app};

    // Null until a label has been recorded for the character, which the tests use to tell "never
    // named" from "named and faded".
    static FollowingText* LabelOf(const Character* c) { return c->m_CharacterNameTagIndex.Get(); }
    // A missing label counts as not shown, so a false result alone does not prove that a label
    // ever existed.
    static bool Shown(const FollowingText* label) { return label && label->GetGameObject()->ActiveSelf(); }
    // Colour channels run from 0 to 1, so they are scaled to 0..255 first. The tolerance of half a
    // step accepts rounding but not a neighbouring value.
    static void ExpectRgb(engine::Color c, int r, int g, int b, const char* what) {
        EXPECT_NEAR(c.r * 255.0f, r, 0.5f) << what;
        EXPECT_NEAR(c.g * 255.0f, g, 0.5f) << what;
        EXPECT_NEAR(c.b * 255.0f, b, 0.5f) << what;
    }
};

// The cases run one after another on the same scene, so each also checks the change from the floor
// before it.
TEST_F(WorldLabels, LayerAlphasFollowThePlayersFloorAndPeeking) {
    struct Case {
        const char* name;
        int floor;
        bool standing;
        // Indexed by label layer, in the same order as the floors: 0 is underground and 3 the
        // roof.
        float alphas[4];
    } cases[] = {
        {"main floor", 1, false, {0.0f, 1.0f, 0.6f, 0.2f}},
        {"on a table under a peekable floor", 1, true, {0.0f, 0.6f, 0.6f, 0.2f}},
        {"underground", 0, false, {1.0f, 0.3f, 0.0f, 0.0f}},
        {"roof", 3, false, {0.0f, 0.2f, 0.6f, 1.0f}},
    };
    // Peekable for every case, yet the first row still expects 1.0 on the player's own layer. Only
    // standing on something as well lowers that layer to 0.6, as the second row shows.
    scene.world->floors[2]->m_bIsPeekable = true;
    for (const Case& c : cases) {
        scene.world->current = c.floor;
        scene.player->isStandingOnSomethingCount = c.standing ? 1 : 0;
        scene.app.Frames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(scene.Panel(i)->GetAlpha(), c.alphas[i], 1e-5f) << c.name << ", layer " << i;
    }
}

TEST_F(WorldLabels, TheFarthestNamesShowAndTheNearestFadeUnlessForced) {
    std::vector<Character*> cast;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Inmate " + std::to_string(i);
        // cast[i - 1] stands at x = i, so cast[5] is the farthest and cast[0] the nearest.
        cast.push_back(scene.AddCharacter(name.c_str(), {static_cast<float>(i), 0.0f, 0.0f}));
    }
    for (Character* c : cast) UIItemBuilder::ShowCharacterName(c->GetGameObject());
    scene.app.Frames(1);
    // Four names are laid out, starting at 30 and going down by 3. With k = 0 the label is that of
    // cast[5] at depth 30, and with k = 3 that of cast[2] at 21.
    const int depths[] = {30, 27, 24, 21};
    for (int k = 0; k < 4; ++k) {
        FollowingText* label = LabelOf(cast[static_cast<size_t>(5 - k)]);
        ASSERT_TRUE(Shown(label)) << k;
        EXPECT_EQ(label->depth(), depths[k]) << "the " << k + 1 << ". farthest";
        EXPECT_EQ(label->Text(), cast[static_cast<size_t>(5 - k)]->characterName);
    }
    for (size_t n : {0u, 1u}) {
        EXPECT_TRUE(Shown(LabelOf(cast[n])));
        // 18 is what a fifth label would get if the limit of four were missing. Both labels are
        // still active here because their fade has only begun.
        EXPECT_NE(LabelOf(cast[n])->depth(), 18) << "the nearest two are hidden, not laid out";
        EXPECT_FALSE(LabelOf(cast[n])->ForcedShow);
    }
    scene.app.Frames(62);
    for (Character* c : cast) EXPECT_FALSE(Shown(LabelOf(c))) << "faded out and deactivated";

    // Forcing is switched on before the names are shown again, so these labels are made as forced
    // ones.
    UIItemBuilder::SetForcedToShow(true);
    for (Character* c : cast) UIItemBuilder::ShowCharacterName(c->GetGameObject());
    scene.app.Frames(120);
    for (size_t n = 0; n < cast.size(); ++n) {
        FollowingText* label = LabelOf(cast[5 - n]);
        ASSERT_TRUE(Shown(label)) << "forced names never fade";
        // The limit of four does not apply to forced names: all six are laid out, from 30 for
        // cast[5] down to 15 for cast[0].
        EXPECT_EQ(label->depth(), 30 - 3 * static_cast<int>(n));
    }
    UIItemBuilder::HideCharacterName(cast[0]->GetGameObject());
    EXPECT_TRUE(Shown(LabelOf(cast[0]))) << "hiding does nothing while names are forced";

    // The same hide call that had no effect a moment ago works once forcing is off, and without a
    // fade. The other five were not hidden by name, so they need the 62 frames below.
    UIItemBuilder::SetForcedToShow(false);
    UIItemBuilder::HideCharacterName(cast[0]->GetGameObject());
    EXPECT_FALSE(Shown(LabelOf(cast[0]))) << "hidden at once";
    scene.app.Frames(62);
    for (Character* c : cast) EXPECT_FALSE(Shown(LabelOf(c))) << "released names fade out";
}

TEST_F(WorldLabels, ShowingAgainKeepsTheFadeAndAFadedLabelIsReused) {
    Character* c = scene.AddCharacter("Inmate", {2.0f, 0.0f, 0.0f});
    UIItemBuilder::ShowCharacterName(c, false);
    FollowingText* label = LabelOf(c);
    ASSERT_NE(label, nullptr);
    // 31 frames take at most 31/60 off the alpha, leaving about 0.483, which is inside the 0.02
    // tolerance around one half.
    scene.app.Frames(31);
    EXPECT_NEAR(label->FadeAlpha, 0.5f, 0.02f) << "half of the one-second fade";
    UIItemBuilder::ShowCharacterName(c, false);
    EXPECT_EQ(LabelOf(c), label);
    EXPECT_NEAR(label->FadeAlpha, 0.5f, 0.02f) << "a second show does not restart the fade";
    // 63 frames have now run since the first show, so the fade is over. Had the second show
    // restarted it, only 32/60 would be gone and the label would still be visible.
    scene.app.Frames(32);
    EXPECT_FALSE(Shown(label));
    EXPECT_LE(label->FadeAlpha, 0.0f);

    // Once the fade has ended, showing does start afresh: the same label comes back at full alpha.
    UIItemBuilder::ShowCharacterName(c, false);
    EXPECT_EQ(LabelOf(c), label) << "reused";
    EXPECT_TRUE(Shown(label));
    EXPECT_FLOAT_EQ(label->FadeAlpha, 1.0f);
    EXPECT_EQ(label->Text(), "Inmate");
    EXPECT_TRUE(label->m_LockedToParent);

    Character* nameless = scene.AddCharacter("", {3.0f, 0.0f, 0.0f});
    UIItemBuilder::ShowCharacterName(nameless, true);
    EXPECT_EQ(LabelOf(nameless), nullptr) << "no name, no label";
    // The third argument puts the character on the "Default" physics layer, so this one has a name
    // and still gets no label.
    Character* roof = scene.AddCharacter("Roofer", {3.0f, 0.0f, 0.0f}, "Default");
    UIItemBuilder::ShowCharacterName(roof, true);
    EXPECT_EQ(LabelOf(roof), nullptr) << "a physics layer without a label layer";
}

TEST_F(WorldLabels, TheFortyFirstCharacterGetsANewLabel) {
    // A reference to the live list, so the later size check sees the label that the loop adds.
    const auto& pool = UIItemBuilder::GetLayers()[1].m_CharacterNames;
    ASSERT_EQ(pool.size(), 40u);
    std::vector<Character*> cast;
    // All 41 names are asked for without a frame in between, so no label has faded and none can be
    // taken over. The first forty use up the pool and the last makes it grow.
    for (int i = 0; i < 41; ++i) {
        const std::string name = "Inmate " + std::to_string(i);
        cast.push_back(scene.AddCharacter(name.c_str(), {1.0f, static_cast<float>(i), 0.0f}));
        UIItemBuilder::ShowCharacterName(cast.back(), false);
    }
    EXPECT_EQ(pool.size(), 41u);
    FollowingText* extra = pool.back().Get();
    // The link has to be checked from the label's side, because the character holds no reference
    // to this one.
    EXPECT_TRUE(extra->Follows(cast.back()->GetGameObject()));
    EXPECT_EQ(LabelOf(cast.back()), nullptr) << "a made label is neither recorded nor locked";
    EXPECT_FALSE(extra->m_LockedToParent);

    scene.app.Frames(62);
    // All 41 labels have faded by now, but the first forty stay locked to their characters, which
    // leaves `extra` as the one a newcomer can claim.
    Character* late = scene.AddCharacter("Late", {1.0f, 1.0f, 0.0f});
    UIItemBuilder::ShowCharacterName(late, false);
    EXPECT_EQ(LabelOf(late), extra) << "the unlocked label is claimed once it has faded";
    EXPECT_EQ(extra->Text(), "Late");
}

TEST_F(WorldLabels, NamesTakeTheColourOfTheOpinionBand) {
    // The values sit on the band edges: 20.9 is still Hate and 21.0 already Dislike, 80.9 is still
    // Like and 81.0 already Love. The 60 and 61 further down do the same for Neutral and Like.
    struct Case {
        float opinion;
        int r, g, b;
        const char* band;
    } cases[] = {
        {20.9f, 255, 0, 0, "Hate"},   {21.0f, 255, 200, 0, "Dislike"}, {41.0f, 255, 247, 0, "Neutral"},
        {80.9f, 214, 249, 2, "Like"}, {81.0f, 0, 255, 0, "Love"},
    };
    for (const Case& c : cases) {
        Character* npc = scene.AddCharacter(c.band, {1.0f, 1.0f, 0.0f});
        // The opinion is set before the name is shown, and no frame runs in this loop, so the
        // colour must be applied by the show call itself.
        npc->GetGameObject()->AddComponent<AIOpinionHandler>()->m_Opinion = c.opinion;
        UIItemBuilder::ShowCharacterName(npc, true);
        ExpectRgb(LabelOf(npc)->m_Label->GetColor(), c.r, c.g, c.b, c.band);
    }

    Character* npc = scene.AddCharacter("Moody", {1.0f, 1.0f, 0.0f});
    auto* opinion = npc->GetGameObject()->AddComponent<AIOpinionHandler>();
    opinion->m_Opinion = 61.0f;
    UIItemBuilder::ShowCharacterName(npc, true);
    FollowingText* label = LabelOf(npc);
    // White belongs to no band and serves as a marker: if the label were recoloured it would
    // disappear. Going from 61 to 80 stays within Like, so it must survive the frame.
    label->SetTextColour(engine::Color::white());
    opinion->m_Opinion = 80.0f;
    scene.app.Frames(1);
    ExpectRgb(label->m_Label->GetColor(), 255, 255, 255, "no recolouring within a band");
    // Crossing an edge downwards recolours the label in the next frame, and going back up to 61
    // does so again.
    opinion->m_Opinion = 60.0f;
    scene.app.Frames(1);
    ExpectRgb(label->m_Label->GetColor(), 255, 247, 0, "60 is Neutral");
    opinion->m_Opinion = 61.0f;
    scene.app.Frames(1);
    ExpectRgb(label->m_Label->GetColor(), 214, 249, 2, "61 is Like");

    Character* plain = scene.AddCharacter("Plain", {1.0f, 1.0f, 0.0f});
    UIItemBuilder::ShowCharacterName(plain, true);
    // Red is again a marker. This character has no AIOpinionHandler, so no later frame may replace
    // it.
    LabelOf(plain)->SetTextColour(engine::Color::red());
    scene.app.Frames(1);
    ExpectRgb(LabelOf(plain)->m_Label->GetColor(), 255, 0, 0, "without an opinion the colour stays");
}

TEST_F(WorldLabels, FocusHoldsForcedHiddenWinsAndTheCursorFollowsTheProfilePanel) {
    Character* c = scene.AddCharacter("Inmate", {2.0f, 0.0f, 0.0f});
    UIItemBuilder::ShowCharacterName(c, false);
    UIItemBuilder::FocusOnText(c->GetGameObject(), false);
    FollowingText* label = LabelOf(c);
    EXPECT_TRUE(label->IsFocused());
    // Focus overrides the distance layout with one fixed depth.
    EXPECT_EQ(label->depth(), FollowingText::iFocusedItemDepth);
    scene.app.Frames(120);
    EXPECT_TRUE(Shown(label)) << "a focused label does not fade";
    EXPECT_FLOAT_EQ(label->FadeAlpha, 1.0f);
    EXPECT_FLOAT_EQ(label->m_Cursor->GetAlpha(), 1.0f);

    // The panel only switches the cursor off and on again; the label keeps its place as the
    // focused one.
    UIItemBuilder::ProfilePanelShowing();
    EXPECT_FALSE(label->IsCursorShown());
    UIItemBuilder::ProfilePanelHidden();
    EXPECT_TRUE(label->IsCursorShown());

    // Takes effect at the next frame and outranks focus, bringing the text, background and cursor
    // all to zero.
    label->ForceHidden(true);
    scene.app.Frames(1);
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->m_Background->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->m_Cursor->GetAlpha(), 0.0f) << "focused or not, nothing shows";
    // Forced hiding does not use up the fade. One frame after the release the alpha is above zero
    // again, so the label carries on from its earlier value.
    label->SetHidden();
    label->ForceHidden(false);
    scene.app.Frames(1);
    EXPECT_GT(label->alpha(), 0.0f) << "released, the label fades from where it was";

    // Leaving the floor drops the focus and the name fades.
    scene.world->current = 3;
    // A focused label would hold indefinitely, so to be gone after 62 frames it must lose its
    // focus almost at once and then fade for a full second.
    scene.app.Frames(62);
    EXPECT_FALSE(label->IsFocused());
    EXPECT_FALSE(Shown(label));
}

TEST_F(WorldLabels, ItemAndMapObjectLabels) {
    engine::GameObject* spoon = engine::GameObject::Create("Plastic Spoon");
    spoon->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    UIItemBuilder::ShowItemName(spoon, false);
    // The repeat call must find the existing label instead of adding a second one for the same
    // object.
    UIItemBuilder::ShowItemName(spoon, false);
    const auto& layer = UIItemBuilder::GetLayers()[1];
    ASSERT_EQ(layer.m_ItemNames.size(), 1u) << "one label per item";
    FollowingText* label = layer.m_ItemNames[0].Get();
    EXPECT_EQ(label->Text(), "Plastic Spoon") << "\"Text.Item.PlasticSpoon\": blanks removed from the key";
    EXPECT_TRUE(label->IsFocused());

    engine::GameObject* file = engine::GameObject::Create("File");
    file->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    // Marked before the label is requested, as the colour is checked without running a frame.
    file->AddComponent<ItemObject>()->bContraband = true;
    UIItemBuilder::ShowItemName(file, false);
    ASSERT_EQ(layer.m_ItemNames.size(), 2u);
    ExpectRgb(layer.m_ItemNames[1]->m_Label->GetColor(), 255, 56, 56, "contraband is red");
    ExpectRgb(label->m_Label->GetColor(), 255, 255, 255, "other items are white");

    engine::GameObject* bench = engine::GameObject::Create("Bench");
    // A different physics layer from the items', yet its label lands on the same label layer 1.
    bench->SetLayer(engine::LayerMask::NameToLayer("PrisonTriggers"));
    UIItemBuilder::ShowMapObjectName(bench, false);
    ASSERT_EQ(layer.m_MapObjectNames.size(), 1u);
    FollowingText* benchLabel = layer.m_MapObjectNames[0].Get();
    EXPECT_EQ(benchLabel->Text(), "Bench");
    ExpectRgb(benchLabel->m_Label->GetColor(), 255, 255, 255, "map objects are white");
    // Depths are handed out during a frame, with a separate range for each kind: map objects from
    // 60, items from 90 in steps of 3, giving 90 and 87 here.
    scene.app.Frames(1);
    EXPECT_EQ(benchLabel->depth(), 60);
    EXPECT_EQ(label->depth(), 90);
    EXPECT_EQ(layer.m_ItemNames[1]->depth(), 87);

    // This local object hides the fixture's log member of the same name.
    engine::GameObject* quiet = engine::GameObject::Create("Quiet");
    quiet->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    // With an ActivityInfo the text comes from its key, without falling back to the object's name:
    // the bench, which has none, was labelled "Bench", while this object gets no label.
    quiet->AddComponent<ActivityInfo>();
    UIItemBuilder::ShowMapObjectName(quiet, true);
    EXPECT_EQ(layer.m_MapObjectNames.size(), 1u) << "an empty ActivityUI key shows nothing";

    // The spoon has been focused since it was shown. Focusing the bench takes that away, and the
    // layer records the bench's label as its one focused item.
    UIItemBuilder::FocusOnText(bench, true);
    EXPECT_TRUE(benchLabel->IsFocused());
    EXPECT_FALSE(label->IsFocused()) << "the other items are hidden";
    EXPECT_EQ(layer.m_focusedItem.Get(), benchLabel);
    UIItemBuilder::SetAllFollowingTextNormal();
    EXPECT_FALSE(benchLabel->IsFocused());
    EXPECT_EQ(layer.m_focusedItem.Get(), nullptr);
    EXPECT_FLOAT_EQ(benchLabel->alpha(), FollowingText::fNormalTransparency);

    // Unlike pooled character names, these labels leave their lists at once and their objects are
    // to be destroyed. No frame runs before the last check, so the pointer can still be read
    // there.
    UIItemBuilder::HideItemName(spoon);
    UIItemBuilder::HideItemName(file);
    UIItemBuilder::HideMapObjectName(bench);
    EXPECT_TRUE(layer.m_ItemNames.empty());
    EXPECT_TRUE(layer.m_MapObjectNames.empty());
    EXPECT_TRUE(label->GetGameObject()->IsDestroyRequested());
}

TEST_F(WorldLabels, ADeskShowsItsOwnersName) {
    engine::GameObject* managers = engine::GameObject::Create("Names");
    NamesManager* names = managers->AddComponent<NamesManager>();
    // The desk stores only the id "7"; the name shown on it is found through this entry.
    names->AddName("7", "Bob", "Inmate");
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    desk->AddComponent<ItemContainer>()->SetOwnerID("7");
    desk->AddComponent<ItemInventory>();
    UIItemBuilder::ShowMapObjectName(desk, false);
    // at() throws if no label was made, so the test fails cleanly instead of reading past the end
    // of an empty list.
    FollowingText* label = UIItemBuilder::GetLayers()[1].m_MapObjectNames.at(0).Get();
    EXPECT_EQ(label->Text(), "Bob's desk");
    // Setting the text by hand has no effect on a desk's label, which keeps showing its owner.
    label->Text("Something else");
    EXPECT_EQ(label->Text(), "Bob's desk") << "the desk text stays";
}

// Does not use the fixture, whose scene supplies a working builder. Here nothing is assigned
// between adding the component and activating its object, so the start-up check finds every part
// missing.
TEST(WorldLabelsStartUp, AnIncompleteConfigurationLogsWhatIsMissingAndDisablesTheBuilder) {
    test::TestApp app;
    test::QuietLog quiet;
    engine::MemoryLogSink log;
    engine::GameObject* go = engine::GameObject::Create("Labels");
    go->SetActive(false);
    go->AddComponent<UIItemBuilder>();
    go->SetActive(true);
    // One error covers the whole check, so all three missing parts must be named in the same run
    // and not one per attempt.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the name-label template"));
    EXPECT_TRUE(log.Contains("TextRoots"));
    EXPECT_TRUE(log.Contains("\"UI Root\""));
    EXPECT_FALSE(UIItemBuilder::IsValid());
    // With the builder disabled, its static functions answer null, and a frame can still run
    // afterwards.
    EXPECT_EQ(UIItemBuilder::CreateEmptyFollowText(), nullptr);
    EXPECT_EQ(UIItemBuilder::GetUIRootTransform(), nullptr);
    app.Frames(1);
}

TEST_F(WorldLabels, TheDetectorShowsNamesAsPeopleComeNearAndHidesThemAsTheyLeave) {
    engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    LoadingManager::SetLoadingFinished();
    Character* me = scene.AddCharacter("Me", {0.0f, 0.0f, 0.0f});
    auto* detector = me->GetGameObject()->AddComponent<ProximityDetector>();
    Character* inmate = scene.AddCharacter("Inmate", {5.0f, 0.0f, 0.0f});
    // At distances 2 and 1 the visitor and the departed one are nearer than the 3 at which the
    // inmate is named below, so it is not distance that keeps their names away.
    Character* visitor = scene.AddCharacter("Visitor", {2.0f, 0.0f, 0.0f});
    Character* gone = scene.AddCharacter("Gone", {1.0f, 0.0f, 0.0f});
    scene.app.Frames(1);
    visitor->role = Character::eRole::Visitor;
    gone->HasLeftPrison = true;
    detector->findCharacterByDistance = true;
    detector->displayNearCharacterName = true;
    scene.app.Frames(1);
    EXPECT_FALSE(Shown(LabelOf(inmate))) << "out of range";
    EXPECT_FALSE(Shown(LabelOf(visitor))) << "a visitor is listed but never named";
    EXPECT_FALSE(Shown(LabelOf(gone)));
    // The list holds references to game objects and not to characters, hence the comparison with
    // GetGameObject().
    auto listed = [detector](const Character* c) {
        return std::any_of(detector->nearbyCharacters.begin(), detector->nearbyCharacters.end(),
                           [c](const auto& r) { return r.Get() == c->GetGameObject(); });
    };
    EXPECT_FALSE(listed(gone)) << "one who has left the prison is not listed";
    EXPECT_TRUE(listed(visitor));

    // Named at 3 and hidden at 4, so the edge of the range lies between them. The hiding takes a
    // single frame, far less than a fade would need.
    inmate->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
    scene.app.Frames(1);
    EXPECT_TRUE(Shown(LabelOf(inmate))) << "named on coming near";
    inmate->GetTransform()->SetPosition({4.0f, 0.0f, 0.0f});
    scene.app.Frames(1);
    EXPECT_FALSE(Shown(LabelOf(inmate))) << "hidden on leaving";
    // The loading state is static and would otherwise carry over into the next test.
    LoadingManager::Reset();
}

}  // namespace

// Stat pop-ups, health labels of damaged objects and speech bubbles in the world-label layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "QuietLog.h"
#include "WorldLabelsScene.h"
#include "engine/core/Layers.h"
#include "framework/Localization.h"
#include "hud/ObjectHealth.h"
#include "hud/UIDamage.h"
#include "input_ui/BasePanel.h"
#include "input_ui/SpeechBox.h"
#include "input_ui/UIPanelManager.h"

namespace {

using engine::Vector3;

// One UI unit in the scene's virtual pixels.
constexpr float kUnit = 360.0f;

// Runs a world-label scene and reads back what the label builder put into its layers. The members
// are built in the order written, and the scene needs the app, so the app has to stay above it.
class LabelServices : public ::testing::Test {
protected:
    test::QuietLog quiet;
    test::TestApp app;
    test::WorldLabelsScene scene{app};

    // Collects the pop-ups under layer 1, the player's. The tests rely on the order of creation:
    // the first entry is the oldest and the last the newest.
    std::vector<UIDamage*> PopUps() const {
        std::vector<UIDamage*> out;
        scene.Panel(1)->GetGameObject()->GetComponentsInChildren<UIDamage>(out, true);
        return out;
    }
    // An object on the "Prison" layer, whose labels and bubbles go to label layer 1. The tests use
    // that name and the index 1 for the same layer.
    engine::GameObject* Thing(const char* name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        go->GetTransform()->SetPosition(at);
        return go;
    }
};

TEST_F(LabelServices, ANegativePopUpStartsLowerAndDriftsLeftThenGoes) {
    UIItemBuilder::ShowStatAdjustment(scene.player->GetGameObject(), "+HEAT", eStatDisplayType::Negative);
    UIItemBuilder::ShowStatAdjustment(scene.player->GetGameObject(), "+STR", eStatDisplayType::Positive);
    std::vector<UIDamage*> shown = PopUps();
    ASSERT_EQ(shown.size(), 2u) << "the player's pop-ups go to his floor's layer";
    const UIDamage* heat = shown[0];
    const UIDamage* str = shown[1];
    // With 360 pixels to a unit the negative pop-up starts 21.6 pixels below the middle, then
    // moves 14.4 to the left and 36 up. The positive one starts at 0 and moves 14.4 to the right.
    EXPECT_NEAR(heat->StartPosition().y, -0.06f * kUnit, 1e-3f);
    EXPECT_NEAR(heat->TargetPosition().x - heat->StartPosition().x, -0.04f * kUnit, 1e-3f);
    EXPECT_NEAR(heat->TargetPosition().y - heat->StartPosition().y, 0.1f * kUnit, 1e-3f);
    EXPECT_NEAR(str->StartPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(str->TargetPosition().x - str->StartPosition().x, 0.04f * kUnit, 1e-3f);
    EXPECT_EQ(heat->CurrentLabel()->GetText(), "+HEAT");
    EXPECT_EQ(heat->m_sprite_icon->GetSpriteName(), "heat_small");

    // 30 frames are half a second, half of the pop-up's life, so its alpha should be close to 0.5.
    scene.app.Frames(30);
    EXPECT_TRUE(heat->CurrentLabel()->IsVisible()) << "the game's pop-up shows its text";
    EXPECT_NEAR(heat->CurrentLabel()->GetAlpha(), 0.5f, 0.05f);
    EXPECT_FALSE(heat->m_sprite_icon->IsEnabled()) << "text or icon, never both";
    // 63 frames in all, just over one second. The pop-ups are gone after this, so the two pointers
    // above must not be used any more.
    scene.app.Frames(33);
    EXPECT_TRUE(PopUps().empty()) << "gone after its second";
}

TEST_F(LabelServices, TenPopUpsSpreadWithinTheDeviance) {
    for (int i = 0; i < 10; ++i)
        UIItemBuilder::ShowStatAdjustment(scene.player->GetGameObject(), "$25", eStatDisplayType::Neutral);
    std::vector<float> xs;
    for (const UIDamage* p : PopUps()) {
        xs.push_back(p->StartPosition().x);
        // The greatest deviance is 0.075 of a unit, 27 pixels to either side. The small addition
        // allows for float rounding.
        EXPECT_LE(std::abs(p->StartPosition().x), 0.075f * kUnit + 1e-3f);
        EXPECT_EQ(p->CurrentLabel()->GetText(), "$25") << "a pay pop-up shows as text";
        EXPECT_FALSE(p->m_sprite_icon->GetGameObject()->ActiveSelf()) << "no icon for pay";
    }
    ASSERT_EQ(xs.size(), 10u);
    // Sorting comes first because std::unique compares neighbours only. If it returns the old end,
    // it found no two equal values.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(std::unique(xs.begin(), xs.end()), xs.end()) << "every start differs";

    // Damage of 0 still makes a pop-up, the eleventh. The two calls after it add none: one object
    // has no label layer and the other is null.
    UIItemBuilder::ShowDamage(scene.player->GetGameObject(), 0);
    engine::GameObject* elsewhere = engine::GameObject::Create("Ghost");
    UIItemBuilder::ShowStatAdjustment(elsewhere, "+HEAT", eStatDisplayType::Negative);
    UIItemBuilder::ShowStatAdjustment(nullptr, "+HEAT", eStatDisplayType::Negative);
    EXPECT_EQ(PopUps().size(), 11u) << "no label layer, no pop-up";
    EXPECT_EQ(PopUps().back()->CurrentLabel()->GetText(), "0");
}

TEST_F(LabelServices, HealthLabelsReadThePercentageAndShowNearThePlayer) {
    struct Case {
        float health, max;
        const char* text;
    } cases[] = {
        {120.0f, 100.0f, "100%"}, {33.3f, 100.0f, "33%"}, {50.0f, 200.0f, "25%"}, {99.5f, 100.0f, "100%"}};
    // The share is capped, so 120 of 100 reads 100%, and then rounded: 33.3 gives 33%, 99.5 gives
    // 100%. 50 of 200 shows that the maximum counts, with 25%.
    for (const Case& c : cases) {
        // A new wall for each case, so each label is made from nothing and not updated from the
        // case before.
        engine::GameObject* wall = Thing("Wall", {1.0f, 0.0f, 0.0f});
        UIItemBuilder::SetTileHealth(wall, 1, c.health, c.max, false);
        ObjectHealth* label = UIItemBuilder::GetTileHealth(wall);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->GetLabel()->GetText(), c.text);
    }

    engine::GameObject* wall = Thing("Wall", {1.0f, 0.0f, 0.0f});
    UIItemBuilder::SetTileHealth(wall, 1, 0.0f, 100.0f, false);
    EXPECT_EQ(UIItemBuilder::GetTileHealth(wall), nullptr) << "health 0 makes no label";
    // The layer can be given by name as well as by index, and both ways lead to the same label for
    // the same wall, as the update by index further down shows.
    UIItemBuilder::SetTileHealth(wall, "Prison", 100.0f, 100.0f, false);
    ObjectHealth* label = UIItemBuilder::GetTileHealth(wall);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->GetLabel()->GetColor().g, 0xE0 / 255.0f, 1e-4f)
        << "full health samples the healthy end";
    EXPECT_NEAR(label->GetLabel()->GetColor().r, 0x40 / 255.0f, 1e-4f);
    // Called on the label directly, a health of 0 is ignored and the old text stays. Removing the
    // label is the work of SetTileHealth.
    label->Set(wall->GetTransform(), 0.0f, 100.0f);
    EXPECT_EQ(label->GetLabel()->GetText(), "100%") << "Set with 0 changes nothing";
    // The pointer must stay the same: a second label for one wall would leave the first behind on
    // the screen.
    UIItemBuilder::SetTileHealth(wall, 1, 10.0f, 100.0f, false);
    EXPECT_EQ(UIItemBuilder::GetTileHealth(wall), label) << "the same label is updated";

    // 72 virtual pixels a world unit: 0.3 UI units are 1.5 units.
    struct Distance {
        float x;
        bool shown;
    } distances[] = {{1.49f, true}, {1.55f, false}, {0.0f, true}};
    // The limit of 1.5 world units is 108 pixels: 1.49 gives 107.28 and is shown, 1.55 gives 111.6
    // and is not. The last case goes back to 0 to show that a hidden label returns.
    for (const Distance& d : distances) {
        wall->GetTransform()->SetPosition({d.x, 0.0f, 0.0f});
        scene.app.Frames(1);
        EXPECT_EQ(label->GetGameObject()->ActiveSelf(), d.shown) << d.x;
    }
    // The wall stands at y 0, so the whole height is the offset of 0.8 world units, 57.6 pixels.
    EXPECT_NEAR(label->GetTransform()->GetPosition().y, 0.8f * 72.0f, 1e-2f) << "an object's offset";
    // The wall is still at x 0, well within reach, so only its being inactive can hide the label.
    wall->SetActive(false);
    scene.app.Frames(1);
    EXPECT_FALSE(label->GetGameObject()->ActiveSelf()) << "an inactive object shows no label";

    UIItemBuilder::SetTileHealth(wall, 1, -5.0f, 100.0f, false);
    EXPECT_EQ(UIItemBuilder::GetTileHealth(wall), nullptr);
    // The label is dropped from the lookup at once but only marked for destruction. No frame has
    // run since, so its object can still be read here.
    EXPECT_TRUE(label->GetGameObject()->IsDestroyRequested());
    UIItemBuilder::SetTileHealth(wall, "", 50.0f, 100.0f, false);
    EXPECT_EQ(UIItemBuilder::GetTileHealth(wall), nullptr) << "no layer name, nothing";
}

TEST_F(LabelServices, TheBubbleShownLastDrawsOnTop) {
    engine::GameObject* a = Thing("Inmate A", {1.0f, 0.0f, 0.0f});
    engine::GameObject* b = Thing("Inmate B", {2.0f, 0.0f, 0.0f});
    SpeechBox* boxA = UIItemBuilder::CreateSpeechBox(a, "Text.Chat.Hello");
    SpeechBox* boxB = UIItemBuilder::CreateSpeechBox(b, "Text.Chat.Hello");
    ASSERT_NE(boxA, nullptr);
    ASSERT_NE(boxB, nullptr);
    EXPECT_EQ(boxA->Parent.Get(), a);
    // The box hands back the key it was given, not the translated line.
    EXPECT_EQ(boxA->Text(), "Text.Chat.Hello");
    auto depth = [](SpeechBox* box) {
        return box->GetGameObject()->GetComponent<engine::UIPanel>()->GetDepth();
    };
    // A bubble's depth is its index in the layer's list, so the one created last starts on top.
    EXPECT_EQ(depth(boxA), 0);
    EXPECT_EQ(depth(boxB), 1);

    // Showing a bubble moves it to the end of the list, from A, B to B, A, and the depths follow.
    boxA->Show();
    // A reference to the layer's own list, not a copy, so the later checks see it change.
    const auto& list = UIItemBuilder::GetLayers()[1].m_SpeechBoxes;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), boxB);
    EXPECT_EQ(list[1].Get(), boxA);
    EXPECT_EQ(depth(boxB), 0);
    EXPECT_EQ(depth(boxA), 1);

    engine::Destroy(boxB->GetGameObject());
    scene.app.Frames(1);
    EXPECT_EQ(list.size(), 2u) << "a dead bubble stays until the next re-stacking";
    UIItemBuilder::LayerSpeechBoxes(1);
    ASSERT_EQ(list.size(), 1u);
    // The dead B is at index 0 and A at index 1. A gets depth 1 first and the list shrinks
    // afterwards, so A is now alone at index 0 and keeps depth 1 until the next re-stacking.
    EXPECT_EQ(depth(boxA), 1) << "depths are the indexes before the dead entries go";
    EXPECT_EQ(UIItemBuilder::CreateSpeechBox(nullptr, "Text.Chat.Hello"), nullptr);
}

// A window on the panel stack, as a letter or a message box is.
class LetterPanel : public BasePanel {
public:
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    // Game time runs on under this panel, so a bubble that disappears is hidden by the open panel
    // and not by a stopped clock.
    bool PausesGameTime() override { return false; }
};

// A bubble's alpha as drawn (its own panel's).
float BubbleAlpha(SpeechBox* box) {
    return box->GetGameObject()->GetComponent<engine::UIPanel>()->GetAlpha();
}

TEST_F(LabelServices, ASameLineShowsOnceAndAnOpenPanelHidesEveryBubble) {
    SpeechBox* first =
        UIItemBuilder::CreateSpeechBox(Thing("Inmate A", {-2.0f, 0.0f, 0.0f}), "Text.Chat.Hello");
    SpeechBox* again =
        UIItemBuilder::CreateSpeechBox(Thing("Inmate B", {2.0f, 0.0f, 0.0f}), "Text.Chat.Hello");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    first->Show();
    // A frame between the two calls settles which bubble was first. The second one is then the
    // repeat that has to wait.
    scene.app.Frames(1);
    again->Show();
    scene.app.Frames(2);
    // An empty text matches no other line, so without this guard the repeat might go unnoticed for
    // the wrong reason.
    ASSERT_FALSE(first->Label->GetText().empty());
    EXPECT_EQ(BubbleAlpha(first), 1.0f);
    EXPECT_EQ(BubbleAlpha(again), 0.0f) << "the same line a second time";
    // The waiting bubble is not shown again by hand. It has to come up by itself once the line is
    // free.
    first->Hide();
    scene.app.Frames(1);
    EXPECT_EQ(BubbleAlpha(again), 1.0f) << "once the first has gone";

    engine::GameObject* go = engine::GameObject::Create("Letter");
    BasePanel* panel = go->AddComponent<LetterPanel>();
    UIPanelManager::Instance()->PushPanel(panel);
    scene.app.Frames(1);
    EXPECT_EQ(BubbleAlpha(again), 0.0f) << "under an open panel";
    UIPanelManager::Instance()->PopPanel(panel);
    scene.app.Frames(1);
    EXPECT_EQ(BubbleAlpha(again), 1.0f);
}

TEST(LabelLines, SameLineLeavesOutCaseBlanksAndPunctuation) {
    // The two differ in capitals, in a full stop against a comma and in the final mark, and are
    // equal once those are left out.
    EXPECT_TRUE(SpeechBox::SameLine("Nothing to see here. Move along.", "nothing to see here, move along!"));
    EXPECT_FALSE(SpeechBox::SameLine("Nothing to see here.", "Nothing to see there."));
    // Both lines are empty once the marks are gone and would compare as equal, so the case without
    // words needs its own answer.
    EXPECT_FALSE(SpeechBox::SameLine("...", "!!!")) << "no words, no match";
}

// The game camera shows 17.8 x 10 world units round (0, 0): speakers at its edges and corners.
TEST_F(LabelServices, BubblesAtTheEdgesOfTheViewStayInsideIt) {
    engine::Rect area;
    // The view reaches 8.9 units to each side and 5 up and down, so 8.8 and 4.9 are a tenth of a
    // unit inside: the top edge, the right edge, the top left corner and the bottom right corner.
    const std::pair<float, float> spots[] = {{0.0f, 4.9f}, {8.8f, 0.0f}, {-8.8f, 4.9f}, {8.8f, -4.9f}};
    int n = 0;
    for (auto [x, y] : spots) {
        const std::string name = "Inmate " + std::to_string(n++);
        SpeechBox* box = UIItemBuilder::CreateSpeechBox(Thing(name.c_str(), {x, y, 0.0f}), "Text.Chat.Hello");
        ASSERT_NE(box, nullptr);
        box->Show();
        scene.app.Frames(2);
        // Asserted, since the area is filled in by this call and the comparisons below depend on
        // it.
        ASSERT_TRUE(SpeechBox::ShownArea(area));
        engine::Vector3 c[4];
        // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to test
        // all four sides.
        box->UI_Sprite->GetWorldCorners(c);
        // Half a virtual pixel, about 0.0014 UI units, to allow for rounding.
        const float slack = 0.5f / kUnit;
        EXPECT_GE(c[0].x, area.xMin() - slack) << x << ", " << y;
        EXPECT_LE(c[2].x, area.xMax() + slack) << x << ", " << y;
        EXPECT_GE(c[0].y, area.yMin() - slack) << x << ", " << y;
        EXPECT_LE(c[2].y, area.yMax() + slack) << x << ", " << y;
        // All the speakers have the same line, and a line shows only once at a time. Left open,
        // this bubble would suppress the next one.
        box->Hide();
    }
}

TEST(LabelIcons, EveryStatTextHasItsIcon) {
    // Made before the table of cases, two of which fetch their text from the localization.
    test::TestApp app;
    struct Case {
        std::string text;
        eStatIconDisplayCategory icon;
    } cases[] = {
        {"+HEAT", eStatIconDisplayCategory::Heat},
        {"+SPD", eStatIconDisplayCategory::Speed},
        {"+OPI", eStatIconDisplayCategory::OpinionIncrease},
        {"-OPI", eStatIconDisplayCategory::OpinionDecrease},
        {"+STR", eStatIconDisplayCategory::Strength},
        {"+INT", eStatIconDisplayCategory::Intellect},
        {"-INT", eStatIconDisplayCategory::IntellectDecrease},
        {"+ENERGY", eStatIconDisplayCategory::Energy},
        {"+HEALTH", eStatIconDisplayCategory::Health},
        {Localization::Get("Text.HUD.Energy"), eStatIconDisplayCategory::Energy},
        {Localization::Get("Text.HUD.Health"), eStatIconDisplayCategory::Health},
        {"$25", eStatIconDisplayCategory::None},
        {"", eStatIconDisplayCategory::None},
        {"+heat", eStatIconDisplayCategory::None},
    };
    for (const Case& c : cases) {
        // The lookup takes the text exactly as written: "+heat" in small letters has no icon,
        // while the translated words for energy and health have one.
        EXPECT_EQ(UIItemBuilder::GetIconCategory(c.text), c.icon) << "\"" << c.text << "\"";
        const std::string sprite = UIDamage::IconSpriteName(c.icon);
        // Ties the two lookups together: a category other than None must have a sprite name, and
        // None must not, so a new category without a sprite fails here once it has a case.
        EXPECT_EQ(sprite.empty(), c.icon == eStatIconDisplayCategory::None) << c.text;
    }
}

}  // namespace

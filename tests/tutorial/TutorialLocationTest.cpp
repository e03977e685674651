// The tutorial's location tracker and triggers, and the props that show a message when used.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "tests/characters/CharacterTestUtil.h"
#include "tutorial/TutorialLocation.h"
#include "tutorial/TutorialObjectState.h"

namespace {

using Loc = TutorialLocation::Location;

// Checks that the player's tutorial location follows the areas he enters and leaves, and that
// using a prop with a text opens a message box. The fixture builds a small level with one player
// who carries a solid collider and a trigger collider, so tests can tell the two apart. Area
// triggers come from their templates, and their enter and exit handlers are called directly, with
// no movement or physics step. A trigger keeps its own flag and also reports to the tracker if
// there is one.
class TutorialLocations : public chartest::CharacterLevel {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the start-up already uses the scratch folder for its
        // data.
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        CharacterLevel::SetUp();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        // The panel manager needs a template before it can build a message box, and this test
        // level has to supply it.
        UIPanelManager::Instance()->m_MessageBoxTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
        me = Make("Player", "Player");
        me->role = Character::eRole::Player;
        body = me->GetGameObject()->AddComponent<engine::CircleCollider2D>();
        sensor = me->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // The one difference between the two colliders; the tracker must react to the solid one
        // and ignore this one.
        sensor->SetIsTrigger(true);
        Frames(1);
    }
    void TearDown() override {
        // The level goes down while the folder override still holds, so whatever it writes on the
        // way out stays in the scratch folder.
        CharacterLevel::TearDown();
        engine::Files::SetDataFolderOverride("");
    }
    // Gives null when the template is missing or has no trigger on its root, which lets a test
    // name the area that failed.
    TutorialLocationTrigger* Area(const std::string& name) {
        auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapAreas/TutorialLocation" + name);
        engine::GameObject* go = t ? engine::Instantiate(t) : nullptr;
        return go ? go->GetComponent<TutorialLocationTrigger>() : nullptr;
    }
    std::vector<MessageBox*> Boxes() const { return engine::FindObjectsOfType<MessageBox>(false); }

    test::ScratchFolder m_Folder;
    Character* me = nullptr;
    engine::CircleCollider2D* body = nullptr;
    engine::BoxCollider2D* sensor = nullptr;
};

TEST_F(TutorialLocations, EveryAreaButLostHasATriggerTemplateOfItsOwnLocation) {
    // The names stand in the order of the enum, since the loop uses the index as the location's
    // value. A new location before `count` needs a name at the same place here.
    const char* names[] = {"PlayerCell",  "Vents",         "InmateCell",    "Hallway", "Outside",
                           "Underground", "DigUpLocation", "BraceLocation", "Exit",    "VentsAboveInmate"};
    for (int i = 0; i < static_cast<int>(Loc::count); ++i) {
        TutorialLocationTrigger* area = Area(names[i]);
        ASSERT_NE(area, nullptr) << names[i];
        EXPECT_EQ(static_cast<int>(area->m_thisLocation), i) << names[i];
    }
}

TEST_F(TutorialLocations, ThePlayersBodyMovesTheLocationAndTheLastEventWins) {
    TutorialLocationTrigger* cell = Area("PlayerCell");
    TutorialLocationTrigger* hall = Area("Hallway");
    ASSERT_TRUE(cell && hall);
    cell->OnTriggerEnter2D(body);
    EXPECT_TRUE(cell->ContainsPlayer()) << "without a tracker only the flag follows";

    // The tracker is added while the cell already holds the player, and it still starts as LOST:
    // it learns from events and doesn't ask the triggers where he is.
    auto* tracker = me->GetGameObject()->AddComponent<TutorialLocation>();
    ASSERT_EQ(TutorialLocation::Instance(), tracker);
    EXPECT_EQ(tracker->GetLocation(), Loc::LOST);
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    guard->SetTag("Guard");
    // The guard's collider is solid like the player's body, so it must be told apart by its owner
    // and not by the kind of collider.
    auto* guardBody = guard->AddComponent<engine::CircleCollider2D>();

    struct Step {
        TutorialLocationTrigger* area;
        engine::Collider2D* who;
        bool enter;
        Loc expected;
        const char* what;
    };
    // The steps build on each other and can't be reordered. After entering the hallway from the
    // cell the location is Hallway; the late exit from the cell then makes it LOST, although he is
    // still in the hallway.
    const Step steps[] = {
        {cell, body, true, Loc::PlayerCell, "entering the cell"},
        {hall, guardBody, true, Loc::PlayerCell, "a guard in the hallway changes nothing"},
        {hall, sensor, true, Loc::PlayerCell, "the player's trigger sensor changes nothing"},
        {cell, body, false, Loc::LOST, "leaving the cell"},
        {cell, body, true, Loc::PlayerCell, "back in"},
        {hall, body, true, Loc::Hallway, "into the overlapping hallway"},
        {cell, body, false, Loc::LOST, "leaving the cell while in the hallway"},
        {hall, guardBody, false, Loc::LOST, "a guard leaving changes nothing"},
    };
    for (const Step& s : steps) {
        if (s.enter) {
            s.area->OnTriggerEnter2D(s.who);
        } else {
            s.area->OnTriggerExit2D(s.who);
        }
        EXPECT_EQ(tracker->GetLocation(), s.expected) << s.what;
    }
    // The triggers' own flags do handle overlap: the hallway still holds him while the tracker
    // says LOST.
    EXPECT_TRUE(hall->ContainsPlayer());
    EXPECT_FALSE(cell->ContainsPlayer());

    engine::DestroyImmediate(tracker);
    EXPECT_EQ(TutorialLocation::Instance(), nullptr) << "cleared on destroy";
    // An exit with no tracker left must still clear the trigger's flag.
    hall->OnTriggerExit2D(body);
    EXPECT_FALSE(hall->ContainsPlayer());
}

TEST_F(TutorialLocations, APropShowsItsMessageInAnOkayBoxAndTheUseEndsAtOnce) {
    auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/TutorialNoticeBoard");
    ASSERT_NE(t, nullptr);
    engine::GameObject* board = engine::Instantiate(t);
    engine::GameObject* plain = engine::GameObject::Create("Prop");
    plain->SetTag("MapObjects");
    // This prop names the same handler but has no ActivityInfo, so it covers a use that has
    // nothing to show.
    plain->AddComponent<ObjectInteraction>()->characterStateHandler = "TutorialObjectState";

    for (engine::GameObject* prop : {board, plain}) {
        const bool hasInfo = prop->GetComponent<ActivityInfo>() != nullptr;
        me->SetObjectInteractionHandler(prop, "TutorialObjectState", nullptr, nullptr);
        ASSERT_NE(dynamic_cast<TutorialObjectState*>(me->m_NextInteractionState.Get()), nullptr);
        me->Interact(false);
        // No frame has run since the call: the use is over at once and doesn't hold the player
        // while the box is open.
        EXPECT_FALSE(me->isInteracting()) << prop->GetName();
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), hasInfo ? 1u : 0u) << prop->GetName();
        if (hasInfo) {
            EXPECT_EQ(boxes[0]->m_label_message->GetText(), Localization::Get("Text.Tutorial.NoticeBoard"));
            // A lookup that handed back the key for a missing text would pass the comparison
            // above, so the text must also differ from the key.
            EXPECT_NE(boxes[0]->m_label_message->GetText(), "Text.Tutorial.NoticeBoard")
                << "a text of the table";
            // The board's box has to be closed and gone before the plain prop's turn, which
            // expects a count of 0.
            boxes[0]->YesButtonPressed();
            Frames(2);
        }
    }
}

}  // namespace

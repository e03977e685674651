// Dragging items with the mouse: the move threshold, what each cell accepts and when a swap fits,
// the worn cells' refusals while the player is busy, and a panel push cancelling a drag.
#include <gtest/gtest.h>

#include "InventoryHudFixture.h"
#include "engine/ui/UI2DSprite.h"
#include "hud/DragAndDropItem.h"
#include "hud/DragFromOutfitCheck.h"
#include "world/MapsConfiguration.h"

namespace hud {
namespace {

// Checks item dragging on the bar in two ways. Some tests queue real mouse events and run frames,
// then compare what the cells hold; others skip the mouse and send the permission questions
// "CanBeDragged" and "CanBeDroppedHere" directly, reading the answers from the drag item that
// asked. The drag in progress is held in one static, c_CurrentDragItem, which the mouse tests
// watch to see a drag begin, end or be cancelled. Cell positions must be read after Fill, because
// the bar moves while it slides up.
class Drags : public InventoryHud {
protected:
    // Items into the pockets, and time for the bar to slide up into place.
    void Fill(std::initializer_list<const char*> names) {
        Pocket(names);
        m_App.Frames(30);
    }
    UIInventoryItem* Cell(int i) const { return bar->GetInventorySlotByIndex(i); }
    // The drag component sits on the cell's "Highlight" child, not on the cell. The lookup is
    // unchecked, so each cell passed in must have that child.
    DragAndDropItem* DragOf(const UIInventoryItem* cell) const {
        return cell->GetTransform()->Find("Highlight")->GetGameObject()->GetComponent<DragAndDropItem>();
    }
};

TEST_F(Drags, ADragStartsOnlyPastAFiftySecondOfTheScreenHeight) {
    // Both modules get the same size, so the pointer's pixels and the threshold are measured on
    // one scale. It is set before Fill, so the cell's screen position is computed for this size
    // too.
    engine::RenderModule::Get()->SetScreenSize(1920, 1080);
    engine::InputModule::Get()->SetScreenSize(1920, 1080);
    Fill({"Sock"});
    const engine::Vector2 at = ScreenOf(Cell(0));
    Mouse(engine::InputEvent::Type::MouseMove, at);
    Mouse(engine::InputEvent::Type::MouseDown, at);
    m_App.Frames(2);
    Mouse(engine::InputEvent::Type::MouseMove, at + engine::Vector2{20.7f, 0.0f});
    m_App.Frames(2);
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem) << "20.7 px is within 1080 / 52 = 20.77 px";
    // The distance counts from the press, not from the previous move: this step adds only 0.2 px,
    // yet the total of 20.9 px passes the limit of 20.77.
    Mouse(engine::InputEvent::Type::MouseMove, at + engine::Vector2{20.9f, 0.0f});
    m_App.Frames(2);
    EXPECT_EQ(DragAndDropItem::c_CurrentDragItem.Get(), DragOf(Cell(0)));
    // Released at the point of the press, so the cell under the pointer is the one the drag came
    // from.
    Mouse(engine::InputEvent::Type::MouseUp, at);
    m_App.Frames(30);
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Sock") << "released over its own cell: nothing moved";
    EXPECT_TRUE(Cell(0)->GetImage()->GetGameObject()->ActiveSelf()) << "the picture is back in its cell";
}

struct DropCase {
    const char* name;
    const char* dragged;
    const char* occupant;  // "" for an empty target
    int from, to;          // pocket index, or -2 the weapon cell, -3 the outfit cell
    // True means the two cells trade contents, so an empty target leaves the source empty. False
    // means both keep what they had.
    bool moves;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropRules : public Drags, public ::testing::WithParamInterface<DropCase> {
protected:
    // The two worn cells are picked out before the fallback, as their negative ids are not
    // positions in the row of pockets.
    UIInventoryItem* At(int index) const {
        if (index == UIInventoryView::c_WeaponSlotID) return bar->WeaponSlot.Get();
        if (index == UIInventoryView::c_OutfitSlotID) return bar->OutfitSlot.Get();
        return Cell(index);
    }
};

TEST_P(DropRules, ACellTakesWhatItAcceptsAndSwapsOnlyWhenTheOtherItemFits) {
    const DropCase& c = GetParam();
    // Rows can start from the weapon cell or from pocket 0, the two places this set-up fills. In
    // both branches an occupant goes into pocket 1, so a row that names one must aim at 1.
    if (c.from == UIInventoryView::c_WeaponSlotID) {
        ASSERT_TRUE(player->GiveWeapon(Item(c.dragged)));
        Fill({"Rag", c.occupant});  // the rag raises the bar
        // The weapon was given to the player and not through the bar, so the cell is refreshed
        // before its item is read below.
        bar->RefreshWeaponSlot();
    } else {
        Fill({c.dragged, c.occupant});
    }
    // Both pointers are taken before the drag, so that the checks afterwards compare the very
    // objects and not just their names. An empty target gives null, which is then what the source
    // must hold after a successful move.
    engine::GameObject* dragged = At(c.from)->GetItem();
    engine::GameObject* occupant = At(c.to)->GetItem();
    ASSERT_NE(dragged, nullptr);
    Drag(ScreenOf(At(c.from)), ScreenOf(At(c.to)));
    m_App.Frames(20);
    // For PocketsSwap, pocket 1 ends with the sock and pocket 0 with the comb. For
    // TheHeldWeaponSwapsOnlyWithAWeapon, the sock cannot go into the hand, so the shiv stays there
    // and the sock stays in pocket 1.
    EXPECT_EQ(At(c.to)->GetItem(), c.moves ? dragged : occupant);
    EXPECT_EQ(At(c.from)->GetItem(), c.moves ? occupant : dragged);
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem);
}

// Each row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cells, DropRules,
                         ::testing::Values(DropCase{.name = "IntoAnEmptyPocket",
                                                    .dragged = "Sock",
                                                    .occupant = "",
                                                    .from = 0,
                                                    .to = 3,
                                                    .moves = true},
                                           DropCase{.name = "PocketsSwap",
                                                    .dragged = "Sock",
                                                    .occupant = "Comb",
                                                    .from = 0,
                                                    .to = 1,
                                                    .moves = true},
                                           DropCase{.name = "AWeaponIntoTheHand",
                                                    .dragged = "Comb Shiv",
                                                    .occupant = "",
                                                    .from = 0,
                                                    .to = -2,
                                                    .moves = true},
                                           DropCase{.name = "NoNonWeaponIntoTheHand",
                                                    .dragged = "Sock",
                                                    .occupant = "",
                                                    .from = 0,
                                                    .to = -2,
                                                    .moves = false},
                                           DropCase{.name = "NoWeaponOntoTheOutfit",
                                                    .dragged = "Comb Shiv",
                                                    .occupant = "",
                                                    .from = 0,
                                                    .to = -3,
                                                    .moves = false},
                                           DropCase{.name = "TheHeldWeaponSwapsOnlyWithAWeapon",
                                                    .dragged = "Comb Shiv",
                                                    .occupant = "Sock",
                                                    .from = -2,
                                                    .to = 1,
                                                    .moves = false},
                                           DropCase{.name = "TheHeldWeaponGoesIntoAnEmptyPocket",
                                                    .dragged = "Comb Shiv",
                                                    .occupant = "",
                                                    .from = -2,
                                                    .to = 1,
                                                    .moves = true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BusyCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It receives
    // both objects because some busy states are set through the character and others through the
    // player.
    void (*make)(Character&, Player&);
};
void PrintTo(const BusyCase& c, std::ostream* os) {
    *os << c.name;
}

class BusyPlayer : public Drags, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyPlayer, TheWornCellsRefuseBothDrags) {
    // An outfit in the pocket suits the outfit cell, so the refusal comes from the player being
    // busy and not from the wrong kind of item.
    Fill({"Guards Outfit"});
    // The idle player must be allowed first; otherwise the refusals below would not show that the
    // busy state causes them.
    ASSERT_TRUE(DragFromOutfitCheck::IsOkForOutfitChange());
    // No frame runs from here to the end of the test, so nothing can count down or reset the state
    // before it is checked.
    GetParam().make(*player, *Player::GetInstance());
    EXPECT_FALSE(DragFromOutfitCheck::IsOkForOutfitChange());
    DragAndDropItem* pocket = DragOf(Cell(0));
    // The dragged item asks and the target's object answers; the answers are collected on the item
    // that asked, which is why the result is read from the pocket.
    pocket->SendAMessage(DragOf(bar->OutfitSlot.Get())->GetGameObject(), "CanBeDroppedHere");
    EXPECT_TRUE(pocket->IsThereAtLeastOneNo()) << "onto the outfit cell";
    DragAndDropItem* outfit = DragOf(bar->OutfitSlot.Get());
    // Whether a drag may start is asked of the item's own object, so sender and receiver are the
    // same here.
    outfit->SendAMessage(outfit->GetGameObject(), "CanBeDragged");
    EXPECT_TRUE(outfit->IsThereAtLeastOneNo()) << "out of the outfit cell";
    DragAndDropItem* weapon = DragOf(bar->WeaponSlot.Get());
    weapon->SendAMessage(weapon->GetGameObject(), "CanBeDragged");
    EXPECT_TRUE(weapon->IsThereAtLeastOneNo()) << "out of the weapon cell";
    pocket->SendAMessage(pocket->GetGameObject(), "CanBeDragged");
    // The same drag item was refused a few lines above, so this also shows that a new question
    // discards the answers to the previous one.
    EXPECT_EQ(pocket->GetDominantPermission(), DragAndDropItem::Permission::NoOneCares)
        << "pockets carry no check";
}

INSTANTIATE_TEST_SUITE_P(
    Worn, BusyPlayer,
    ::testing::Values(BusyCase{"InTheShower", [](Character&, Player& p) { p.m_isInShower = true; }},
                      BusyCase{"Asleep", [](Character& c, Player&) { c.isAsleep = true; }},
                      BusyCase{"Fighting",
                               [](Character& c, Player&) {
                                   auto* other =
                                       engine::GameObject::Create("Other")->AddComponent<Character>();
                                   // One entry in the combatants list is enough to count as
                                   // fighting; no blow has to be struck.
                                   c.combat->combatants.emplace_back(other->GetGameObject());
                               }},
                      BusyCase{"Attacking", [](Character& c, Player&) { c.attackAnimOffTimer = 1.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drags, InTheTutorialOnlyTheGuardsOutfitAndTheSockMaceGoOnAndTheOutfitStays) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_TRUE(maps && !maps->MapsInfo.empty());
    maps->MapsInfo[0].IsUnlocked = true;
    ASSERT_TRUE(maps->SetLevelToLoad(0));
    maps->MapsInfo[0].IsTutorial = true;
    Fill({"Guards Outfit", "Sock"});
    // An ordinary sock is given the mace's name; the item itself stays the same.
    Cell(1)->GetItem()->SetName("Sock Mace");
    DragAndDropItem* outfit = DragOf(bar->OutfitSlot.Get());
    DragAndDropItem* weapon = DragOf(bar->WeaponSlot.Get());
    struct Case {
        int pocket;
        DragAndDropItem* target;
        bool refused;
    };
    // Both items are tried on both cells: pocket 0 holds the outfit and pocket 1 the renamed sock.
    // Each is accepted by its own cell and refused by the other, so neither cell simply accepts or
    // refuses everything.
    for (const Case& c :
         {Case{0, outfit, false}, Case{1, outfit, true}, Case{1, weapon, false}, Case{0, weapon, true}}) {
        DragAndDropItem* pocket = DragOf(Cell(c.pocket));
        pocket->SendAMessage(c.target->GetGameObject(), "CanBeDroppedHere");
        EXPECT_EQ(pocket->IsThereAtLeastOneNo(), c.refused)
            << Cell(c.pocket)->GetItem()->GetName() << " onto the "
            << (c.target == outfit ? "outfit" : "weapon");
    }
    outfit->SendAMessage(outfit->GetGameObject(), "CanBeDragged");
    EXPECT_TRUE(outfit->IsThereAtLeastOneNo()) << "the outfit cannot be dragged out";
    weapon->SendAMessage(weapon->GetGameObject(), "CanBeDragged");
    EXPECT_FALSE(weapon->IsThereAtLeastOneNo());
    // The flag lives in the shared map configuration and not in the fixture, so it is switched off
    // again before the test ends.
    maps->MapsInfo[0].IsTutorial = false;
}

TEST_F(Drags, KnockingThePlayerOutCancelsTheDragAndThePictureReturns) {
    Fill({"Sock"});
    const engine::Vector2 at = ScreenOf(Cell(0));
    Mouse(engine::InputEvent::Type::MouseMove, at);
    Mouse(engine::InputEvent::Type::MouseDown, at);
    m_App.Frames(1);
    // 80 px passes the fifty-second threshold on any screen less than 4160 px high, so this test
    // need not set a size.
    Mouse(engine::InputEvent::Type::MouseMove, at + engine::Vector2{0.0f, 80.0f});
    m_App.Frames(2);
    ASSERT_TRUE(DragAndDropItem::c_CurrentDragItem);
    // No frame runs between this call and the checks, so the drag has to be cancelled within
    // LoseConsciousness itself.
    player->LoseConsciousness();
    ASSERT_TRUE(player->isKnockedOut);
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem);
    EXPECT_TRUE(Cell(0)->GetImage()->GetGameObject()->ActiveSelf());
    // The button is still down when the drag is cancelled, so a release always follows. It happens
    // away from the cell, where a live drag could have moved the item.
    Mouse(engine::InputEvent::Type::MouseUp, at + engine::Vector2{0.0f, 80.0f});
    m_App.Frames(3);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Sock") << "the release drops nothing";
}

TEST_F(Drags, PushingAPanelCancelsTheDragAndThePictureReturns) {
    Fill({"Sock"});
    const engine::Vector2 at = ScreenOf(Cell(0));
    Mouse(engine::InputEvent::Type::MouseMove, at);
    Mouse(engine::InputEvent::Type::MouseDown, at);
    m_App.Frames(1);
    Mouse(engine::InputEvent::Type::MouseMove, at + engine::Vector2{0.0f, 80.0f});
    m_App.Frames(2);
    ASSERT_TRUE(DragAndDropItem::c_CurrentDragItem);
    EXPECT_FALSE(Cell(0)->GetImage()->GetGameObject()->ActiveSelf())
        << "the picture travels with the pointer";
    // Opening the desk window pushes its panel. As with the knockout, the cancellation is checked
    // before another frame runs.
    view->OpenInventoryUI(Desk());
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem);
    EXPECT_TRUE(Cell(0)->GetImage()->GetGameObject()->ActiveSelf());
    Mouse(engine::InputEvent::Type::MouseUp, at + engine::Vector2{0.0f, 80.0f});
    m_App.Frames(3);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Sock");
}

}  // namespace
}  // namespace hud

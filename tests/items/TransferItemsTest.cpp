// Give-or-take points: what one use moves between the point and the player or an AI worker, when
// it reports a failed transfer, and the context button it offers each frame.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "items/TransferItems.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

namespace {

using Type = TransferItems::TransferTypeEnum;
using Routines = RoutineManager::Routines;

// Item kinds by their templates' names.
const char* TemplatePath(const std::string& name) {
    // A kind used in a test needs its own line here, because Kinds loads the template from this
    // path and asserts that its name equals the one asked for.
    if (name == "Sock") return "Prefabs/Items/Sock";
    if (name == "Bar Of Soap") return "Prefabs/Items/BarOfSoap";
    return "";
}

// Sets up one player, one AI worker and one give-or-take point anew for each test. The constructor
// only assembles the objects; the point installs its interaction callback when it starts, so a
// test has to run a frame before it calls Use. Tests may change the transfer settings at any time,
// since the point is used through the same component they write to.
class TransferPoint : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the app already exists when the
    // first game object is created.
    TransferPoint() {
        Character::ClearAllCharacters();
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        me = go->AddComponent<Character>();
        player = go->AddComponent<Player>();
        worker = engine::GameObject::Create("Worker")->AddComponent<Character>();
        worker->GetGameObject()->SetTag("Inmate");
        point = engine::GameObject::Create("Point");
        held = point->AddComponent<ItemContainer>();
        // Ten places are more than any test here puts in, so the point's own capacity never limits
        // a transfer.
        held->iMaxNumItems = 10;
        point->AddComponent<ObjectInteraction>();
        info = point->AddComponent<ActivityInfo>();
        transfer = point->AddComponent<TransferItems>();
        // Whether a job point works depends on the active routine, so one is in place from the
        // outset. Free time is the default; a case that needs job time replaces it.
        SetRoutine(Routines::FreeTime);
    }
    // The active routine is static and would outlive the fixture, so it is dropped here to keep it
    // from leaking into the next test.
    ~TransferPoint() override { RoutineManager::c_ActiveRoutine.reset(); }

    // Replaces the whole period instead of changing the current one. Only the type is filled in;
    // the other fields keep their defaults.
    static void SetRoutine(Routines type) {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::c_ActiveRoutine->RoutineType = type;
    }
    // Replaces the point's list of kinds, keeping the order given, which decides which kind is
    // tried first. A failed assertion leaves only this helper, not the calling test, which then
    // goes on with a shorter list.
    void Kinds(const std::vector<std::string>& names) {
        transfer->itemTypePrefabs.clear();
        for (const std::string& n : names) {
            auto* t = engine::Resources::Load<engine::Template>(TemplatePath(n));
            ASSERT_NE(t, nullptr) << n;
            // Items are matched to kinds by name, so a template with another name would make the
            // expectations meaningless.
            ASSERT_EQ(t->GetName(), n);
            transfer->itemTypePrefabs.push_back(t);
        }
    }
    // Builds an item by hand, without a template, so names that are no kind at all, such as
    // "Socks" or "Comb", can be used too. The object and its ItemObject get the same name, and
    // each item gets a sprite of its own, which lets the icon check tell two socks apart by
    // pointer.
    engine::GameObject* Item(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        go->AddComponent<ItemObject>()->sName = name;
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(engine::Texture::Create(16, 16, name), {0, 0, 16, 16}));
        return go;
    }
    // The selected slot, -1 for the fist.
    void Select(int slot) {
        // A negative slot only raises the fist flag and leaves the inventory's current index where
        // it was; a slot from 0 up clears the flag and moves the index.
        player->bFistSelected = slot < 0;
        if (slot >= 0) me->item_inventory->SetCurrentIndex(slot);
    }
    // Keeps the container's order, so comparing the result checks the order of the items as well
    // as which ones are there.
    static std::vector<std::string> Names(const ItemContainer& c) {
        std::vector<std::string> out;
        for (const engine::GameObject* go : c.GetItems()) out.push_back(go->GetName());
        return out;
    }
    // Walks the slots from first to last and skips the empty ones, so gaps do not show: a sock
    // left in slot 1 behind an emptied slot 0 reads as {"Sock"}.
    std::vector<std::string> Pockets() const {
        std::vector<std::string> out;
        for (int i = 0; i < me->item_inventory->GetTotalItems(); ++i) {
            const engine::GameObject* go = me->item_inventory->GetItemAtIndex(i);
            if (go) out.push_back(go->GetName());
        }
        return out;
    }
    // The player's use through the object's interaction; the failures it reported.
    int Use(Character* user) {
        int failures = 0;
        // The listener holds a reference to the local counter, so it must be removed before this
        // method returns. Each call thus counts only its own failures.
        const auto key = transfer->FailedTransfer.Add([&] { ++failures; });
        ObjectInteraction* interaction = point->GetComponent<ObjectInteraction>();
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // callback is recorded here and the test below keeps it from being called.
        EXPECT_TRUE(interaction->interactCallback) << "installed at start";
        if (interaction->interactCallback) interaction->interactCallback(user);
        transfer->FailedTransfer.Remove(key);
        return failures;
    }

    // Members are destroyed in reverse order, so the log stays quiet until the app has been torn
    // down. The raw pointers below own nothing.
    test::QuietLog quiet;
    test::TestApp app;
    Character* me = nullptr;
    Player* player = nullptr;
    Character* worker = nullptr;
    engine::GameObject* point = nullptr;
    ItemContainer* held = nullptr;
    ActivityInfo* info = nullptr;
    TransferItems* transfer = nullptr;
};

// One row of the table: the point's settings and contents, the player's pockets and selection,
// then what must be true afterwards. The rows use designated initialisers, which have to follow
// the order of these fields, so moving a field means reordering every row.
struct TransferCase {
    const char* name;
    Type type;
    std::vector<std::string> kinds;
    int number;
    bool usableOutsideOfJobTime;
    Routines routine;
    std::vector<std::string> held;
    std::vector<std::string> pockets;
    int selected;  // -1: the fist
    // Afterwards.
    std::vector<std::string> heldAfter;
    std::vector<std::string> pocketsAfter;
    int failures;
    // The context button before the use: its label, "" while the point offers nothing.
    const char* label;
};
// GoogleTest finds this by argument type and prints the row's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

class Transfers : public TransferPoint, public testing::WithParamInterface<TransferCase> {};

// Runs one row: set up the point, fill both sides, check the offered button, use the point once,
// then compare both sides. The button is checked before the use because the use changes what the
// point could offer next.
TEST_P(Transfers, OneUse) {
    const TransferCase& t = GetParam();
    transfer->transferType = t.type;
    Kinds(t.kinds);
    transfer->numberToTransfer = t.number;
    transfer->usableOutsideOfJobTime = t.usableOutsideOfJobTime;
    SetRoutine(t.routine);
    for (const std::string& n : t.held) ASSERT_TRUE(held->AddItem(Item(n), true, true, true));
    // This first frame starts the components, and the pockets are filled only after it.
    app.Frames(1);
    for (const std::string& n : t.pockets) ASSERT_TRUE(me->item_inventory->AddItem(Item(n)));
    Select(t.selected);
    // The button is refreshed per frame, so another frame is needed after the pockets and the
    // selection have changed.
    app.Frames(1);

    // The label doubles as the flag: an empty one means that no button may be offered, and then
    // the second icon must be null as well.
    EXPECT_EQ(info->InteractionInfoIsValid, *t.label != '\0');
    EXPECT_EQ(info->InteractionLabel, t.label);
    if (*t.label) {
        EXPECT_EQ(info->InteractionIcon, "Context_Collect");
        // The picture of the item that would move: the point's first of a listed kind, or the
        // selected one.
        const engine::GameObject* shown = me->item_inventory->GetSelectedItem();
        // A giving point shows an item of its own, so the selected item is discarded and the kinds
        // are searched in list order, the first hit winning. With kinds {"Bar Of Soap", "Sock"}
        // and two socks held, the soap finds nothing and the first sock is expected.
        if (t.type == Type::Give) {
            shown = nullptr;
            for (const std::string& kind : t.kinds)
                if (!shown) shown = held->GetObjectByName(kind);
        }
        // Stops the row here if nothing was found, since the next line reads the item's sprite.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(info->InteractionIcon2, shown->GetComponent<engine::SpriteRenderer>()->GetSprite().get());
    } else {
        EXPECT_EQ(info->InteractionIcon2, nullptr);
    }

    // The count covers this one use, so a drop-off that tries two kinds and matches neither must
    // still report 1, not 2.
    EXPECT_EQ(Use(me), t.failures);
    EXPECT_EQ(Names(*held), t.heldAfter);
    EXPECT_EQ(Pockets(), t.pocketsAfter);
}

// The rows cover limits, job time, exact names and failures. Asking for 3 with 2 socks there moves
// 2 and is no failure. In the emptied-slot row 2 are asked for, but the first sock leaves slot 0
// empty; the sock in slot 1 is not selected and stays, so one moves and no failure is reported.
// Outside job time a job point neither moves nor fails. The function at the end turns each row's
// name into the test's name, so names must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, Transfers,
                         testing::Values(TransferCase{.name = "ThreeAskedTwoThereGivesTwo",
                                                      .type = Type::Give,
                                                      .kinds = {"Sock"},
                                                      .number = 3,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {"Sock", "Sock"},
                                                      .pockets = {},
                                                      .selected = -1,
                                                      .heldAfter = {},
                                                      .pocketsAfter = {"Sock", "Sock"},
                                                      .failures = 0,
                                                      .label = "Text.UI.Take"},
                                         TransferCase{.name = "TwoKindsGiveBothOfTheSecondOverTwoSweeps",
                                                      .type = Type::Give,
                                                      .kinds = {"Bar Of Soap", "Sock"},
                                                      .number = 2,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {"Sock", "Sock"},
                                                      .pockets = {},
                                                      .selected = -1,
                                                      .heldAfter = {},
                                                      .pocketsAfter = {"Sock", "Sock"},
                                                      .failures = 0,
                                                      .label = "Text.UI.Take"},
                                         TransferCase{.name = "AJobDispenserOutsideJobTimeDoesNothing",
                                                      .type = Type::Give,
                                                      .kinds = {"Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = false,
                                                      .routine = Routines::FreeTime,
                                                      .held = {"Sock"},
                                                      .pockets = {},
                                                      .selected = -1,
                                                      .heldAfter = {"Sock"},
                                                      .pocketsAfter = {},
                                                      .failures = 0,
                                                      .label = ""},
                                         TransferCase{.name = "AJobDispenserInJobTimeGives",
                                                      .type = Type::Give,
                                                      .kinds = {"Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = false,
                                                      .routine = Routines::JobTime,
                                                      .held = {"Sock"},
                                                      .pockets = {},
                                                      .selected = -1,
                                                      .heldAfter = {},
                                                      .pocketsAfter = {"Sock"},
                                                      .failures = 0,
                                                      .label = "Text.UI.Take"},
                                         TransferCase{.name = "AnItemWhoseNameOnlyHoldsTheKindIsNotOffered",
                                                      .type = Type::Give,
                                                      .kinds = {"Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {"Socks"},
                                                      .pockets = {},
                                                      .selected = -1,
                                                      .heldAfter = {"Socks"},
                                                      .pocketsAfter = {},
                                                      .failures = 0,
                                                      .label = ""},
                                         TransferCase{.name = "ADropOffWithTheFistChosenFailsOnce",
                                                      .type = Type::Take,
                                                      .kinds = {"Bar Of Soap", "Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {},
                                                      .pockets = {"Sock"},
                                                      .selected = -1,
                                                      .heldAfter = {},
                                                      .pocketsAfter = {"Sock"},
                                                      .failures = 1,
                                                      .label = ""},
                                         TransferCase{.name = "TheSecondKindTakesItWithoutAFailure",
                                                      .type = Type::Take,
                                                      .kinds = {"Bar Of Soap", "Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {},
                                                      .pockets = {"Sock"},
                                                      .selected = 0,
                                                      .heldAfter = {"Sock"},
                                                      .pocketsAfter = {},
                                                      .failures = 0,
                                                      .label = "Text.UI.TouchContext.Place"},
                                         TransferCase{.name = "AnEmptiedSlotEndsAGoodDeliveryWithoutAFailure",
                                                      .type = Type::Take,
                                                      .kinds = {"Sock"},
                                                      .number = 2,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {},
                                                      .pockets = {"Sock", "Sock"},
                                                      .selected = 0,
                                                      .heldAfter = {"Sock"},
                                                      .pocketsAfter = {"Sock"},
                                                      .failures = 0,
                                                      .label = "Text.UI.TouchContext.Place"},
                                         TransferCase{.name = "AWrongItemFailsOnceForAllKinds",
                                                      .type = Type::Take,
                                                      .kinds = {"Bar Of Soap", "Sock"},
                                                      .number = 1,
                                                      .usableOutsideOfJobTime = true,
                                                      .routine = Routines::FreeTime,
                                                      .held = {},
                                                      .pockets = {"Socks"},
                                                      .selected = 0,
                                                      .heldAfter = {},
                                                      .pocketsAfter = {"Socks"},
                                                      .failures = 1,
                                                      .label = ""},
                                         TransferCase{
                                             .name = "ADropOffOutsideJobTimeTakesNothingAndDoesNotFail",
                                             .type = Type::Take,
                                             .kinds = {"Sock"},
                                             .number = 1,
                                             .usableOutsideOfJobTime = false,
                                             .routine = Routines::FreeTime,
                                             .held = {},
                                             .pockets = {"Sock"},
                                             .selected = 0,
                                             .heldAfter = {},
                                             .pocketsAfter = {"Sock"},
                                             .failures = 0,
                                             .label = ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferPoint, AFullInventoryIsToldSoAndNothingLeavesTheDispenser) {
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    // The small message box is built from this template, so it has to be set before the use that
    // brings the box up.
    UIPanelManager::Instance()->m_MessageBoxSmallTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
    Kinds({"Sock"});
    ASSERT_TRUE(held->AddItem(Item("Sock"), true, true, true));
    app.Frames(1);
    // Fills each slot with an item that is not of a listed kind, so lack of room is the only thing
    // in the way of the sock.
    for (int i = 0; i < Character::kInventoryCapacity; ++i)
        ASSERT_TRUE(me->item_inventory->AddItem(Item("Comb")));

    // A full inventory is not counted as a failed transfer; the player learns of it from the
    // message box alone.
    EXPECT_EQ(Use(me), 0);
    app.Frames(1);
    EXPECT_EQ(Names(*held), std::vector<std::string>{"Sock"});
    std::vector<std::string> boxes;
    for (MessageBox* box : engine::FindObjectsOfType<MessageBox>(false))
        boxes.push_back(box->m_label_message ? box->m_label_message->GetText() : "");
    // Comparing the whole list demands exactly one box as well as the right text. A box without a
    // label adds an empty entry and so breaks the match too. The expected text comes from the
    // localisation, so the test does not depend on its wording.
    EXPECT_EQ(boxes, std::vector<std::string>{Localization::Get("Text.Message.InventoryFull")});
}

// Pockets of six slots over a container that grew: the container has room, the slots have none.
TEST_F(TransferPoint, AnItemTheInventoryRefusesGoesBackIntoTheDispenser) {
    Kinds({"Sock"});
    ASSERT_TRUE(held->AddItem(Item("Sock"), true, true, true));
    app.Frames(1);
    for (int i = 0; i < Character::kInventoryCapacity; ++i)
        ASSERT_TRUE(me->item_inventory->AddItem(Item("Comb")));
    // Raises only the container's limit: with six slots it becomes 8 while 6 items are held.
    // IsFull then says no, so the transfer gets past the check that stopped it in the test above
    // and is refused only when the item is added.
    me->inventory->iMaxNumItems = Character::kInventoryCapacity + 2;
    ASSERT_FALSE(me->item_inventory->IsFull());

    EXPECT_EQ(Use(me), 0);
    EXPECT_EQ(Names(*held), std::vector<std::string>{"Sock"}) << "not lost";
    // The sock must not remain in the player's container either, where it would sit without a
    // slot: the count stays at the six combs.
    EXPECT_EQ(me->inventory->Count(), Character::kInventoryCapacity);
}

// A worker has no selected slot, so both directions go by name alone. The same point first gives
// and then takes, which also shows that the transfer type is read at each use.
TEST_F(TransferPoint, AnAIWorkerTakesAndGivesByExactName) {
    Kinds({"Sock"});
    // More than the two socks on hand, so the supply ends the transfer and not the number.
    transfer->numberToTransfer = 5;
    for (const char* n : {"Socks", "Sock", "Comb", "Sock"})
        ASSERT_TRUE(held->AddItem(Item(n), true, true, true));
    app.Frames(1);
    EXPECT_EQ(Use(worker), 0);
    EXPECT_EQ(Names(*worker->inventory), (std::vector<std::string>{"Sock", "Sock"}));
    // "Socks" contains the kind's name but does not equal it, so it stays, and the items left
    // behind keep their order.
    EXPECT_EQ(Names(*held), (std::vector<std::string>{"Socks", "Comb"}));

    transfer->transferType = Type::Take;
    // A near match in the worker's own inventory, which must stay there while the two real socks
    // go back.
    ASSERT_TRUE(worker->inventory->AddItem(Item("Socks"), true, true, true));
    EXPECT_EQ(Use(worker), 0) << "an AI offers nothing wrong";
    EXPECT_EQ(Names(*worker->inventory), std::vector<std::string>{"Socks"});
    // Returned items go to the end: "Socks" and "Comb" were left from the first use, and the two
    // socks follow them.
    EXPECT_EQ(Names(*held), (std::vector<std::string>{"Socks", "Comb", "Sock", "Sock"}));
}

TEST_F(TransferPoint, WithoutKindsOrAContainerNothingHappens) {
    ASSERT_TRUE(held->AddItem(Item("Sock"), true, true, true));
    app.Frames(1);
    // The point holds a sock, but with no kinds listed there is nothing it may offer.
    EXPECT_FALSE(info->InteractionInfoIsValid);
    EXPECT_EQ(Use(me), 0);
    EXPECT_EQ(held->Count(), 1);

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<ObjectInteraction>();
    auto* lone = bare->AddComponent<TransferItems>();
    // Runs a frame with neither a container nor an ActivityInfo on the object, so starting and
    // updating have to cope with both being absent.
    app.Frames(1);
    lone->itemTypePrefabs = transfer->itemTypePrefabs;
    Kinds({"Sock"});
    // With a real kind listed, the empty list can no longer be the reason that nothing moves; only
    // the absent container is left.
    lone->itemTypePrefabs = transfer->itemTypePrefabs;
    // Calls the handler directly rather than through the interaction's callback, as Use is tied to
    // the fixture's own point.
    lone->OnCharacterInteraction(me);
    EXPECT_TRUE(Pockets().empty());
}

}  // namespace

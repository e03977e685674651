// Beds and bars: what a bed gives, how it looks and offers itself by its contents, the bed
// manager's free beds, and both records in both save forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/SaveLevel.h"
#include "ai/AIBedsheetRemoval.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameWideState.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "regime/ActivityInfo.h"
#include "regime/BarsInteraction.h"
#include "regime/BedAltInteraction.h"
#include "regime/BedManager.h"
#include "regime/ObjectInteraction.h"

namespace {

using Format = SaveGame::SaveType;

// Puts a map, the item and bed managers and a player with a pocket of six places on top of the
// save fixture, so the same beds can be used, looked at and saved.
class Beds : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        // Filled before LoadItemPrefabs runs below, so that these three kinds of item can later be
        // made by name.
        m_Maps->MapsInfo[0].AllowedItems = {
            engine::Resources::Load<engine::Template>("Prefabs/Items/Pillow"),
            engine::Resources::Load<engine::Template>("Prefabs/Items/BedSheet"),
            engine::Resources::Load<engine::Template>("Prefabs/Items/BedDummy")};
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        m_Items = managers->AddComponent<ItemManager>();
        m_Items->LoadItemPrefabs();
        m_Beds = managers->AddComponent<BedManager>();
        m_Beds->NoBedSheet = "Atlases/MapObjects/BedNoSheet";
        m_Beds->NoPillow = "Atlases/MapObjects/BedEmpty";
        m_Beds->HasBedDummy = "Atlases/MapObjects/BedDummy";
        m_Beds->BedSheetNoPillow = "Atlases/MapObjects/BedSheetNoPillow";
        // Called by hand once the four picture names above are set, so that it runs with them in
        // place.
        m_Beds->Awake();

        engine::GameObject* me = engine::GameObject::Create("Player");
        me->SetTag("Player");
        me->AddComponent<CharacterStats>();
        m_Me = me->AddComponent<Character>();
        m_Me->role = Character::eRole::Player;
        // The six places matter to the tests that fill the pocket with exactly six pillows.
        me->AddComponent<ItemContainer>()->iMaxNumItems = 6;
        m_Pocket = me->AddComponent<ItemInventory>();
        // Comes after the container has been added and configured on the same object.
        m_Pocket->SetUp();
        Player* player = me->AddComponent<Player>();
        player->character = m_Me;
        player->playersInventory = m_Pocket;
        m_App->Frames(1);
    }
    void TearDown() override {
        // This state is reached through a static call and would carry over to the next test; the
        // base class takes down the rest afterwards.
        GameWideState::Reset();
        SaveLevel::TearDown();
    }
    // A bed as the map makes it, registered with the manager and initialised; empty.
    engine::GameObject* MakeBed(const std::string& name, engine::Vector3 at = {4.5f, -8.0f, 0.0f}) {
        // Gives nullptr if there is no template of that name or if it cannot be instantiated.
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/" + name);
        engine::GameObject* bed = t ? engine::Instantiate(t) : nullptr;
        if (!bed) return nullptr;
        bed->SetName(name);
        bed->GetTransform()->SetPosition(at);
        bed->GetComponent<engine::SpriteRenderer>()->SetSprite(
            engine::ArtLibrary::GetSprite("Atlases/MapObjects", "Bed"));
        // Only the medical bed gets a list of its own here. The solitary bed is registered among
        // the prisoners' beds, so the manager's search for solitary beds does not see it in these
        // tests.
        if (name == "Bed_Medi") {
            m_Beds->AddMedicalBed(bed);
        } else {
            m_Beds->AddPrisonerBed(bed);
        }
        // Follows the registration and the first sprite, as it does when a map is built. The frame
        // after it lets the bed settle its picture and buttons before the test looks.
        bed->GetComponent<BedAltInteraction>()->InitBed();
        m_App->Frames(1);
        return bed;
    }
    // A failed assertion leaves only this helper, so a test that goes on afterwards will show
    // further failures from the missing item.
    void Put(engine::GameObject* holder, const std::string& item) {
        ASSERT_TRUE(holder->GetComponent<ItemContainer>()->AddItem(m_Items->InstantiateItemByName(item, true),
                                                                   false, true, true))
            << item;
    }
    // Keeps the container's order, so the comparisons check the order of the things as well as
    // their presence.
    std::vector<std::string> Names(const engine::GameObject* holder) const {
        std::vector<std::string> out;
        for (engine::GameObject* go : holder->GetComponent<ItemContainer>()->GetItems())
            out.push_back(go->GetName());
        return out;
    }
    std::string Picture(const engine::GameObject* go) const {
        const auto& sprite = go->GetComponent<engine::SpriteRenderer>()->GetSprite();
        // A readable word instead of a null dereference, so a missing sprite shows up as a plain
        // mismatch.
        return sprite ? sprite->GetName() : "(none)";
    }

    ItemManager* m_Items = nullptr;
    BedManager* m_Beds = nullptr;
    Character* m_Me = nullptr;
    ItemInventory* m_Pocket = nullptr;
};

TEST_F(Beds, TheRestockFillsEveryBedAndTakingGivesTheDummyThenTheSheetThenThePillow) {
    engine::GameObject* bed = MakeBed("Bed");
    m_Beds->RestockAllBeds();
    EXPECT_EQ(Names(bed), (std::vector<std::string>{"Pillow", "Bed Sheet"}));
    Put(bed, "BedDummy");
    // The second restock finds pillow and sheet present and adds neither; the dummy is not part of
    // the standard set but is left where it is.
    m_Beds->RestockAllBeds();
    EXPECT_EQ(Names(bed).size(), 3u) << "nothing missing, nothing added; the dummy stays";

    auto* beds = bed->GetComponent<BedAltInteraction>();
    // One use takes one thing. The dummy goes first although it was put in last here, and the
    // pillow goes last although it was first, with the sheet between them. New items join the end
    // of the pocket, so back() is the one just taken.
    for (const char* next : {"BedDummy", "Bed Sheet", "Pillow"}) {
        beds->AltInteraction(m_Me);
        EXPECT_EQ(Names(m_Me->GetGameObject()).back(), next) << "taken into the pocket";
    }
    EXPECT_TRUE(Names(bed).empty());
    beds->AltInteraction(m_Me);
    // The fourth use found the bed empty, so the pocket still holds the three from before.
    EXPECT_EQ(m_Pocket->GetItemCount(), 3) << "an empty bed gives nothing";

    m_Beds->RestockAllBeds();
    EXPECT_EQ(Names(bed), (std::vector<std::string>{"Pillow", "Bed Sheet"})) << "the world reset's restock";
}

TEST_F(Beds, AFullPocketRefusesTheTakeAndTheBedKeepsItsThings) {
    engine::GameObject* bed = MakeBed("Bed");
    m_Beds->RestockAllBeds();
    // Six pillows use up the player's six places. The take must then be refused before the item
    // leaves the bed; otherwise it would be in neither place.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(m_Pocket->AddItem(m_Items->InstantiateItemByName("Pillow", true)));
    bed->GetComponent<BedAltInteraction>()->AltInteraction(m_Me);
    EXPECT_EQ(Names(bed).size(), 2u);
    EXPECT_EQ(m_Pocket->GetItemCount(), 6);
}

TEST_F(Beds, MedicalAndSolitaryBedsNeverGiveAndNeverOfferATake) {
    for (const char* name : {"Bed_Medi", "Bed_Solitary"}) {
        SCOPED_TRACE(name);
        engine::GameObject* bed = MakeBed(name);
        // Stocks the bed so that there is something to refuse; with an empty bed the test would
        // pass for the wrong reason.
        bed->GetComponent<BedAltInteraction>()->Restock();
        // The offered buttons are refreshed once a frame, so ActivityInfo is only worth reading
        // after one.
        m_App->Frames(1);
        bed->GetComponent<BedAltInteraction>()->AltInteraction(m_Me);
        EXPECT_EQ(Names(bed).size(), 2u);
        EXPECT_EQ(m_Pocket->GetItemCount(), 0);
        EXPECT_FALSE(bed->GetComponent<ActivityInfo>()->AltInteractionInfoIsValid);
        EXPECT_TRUE(bed->GetComponent<ActivityInfo>()->InteractionInfoIsValid) << "one still lies down";
    }
}

// One row: what lies in the bed, the picture it must show, whether sleeping is offered, and which
// item a take would give.
struct LookCase {
    const char* name;
    std::vector<std::string> contents;
    const char* picture;
    bool sleepOffered;
    const char* takes;  // "" for no take offered
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the bed fixture with gtest's parameter interface, so that a parameterised test can use
// MakeBed, Put and the other helpers.
class BedLooks : public Beds, public testing::WithParamInterface<LookCase> {};

TEST_P(BedLooks, ThePictureAndTheButtonsFollowTheContentsInTheNextFrame) {
    const LookCase& c = GetParam();
    engine::GameObject* bed = MakeBed("Bed");
    for (const std::string& item : c.contents) Put(bed, item);
    // Read after the items went in but before a frame has run. It pins down that adding an item
    // does not redraw the bed by itself.
    EXPECT_EQ(Picture(bed), "BedEmpty") << "an empty bed until the next frame";
    m_App->Frames(1);
    EXPECT_EQ(Picture(bed), c.picture);
    const auto* info = bed->GetComponent<ActivityInfo>();
    // With a dummy in it the bed offers no sleep, while pillow or sheet alone is enough for the
    // offer.
    EXPECT_EQ(info->InteractionInfoIsValid, c.sleepOffered);
    if (c.sleepOffered) {
        EXPECT_EQ(info->InteractionIcon, "Context_Sleep");
        EXPECT_EQ(info->InteractionLabel, "Text.BedRest");
    }
    EXPECT_EQ(info->AltInteractionInfoIsValid, *c.takes != '\0');
    // A row without a take ends here, because its icons and label are not specified.
    if (!*c.takes) return;
    EXPECT_EQ(info->AltInteractionIcon, "Context_Collect");
    EXPECT_EQ(info->AltInteractionLabel, "Text.UI.Take");
    EXPECT_EQ(info->AltInteractionIcon2, bed->GetComponent<BedAltInteraction>()->GetContextIcon(c.takes));
    // The line above compares two lookups that would also agree if both found nothing, so the
    // picture must be shown to exist.
    EXPECT_NE(info->AltInteractionIcon2, nullptr) << "the picture of the item taken";
}

// The order of the contents is the order in which they are put in. The row's name becomes the end
// of the test name and may only use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BedLooks,
    testing::Values(LookCase{"made", {"Pillow", "Bed Sheet"}, "Bed", true, "Bed Sheet"},
                    LookCase{"sheet_only", {"Bed Sheet"}, "BedSheetNoPillow", true, "Bed Sheet"},
                    LookCase{"pillow_only", {"Pillow"}, "BedNoSheet", true, "Pillow"},
                    LookCase{
                        "with_a_dummy", {"Pillow", "Bed Sheet", "BedDummy"}, "BedDummy", false, "BedDummy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Beds, FreeBedsSkipTheOccupiedAndARandomPickFallsBackToTheFirstFree) {
    std::vector<engine::GameObject*> beds;
    for (int i = 0; i < 3; ++i)
        beds.push_back(MakeBed("Bed_Medi", {2.0f * static_cast<float>(i), 0.0f, 0.0f}));
    std::vector<Character*> sleepers;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Patient" + std::to_string(i));
        go->AddComponent<CharacterStats>();
        sleepers.push_back(go->AddComponent<Character>());
    }
    // Beds 0 and 2 are taken, so bed 1 is the single right answer. It is not the first in the
    // list, so a search that ignores the sleepers would fail.
    beds[0]->GetComponent<ObjectInteraction>()->AddInteractor(sleepers[0]);
    beds[2]->GetComponent<ObjectInteraction>()->AddInteractor(sleepers[2]);
    EXPECT_EQ(m_Beds->GetNextFreeMedicalBed(), beds[1]);
    // Repeated because a pick may be right by luck. One that ignored the sleepers would hit bed 1
    // in about one draw of three, and twenty times running practically not at all.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(m_Beds->GetRandomFreeMedicalBed(), beds[1]);
    beds[1]->GetComponent<ObjectInteraction>()->AddInteractor(sleepers[1]);
    // With the last bed taken both searches must end with nullptr; the random one must not go on
    // drawing for a free bed.
    EXPECT_EQ(m_Beds->GetNextFreeMedicalBed(), nullptr) << "all taken";
    EXPECT_EQ(m_Beds->GetRandomFreeMedicalBed(), nullptr);
    EXPECT_EQ(m_Beds->GetNextFreeSolitaryBed(), nullptr) << "no solitary beds";
    EXPECT_TRUE(m_Beds->CheckIsMedicalBed(beds[0]));
}

TEST_F(Beds, ABedWithoutAContainerIsLoggedByNameAndHoldsNothing) {
    // Created before the bed is, so that the error is caught whichever of the following steps logs
    // it.
    engine::MemoryLogSink log;
    engine::GameObject* bed = engine::GameObject::Create("Bed");
    bed->SetTag("MapObjects");
    // The bed is put together by hand and deliberately has no ItemContainer. Registration,
    // initialising, restocking and a frame then all have to cope with that.
    bed->AddComponent<ObjectInteraction>();
    auto* beds = bed->AddComponent<BedAltInteraction>();
    m_Beds->AddPrisonerBed(bed);
    m_Beds->InitAllBeds();
    m_Beds->RestockAllBeds();
    m_App->Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bed: a bed without an item container"));
    EXPECT_FALSE(beds->HasPillow());
    // With no container there is nothing to take, so the call has to return without touching the
    // pocket.
    beds->AltInteraction(m_Me);
    EXPECT_EQ(m_Pocket->GetItemCount(), 0);
}

TEST_F(Beds, SaveIdsRoundThePositionDownMinusSignsIncluded) {
    engine::GameObject* bed = MakeBed("Bed", {-2.5f, 12.75f, 0.0f});
    // Rounded down, -2.5 gives -3 and 12.75 gives 12. Cutting off the fraction would give -2, and
    // rounding to the nearest would give 13, so the two numbers together leave only one rule.
    EXPECT_EQ(bed->GetComponent<BedAltInteraction>()->GetSID(), "Bed_-3_12");
    engine::GameObject* bars = engine::GameObject::Create("Bars");
    bars->GetTransform()->SetPosition({7.0f, -0.5f, 0.0f});
    // The same rule just below zero: -0.5 gives -1, where cutting off the fraction would give 0.
    EXPECT_EQ(bars->AddComponent<BarsInteraction>()->GetSID(), "Bars_7_-1");
}

TEST_F(Beds, TheSheetOnTheBarsGoesToThePocketUnlessItIsFull) {
    engine::GameObject* bars = engine::GameObject::Create("Bars");
    // One place, so the first sheet fills the bars and the second is refused by AddBedSheet.
    bars->AddComponent<ItemContainer>()->iMaxNumItems = 1;
    bars->AddComponent<ObjectInteraction>();
    bars->AddComponent<ActivityInfo>();
    auto* hung = bars->AddComponent<BarsInteraction>();
    m_App->Frames(1);
    EXPECT_FALSE(bars->GetComponent<ActivityInfo>()->AltInteractionInfoIsValid) << "nothing to take";
    ASSERT_TRUE(hung->AddBedSheet(m_Items->InstantiateItemByName("Bed Sheet", true)));
    EXPECT_TRUE(hung->IsFull());
    EXPECT_FALSE(hung->AddBedSheet(m_Items->InstantiateItemByName("Bed Sheet", true))) << "one sheet hangs";
    m_App->Frames(1);
    EXPECT_TRUE(bars->GetComponent<ActivityInfo>()->AltInteractionInfoIsValid);
    EXPECT_EQ(bars->GetComponent<ActivityInfo>()->AltInteractionLabel, "Text.UI.TouchContext.TakeSheet");

    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(m_Pocket->AddItem(m_Items->InstantiateItemByName("Pillow", true)));
    // Uses the callback that the bars' component has set on ObjectInteraction, the way a use by
    // the player arrives, and not a method of the component itself.
    bars->GetComponent<ObjectInteraction>()->altInteractCallback(m_Me);
    EXPECT_TRUE(hung->HasBedSheet()) << "a full pocket leaves it hanging";
    // Empties the pocket so that the same call now succeeds; the room in the pocket is the only
    // thing that changed between the two.
    m_Pocket->RemoveAllItems(true);
    bars->GetComponent<ObjectInteraction>()->altInteractCallback(m_Me);
    // The cached flag falls with the take itself, whereas the button shown to the player follows
    // in the next frame.
    EXPECT_FALSE(hung->m_CachedHasBedSheet);
    EXPECT_EQ(Names(m_Me->GetGameObject()), (std::vector<std::string>{"Bed Sheet"}));
    m_App->Frames(1);
    EXPECT_FALSE(bars->GetComponent<ActivityInfo>()->AltInteractionInfoIsValid);
}

// Runs the save test once for each save form, with the bed helpers at hand.
class Records : public Beds, public testing::WithParamInterface<Format> {};

TEST_P(Records, ABedKeepsItsDummyAndSheetAndHungBarsAreListedAgain) {
    const Format format = GetParam();
    engine::GameObject* bed = MakeBed("Bed");
    Put(bed, "Pillow");
    Put(bed, "Bed Sheet");
    Put(bed, "BedDummy");
    // Registers the bed for saving before the save is written; the bars are registered likewise
    // below.
    bed->GetComponent<BedAltInteraction>()->Register();

    engine::GameObject* bars = engine::GameObject::Create("Bars");
    bars->GetTransform()->SetPosition({5.0f, -7.0f, 0.0f});
    bars->AddComponent<ItemContainer>()->iMaxNumItems = 1;
    auto* hung = bars->AddComponent<BarsInteraction>();
    hung->Register();
    // Starts the guards' list before the sheet is hung, because hanging it is what puts the bars
    // on the list.
    AIBedsheetRemoval::StartList();
    m_App->Frames(1);
    ASSERT_TRUE(hung->AddBedSheet(m_Items->InstantiateItemByName("Bed Sheet", true)));
    ASSERT_EQ(AIBedsheetRemoval::BedSheets()->size(), 1u) << "listed for the guards";

    const std::string save = Write(format);
    // Empties the bed and takes the sheet down after the save has been written, so that what is
    // found after the load can only have come from the save.
    bed->GetComponent<ItemContainer>()->RemoveAllItems(true);
    ASSERT_NE(hung->RemoveBedSheet(), nullptr);
    EXPECT_TRUE(AIBedsheetRemoval::BedSheets()->empty()) << "taken down, unlisted";

    ASSERT_TRUE(Load(format, save)) << save;
    // The contents come back in the order in which they were put in.
    EXPECT_EQ(Names(bed), (std::vector<std::string>{"Pillow", "Bed Sheet", "BedDummy"})) << save;
    // The picture follows the contents in the next frame, after a load just as after a change by
    // hand.
    m_App->Frames(1);
    EXPECT_EQ(Picture(bed), "BedDummy") << "redrawn after the load";
    EXPECT_TRUE(hung->HasBedSheet()) << save;
    EXPECT_TRUE(hung->m_CachedHasBedSheet);
    // Exactly one entry: the load lists the bars again but does not list them twice.
    ASSERT_EQ(AIBedsheetRemoval::BedSheets()->size(), 1u) << "listed again after the load";
    EXPECT_EQ(AIBedsheetRemoval::BedSheets()->front().Get(), bars);
}

// The name tells which form failed: Format::Original is shown as Xml and Format::BasicJSon as
// TypedText.
INSTANTIATE_TEST_SUITE_P(Formats, Records, testing::Values(Format::Original, Format::BasicJSon),
                         [](const auto& info) {
                             return info.param == Format::Original ? "Xml" : "TypedText";
                         });

TEST_F(Beds, AnOlderXmlSaveWithoutBedRecordsKeepsTheRestockedBeds) {
    engine::GameObject* bed = MakeBed("Bed");
    m_Beds->RestockAllBeds();
    bed->GetComponent<BedAltInteraction>()->Register();
    // The save has a version number but no record for the registered bed. The load must still
    // succeed and leave the contents alone; treating the missing record as an empty bed would
    // remove pillow and sheet.
    ASSERT_TRUE(Load(Format::Original, "<Save SaveGameVersionNumber=\"1\"></Save>"));
    EXPECT_EQ(Names(bed), (std::vector<std::string>{"Pillow", "Bed Sheet"}));
}

}  // namespace

// A stay in solitary on the first prison: when the warden's letter shows against the fade, what
// the reset leaves behind, where the player wakes, the doors, and the letter's reload.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "regime/BedManager.h"
#include "regime/Door.h"
#include "regime/DoorManager.h"
#include "regime/SolitaryManager.h"
#include "regime/SolitaryPanel.h"
#include "regime/ToiletInteraction.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"
#include "world/CameraFade.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;

// One loaded level serves the whole suite, so whatever a test leaves behind (the day, the floor,
// items, the count of stays) is what the next one starts from; tests therefore compare with values
// read at their own start, or put back what they changed. The fixture object is new for each test,
// so its raw pointers are looked up again in SetUp; they are not owned here.
class SolitaryStay : public ::testing::Test {
protected:
    // The result of Start is kept instead of asserted here, so that SetUp can fail each test with
    // a clear message when loading did not finish.
    static void SetUpTestSuite() {
        s_Level = std::make_unique<test::FirstPrisonLevel>(0.02);
        s_Started = s_Level->Start(500);
    }
    static void TearDownTestSuite() { s_Level.reset(); }
    // The level outlives the test: its handler must not outlive it.
    void TearDown() override { WorldTime::NextDay.Remove(m_NextDayKey); }

    // The order matters: the loading result is checked before the singletons are fetched, and they
    // are checked before player and solitary are dereferenced. A fatal failure in SetUp makes
    // gtest skip the test body, so the tests themselves use these pointers without checking them
    // again.
    void SetUp() override {
        ASSERT_TRUE(s_Started) << "loading never finished";
        solitary = SolitaryManager::GetInstance();
        player = Player::GetInstance();
        world = GameWorldManager::GetInstance();
        fade = CameraFade::Instance();
        ASSERT_TRUE(solitary && player && world && fade) << "the level lacks its managers or player";
        character = player->character.Get();
        panel = solitary->m_SolitaryPanel.Get();
        ASSERT_NE(panel, nullptr) << "no warden's letter under the UI root";
        // Records the clock at the moment the event fires, because time has run on by the time a
        // test can look. Only the first event of a test is kept: nextDay starts at -1 and later
        // calls return early.
        m_NextDayKey = WorldTime::NextDay.Add([this] {
            if (nextDay >= 0) return;
            nextDay = WorldTime::day;
            nextHour = WorldTime::hours;
            nextMinute = WorldTime::minutes;
        });
        // A fade left by an earlier test must be over first. Whether the letter shows at once or
        // is deferred depends on the screen, so each test has to start from a visible one.
        ASSERT_TRUE(Until([this] { return !fade->isFading() && fade->currentFade() < 0.1f; }))
            << "the screen never cleared";
        // Out of the bed an earlier stay left him in.
        character->AbortInteractionNow();
        s_Level->Frames(1);
    }

    // Frames until the condition holds (at most limit); false when it never did.
    template <class Pred>
    static bool Until(Pred pred, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // After the last frame it is tested once more: a limit of 2000 means up to 2000 frames and
        // 2001 tests.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            s_Level->Frames(1);
        }
        return pred();
    }
    bool BackInControl() const { return !character->sentToSolitary && player->IsInputEnabled(); }
    // Answers the top message box.
    static void Answer(bool yes) {
        // The last box found is taken as the top one. A failed ASSERT in a helper leaves only the
        // helper, so the calling test carries on with its next line.
        std::vector<MessageBox*> boxes = engine::FindObjectsOfType<MessageBox>();
        ASSERT_FALSE(boxes.empty()) << "no question was asked";
        yes ? boxes.back()->YesButtonPressed() : boxes.back()->NoButtonPressed();
        s_Level->Frames(1);
    }
    // Creates the item and adds it to the container, reporting a failure without ending the test.
    // The returned pointer lets a test check later that the very same object is still there; it is
    // null when the item could not be created.
    engine::GameObject* Put(ItemContainer* into, const std::string& name) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, true);
        EXPECT_NE(go, nullptr) << name;
        if (go) {
            EXPECT_TRUE(into->AddItem(go, true, false, false)) << name;
        }
        return go;
    }
    ItemContainer* FloorItems(int floor) { return world->GetFloor(floor)->GetFloorContainer(); }

    static inline std::unique_ptr<test::FirstPrisonLevel> s_Level;
    static inline bool s_Started = false;
    SolitaryManager* solitary = nullptr;
    Player* player = nullptr;
    Character* character = nullptr;
    GameWorldManager* world = nullptr;
    CameraFade* fade = nullptr;
    SolitaryPanel* panel = nullptr;
    // -1 means that no NextDay event has come since SetUp.
    int nextDay = -1, nextHour = -1, nextMinute = -1;
    engine::EventKey m_NextDayKey = 0;
};

// Sets up one trace of each kind that the reset must undo, sends the player off from the top
// floor, answers the letter and then checks the world. The assertions follow the sequence of the
// stay: request, letter, move, fade back, roll call. Moving a check to another stage changes what
// it proves.
TEST_F(SolitaryStay, FromTheRoofWithTheScreenVisibleTheLetterComesFirstAndThePrisonIsReset) {
    // With a top index of at least 2, the underground (0), the floor of the solitary cell (1) and
    // the top are three different floors. With a top of 1, the two upper floors checked for
    // contraband would be one container, and waking on floor 1 would not prove that the player was
    // moved.
    const int top = static_cast<int>(world->Floors.size()) - 1;
    ASSERT_GE(top, 2) << "the first prison has no upper floor";
    const int day = WorldTime::day;
    const int timesBefore = character->stats->GetNumberOfTimesThrownInSolitary();
    // Heat is raised first so that the zero expected after the stay shows a real reset and not a
    // value that was zero all along.
    AICharacter_Guards::TurnUpTheHeat(30.0f, 1.0f);
    solitary->AddHole({20.5f, -13.5f});
    solitary->AddFillerObject(engine::GameObject::Create("FakeWallBlock"));
    auto* vent = engine::GameObject::Create("VentCover")->AddComponent<VentCover>();
    vent->m_currentVentState = VentCover::VentStateEnum::Destroyed;
    solitary->AddVentCover(vent);
    std::vector<ToiletInteraction*> toilets = engine::FindObjectsOfType<ToiletInteraction>();
    ASSERT_FALSE(toilets.empty()) << "the first prison has no toilets";
    toilets.front()->SetBlocked(true);

    // Guards' keys on a floor, in somebody else's desk and on an inmate; contraband on three floors
    // and in the player's desk.
    Put(FloorItems(1), "RedKey");
    const std::string& me = *character->characterID;
    ItemContainer* otherDesk = nullptr;
    // Any desk with another owner will do; the loop keeps the last one it meets and skips null
    // entries and desks without a container.
    for (const auto& desk : GenericItemContainerManager::GetInstance()->GetDesks()) {
        ItemContainer* c = desk ? desk->GetComponent<ItemContainer>() : nullptr;
        if (c && c->GetOwnerID() != me) otherDesk = c;
    }
    ItemContainer* myDesk =
        GenericItemContainerManager::GetInstance()->GetDeskByOwnerID(me)->GetComponent<ItemContainer>();
    ASSERT_TRUE(otherDesk && myDesk);
    Put(otherDesk, "CyanKey");
    Character* inmate = nullptr;
    for (Character* c : Character::allCharacters) {
        if (c->role == Character::eRole::Inmate && c->inventory) inmate = c;
    }
    ASSERT_NE(inmate, nullptr);
    Put(inmate->inventory.Get(), "GreenKey");
    Put(FloorItems(1), "Duct Tape");
    Put(FloorItems(top), "Duct Tape");
    // Kept by pointer: the later check compares identity, so a newly made roll of tape on the
    // underground floor would not pass for the one that was left there.
    engine::GameObject* kept = Put(FloorItems(0), "Duct Tape");
    Put(myDesk, "Duct Tape");

    const engine::Vector3 at = player->GetTransform()->GetPosition();
    ASSERT_TRUE(world->TransitionToFloor(top, {at.x, at.y}, false));
    ASSERT_EQ(world->GetCurrentFloorIndex(), top);

    // The request does part of its work at once (the letter, the player's own desk), while the
    // move and the change of day wait for the fade. That is why the day must still be the old one
    // after 100 frames.
    solitary->SendToSolitary(Cause::Lockdown);
    EXPECT_TRUE(panel->IsShowing()) << "a visible screen shows the letter at once";
    EXPECT_EQ(myDesk->GetObjectByName("Duct Tape"), nullptr) << "the desk's contraband goes with the request";
    s_Level->Frames(100);
    EXPECT_TRUE(solitary->IsSendingToSolitary()) << "the fade waits while the letter pauses the game";
    EXPECT_EQ(WorldTime::day, day);
    // The second request uses a different cause on purpose: had it been accepted, the cause would
    // now read Hole.
    solitary->SendToSolitary(Cause::Hole);
    EXPECT_EQ(solitary->cause, Cause::Lockdown) << "a second request is ignored";

    // Each call asks a fresh question. After No the letter stays but its box has been answered, so
    // the button has to be pressed again before Yes can be given.
    panel->GoToSolitary();
    Answer(false);
    EXPECT_TRUE(panel->IsShowing()) << "No keeps the letter open";
    panel->GoToSolitary();
    Answer(true);
    EXPECT_FALSE(panel->IsShowing());
    ASSERT_TRUE(Until([&] { return solitary->IsPlayerInSolitary(); })) << "the move never happened";
    // Since only the first NextDay event is recorded, day + 3 here shows one jump instead of three
    // single days: a stay that begins on day 5 must report day 8 at 7:50 in its first event.
    EXPECT_EQ(nextDay, day + 3);
    EXPECT_EQ(nextHour, 7);
    EXPECT_EQ(nextMinute, 50) << "the schedule's start";
    ASSERT_TRUE(Until([&] { return BackInControl(); })) << "the fade back never gave the control back";
    EXPECT_FALSE(panel->IsShowing()) << "the letter was shown already";
    EXPECT_FALSE(player->bForceStationary) << "he may walk again once he is up";

    EXPECT_EQ(character->stats->GetNumberOfTimesThrownInSolitary(), timesBefore + 1);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
    EXPECT_TRUE(solitary->GetHoles().empty());
    EXPECT_TRUE(solitary->GetFillerObjects().empty());
    EXPECT_FALSE(vent->IsRemoved());
    for (const ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
        EXPECT_FALSE(t->IsBlocked());
    EXPECT_EQ(FloorItems(1)->GetObjectByName("RedKey"), nullptr);
    EXPECT_EQ(otherDesk->GetObjectByName("CyanKey"), nullptr);
    EXPECT_EQ(inmate->inventory->GetObjectByName("GreenKey"), nullptr);
    EXPECT_EQ(FloorItems(1)->GetObjectByName("Duct Tape"), nullptr);
    EXPECT_EQ(FloorItems(top)->GetObjectByName("Duct Tape"), nullptr);
    EXPECT_EQ(FloorItems(0)->GetObjectByName("Duct Tape"), kept) << "the underground's contraband stays";

    EXPECT_EQ(world->GetCurrentFloorIndex(), 1);
    EXPECT_EQ(player->location, Player::eLocation::Solitary);
    const engine::Vector3 p = player->GetTransform()->GetPosition();
    // Any solitary bed counts, as long as the player is less than half a unit from it on both x
    // and y; z is not compared.
    bool inBed = false;
    for (const auto& bed : BedManager::GetInstance()->SolitaryBeds) {
        const engine::Vector3 b = bed->GetTransform()->GetPosition();
        inBed = inBed || (std::abs(b.x - p.x) < 0.5f && std::abs(b.y - p.y) < 0.5f);
    }
    EXPECT_TRUE(inBed) << "at " << p.x << "," << p.y;
    EXPECT_TRUE(character->isAsleep);

    // He is still serving the stay here, so the new request has to be dropped without starting
    // another fade.
    solitary->SendToSolitary(Cause::LightsOut);
    EXPECT_FALSE(solitary->IsSendingToSolitary()) << "a guard seeing him in the solitary cell at night";

    DoorManager* doors = DoorManager::GetInstance();
    ASSERT_FALSE(doors->SolitaryDoors.empty());
    // The clock runs on from the schedule's start: the roll call comes a few game minutes later.
    for (const auto& d : doors->SolitaryDoors) EXPECT_TRUE(d->GetComponent<Door>()->IsLocked());
    EXPECT_TRUE(solitary->IsPlayerInSolitary());
    // The roll call is triggered directly instead of waiting for the clock. It both unlocks the
    // doors and ends the stay, which also releases the player for the next test.
    AIWorldEventMan::TriggerRollCall();
    for (const auto& d : doors->SolitaryDoors) EXPECT_FALSE(d->GetComponent<Door>()->IsLocked());
    EXPECT_FALSE(solitary->IsPlayerInSolitary());
}

// Covered screens: the letter waits for the fade back; without a free bed the player still has
// his colliders.
TEST_F(SolitaryStay, ACoveredOrUncoveringScreenDefersTheLetterUntilTheFadeBack) {
    BedManager* beds = BedManager::GetInstance();
    // A copy, not a reference, because the manager's own list is cleared in each pass and filled
    // again from this one.
    const auto solitaryBeds = beds->SolitaryBeds;
    // Two screens on which the letter could not be seen properly: fully black, and a few frames
    // into the fade back. Both must lead to the same result.
    for (const bool uncovering : {false, true}) {
        SCOPED_TRACE(uncovering ? "uncovering" : "black");
        fade->fadeTime = 0.5f;
        fade->FadeToTexture();
        ASSERT_TRUE(Until([&] { return !fade->isFading(); }));
        if (uncovering) {
            fade->FadeFromTexture();
            s_Level->Frames(3);
            ASSERT_TRUE(fade->isFading());
        }
        beds->SolitaryBeds.clear();
        const engine::Vector3 at = player->GetTransform()->GetPosition();
        ASSERT_TRUE(world->TransitionToFloor(2, {at.x, at.y}, false));
        solitary->SendToSolitary(Cause::Vent);
        EXPECT_FALSE(panel->IsShowing());
        EXPECT_TRUE(fade->isFading() && fade->GetFadeIn()) << "the request fades to black";
        // Both conditions are needed: the player counts as in solitary from the move on, while the
        // letter is due only after the fade back has returned control.
        ASSERT_TRUE(Until([&] { return solitary->IsPlayerInSolitary() && BackInControl(); }));
        beds->SolitaryBeds = solitaryBeds;
        EXPECT_TRUE(panel->IsShowing()) << "the letter after the fade back";
        EXPECT_EQ(world->GetCurrentFloorIndex(), 1);
        std::vector<engine::Collider2D*> colliders;
        player->GetGameObject()->GetComponentsInChildren(colliders, true);
        for (const engine::Collider2D* c : colliders) {
            // Triggers are skipped because they do not block movement; the solid colliders are
            // what walls stop.
            if (!c->IsTrigger()) {
                EXPECT_TRUE(c->IsEnabled()) << "without a bed he would walk through walls";
            }
        }
        // Closing the letter and calling the roll end this pass. Otherwise IsPlayerInSolitary
        // would still hold from the first pass, and the wait in the second could not tell a new
        // move from the old one.
        panel->GoToSolitary();
        Answer(true);
        EXPECT_FALSE(panel->IsShowing());
        AIWorldEventMan::TriggerRollCall();
    }
}

// Authored data may leave a cause without its header: the letter then carries the general one.
TEST_F(SolitaryStay, ACauseWithoutATextKeyIsLoggedAndGetsTheGeneralHeader) {
    // The sink has to exist before the first lookup, since the test counts the errors logged from
    // here on.
    engine::MemoryLogSink log;
    const std::string general = Localization::Get(SolitaryManager::kGeneralCauseKey);
    ASSERT_NE(general, SolitaryManager::kGeneralCauseKey) << "the general header has no English text";
    // The keys and the cause belong to the shared manager, so both are saved here and restored at
    // the end for the tests that follow.
    const std::vector<std::string> keys = solitary->CauseTextKeys;
    const Cause was = solitary->cause;
    solitary->cause = Cause::Fence;
    EXPECT_EQ(solitary->CauseHeader(), Localization::Get("Text.Solitary.Cause.Fence")) << "the authored key";
    solitary->CauseTextKeys[static_cast<size_t>(Cause::Fence)].clear();
    EXPECT_EQ(solitary->CauseHeader(), general);
    // Only indices 0 and 1 remain, so a cause beyond them has to fall back to the general header
    // instead of reading past the end of the list.
    solitary->CauseTextKeys.resize(2);
    EXPECT_EQ(solitary->CauseHeader(), general) << "a short list";
    solitary->cause = Cause::INVALID;
    EXPECT_EQ(solitary->CauseHeader(), general);
    // One error for each fallback: the empty key, the short list and the invalid cause. The first
    // lookup, with its authored key, must log nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    solitary->CauseTextKeys = keys;
    solitary->cause = was;
}

// Last in the suite: it leaves the level.
TEST_F(SolitaryStay, LoadingFromTheLetterReloadsTheSaveOrWithoutOneTheStayGoesAhead) {
    const std::string save = SaveGame::GetCurrentMapSaveFileName();
    ASSERT_FALSE(save.empty());
    // Removing a file that does not exist is not an error, so the test starts without a save
    // whether or not an earlier run left one.
    std::filesystem::remove(save);
    solitary->SendToSolitary(Cause::Wall);
    ASSERT_TRUE(panel->IsShowing());
    panel->LoadPreviousSave();
    Answer(true);
    EXPECT_FALSE(panel->IsShowing()) << "without a save the letter closes";
    EXPECT_FALSE(GameCustomisationData::bLoadGame);
    ASSERT_TRUE(Until([&] { return solitary->IsPlayerInSolitary() && BackInControl(); }))
        << "and the stay goes ahead";

    // The second half expects the letter at once, which needs a screen that is no longer fading.
    ASSERT_TRUE(Until([&] { return !fade->isFading(); }));
    // An output stream does not create missing directories. The temporary stream in the next
    // statement closes at its end, so the file is complete before SaveFileExists looks for it. Its
    // text is no real save; the test goes no further than the start of loading.
    std::filesystem::create_directories(std::filesystem::path(save).parent_path());
    std::ofstream(save) << "placeholder";
    ASSERT_TRUE(SaveGame::SaveFileExists(save));
    solitary->SendToSolitary(Cause::Wall);
    ASSERT_TRUE(panel->IsShowing());
    panel->LoadPreviousSave();
    Answer(false);
    EXPECT_TRUE(panel->IsShowing()) << "No keeps the letter open";
    std::vector<std::string> loaded;
    // The listener holds a reference to the local list, so it is removed again before the list
    // goes out of scope.
    const int listener = engine::SceneManager::AddSceneLoadedListener(
        [&loaded](engine::Scene* scene, engine::LoadSceneMode) { loaded.push_back(scene->GetName()); });
    panel->LoadPreviousSave();
    Answer(true);
    EXPECT_TRUE(GameCustomisationData::bLoadGame);
    EXPECT_FALSE(GameCustomisationData::bNewGame);
    s_Level->Frames(3);
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    ASSERT_FALSE(loaded.empty()) << "the level was not left";
    // Only the first scene loaded is compared; more may follow within the three frames.
    EXPECT_EQ(loaded.front(), "Loading");
    EXPECT_FALSE(LoadingManager::IsLoadingFinished()) << "the level loads again";
}

}  // namespace

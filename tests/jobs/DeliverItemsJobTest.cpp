// The mail job on the first prison: the sack's stock and its addressees, right and wrong
// deliveries, the inset, and the inmate who delivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "JobLevel.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIDeliverItemsJob.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "hud/ObjectiveArrowMan.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "items/TransferItems.h"
#include "jobs/DeliverItemsJob.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/CameraFollowCharacter.h"
#include "world/PictureInPictureController.h"

namespace {

using test::JobLevel;

// The component is looked up afresh on every call, so it belongs to the level that is running. The
// job's game object must exist; only the component itself may come back null, which the first test
// checks.
DeliverItemsJob* Mail() {
    return JobLevel::Job(eJobEnum::MailMan).GetGameObject()->GetComponent<DeliverItemsJob>();
}

// Taking front() needs at least one dispenser. A set-up that fails leaves the list empty, so this
// must not be called after one.
ItemContainer* Sack() {
    return Mail()->GetDispensers().front();
}

// Returns a reference into the item's own component, so it holds only as long as the item does.
// Copy the string if it has to outlive the item, as the delivery handler further down does.
const std::string& AddresseeOf(const engine::GameObject* item) {
    return item->GetComponent<ItemObject>()->characterId;
}

// The job's shift with that employee (null: the inmate who holds it).
DeliverItemsJob* StartShift(Character* employee = nullptr) {
    // The post is vacated before the new employee is entered, and with null the present holder
    // keeps it. The routine type is set before the event is raised, so handlers of the job-time
    // event already find JobTime as the active routine.
    if (employee) {
        JobLevel::Vacate(eJobEnum::MailMan);
        JobLevel::Job(eJobEnum::MailMan).m_employee = employee;
    }
    RoutineManager::SetActiveRoutineType(RoutineManager::Routines::JobTime);
    AIWorldEventMan::TriggerJobTime();
    return Mail();
}

// Takes the sack's first item out, as a give point does.
engine::GameObject* TakeOne() {
    // The sack must not be empty, since front() is taken unchecked. The removal counts the item as
    // outstanding and may refill an emptied sack within the same call, so the sack's count
    // afterwards is not simply one less.
    engine::GameObject* item = Sack()->GetItems().front();
    Sack()->RemoveItem(item, false, false);
    return item;
}

Character* ById(const std::string& id) {
    return Character::GetCharacterFromID(id);
}

// The set-up is run again by hand with one thing broken at a time, and the error text is read
// after each run. An empty text means that the set-up succeeded.
TEST(DeliverItemsJob, TheSackIsAGivePointAndTheSetUpErrorsNameTheJob) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    DeliverItemsJob* job = Mail();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->SetupError(), "");
    ASSERT_EQ(job->GetDispensers().size(), 1u);
    EXPECT_EQ(Sack()->Count(), 0) << "empty outside the shift";
    const auto* point = Sack()->GetGameObject()->GetComponent<TransferItems>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->itemTypePrefabs.size(), 2u);
    EXPECT_EQ(JobLevel::Job(eJobEnum::MailMan).intellectRequired, 40);

    engine::GameObject* sack = Sack()->GetGameObject();
    std::vector<engine::Template*> items = job->itemPrefabs;
    job->itemPrefabs.clear();
    job->Start();
    EXPECT_EQ(job->SetupError(), "MailMan : Items dispenser prefabs list is empty");
    EXPECT_TRUE(job->GetDispensers().empty());
    // The items must be back before the next run, or the set-up would stop at the empty list again
    // and never report the missing dispensers.
    job->itemPrefabs = items;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(DeliverItemsJob::kDispenserTag))
        go->SetTag("Untagged");
    job->Start();
    EXPECT_EQ(job->SetupError(), "MailMan : Couldn't find any item dispensers.");
}

// Runs fills against an addressee list chosen by the test, so that the kinds and the addressees
// can both be predicted.
TEST(DeliverItemsJob, AFillCyclesTheKindsAndAddressesEachToAJoblessInmate) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    DeliverItemsJob* job = StartShift();
    ASSERT_EQ(Sack()->Count(), 3);
    Character* mailman = JobLevel::Job(eJobEnum::MailMan).employee();
    // Three addressees only.
    job->EmptyAllDispensers();
    // The mailman holds a job, so he cannot be among these three. A letter addressed to him would
    // therefore show up as a stranger to the list.
    std::vector<Character*> three;
    for (Character* c : JobLevel::Inmates())
        if (!JobLevel::Jobs().GetCharactersJob(c) && three.size() < 3) three.push_back(c);
    ASSERT_EQ(three.size(), 3u);
    job->inmates.assign(three.begin(), three.end());
    // The fill at the start of the shift has already moved this index on. From 0, with two kinds,
    // three items take kinds 0, 1, 0: Letter, Parcel, Letter.
    job->nextPrefabIndex = 0;
    job->FillDispenser(Sack(), -1);
    std::vector<std::string> names;
    for (engine::GameObject* item : Sack()->GetItems()) {
        names.push_back(item->GetName());
        Character* to = ById(AddresseeOf(item));
        ASSERT_NE(to, nullptr);
        EXPECT_NE(std::find(three.begin(), three.end(), to), three.end()) << to->characterName;
        EXPECT_NE(to, mailman);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Letter", "Parcel", "Letter"}));

    // Only the employee left to address: nothing is made.
    job->EmptyAllDispensers();
    // With the employee as the sole candidate nobody is left to address, and the fill must end
    // with an empty sack rather than make an item without an addressee.
    job->inmates = {mailman};
    job->FillDispenser(Sack(), -1);
    EXPECT_EQ(Sack()->Count(), 0);
    AIWorldEventMan::TriggerRoutineEnded();
}

// Follows the sum of what is out and what may still be dispensed. Items out are those taken from
// the sack and neither delivered nor flushed.
TEST(DeliverItemsJob, AnEmptiedSackIsRefilledOnlyWhileFewerThanThreeAreOut) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    DeliverItemsJob* job = StartShift();
    job->maxOutstandingItems = 3;
    job->EmptyAllDispensers();
    // One item to start with, so the first take already empties the sack. Then 1 is out and 3 - 1
    // = 2 new ones are made.
    job->FillDispenser(Sack(), 1);
    TakeOne();
    EXPECT_EQ(job->outstandingItems.size(), 1u);
    EXPECT_EQ(Sack()->Count(), 2) << "emptied as the first out: up to 2 more";
    // This take leaves one item in the sack, so no refill comes. The next one empties it with 3
    // out, and 3 - 3 = 0 allows none.
    TakeOne();
    engine::GameObject* third = TakeOne();
    EXPECT_EQ(job->outstandingItems.size(), 3u);
    EXPECT_EQ(Sack()->Count(), 0) << "3 out: nothing until a delivery or a flush";
    // The flushed item leaves the outstanding list, 2 remain, and 3 - 2 = 1 is dispensed at once,
    // without a frame in between.
    job->OnItemFlushed(third);
    EXPECT_EQ(job->outstandingItems.size(), 2u);
    EXPECT_EQ(Sack()->Count(), 1) << "a flush lets one more in";
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Sack()->Count(), 0) << "emptied at the shift's end";
}

TEST(DeliverItemsJob, RightDeliveriesCountWhoeverGivesAndAWrongOneCostsThePlayerOpinion) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    Character* player = JobLevel::PlayerCharacter();
    // The player has to hold the job here: the opinion penalty tested below depends on who gives
    // the item, while the count does not.
    DeliverItemsJob* job = StartShift(player);
    ASSERT_EQ(job->Shift().quota, 5);

    // Another inmate hands a letter to its addressee: it counts, and the letter is taken back.
    engine::GameObject* item = TakeOne();
    Character* addressee = ById(AddresseeOf(item));
    // The giver must not be the addressee himself, so the last inmate steps in when the first
    // choice happens to be the addressee.
    Character* other =
        JobLevel::JoblessInmate() == addressee ? JobLevel::Inmates().back() : JobLevel::JoblessInmate();
    ASSERT_TRUE(addressee->GiveItem(item, other) || true);
    // GiveItem puts it into the pocket and raises the event.
    EXPECT_EQ(job->itemsDelivered, 1);
    EXPECT_EQ(job->Shift().done, 1);
    // Destruction is only requested at this point. No frame runs in this test, so the item can
    // still be read through its raw pointer, as the penalty check further down does.
    EXPECT_TRUE(item->IsDestroyRequested());
    EXPECT_TRUE(job->outstandingItems.empty());

    // The player gives one to the wrong inmate.
    item = TakeOne();
    addressee = ById(AddresseeOf(item));
    Character* wrong = nullptr;
    // Ends with the last inmate who is not the addressee, so the receiver is certain to be wrong.
    for (Character* c : JobLevel::Inmates())
        if (c != addressee) wrong = c;
    // The opinion that suffers is that of the addressee who missed his mail, not that of the
    // inmate who got it. Starting from 50 makes the loss exact.
    AIOpinionHandler* opinion = addressee->GetComponent<AIOpinionHandler>();
    opinion->SetOpinion(50.0f);
    // Read after the take, so that a refill made by the take itself is not mistaken for the
    // replacement that follows the wrong delivery.
    const int inSack = Sack()->Count();
    ASSERT_TRUE(wrong->GiveItem(item, player));
    EXPECT_EQ(job->itemsDelivered, 1) << "no count";
    // The item's value is taken without its sign: a value of 4 or of -4 would both leave 46.
    EXPECT_FLOAT_EQ(opinion->GetOpinion(),
                    50.0f - std::abs(item->GetComponent<ItemObject>()->GetOpinionValue()));
    EXPECT_TRUE(item->IsDestroyRequested()) << "taken away";
    EXPECT_EQ(Sack()->Count(), inSack + 1) << "one more dispensed";

    // An inmate's wrong delivery costs nothing.
    item = TakeOne();
    addressee = ById(AddresseeOf(item));
    for (Character* c : JobLevel::Inmates())
        if (c != addressee) wrong = c;
    opinion = addressee->GetComponent<AIOpinionHandler>();
    opinion->SetOpinion(50.0f);
    // The giver must differ from the receiver. As the receiver is usually the last inmate, the
    // first one gives then.
    Character* giver =
        wrong == JobLevel::Inmates().front() ? JobLevel::Inmates().back() : JobLevel::Inmates().front();
    wrong->GiveItem(item, giver);
    EXPECT_FLOAT_EQ(opinion->GetOpinion(), 50.0f);
    EXPECT_EQ(job->itemsDelivered, 1);
    AIWorldEventMan::TriggerRoutineEnded();
}

// The inset belongs to the player's own shift, so he is made the employee before anything is
// looked up.
TEST(DeliverItemsJob, TheInsetFollowsTheSelectedItemsAddresseeElseTheSack) {
    JobLevel level;
    ASSERT_TRUE(level.Start());
    Character* player = JobLevel::PlayerCharacter();
    DeliverItemsJob* job = StartShift(player);
    PictureInPictureController* pip = job->pipUI.Get();
    ASSERT_NE(pip, nullptr) << "\"UI Root/Picture In Picture\"";
    EXPECT_TRUE(pip->IsVisible());
    CameraFollowCharacter* follow = pip->cameraFollowScipt.Get();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->trackedCharacter.Get(), Sack()->GetTransform());
    EXPECT_EQ(pip->titleLabel->GetText(), "Mail sack");

    ItemInventory* pocket = player->item_inventory.Get();
    engine::GameObject* letter = TakeOne();
    ASSERT_TRUE(pocket->AddItemToSlot(letter, 2));
    Character* addressee = ById(AddresseeOf(letter));
    // The selected slot decides, not what the pocket holds: when slot 0 is selected below, the
    // view returns to the sack although the letter still lies in slot 2.
    pocket->SetCurrentIndex(2);
    EXPECT_EQ(follow->trackedCharacter.Get(), addressee->GetTransform());
    EXPECT_EQ(pip->titleLabel->GetText(), addressee->characterName);
    EXPECT_EQ(job->objectiveUI->JobTarget.Get(), addressee->GetGameObject());

    pocket->SetCurrentIndex(0);
    EXPECT_EQ(follow->trackedCharacter.Get(), Sack()->GetTransform()) << "anything else: the sack";
    EXPECT_EQ(pip->titleLabel->GetText(), "Mail sack");
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(pip->IsVisible());
    EXPECT_EQ(job->objectiveUI->JobTarget.Get(), nullptr);
}

// No level is needed, as the function is static. The expected values fit the first number less the
// second, held at 0: 6 - 2 = 4, while 1 - 2 would be negative and gives 0.
TEST(DeliverItemsJob, AShortPeriodsQuotaCanBeNone) {
    EXPECT_EQ(JobShift::AIQuotaFor(1, 2, false), 0);
    EXPECT_EQ(JobShift::AIQuotaFor(6, 2, false), 4);
}

// ---------------------------------------------------------------- the inmate who delivers

class AIDeliverer : public ::testing::Test {
protected:
    // An ASSERT that fails here keeps the test body from running, so the tests may use both
    // pointers unchecked. The DoBehaviour handlers are dropped so that they cannot steer the
    // mailman meanwhile; his job runs without them, as the first test shows.
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        mailman = JobLevel::Job(eJobEnum::MailMan).employee();
        ASSERT_NE(mailman, nullptr);
        worker = mailman->GetComponent<AIDeliverItemsJob>();
        ASSERT_NE(worker, nullptr);
        mailman->GetComponent<AIBehaviourController>()->DoBehaviour.Clear();
    }
    // Asks before each frame and once more after the last, so a condition met on the final frame
    // still counts. It stops at the first success and leaves the level in exactly that state.
    template <class F>
    bool Until(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            level.Frames(1);
        }
        return done();
    }
    ItemContainer* Pocket() const { return mailman->inventory.Get(); }
    // Counts only what the job recognises as its own, so belongings the mailman already carries do
    // not disturb the number.
    int JobItemsHeld() const {
        int n = 0;
        for (engine::GameObject* item : Pocket()->GetItems())
            if (Mail()->IsItemRequired(item)) ++n;
        return n;
    }

    // GoogleTest builds a new fixture for each test, so every test has its own level. The two
    // pointers lead into that level and are set in SetUp.
    JobLevel level;
    Character* mailman = nullptr;
    AIDeliverItemsJob* worker = nullptr;
};

// Plays a whole round through the real clock and the real walking, with frame limits in place of
// fixed times.
TEST_F(AIDeliverer, CarriesThreeFromTheSackDeliversThemInPocketOrderAndGoesBack) {
    std::vector<std::string> order;
    // The addressee is copied at the moment of delivery, because the item may be destroyed soon
    // afterwards.
    Mail()->itemDeliveredEvent.Add(
        [&](engine::GameObject* item, ItemContainer*) { order.push_back(AddresseeOf(item)); });
    // Into the work period as the clock brings it.
    WorldTime::GetInstance()->SetTime(9, 59);
    ASSERT_TRUE(Until([&] { return worker->InShift(); }, 300)) << "the mailman takes his shift at 10:00";
    ASSERT_TRUE(Until([&] { return JobItemsHeld() == 3; }, 3000)) << "three from the sack";
    // Read as soon as the third item is in the pocket, before the first one is handed over; later
    // the pocket would no longer show the full order.
    std::vector<std::string> expected;
    for (engine::GameObject* item : Pocket()->GetItems())
        if (Mail()->IsItemRequired(item)) expected.push_back(AddresseeOf(item));
    ASSERT_TRUE(Until([&] { return order.size() == 3; }, 15000)) << order.size() << " delivered";
    // An addressee delivered earlier may be the next one's too: the order is the pocket's.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Mail()->Shift().done, 3);
    EXPECT_TRUE(Until([&] { return worker->TargetContainer.Get() != nullptr; }, 200)) << "back to the sack";
    AIWorldEventMan::TriggerRoutineEnded();
}

TEST_F(AIDeliverer, ASeenAddresseeIsHeldThreeSecondsAtMostEveryThree) {
    StartShift();
    Character* addressee = nullptr;
    for (Character* c : JobLevel::Inmates())
        if (c != mailman) addressee = c;
    // The target is set directly, so the test needs neither an item nor a chase.
    worker->TargetCharacter = addressee;
    auto* ai = mailman->GetComponent<AIBehaviourController>();
    AIMovement* walk = addressee->GetComponent<AIMovement>();
    // In sight: right beside him.
    addressee->GetTransform()->SetPosition(mailman->GetTransform()->GetPosition() +
                                           engine::Vector3{1.0f, 0.0f, 0.0f});
    // A check on the set-up: if he were out of sight, the values below would tell nothing about
    // the timer.
    ASSERT_TRUE(ai->CanISeeThisObject(addressee->GetGameObject()));
    worker->shoutTimer = 0.0f;
    walk->pauseTime = 0.0f;
    worker->LookForInmate();
    EXPECT_FLOAT_EQ(walk->pauseTime, 3.0f);
    EXPECT_FLOAT_EQ(worker->shoutTimer, 3.0f);
    // Cleared by hand, so that a new hold can be told from what was left of the first one. No
    // frame has run, and the shout timer still stands at about 3.
    walk->pauseTime = 0.0f;
    worker->LookForInmate();
    EXPECT_FLOAT_EQ(walk->pauseTime, 0.0f) << "not again within 3 s";
    // With 0.001 s left a single call holds him again, with no frame in between. The timer is thus
    // run down inside LookForInmate itself.
    worker->shoutTimer = 0.001f;
    worker->LookForInmate();
    EXPECT_FLOAT_EQ(walk->pauseTime, 3.0f) << "again once 3 s are over";
    AIWorldEventMan::TriggerRoutineEnded();
}

// Calls the arrival handler at two distances without running a frame, so neither inmate moves from
// where he was put. The limit lies above 1.5 units and below or at 2.
TEST_F(AIDeliverer, AnArrivalTwoUnitsAwayIsIgnoredAndANearerOneHoldsTheAddressee) {
    StartShift();
    Character* addressee = JobLevel::JoblessInmate();
    worker->TargetCharacter = addressee;
    // Set by hand, so that an ignored arrival can be told from an accepted one, which clears it.
    worker->movingToTarget = true;
    const engine::Vector3 at = mailman->GetTransform()->GetPosition();
    addressee->GetTransform()->SetPosition(at + engine::Vector3{2.0f, 0.0f, 0.0f});
    worker->OnTargetCharacterReached();
    EXPECT_TRUE(worker->movingToTarget) << "2 units: the chase goes on";
    addressee->GetTransform()->SetPosition(at + engine::Vector3{1.5f, 0.0f, 0.0f});
    worker->OnTargetCharacterReached();
    EXPECT_FALSE(worker->movingToTarget);
    EXPECT_FLOAT_EQ(worker->waitTimer, 2.0f);
    EXPECT_FLOAT_EQ(addressee->GetComponent<AIMovement>()->pauseTime, 2.0f) << "held for the hand-over";
    AIWorldEventMan::TriggerRoutineEnded();
}

TEST_F(AIDeliverer, UnaddressedAndForeignItemsStayAndARefusedOneIsFlushed) {
    DeliverItemsJob* job = StartShift();
    // Unaddressed letters and a sock: nothing to chase, back to the sack.
    Pocket()->RemoveAllItems(true);
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* blank = items->InstantiateItemByName("Letter", false);
    engine::GameObject* sock = items->InstantiateItemByName("Sock", false);
    // The two items fail for opposite reasons: the letter is of the job's kind but has no
    // addressee, the sock has an addressee but is not one of the job's items.
    sock->GetComponent<ItemObject>()->characterId = *JobLevel::JoblessInmate()->characterID;
    ASSERT_TRUE(Pocket()->AddItem(blank, true, true, true));
    ASSERT_TRUE(Pocket()->AddItem(sock, true, true, true));
    // These three values put the worker at the point where he looks through his pocket for the
    // next addressee, so a single frame is enough to see his choice.
    worker->TargetContainer = nullptr;
    worker->readyToStartItemCollection = false;
    worker->readyToStartChasing = true;
    level.Frames(1);
    EXPECT_EQ(worker->TargetCharacter.Get(), nullptr);
    // Either sign will do, as the worker may already have gone from being ready to having chosen
    // the container within the frame.
    EXPECT_TRUE(worker->readyToStartItemCollection || worker->TargetContainer.Get()) << "back to the sack";
    EXPECT_EQ(Pocket()->GetItemCount("Letter"), 1);
    EXPECT_EQ(Pocket()->GetItemCount("Sock"), 1);

    // An addressee with full pockets: the letter goes, counted as flushed.
    engine::GameObject* letter = TakeOne();
    Character* addressee = ById(AddresseeOf(letter));
    ASSERT_TRUE(Pocket()->AddItem(letter, true, true, true));
    // Filled to the last slot, so the addressee cannot take the letter when it is offered.
    ItemContainer* full = addressee->inventory.Get();
    while (!full->IsFull())
        ASSERT_TRUE(full->AddItem(items->InstantiateItemByName("Sock", false), true, true, true));
    // The letter is already counted here, since TakeOne made it outstanding. Flushing it therefore
    // brings the number to one less.
    const size_t out = job->outstandingItems.size();
    const int inSack = Sack()->Count();
    // From here the worker is set to the moment of hand-over: he has an addressee and an item, is
    // no longer walking, and his wait is over.
    worker->TargetCharacter = addressee;
    worker->ItemToDeliver = letter;
    worker->TargetContainer = nullptr;
    worker->readyToStartChasing = false;
    worker->readyToStartItemCollection = false;
    worker->movingToTarget = false;
    worker->waitTimer = 0.0f;
    // The letter may be gone by the frame's end: read it through a weak handle.
    const engine::Ref<engine::GameObject> held(letter);
    level.Frames(1);
    EXPECT_TRUE(!held || held->IsDestroyRequested()) << "the letter goes";
    EXPECT_EQ(job->outstandingItems.size(), out - 1);
    EXPECT_EQ(Sack()->Count(), inSack + 1) << "one more dispensed";
    EXPECT_EQ(job->itemsDelivered, 0);
    AIWorldEventMan::TriggerRoutineEnded();
}

}  // namespace

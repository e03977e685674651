// Item objects: decay and removal, the life timer, equipping, the simple queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

namespace {

// Checks ItemObject's own state over time: health and removal, the life timer, equipping and the
// queries. Make puts each item into one shared box, so removal shows both in the box's count and
// in the object's lifetime. Several effects only take place when the item updates, so the tests
// run frames between a call and its result.
class Item : public ::testing::Test {
protected:
    Item() {
        m_Box = engine::GameObject::Create("Desk")->AddComponent<ItemContainer>();
        m_Box->iMaxNumItems = 6;
    }
    ItemObject* Make(const std::string& name, int health, int decay) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        item->iItemHealth = health;
        item->iUsageDecay = decay;
        m_Box->AddItem(go, false, true, true);
        return item;
    }
    test::TestApp m_App;
    ItemContainer* m_Box = nullptr;
};

TEST_F(Item, BrokenByAUseIsGoneNextFrameUnlessATimedUseRuns) {
    ItemObject* spoon = Make("PlasticSpoon", 5, 10);
    ItemObject* pick = Make("Pick", 5, 10);
    // A Ref turns null once its object is destroyed. The raw pointers must not be used to ask that
    // question.
    engine::Ref<ItemObject> spoonRef(spoon), pickRef(pick);
    m_App.Frames(1);
    // 5 - 10 leaves -5: health is not held at zero, and the item stays in the box until a later
    // frame.
    spoon->ApplyDecay(false, false);
    pick->ApplyDecay(false, false);
    pick->bItemInUse = pick->bUseDigAnim = true;
    EXPECT_EQ(spoon->iItemHealth, -5);
    EXPECT_EQ(m_Box->Count(), 2) << "without the check the item stays for now";
    m_App.Frames(2);
    EXPECT_EQ(spoonRef.Get(), nullptr) << "removed and destroyed by its next frame";
    ASSERT_NE(pickRef.Get(), nullptr) << "a running timed use keeps it";
    // Ending the use is enough to lift the protection, although bUseDigAnim is still set.
    pick->bItemInUse = false;
    m_App.Frames(2);
    EXPECT_EQ(pickRef.Get(), nullptr);
    EXPECT_EQ(m_Box->Count(), 0);
}

TEST_F(Item, DecayOncePerFrameWhenAsked) {
    ItemObject* fork = Make("PlasticFork", 100, 10);
    m_App.Frames(1);
    // Two guarded calls in one frame cost 10 once, so 100 becomes 90. The unguarded call then
    // takes it to 80, even with the guard already set.
    fork->ApplyDecay(false, true);
    fork->ApplyDecay(false, true);
    EXPECT_EQ(fork->iItemHealth, 90);
    fork->ApplyDecay(false, false);
    EXPECT_EQ(fork->iItemHealth, 80) << "without the guard every call decays";
    m_App.Frames(1);
    fork->ApplyDecay(false, true);
    EXPECT_EQ(fork->iItemHealth, 70) << "a new frame clears the guard";
}

TEST_F(Item, LifeTimerKeepsTheFirstCallbackAndAPickUpCancelsIt) {
    ItemObject* sock = Make("Sock", 100, 0);
    m_App.Frames(1);
    std::vector<std::string> fired;
    sock->StartLifeTimer(0.1f, [&](engine::GameObject*) { fired.push_back("first"); });
    // A threshold of 0 would fire within the next three frames if it replaced the first one, so
    // the empty list shows that it was ignored.
    sock->StartLifeTimer(0.0f, [&](engine::GameObject*) { fired.push_back("second"); });
    m_App.Frames(3);
    EXPECT_TRUE(fired.empty()) << "the first threshold holds";
    m_App.Frames(6);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_GE(sock->ItemLifeTimer, 0.1f) << "the age stays after the call";

    // Clears the age left by the first run, which had already passed 0.1, before a new timer with
    // the same threshold starts.
    sock->OnPickupItem();
    sock->StartLifeTimer(0.1f, [&](engine::GameObject*) { fired.push_back("third"); });
    m_App.Frames(3);
    EXPECT_GT(sock->ItemLifeTimer, 0.0f);
    sock->OnPickupItem();
    EXPECT_EQ(sock->ItemLifeTimer, 0.0f);
    // Far more frames than the nine that were enough for the first callback, so a surviving third
    // one would have fired.
    m_App.Frames(20);
    EXPECT_EQ(fired.size(), 1u) << "a pick-up drops the pending callback";
    EXPECT_EQ(sock->ItemLifeTimer, 0.0f) << "no age without a pending callback";
}

TEST_F(Item, EquippingNeedsAnEquippableItem) {
    ItemObject* sock = Make("Sock", 100, 0);
    sock->OnItemEquipped();
    EXPECT_FALSE(sock->IsEquipped());
    ItemObject* shovel = Make("Shovel", 100, 0);
    shovel->bCanEquip = true;
    // Switched off first, so that the active state seen below can only come from equipping.
    shovel->GetGameObject()->SetActive(false);
    shovel->OnItemEquipped();
    EXPECT_TRUE(shovel->IsEquipped());
    EXPECT_TRUE(shovel->GetGameObject()->ActiveSelf());
    shovel->OnItemUnEquipped(false);
    EXPECT_FALSE(shovel->GetGameObject()->ActiveSelf());
}

TEST_F(Item, IllegalUseAndQueries) {
    ItemObject* sheet = Make("Bed Sheet", 100, 0);
    EXPECT_EQ(sheet->LocalisedName(), "BedSheet");
    sheet->eGiftValue = GiftValueEnum::Bad_Extream;
    EXPECT_FLOAT_EQ(sheet->GetOpinionValue(), -50.0f);
    sheet->eItemFunction = {ItemFunctionEnum::BedSheet, ItemFunctionEnum::Key};
    // The result is the position in the list, so Key gives 1 and a missing function gives -1. A
    // position of 0 is a match too, so it can't be read as a plain true or false.
    EXPECT_EQ(sheet->ItemHasFunctionality(ItemFunctionEnum::Key), 1);
    EXPECT_EQ(sheet->ItemHasFunctionality(ItemFunctionEnum::Dig), -1);
    sheet->bIsDigging = true;
    EXPECT_FALSE(sheet->IsInIllegalUse()) << "the flags count only during a use";
    sheet->bItemInUse = true;
    EXPECT_TRUE(sheet->IsInIllegalUse());
}

TEST_F(Item, FlushAndRemoveSelf) {
    ItemObject* sock = Make("Sock", 100, 0);
    std::vector<engine::GameObject*> flushed;
    ItemObject::itemFlushed.Add([&](engine::GameObject* go) { flushed.push_back(go); });
    sock->OnItemFlushed();
    EXPECT_EQ(flushed, std::vector<engine::GameObject*>{sock->GetGameObject()});
    // The event is static and the lambda refers to the local vector, so it is cleared before that
    // vector goes out of scope.
    ItemObject::ClearItemFlushedCallback();
    sock->RemoveSelfFromContainer(false);
    EXPECT_EQ(m_Box->Count(), 0);
    // The box no longer counts the sock, yet the sock still names the box: the parent link alone
    // does not prove that an item is inside.
    EXPECT_EQ(sock->GetParentContainer(), m_Box) << "the parent stays for a replacement";
}

}  // namespace

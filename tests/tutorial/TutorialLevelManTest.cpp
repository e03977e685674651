// The tutorial stage machine's key sets, its map-object registry and its object registry's
// missing keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/input_ui/InputUiFixture.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/TutorialLevelMan.h"

namespace {

using Keys = TutorialLevelMan::Keys;
using Obj = TutorialLevelMan::TutorialObjects;

// Checks the wordings the tutorial chooses for buttons, touch and controller, and the two
// registries that hand out its objects. The first test needs no scene: it reads the key sets from
// a plain instance and runs them through ChooseKey. The second fills the map-object registry
// through static calls and the object registry through an instance, where the first entry of a key
// wins and a missing one gives null. Because static entries outlive a test, it clears them before
// and after.
TEST(TutorialLevelManKeys, EachSetWordsEachControlType) {
    const TutorialLevelMan man;
    struct Case {
        // A reference into `man`, so the instance has to outlive the table.
        const Keys& keys;
        int controlType;  // 0 buttons, 1 touch, 2 controller
        const char* expected;
    };
    // The control type picks the wording's place in the set, and the first entry is the fallback.
    // For m_GoToHoleKey, type 2 would be a third entry; the set has two, so the first is used.
    const Case cases[] = {
        {man.m_openDeskKey, 0, "Text.Dream.Tut2"},
        {man.m_openDeskKey, 1, "Dream.Text.TouchMoveToDesk"},
        {man.m_openDeskKey, 2, "Text.Dream.Tut2_Controller"},
        {man.m_selectScrewdriver, 1, "Text.Dream.TutSelecScrewdriver"},
        {man.m_selectScrewdriver, 2, "Text.Dream.TutSelecScrewdriver_Controller"},
        // No touch wording: the default one.
        {man.m_collectItemsKey, 1, "Text.Dream.TutCollectItems"},
        // Two entries: the default with every scheme, a controller's included.
        {man.m_GoToHoleKey, 2, "Text.Dream.TutWearingGuardOutfitNew"},
        {man.m_EscapeKey, 1, "Text.Dream.Tut14"},
        {man.m_EqupiSockMaceInMenu, 2, "Text.Dream.TutEquipWeaponInMenu"},
        {man.m_LeaveHole, 2, "Text.Dream.TutLeaveHole_Controller"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialLevelInfoPanel::ChooseKey(c.keys, c.controlType), c.expected)
            << c.keys.front() << " with control type " << c.controlType;
    // The sizes are checked as well, because a third entry in the first set would end its fallback
    // for controllers.
    EXPECT_EQ(man.m_GoToHoleKey.size(), 2u);
    EXPECT_EQ(man.m_buySoapKey.size(), 3u);
}

class TutorialLevelManRegistry : public inputui::InputUiTest {};

TEST_F(TutorialLevelManRegistry, TheFirstMapObjectOfAKeyStaysAndAMissingEntryIsLoggedOnce) {
    TutorialLevelMan::ResetStatics();
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    TutorialLevelMan::AddItem("PlayerVent", first);
    // The second add is dropped without replacing the first, so the order in which map objects
    // register decides which one is found.
    TutorialLevelMan::AddItem("PlayerVent", second);
    EXPECT_EQ(TutorialLevelMan::GetTiledObject("PlayerVent"), first);
    EXPECT_EQ(TutorialLevelMan::GetTiledObject("OtherVent"), nullptr);

    TutorialLevelMan man;
    // The sink is in place before the first request, because the error is written on that request
    // and not repeated.
    engine::MemoryLogSink log;
    EXPECT_EQ(man.GetObject<engine::GameObject>(Obj::VentLayer), nullptr) << "never stored";
    // The repeated request still gives null but stays quiet, so code that asks in each frame
    // doesn't flood the log.
    EXPECT_EQ(man.GetObject<engine::GameObject>(Obj::VentLayer), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "once per key";
    EXPECT_TRUE(log.Contains("Requesting an object from m_objects that has not been added. key: VentLayer"));
    man.AddObject(Obj::Hole, first);
    man.AddObject(Obj::Hole, second);
    EXPECT_EQ(man.GetObject<engine::GameObject>(Obj::Hole), first) << "a key is never replaced";
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(second);
    // The static registry still holds pointers to the objects just destroyed, so it has to be
    // emptied before another test reads it.
    TutorialLevelMan::ResetStatics();
}

}  // namespace

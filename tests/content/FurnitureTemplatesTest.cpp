// The usable furniture of the map objects: each template offers a character state (or none) from
// every side with an activity that names its label, context icon and button text.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/ReadingTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/Localization.h"
#include "items/ItemInventory.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "world/ObjectCanSeeOver.h"

namespace {

struct Furniture {
    const char* name;
    const char* state;  // "" for none
    // Every side, or the one side a wall-mounted piece is used from.
    ObjectInteraction::InteractableSides sides = ObjectInteraction::InteractableSides::AllCompassDirections;
};

// The state class names a map object may name.
const std::set<std::string> kStateNames = {
    "SittingState",       "SleepingState",      "ReadingState",        "HidingState",
    "OpenContainerState", "DeskOpenState",      "TimingWorkoutState",  "UsingTreadmillState",
    "UsingWeightsState",  "OnZipWireState",     "CleaningUpState",     "PayphoneState",
    "JobBoardState",      "CustomMessageState", "TutorialObjectState",
};

// Map objects that nobody uses through a context button.
const std::set<std::string> kNotUsable = {
    "Bars", "Camera", "Counter", "Door", "Door_Cell", "Door_Outer", "Door_Solitary", "Door_Staff",
    "Door_Work", "Shelf", "Shower", "Table", "VentCover", "Weapon_New", "CheckpointGate",
    // Nothing is done at a sink: it only stands in the way.
    "Sink", "ToiletFlood", "ToiletFloodWater",
    // Cleaned with a tool, broken with one: no offer of their own.
    "DirtyFloor", "Weeds", "Crate",
    // Security: walked through, stepped on, or only seen.
    "ElectricFenceH", "ElectricFenceV", "GuardTower", "MetalDetector", "Mine", "Spotlight",
    // The tutorial's markers: the desk's spot and the yard's dug hole.
    "XMarksTheSpot", "DigHole"};

const Furniture kFurniture[] = {
    {"Bed", "SleepingState"},
    {"Bed_Medi", "SleepingState"},
    {"Bed_Solitary", "SleepingState"},
    {"Chair", "SittingState"},
    {"Desk", "OpenContainerState"},
    {"Toilet", "OpenContainerState"},
    {"PunchBag", "TimingWorkoutState"},
    {"SpeedBag", "TimingWorkoutState"},
    {"Treadmill", "UsingTreadmillState"},
    {"WeightBench", "UsingWeightsState"},
    {"Workbench", "OpenContainerState"},
    {"Food_Tray_1", ""},
    {"Oven", ""},
    {"FoodCrate", ""},
    {"LaundryBasket", ""},
    {"WashingMachine", ""},
    {"LaundryShelf", ""},
    {"ToolDesk", "OpenContainerState"},
    {"MailSack", ""},
    {"LaundryCart", "HidingState"},
    {"Laundry_Clean", ""},
    {"Laundry_Bin", ""},
    {"CheckpointWindow", ""},
    {"Payphone", "PayphoneState"},
    {"JobBoard", "JobBoardState"},
    {"Visitation", "SittingState"},
    {"VisitorChair", "SittingState"},
    {"Television", "", ObjectInteraction::InteractableSides::Below},
    {"Generator", ""},
    {"Bookshelf", "ReadingState", ObjectInteraction::InteractableSides::Right},
    {"NoticeBoard", "CustomMessageState", ObjectInteraction::InteractableSides::Below},
    {"TutorialNoticeBoard", "TutorialObjectState", ObjectInteraction::InteractableSides::Below},
    {"ZipWire", "OnZipWireState"},
};

class FurnitureTemplates : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    test::TestApp m_App;

    engine::GameObject* Make(const std::string& name) {
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/" + name);
        if (!t) return nullptr;
        return engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false).front();
    }
};

TEST_F(FurnitureTemplates, EveryUsablePieceOffersItsStateWithItsActivity) {
    for (const Furniture& f : kFurniture) {
        SCOPED_TRACE(f.name);
        engine::GameObject* go = Make(f.name);
        ASSERT_NE(go, nullptr);
        const auto* interaction = go->GetComponent<ObjectInteraction>();
        const auto* info = go->GetComponent<ActivityInfo>();
        ASSERT_NE(interaction, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(interaction->characterStateHandler, f.state);
        if (*f.state) EXPECT_EQ(kStateNames.count(f.state), 1u) << "a state class name";
        EXPECT_EQ(interaction->GetInteractableSides(), f.sides);
        EXPECT_FALSE(info->InteractionIcon.empty());
        for (const std::string& key : {info->ActivityUI, info->InteractionLabel})
            EXPECT_TRUE(Localization::Exists(key)) << key;
        // A container state needs a view to show the contents in and an inventory to show.
        if (std::string(f.state) == "OpenContainerState") {
            // Desks open the desk view, titled with the owner's name.
            const std::string name = f.name;
            EXPECT_EQ(info->UI_Controller_Name, name == "Desk"     ? "DeskUIController"
                                                : name == "Toilet" ? "ToiletView"
                                                                   : "ContainerView");
            EXPECT_NE(go->GetComponent<ItemInventory>(), nullptr);
        }
    }
}

// Low furniture, the serving counter's trays and the toilets among it, lets sight pass over it.
TEST_F(FurnitureTemplates, LowFurnitureIsSeenOver) {
    for (const char* name : {"Table", "Chair", "Bed", "Bed_Medi", "Bed_Solitary", "Desk", "Counter",
                             "WeightBench", "Workbench", "Food_Tray_1", "Toilet", "Laundry_Bin"}) {
        engine::GameObject* go = Make(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_NE(go->GetComponent<ObjectCanSeeOver>(), nullptr) << name;
    }
}

// The sink is solid and offers nothing; a reading spot carries its tuning.
TEST_F(FurnitureTemplates, TheSinkOffersNothingAndTheBookshelfIsAReadingSpot) {
    engine::GameObject* sink = Make("Sink");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetComponent<ObjectInteraction>(), nullptr);
    EXPECT_EQ(sink->GetComponent<ActivityInfo>(), nullptr);
    engine::GameObject* shelf = Make("Bookshelf");
    ASSERT_NE(shelf, nullptr);
    const auto* spot = shelf->GetComponent<ReadingTarget>();
    ASSERT_NE(spot, nullptr);
    EXPECT_NE(spot->rewardAudio, nullptr) << "a page sound";
    EXPECT_EQ(shelf->GetComponent<ObjectInteraction>()->interactingText, "Text.Activity.Reading");
    EXPECT_TRUE(Localization::Exists("Text.Activity.Reading"));
}

TEST_F(FurnitureTemplates, NoMapObjectIsLeftOutOfTheFurnitureList) {
    std::set<std::string> listed = kNotUsable;
    for (const Furniture& f : kFurniture) listed.insert(f.name);
    const std::filesystem::path folder(test::DataPath("Resources/Prefabs/MapObjects"));
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        EXPECT_EQ(listed.count(entry.path().stem().string()), 1u)
            << entry.path().filename() << ": usable furniture or not?";
    }
}

}  // namespace

// The controller objects and remote bindings of the title and level scenes, played on a desktop.
#include <gtest/gtest.h>

#include "InputUiFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UICamera.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FireTVRemoteInput.h"

namespace {

using inputui::InputUiTest;

// Loads the real title and level scenes and checks that their controller mapping and remote
// bindings work as placed there. Input goes in as keyboard or pad events, runs through a frame and
// is read back from the ControllerMapping instance. The device model has to be set before a scene
// loads, and the mapping made by the title scene is expected to outlive the move to the level.
class ShippedScenesTest : public InputUiTest {
public:
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the tests
    // check the instance again before using it.
    void Load(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::SceneExists(scene)) << scene;
        engine::SceneManager::LoadScene(scene);
        Frame(2);
        ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), scene);
    }
};

TEST_F(ShippedScenesTest, TheRemoteIsPlayedWithTheKeyboardOnAnEmulatedTvBox) {
    engine::DeviceInfo::SetModel("AFTMM");
    Load("TitleScene");
    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->isRunningFireTV());
    EXPECT_TRUE(engine::UICamera::HasCustomInput()) << "the scene's controller UI binding";

    // Arrows are the d-pad.
    Key(SDLK_UP, true);
    // Two arrows together make a diagonal, scaled to length one: each axis gets 1 / √2, about
    // 0.707, and left is negative.
    Key(SDLK_LEFT, true);
    Frame();
    EXPECT_FLOAT_EQ(mapping->GetAxis("Vertical"), 0.707f);
    EXPECT_FLOAT_EQ(mapping->GetAxis("Horizontal"), -0.707f);
    Key(SDLK_UP, false);
    Key(SDLK_LEFT, false);
    // The Select key is the centre button; Escape is Back.
    Key(SDLK_SELECT, true);
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(mapping->GetButtonDown("Action"));
    EXPECT_TRUE(mapping->GetButtonDown("UIselect"));
    EXPECT_TRUE(mapping->GetButtonDown("UIcancel"));
    Key(SDLK_SELECT, false);
    Key(SDLK_ESCAPE, false);
    Frame();

    // The menu key: a short press pauses, a hold of a second selects the fist.
    Key(SDLK_MENU, true);
    Frame();
    Key(SDLK_MENU, false);
    Frame();
    EXPECT_TRUE(mapping->GetButtonUp("Pause"));
    EXPECT_FALSE(mapping->GetButtonUp("SelectFist"));
    // The key stays down for 90 frames, longer than the hold needs. SelectFist must come once
    // while still held and not repeat, and adding up the bools counts it.
    Key(SDLK_MENU, true);
    int longPresses = 0;
    int pauses = 0;
    for (int i = 0; i < 90; ++i) {
        Frame();
        longPresses += mapping->GetButtonUp("SelectFist");
        pauses += mapping->GetButtonUp("Pause");
    }
    // Letting go after a long press must not count as a short one, so the release frame is added
    // to the pauses as well.
    Key(SDLK_MENU, false);
    Frame();
    pauses += mapping->GetButtonUp("Pause");
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(pauses, 0);
}

TEST_F(ShippedScenesTest, TheMappingAndItsFocusSurviveTheLevelLoad) {
    Load("TitleScene");
    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    EXPECT_FALSE(mapping->isRunningFireTV());
    Connect(101, "Pad A");
    Frame();
    ASSERT_TRUE(mapping->isControllerFocused());

    // The same pointer after the load shows that the title's mapping was kept, not replaced by an
    // equal one with its focus lost.
    Load("GameScene");
    EXPECT_EQ(ControllerMapping::instance(), mapping);
    EXPECT_TRUE(mapping->isControllerFocused());
    // The level scene brings its own object of this name. The object stays among the roots, but
    // its component must be gone, or two mappings would compete.
    engine::GameObject* levelCopy = nullptr;
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (go->GetName() == "ControllerMapping") levelCopy = go;
    }
    ASSERT_NE(levelCopy, nullptr);
    EXPECT_EQ(levelCopy->GetComponent<ControllerMapping>(), nullptr) << "the level's copy removed itself";

    FireTVRemoteInput* remote = FireTVRemoteInput::Instance();
    ASSERT_NE(remote, nullptr);
    // Unlike the mapping, the remote belongs to the newly loaded scene, so its key bindings are
    // the level's.
    EXPECT_EQ(remote->GetGameObject()->GetScene(), engine::SceneManager::GetActiveScene());
    EXPECT_EQ(remote->EquipKey, RemoteKeyCode::MenuLongPress) << "the level's bindings";
    EXPECT_TRUE(engine::UICamera::HasCustomInput());
}

}  // namespace

// The new-game set-up flow of the title scene: one screen function a frame, screens switched
// through the curtain, and the way out to the intro or loading scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// At start the selected map's property "BlockCustomisation" is applied (text true in any case:
// the map is not customisable; anything else changes nothing), the curtain is put closed and
// opened onto m_character_customisation, and the game time scale is set to 1. Each frame the
// screen function runs, then a release of "UIcancel" goes Back.
class MapData;

class GameCustomisation : public engine::Component {
public:
    using VoidFunction = std::function<void()>;

    static constexpr const char* kBlockCustomisation = "BlockCustomisation";
    static constexpr const char* kTitleScene = "TitleScene";
    static constexpr const char* kLoadingScene = "Loading";

    // Scene data: the customisation screen's root.
    engine::Ref<engine::GameObject> m_character_customisation;

    // State.
    VoidFunction m_update;
    engine::Ref<engine::GameObject> m_current_screen_go;
    engine::Ref<engine::GameObject> m_back_screen_go;
    VoidFunction m_back_enter_function;

    // The one active flow controller of the loaded scenes; null when none.
    static GameCustomisation* Find();
    // The map's intro scene, or "Loading" when it names none or one that does not exist (logged).
    static std::string IntroOrLoadingScene(const MapData* map);

    void SetIsCustomisable();
    // The curtain closes, swaps prev_screen off and new_screen on, and opens; their tweens play.
    void GotoScreen(engine::GameObject* new_screen, VoidFunction new_screen_enter,
                    engine::GameObject* prev_screen);
    // Every tween on the screen object forward or in reverse; nothing for none.
    static void PlayTweens(engine::GameObject* screen, bool bPlayForwards);
    // To the back screen; without one, outside the title scene, the curtain closes for the title.
    void Back();
    void EnterCustomiseSelf();
    void CustomiseSelf() {}
    // Closes the curtain and leaves for the level once it is shut.
    void EnterLoadGame();
    // Screen functions: each waits for the curtain to stop, then leaves the scene.
    void LoadGame();
    void LoadTitleScreen();

    static void DescribeFields(engine::FieldTable<GameCustomisation>& f);

    void Start() override;
    void Update() override;

private:
    static bool CurtainMoving();
    static void CloseCurtain();
};

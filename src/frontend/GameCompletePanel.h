// The title screen's panel for a player who has escaped from every prison, with its share picture.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"

class TitleScreen;

// When it starts it makes the share picture from its camera's render texture once the panel has
// faded in (nothing without a UI rect on its object, the camera or its texture). Posting and
// saving do nothing until the picture exists.
class GameCompletePanel : public engine::Component {
public:
    static constexpr const char* kAlbum = "VedudevedaComplete";
    static constexpr size_t kMaxFileNameBytes = 64;
    static constexpr int kShareWidth = 640;
    static constexpr int kShareHeight = 360;

    engine::Ref<TitleScreen> m_TitleScreen;
    engine::Ref<engine::UIButton> m_TwitterButton;
    engine::Ref<engine::UIButton> m_ToDeviceButton;
    engine::Ref<engine::GameObject> m_SavedToDeviceDialog;
    engine::Ref<engine::Camera> m_ShareImageCamera;
    std::optional<std::vector<uint8_t>> m_SharePNG;

    void OnCloseButton();
    void OnTwitterButton();
    void OnSaveToDeviceButton();
    void OnSavedToDeviceDialogOK();

    // The player's name + "_" + the time as "yyyy-M-dd-HH-mm-ss" (month without a leading zero),
    // made safe as a file name.
    static std::string PictureFileName(const std::string& playerName, const std::tm& localTime);

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<GameCompletePanel>& f);

private:
    engine::Routine MakeSharePicture();
    engine::Routine SaveToDevice();
};

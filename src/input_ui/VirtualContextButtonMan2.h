// The context buttons: each stands for several actions and shows the first one that is offered.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "input_ui/VirtualButtonMan.h"

// The player offers actions by name (SetContextButton: icon sprite name, label key, picture,
// enabled). Each frame every button takes the first name of its list whose action has an icon
// name or a picture, and a press is reported for every name of the button's list, not only the
// one it shows. Buttons fade between an idle look (background alpha kMinAlpha, not pressable)
// and full view in unscaled time, so the fades run while the game is paused.
//
// A button's parts, found when the group starts: the background is the first sprite on or under
// the button (inactive ones included) and the icon the second (neither when there is only one);
// the picture is the first picture widget and the label the first label. The toolkit button
// (whose normal colour carries the fade) is the first UIButton under the button; it should not
// hold the background, or taking the button's colours would also set the background's alpha.
//
// Positions: after any change of content or fade, the buttons that show something (or whose
// background is not fully faded) take, in order, the local position and scale of the positioners
// 0, 1, 2...; with kMinAlpha above 0 button i always sits on positioner i. Buttons beyond the
// positioner list keep their place.
//
// Placement: Fixed leaves the group where its anchors put it, at scale 1 (set at the next show);
// Floating switches the anchors off, scales the group to kFloatingScale and follows a world point
// (ShowButtons, UpdatePosition); switching back to Fixed gives the anchors back.
class VirtualContextButtonMan2 : public VirtualButtonMan {
public:
    enum class InteractionMode { Fixed = 0, Floating = 1 };

    // What an offered action looks like; kept for every action name ever offered.
    struct ActionData {
        std::string theIconName;                   // sprite name; "" for none
        std::string theLabel;                      // localisation key; "" for none
        std::shared_ptr<engine::Sprite> theIcon2;  // picture shown instead of the icon; null for none
        bool bEnabled = false;
        bool operator==(const ActionData&) const = default;
    };

    // The state of one button.
    struct ButtonData {
        engine::Ref<VirtualButton> theButton;
        std::string theIconName;
        std::string theLabel;
        std::shared_ptr<engine::Sprite> theIcon2;
        bool bEnabled = false;
        engine::Ref<engine::UIButton> theUIButton;
        engine::Ref<engine::UISprite> theUIBackground;
        engine::Ref<engine::UISprite> theUIIcon;
        engine::Ref<engine::UI2DSprite> theUIIcon2;
        engine::Ref<engine::UILabel> theUILabel;
        // A fade is running.
        bool bDirty = false;
        // Background alpha change per second of the running fade (negative: fading out).
        float fadeRate = 0.0f;
    };

    static constexpr float kFloatingScale = 0.65f;
    // A fade rate that ends the fade in the next frame.
    static constexpr float kImmediateRate = 9999999.0f;

    // Adds the action's look, or replaces it when any value differs; the buttons pick the change
    // up in the next frame.
    void SetContextButton(const std::string& theAction, const std::string& theContextIcon,
                          const std::string& theContextLabel, std::shared_ptr<engine::Sprite> theContextIcon2,
                          bool bEnabled);
    // The action has a look, is enabled and has a label key (whether or not a button shows it).
    bool IsButtonVisible(std::string_view theAction) const;
    // Nothing when the group already is in that state or has no buttons yet. Hiding fades every
    // button to idle (immediately: in the next frame); showing fades in the buttons with content
    // (immediately: in the next frame) and, in Floating placement, puts the group over the world
    // point at kFloatingScale (Fixed: scale 1).
    void ShowButtons(bool setVisible, bool immediately, engine::Vector3 position);
    // Floating only: the group stands at the UI point over the world position.
    void UpdatePosition(engine::Vector3 position);
    void SetInteractionMode(InteractionMode mode);
    InteractionMode GetInteractionMode() const { return m_CurrentInteractionMode; }
    bool IsShown() const { return m_Active; }

    // Gives button i its content and starts its fade when the group is shown; indexes outside
    // the buttons are ignored.
    void SetButtonIcon(int buttonIndex, const std::string& iconName, const std::string& label,
                       std::shared_ptr<engine::Sprite> icon2, bool enabled);
    // The idle look: background at kMinAlpha (the button deactivated when that is 0), the
    // toolkit button disabled with its normal colour at kMinAlpha, the picture widget off.
    void SetButtonInactive(int buttonIndex);
    // Normal (enabled) or Disabled look at once, then every widget under the toolkit button
    // takes its normal colour, or its disabled colour with the normal colour's alpha.
    void SetButtonState(engine::UIButton* theButton, bool bEnable);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<VirtualContextButtonMan2>& f);

    // Data fields.
    std::vector<engine::Ref<engine::UIWidget>> m_ButtonPositioners;
    // Background alpha of an idle button; 0 makes idle buttons disappear.
    float kMinAlpha = 0.6f;
    // Background alpha per second while fading in and out.
    float kFadeInRate = 15.0f;
    float kFadeOutRate = 7.0f;

    // Run-time state.
    std::vector<ButtonData> m_ButtonContextData;
    bool m_Active = false;
    InteractionMode m_CurrentInteractionMode = InteractionMode::Fixed;
    engine::Ref<engine::UIWidget> m_TheWidget;
    std::map<std::string, ActionData, std::less<>> m_ButtonActionData;

private:
    // The group's start step: one ButtonData per button, idle looks. Runs once, when the group
    // starts or at an earlier first show.
    void MakeButtonData();
    bool ValidIndex(int i) const { return i >= 0 && i < static_cast<int>(m_ButtonContextData.size()); }
    // The background's alpha scaled to 0..1 between kMinAlpha and 1.
    float Normalised(float alpha) const;
    void SaveOrRestoreAnchors();
    void LayoutButtons();

    struct SavedSide {
        engine::Ref<engine::Transform> target;
        float relative = 0.0f;
        int absolute = 0;
    };
    struct SavedAnchors {
        bool saved = false;
        SavedSide sides[4];
    };
    SavedAnchors m_Anchors;
    bool m_bButtonDataMade = false;
};
ENGINE_ENUM_NAMES(VirtualContextButtonMan2::InteractionMode, Fixed, Floating)

// The touch-interface data of an interactive map object: its label and context buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Sprite;
}

class ActivityInfo : public engine::Component {
public:
    // Text key of the label shown over the object while it is the player's target ("" for none);
    // also the desk view's default header.
    std::string ActivityUI;
    // Name of the inventory view under "UI Root" that shows the object's contents; "" for none.
    std::string UI_Controller_Name;
    // The main context button: icon name, label key and an item picture.
    std::string InteractionIcon;
    std::string InteractionLabel;
    const engine::Sprite* InteractionIcon2 = nullptr;
    // The same for the alternative button.
    std::string AltInteractionIcon;
    std::string AltInteractionLabel;
    const engine::Sprite* AltInteractionIcon2 = nullptr;
    // Whether each triple may be shown.
    bool InteractionInfoIsValid = true;
    bool AltInteractionInfoIsValid = true;

    // Stores the triple; valid when the icon or the label is not empty or the picture is set.
    void SetContextInteractions(const std::string& interactionIcon, const std::string& interactionLabel,
                                const engine::Sprite* interactionIcon2);
    void InvalidateContextInteractions();
    void SetContextAltInteractions(const std::string& altInteractionIcon,
                                   const std::string& altInteractionLabel,
                                   const engine::Sprite* altInteractionIcon2);
    void InvalidateContextAltInteractions();

    static void DescribeFields(engine::FieldTable<ActivityInfo>& f);
};

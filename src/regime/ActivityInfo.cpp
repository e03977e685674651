// Context-button data.
#include "regime/ActivityInfo.h"

#include "engine/core/ComponentRegistry.h"

// Keeps two separate triples of icon name, label key and item picture, one for each context
// button, with a flag per triple that tells whether it may be shown. A setter replaces its whole
// triple and works out the flag from it, while an invalidate call lowers the flag and empties the
// triple. The pictures are plain pointers that own nothing, and they are left out of the field
// table.
void ActivityInfo::DescribeFields(engine::FieldTable<ActivityInfo>& f) {
    ENGINE_FIELD(f, ActivityUI);
    ENGINE_FIELD(f, UI_Controller_Name);
    ENGINE_FIELD(f, InteractionIcon);
    ENGINE_FIELD(f, InteractionLabel);
    ENGINE_FIELD(f, AltInteractionIcon);
    ENGINE_FIELD(f, AltInteractionLabel);
    ENGINE_FIELD(f, InteractionInfoIsValid);
    ENGINE_FIELD(f, AltInteractionInfoIsValid);
}

ENGINE_REGISTER_COMPONENT(ActivityInfo)

void ActivityInfo::SetContextInteractions(const std::string& interactionIcon,
                                          const std::string& interactionLabel,
                                          const engine::Sprite* interactionIcon2) {
    InteractionIcon = interactionIcon;
    InteractionLabel = interactionLabel;
    InteractionIcon2 = interactionIcon2;
    // One part is enough: a label without an icon is valid, but "", "" and null give an invalid
    // triple.
    InteractionInfoIsValid = !interactionIcon.empty() || !interactionLabel.empty() || interactionIcon2;
}

void ActivityInfo::InvalidateContextInteractions() {
    InteractionInfoIsValid = false;
    InteractionIcon.clear();
    InteractionLabel.clear();
    // Dropped too, so no pointer stays behind to the picture of an item that may be gone.
    InteractionIcon2 = nullptr;
}

void ActivityInfo::SetContextAltInteractions(const std::string& altInteractionIcon,
                                             const std::string& altInteractionLabel,
                                             const engine::Sprite* altInteractionIcon2) {
    AltInteractionIcon = altInteractionIcon;
    AltInteractionLabel = altInteractionLabel;
    AltInteractionIcon2 = altInteractionIcon2;
    AltInteractionInfoIsValid =
        !altInteractionIcon.empty() || !altInteractionLabel.empty() || altInteractionIcon2;
}

void ActivityInfo::InvalidateContextAltInteractions() {
    AltInteractionInfoIsValid = false;
    AltInteractionIcon.clear();
    AltInteractionLabel.clear();
    AltInteractionIcon2 = nullptr;
}

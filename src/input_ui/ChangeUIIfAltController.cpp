// The layout-dependent key or sprite.
#include "input_ui/ChangeUIIfAltController.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/ControllerMapping.h"

// Matches a label key or a sprite name to the controller layout whenever the object is enabled.
// Awake finds both widgets, then OnEnable asks ControllerMapping for the layout and changes one of
// them, the label taking precedence. Nothing here listens for layout changes, so a later switch
// takes effect at the next enabling.
ENGINE_REGISTER_COMPONENT(ChangeUIIfAltController)

void ChangeUIIfAltController::DescribeFields(engine::FieldTable<ChangeUIIfAltController>& f) {
    ENGINE_FIELD(f, spriteNameNormal);
    ENGINE_FIELD(f, spriteNameAlt);
}

void ChangeUIIfAltController::Awake() {
    localizeString = GetComponent<UILocalize>();
    spriteElement = GetComponent<engine::UISprite>();
}

void ChangeUIIfAltController::OnEnable() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    if (!mapping) return;
    const bool isAlt = mapping->alternativeControls();
    if (localizeString) {
        MakeSureLocalizeKeyEndsInAlt(isAlt);
    } else if (engine::UISprite* sprite = spriteElement.Get();
               sprite && !spriteNameNormal.empty() && !spriteNameAlt.empty()) {
        sprite->SetSpriteName(isAlt ? spriteNameAlt : spriteNameNormal);
    }
}

void ChangeUIIfAltController::MakeSureLocalizeKeyEndsInAlt(bool isAlt) {
    UILocalize* localize = localizeString.Get();
    if (!localize) return;
    std::string& key = localize->key;
    const std::string suffix = kAltSuffix;
    const bool endsInAlt = key.size() >= suffix.size() && key.ends_with(suffix);
    if (isAlt && !endsInAlt) {
        key += suffix;
    } else if (!isAlt && endsInAlt) {
        // The key ends in the suffix here, so rfind hits that last one and earlier ones stay:
        // "A_ALT_B_ALT" becomes "A_ALT_B".
        key.erase(key.rfind(suffix));
    }
}

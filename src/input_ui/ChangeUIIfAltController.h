// A label key or a sprite that follows the controller layout (standard or alternative).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"
#include "framework/UILocalize.h"

// When enabled, with a controller mapping: a UILocalize's key ends in "_ALT" exactly while the
// alternative layout is on (only the key changes; the label shows it when it next localises);
// without one, a sprite with both names set shows spriteNameAlt or spriteNameNormal.
class ChangeUIIfAltController : public engine::Component {
public:
    static constexpr const char* kAltSuffix = "_ALT";

    // Appends "_ALT" to the key when isAlt and it does not end with it; otherwise removes the key's
    // last "_ALT" when the key ends with it.
    void MakeSureLocalizeKeyEndsInAlt(bool isAlt);

    void Awake() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<ChangeUIIfAltController>& f);

    engine::Ref<UILocalize> localizeString;
    engine::Ref<engine::UISprite> spriteElement;
    std::string spriteNameNormal;
    std::string spriteNameAlt;
};

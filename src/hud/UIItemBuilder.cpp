// Stat pop-ups over characters.
#include "hud/UIItemBuilder.h"

#include <string>

#include "engine/core/Log.h"

void UIItemBuilder::ShowStatAdjustment(engine::GameObject* character, std::string_view text,
                                       eStatDisplayType displayType) {
    if (!character) return;
    static constexpr const char* kKinds[] = {"positive", "negative", "neutral"};
    const int kind = static_cast<int>(displayType);
    engine::Log::Debug("stat pop-up \"" + std::string(text) + "\" (" +
                           (kind >= 0 && kind < 3 ? kKinds[kind] : "?") + ") over " + character->GetName() +
                           ": no pop-up layer",
                       "HUD");
}

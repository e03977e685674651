// Tile health labels, kept by tile object until the HUD draws them, and stat pop-ups.
#include "hud/UIItemBuilder.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {
std::unordered_map<int, UIItemBuilder::TileHealthLabel>& Labels() {
    static std::unordered_map<int, UIItemBuilder::TileHealthLabel> labels;
    return labels;
}
}  // namespace

void UIItemBuilder::SetTileHealth(engine::GameObject* tileObject, std::string_view physicsLayerName,
                                  int health, int maxHealth, bool isTile) {
    if (!tileObject) return;
    if (health <= 0) {
        RemoveTileHealth(tileObject, physicsLayerName);
        return;
    }
    Labels()[tileObject->GetInstanceID()] = {std::string(physicsLayerName), health, maxHealth, isTile};
    engine::Log::Debug("tile health " + std::to_string(health) + "/" + std::to_string(maxHealth) + " (" +
                           std::string(physicsLayerName) + ")",
                       tileObject->GetName());
}

void UIItemBuilder::RemoveTileHealth(engine::GameObject* tileObject, std::string_view physicsLayerName) {
    if (!tileObject) return;
    if (Labels().erase(tileObject->GetInstanceID()) > 0) {
        engine::Log::Debug("tile health label removed (" + std::string(physicsLayerName) + ")",
                           tileObject->GetName());
    }
}

std::optional<UIItemBuilder::TileHealthLabel> UIItemBuilder::GetTileHealthLabel(
    const engine::GameObject* tileObject) {
    if (!tileObject) return std::nullopt;
    auto it = Labels().find(tileObject->GetInstanceID());
    if (it == Labels().end()) return std::nullopt;
    return it->second;
}

void UIItemBuilder::ClearTileHealthLabels() {
    Labels().clear();
}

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

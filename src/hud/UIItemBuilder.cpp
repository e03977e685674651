// Tile health labels, kept by tile object until the HUD draws them; stat pop-ups; speech bubble
// stacking.
#include "hud/UIItemBuilder.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "input_ui/SpeechBox.h"

std::map<std::string, std::vector<engine::Ref<SpeechBox>>> UIItemBuilder::m_SpeechBoxes;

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

void UIItemBuilder::ShowMapObjectName(engine::GameObject* mapObject, bool bForceAlwaysShow) {
    if (!mapObject) return;
    engine::Log::Debug(std::string("map object label shown") + (bForceAlwaysShow ? " (forced)" : ""),
                       mapObject->GetName());
}

void UIItemBuilder::HideMapObjectName(engine::GameObject* mapObject) {
    if (!mapObject) return;
    engine::Log::Debug("map object label hidden", mapObject->GetName());
}

void UIItemBuilder::ShowingSpeechBox(SpeechBox* box) {
    if (!box) return;
    for (auto& [layer, list] : m_SpeechBoxes) {
        auto it = std::find_if(list.begin(), list.end(),
                               [box](const engine::Ref<SpeechBox>& r) { return r.Get() == box; });
        if (it == list.end()) continue;
        engine::Ref<SpeechBox> shown = *it;
        list.erase(it);
        list.push_back(shown);
        int depth = 0;
        for (const engine::Ref<SpeechBox>& ref : list) {
            SpeechBox* b = ref.Get();
            if (!b) continue;
            if (engine::UISprite* s = b->UI_Sprite.Get()) s->SetDepth(depth);
            if (engine::UILabel* l = b->Label.Get()) l->SetDepth(depth + 1);
            depth += kSpeechBoxDepthStep;
        }
        return;
    }
}

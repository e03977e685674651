// The world labels' speech bubbles, health labels of damaged tiles and objects, and stat pop-ups.
#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/Localization.h"
#include "hud/ObjectHealth.h"
#include "hud/UIDamage.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/SpeechBox.h"

namespace {
// Creates and tracks what the label layers show besides names. Speech bubbles sit in a list per
// layer whose order is their drawing order, so each change to it is followed by LayerSpeechBoxes,
// which turns positions into panel depths. Health labels are kept in maps keyed by the instance id
// of the tracked object; setting health creates, updates or removes them. Stat pop-ups are made
// from a loaded template, handed their content once and not tracked afterwards.
constexpr const char* kLog = "UIItemBuilder";
}  // namespace

// ---------------------------------------------------------------- speech bubbles

SpeechBox* UIItemBuilder::CreateSpeechBox(engine::GameObject* parent, const std::string& key) {
    if (!parent) return nullptr;
    return CreateSpeechBox(LayerOf(parent), parent, key);
}

SpeechBox* UIItemBuilder::CreateSpeechBox(int iLayerIndex, engine::GameObject* parent,
                                          const std::string& key) {
    if (!CheckValidLayer(iLayerIndex) || !m_SpeechBoxTemplate) return nullptr;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(iLayerIndex)];
    engine::InstantiateOptions options;
    options.parent = layer.m_Root->GetTransform();
    engine::GameObject* go = engine::Instantiate(m_SpeechBoxTemplate, options);
    if (!go) return nullptr;
    SpeechBox* box = go->GetComponent<SpeechBox>();
    // Without the component the instance could not be tracked, so it is destroyed instead of being
    // left under the panel.
    if (!box) {
        engine::Log::Error("the speech-bubble template has no SpeechBox", kLog);
        engine::Destroy(go);
        return nullptr;
    }
    box->Parent = parent;
    box->Text(key);
    // Appending puts the new bubble on top: with two live bubbles in the list it takes index 2,
    // and the call below makes that its depth.
    layer.m_SpeechBoxes.emplace_back(box);
    LayerSpeechBoxes(iLayerIndex);
    return box;
}

// Moves the bubble to the end of its list and renumbers: with A, B, C in the list, showing A gives
// B, C, A at depths 0, 1, 2. A bubble found on no layer is ignored.
void UIItemBuilder::ShowingSpeechBox(SpeechBox* sBox) {
    if (!sBox) return;
    for (size_t n = 0; n < m_TextRoots.size(); ++n) {
        auto& list = m_TextRoots[n].m_SpeechBoxes;
        for (size_t k = list.size(); k-- > 0;) {
            if (list[k].Get() != sBox) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
            list.emplace_back(sBox);
            LayerSpeechBoxes(static_cast<int>(n));
            // The list has just been changed under the loop, so the search must end here.
            return;
        }
    }
}

void UIItemBuilder::LayerSpeechBoxes(int iLayerIndex) {
    if (!CheckValidLayer(iLayerIndex)) return;
    auto& list = m_TextRoots[static_cast<size_t>(iLayerIndex)].m_SpeechBoxes;
    bool cleared = false;
    // Counts down with an unsigned index: the test comes before the decrement, so the body sees
    // size - 1 down to 0 and an empty list is skipped.
    for (size_t k = list.size(); k-- > 0;) {
        SpeechBox* box = list[k].Get();
        if (!box) {
            cleared = true;
            continue;
        }
        if (engine::UIPanel* panel = box->GetGameObject()->GetComponent<engine::UIPanel>())
            panel->SetDepth(static_cast<int>(k));
    }
    // Dead entries go only after the loop, so the indices stay put while depths are given out.
    // With A, a dead entry and C, the depths are 0 and 2 this time and 0 and 1 on the next call;
    // the order is the same either way.
    if (cleared) std::erase_if(list, [](const engine::Ref<SpeechBox>& r) { return !r; });
}

// ---------------------------------------------------------------- health labels

void UIItemBuilder::SetTileHealth(engine::GameObject* tile, std::string_view strLayerName, float fHealth,
                                  float fMaxHealth, bool bTileObject) {
    if (strLayerName.empty()) return;
    SetTileHealth(tile, GetLayerFromName(strLayerName), fHealth, fMaxHealth, bTileObject);
}

void UIItemBuilder::SetTileHealth(engine::GameObject* tile, int iLayerIndex, float fHealth, float fMaxHealth,
                                  bool bTileObject) {
    if (!tile || !CheckValidLayer(iLayerIndex)) return;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(iLayerIndex)];
    const int id = tile->GetInstanceID();
    auto it = layer.m_tileHeath.find(id);
    // An entry may outlive its label. The pointer is then null, and a new label replaces the old
    // one under the same id.
    ObjectHealth* label = it != layer.m_tileHeath.end() ? it->second.Get() : nullptr;
    // Written as a negation so that a NaN health also removes the label instead of being
    // displayed.
    if (!(fHealth > 0.0f)) {
        RemoveTileHealth(tile, iLayerIndex);
        return;
    }
    if (!label) {
        if (!m_TileHealthTemplate) return;
        engine::InstantiateOptions options;
        options.parent = layer.m_Root->GetTransform();
        options.position = tile->GetTransform()->GetPosition();
        options.rotation = 0.0f;
        engine::GameObject* go = engine::Instantiate(m_TileHealthTemplate, options);
        if (!go) return;
        label = go->GetComponent<ObjectHealth>();
        if (!label) {
            engine::Log::Error("the tile-health template has no ObjectHealth", kLog);
            engine::Destroy(go);
            return;
        }
        // Applied only when the label is created; for an existing label a later bTileObject has no
        // effect.
        label->SetAsTile(bTileObject);
        // Both maps are filled under the same id, and only once the label is known to be usable.
        // RemoveTileHealth erases them together, so they must stay in step.
        layer.m_tiles[id] = tile;
        layer.m_tileHeath[id] = label;
    }
    label->Set(tile->GetTransform(), fHealth, fMaxHealth);
}

void UIItemBuilder::RemoveTileHealth(engine::GameObject* tile, std::string_view strLayerName) {
    if (strLayerName.empty()) return;
    RemoveTileHealth(tile, GetLayerFromName(strLayerName));
}

// Only the given layer is searched, so the caller has to name the layer the label was created on.
void UIItemBuilder::RemoveTileHealth(engine::GameObject* tile, int iLayerIndex) {
    if (!tile || !CheckValidLayer(iLayerIndex)) return;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(iLayerIndex)];
    const int id = tile->GetInstanceID();
    auto it = layer.m_tileHeath.find(id);
    if (it == layer.m_tileHeath.end()) return;
    // The pointer is read before the erase, which invalidates the iterator. Both entries are
    // dropped even when the label itself is already gone.
    ObjectHealth* label = it->second.Get();
    layer.m_tileHeath.erase(it);
    layer.m_tiles.erase(id);
    if (!label) return;
    // Deactivating first takes the label off the screen now, whenever the destruction takes
    // effect.
    label->GetGameObject()->SetActive(false);
    engine::Destroy(label->GetGameObject());
}

ObjectHealth* UIItemBuilder::GetTileHealth(const engine::GameObject* tile) {
    if (!tile) return nullptr;
    for (const LayerTextContainer& layer : m_TextRoots) {
        auto it = layer.m_tileHeath.find(tile->GetInstanceID());
        // The first layer that has an entry decides; the result is null if that entry's label no
        // longer exists.
        if (it != layer.m_tileHeath.end()) return it->second.Get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- stat pop-ups

namespace {
// Returns null on each failure, after logging a missing template or component; the callers then
// simply show nothing.
UIDamage* MakePopUp(engine::UIPanel* panel) {
    auto* source = engine::Resources::Load<engine::Template>(UIItemBuilder::kStatPopUpTemplate);
    if (!source) {
        engine::Log::Error(std::string("no stat pop-up template ") + UIItemBuilder::kStatPopUpTemplate, kLog);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = panel->GetTransform();
    engine::GameObject* go = engine::Instantiate(source, options);
    if (!go) return nullptr;
    UIDamage* popUp = go->GetComponent<UIDamage>();
    // The null pointer falls through to the return below once the useless instance is destroyed.
    if (!popUp) {
        engine::Log::Error("the stat pop-up template has no UIDamage", kLog);
        engine::Destroy(go);
    }
    return popUp;
}
}  // namespace

void UIItemBuilder::ShowStatAdjustment(engine::GameObject* character, const std::string& text,
                                       eStatDisplayType displayType) {
    // Has to precede the log line, which reads the character's name. That line is written even
    // when no pop-up follows.
    if (!character) return;
    engine::Log::Debug("stat pop-up \"" + text + "\" over " + character->GetName(), kLog);
    const int index = LayerOf(character);
    if (!CheckValidLayer(index)) return;
    UIDamage* popUp = MakePopUp(m_TextRoots[static_cast<size_t>(index)].m_Root.Get());
    if (!popUp) return;
    // Passes the character's position, not his transform.
    popUp->Attach(character->GetTransform()->GetPosition(), text, displayType, GetIconCategory(text));
}

void UIItemBuilder::ShowDamage(engine::GameObject* character, int amount) {
    const int index = LayerOf(character);
    if (!CheckValidLayer(index)) return;
    UIDamage* popUp = MakePopUp(m_TextRoots[static_cast<size_t>(index)].m_Root.Get());
    if (!popUp) return;
    // Zero falls on the negative side: 0 and -3 give Negative, 1 gives Positive.
    popUp->Attach(character->GetTransform()->GetPosition(), amount,
                  amount < 1 ? eStatDisplayType::Negative : eStatDisplayType::Positive,
                  eStatIconDisplayCategory::None);
}

// Works in two steps: a text equal to the translated word for health or energy is replaced by its
// table name, then the table is searched for an exact match. The translated energy word thus
// becomes "+ENERGY" and yields Energy, while "+5 STR" equals no entry and yields None.
eStatIconDisplayCategory UIItemBuilder::GetIconCategory(const std::string& text) {
    std::string t = text;
    if (!t.empty()) {
        // The translations are fetched on each call instead of being put into the static table,
        // which is built only once and would keep the words of the language used then.
        if (t == Localization::Get("Text.HUD.Health")) {
            t = "+HEALTH";
        } else if (t == Localization::Get("Text.HUD.Energy")) {
            t = "+ENERGY";
        }
    }
    static const std::pair<const char*, eStatIconDisplayCategory> kTable[] = {
        {"+HEAT", eStatIconDisplayCategory::Heat},
        {"+SPD", eStatIconDisplayCategory::Speed},
        {"+OPI", eStatIconDisplayCategory::OpinionIncrease},
        {"-OPI", eStatIconDisplayCategory::OpinionDecrease},
        {"+STR", eStatIconDisplayCategory::Strength},
        {"+INT", eStatIconDisplayCategory::Intellect},
        {"-INT", eStatIconDisplayCategory::IntellectDecrease},
        {"+ENERGY", eStatIconDisplayCategory::Energy},
        {"+HEALTH", eStatIconDisplayCategory::Health},
    };
    for (const auto& [name, category] : kTable) {
        if (t == name) return category;
    }
    return eStatIconDisplayCategory::None;
}

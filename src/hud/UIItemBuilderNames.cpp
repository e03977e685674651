// The world labels' names: characters (pooled), items and map objects, focus and forcing.
#include <algorithm>

#include "characters/Character.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "hud/FollowingText.h"
#include "hud/UIItemBuilder.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"

namespace {
// Decides which world labels exist for characters, items and map objects, and what state they are
// in. Character labels are pooled: a show looks first at the label stored on the character, then
// through the layer's list, and a hide only deactivates, so a later show can take the label up
// again. Item and map object labels are instead made on show and destroyed on hide. FocusOnText
// remembers the matching label of a layer in m_focusedItem; the profile panel calls switch that
// label's cursor until SetAllFollowingTextNormal clears the reference.
constexpr const char* kLog = "UIItemBuilder";

// A null label counts as inactive, so callers may pass the result of Get() unchecked.
bool Active(const FollowingText* label) {
    return label && label->GetGameObject()->ActiveSelf();
}

// Skips references whose label is gone but does count deactivated labels, so a match does not mean
// the label is showing.
FollowingText* FirstFollowing(const std::vector<engine::Ref<FollowingText>>& labels,
                              const engine::GameObject* go) {
    for (const auto& ref : labels) {
        if (ref && ref->Follows(go)) return ref.Get();
    }
    return nullptr;
}

// Takes the entry out of the list only; the hide methods call this before they destroy the label,
// so no dead entry stays behind.
void Remove(std::vector<engine::Ref<FollowingText>>& labels, const FollowingText* label) {
    auto it = std::find_if(labels.begin(), labels.end(), [label](const auto& r) { return r.Get() == label; });
    if (it != labels.end()) labels.erase(it);
}
}  // namespace

void UIItemBuilder::ShowCharacterName(engine::GameObject* character) {
    if (!character) return;
    if (Character* c = character->GetComponent<Character>()) ShowCharacterName(c, false);
}

void UIItemBuilder::ShowCharacterName(Character* character, bool bForceAlwaysShow) {
    if (!m_ValidData || !character) return;
    engine::GameObject* go = character->GetGameObject();
    const int physicsLayer = go->GetLayer();
    int index;
    // One-entry cache that spares the lookup by name while successive calls come from the same
    // physics layer. An index that fails CheckValidLayer is kept as well, so characters on a layer
    // without labels are also turned away without a new lookup.
    if (physicsLayer == lastCharacterLayer) {
        index = lastLayerIndex;
    } else {
        const std::string& layerName = engine::LayerMask::LayerToName(physicsLayer);
        index = GetLayerFromName(layerName);
        // "Player" follows the player's floor, so its answer is not kept.
        if (layerName != "Player") {
            lastCharacterLayer = physicsLayer;
            lastLayerIndex = index;
        }
    }
    if (!CheckValidLayer(index) || character->characterName.empty()) return;
    const int id = go->GetInstanceID();
    const bool forced = m_bCharacterNamesForcedToShow || bForceAlwaysShow;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(index)];

    FollowingText* taken = nullptr;
    bool reused = false;
    // The parent id is compared because a pooled label may have been given to another character
    // since it was stored here.
    if (FollowingText* own = character->m_CharacterNameTagIndex.Get();
        own && own->GetParentInstanceID() == id) {
        if (Active(own)) {
            own->ForcedShow = forced;
            return;
        }
        taken = own;
        reused = true;
    }
    if (!taken) {
        // The scan goes on after a free label is found, because a label that already belongs to
        // this character may come later in the list and takes precedence. Locked labels are passed
        // over as free ones, so another character cannot take them here.
        for (const auto& ref : layer.m_CharacterNames) {
            FollowingText* label = ref.Get();
            if (!label) continue;
            if (label->GetParentInstanceID() == id) {
                if (Active(label)) {
                    label->ForcedShow = forced;
                    return;
                }
                taken = label;
                reused = true;
                character->m_CharacterNameTagIndex = label;
                label->m_LockedToParent = true;
                break;
            }
            if (!taken && !Active(label) && !label->m_LockedToParent) {
                taken = label;
                character->m_CharacterNameTagIndex = label;
                label->m_LockedToParent = true;
            }
        }
    }
    // The pool has no free label, so it grows by one. The new label is neither locked nor stored
    // on the character; the next call finds it in the scan by its parent id.
    if (!taken) {
        taken = MakeLabel(index);
        if (!taken) return;
        layer.m_CharacterNames.emplace_back(taken);
    }

    taken->GetGameObject()->SetActive(true);
    // A label that already belonged to this character is only reset; one that is new to him needs
    // its target, text and type set.
    if (reused) {
        taken->Reset();
    } else {
        taken->SetItemToFollow(go);
        taken->Text(character->characterName);
        taken->SetTextType(FollowTextType::CharacterName);
    }
    taken->ForcedShow = forced;
    if (forced) taken->SetNormal();
    taken->PositionSelf();
}

// Searches only the layer of the character's present floor. The label stays in the pool and keeps
// its parent, which lets ShowCharacterName recognise and reuse it.
void UIItemBuilder::HideCharacterName(engine::GameObject* character) {
    if (m_bCharacterNamesForcedToShow || !character) return;
    const int index = LayerOf(character);
    if (!CheckValidLayer(index)) return;
    for (const auto& ref : m_TextRoots[static_cast<size_t>(index)].m_CharacterNames) {
        FollowingText* label = ref.Get();
        if (Active(label) && label->Follows(character)) {
            label->GetGameObject()->SetActive(false);
            return;
        }
    }
}

void UIItemBuilder::ShowItemName(engine::GameObject* item, bool bForceAlwaysShow) {
    const int index = LayerOf(item);
    // The check must come before the cast below: -1, the index for no layer, would turn into a
    // huge unsigned one.
    if (!CheckValidLayer(index)) return;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(index)];
    // One label per item and layer. A repeated call leaves the existing label as it is, including
    // its ForcedShow.
    if (FirstFollowing(layer.m_ItemNames, item)) return;
    FollowingText* label = MakeLabel(index);
    if (!label) return;
    label->SetItemToFollow(item);
    if (const ItemObject* itemObject = item->GetComponent<ItemObject>()) {
        label->Text(Localization::GetItem(itemObject, false));
    } else {
        // Works on a copy of the name, from which the spaces are dropped to form the text key: an
        // object called "Old Key" is looked up as "Text.Item.OldKey".
        std::string name = item->GetName();
        std::erase(name, ' ');
        label->Text(Localization::Get("Text.Item." + name));
    }
    label->SetTextType(FollowTextType::Item);
    label->SetFocused();
    label->ForcedShow = bForceAlwaysShow;
    layer.m_ItemNames.emplace_back(label);
}

void UIItemBuilder::HideItemName(engine::GameObject* item) {
    if (!m_ValidData || !item) return;
    // Goes through all layers instead of asking for the item's own, so the label is found even if
    // the item has changed its physics layer since.
    for (LayerTextContainer& layer : m_TextRoots) {
        if (FollowingText* label = FirstFollowing(layer.m_ItemNames, item)) {
            Remove(layer.m_ItemNames, label);
            engine::Destroy(label->GetGameObject());
            return;
        }
    }
}

void UIItemBuilder::ShowMapObjectName(engine::GameObject* mapObject, bool bForceAlwaysShow) {
    const int index = LayerOf(mapObject);
    if (!CheckValidLayer(index)) return;
    LayerTextContainer& layer = m_TextRoots[static_cast<size_t>(index)];
    if (FollowingText* existing = FirstFollowing(layer.m_MapObjectNames, mapObject)) {
        // Forcing can only be switched on here: a call with false leaves an already forced label
        // forced. SetForcedToShow with the object is the way to release it.
        if (bForceAlwaysShow) {
            existing->ForcedShow = true;
            existing->alpha(1.0f);
        }
        return;
    }
    std::string text;
    if (const ActivityInfo* info = mapObject->GetComponent<ActivityInfo>()) {
        // Leaves before MakeLabel, so an activity without a text key creates no blank label.
        if (info->ActivityUI.empty()) return;
        text = Localization::Get(info->ActivityUI);
    } else {
        text = mapObject->GetName();
    }
    FollowingText* label = MakeLabel(index);
    if (!label) return;
    label->SetItemToFollow(mapObject);
    label->Text(text);
    label->SetTextType(FollowTextType::MapObject);
    label->SetFocused();
    label->ForcedShow = bForceAlwaysShow;
    layer.m_MapObjectNames.emplace_back(label);
    engine::Log::Debug("----------------> UI: show object name " + text, kLog);
}

// Unlike HideItemName this does not stop at the first hit but removes one label from each layer
// that has one. The log line reads the label's text and so has to come before the destruction.
void UIItemBuilder::HideMapObjectName(engine::GameObject* mapObject) {
    if (!m_ValidData || !mapObject) return;
    for (LayerTextContainer& layer : m_TextRoots) {
        FollowingText* label = FirstFollowing(layer.m_MapObjectNames, mapObject);
        if (!label) continue;
        engine::Log::Debug("----------------> UI: Hide object name " + label->Text(), kLog);
        Remove(layer.m_MapObjectNames, label);
        engine::Destroy(label->GetGameObject());
    }
}

void UIItemBuilder::SetForcedToShow(bool enabled) {
    m_bCharacterNamesForcedToShow = enabled;
    if (enabled) return;
    // Only active labels need releasing; a deactivated one gets a fresh ForcedShow when
    // ShowCharacterName takes it up again.
    for (LayerTextContainer& layer : m_TextRoots) {
        for (const auto& ref : layer.m_CharacterNames) {
            if (Active(ref.Get())) ref->ForcedShow = false;
        }
    }
}

void UIItemBuilder::SetForcedToShow(engine::GameObject* mapObject, bool yesNo) {
    const int index = LayerOf(mapObject);
    if (!CheckValidLayer(index)) return;
    if (FollowingText* label =
            FirstFollowing(m_TextRoots[static_cast<size_t>(index)].m_MapObjectNames, mapObject))
        label->ForcedShow = yesNo;
}

// Each list treats the labels that do not match differently: active character names go normal
// while names are forced and hidden otherwise, item names are hidden only on request, and map
// object names are hidden in any case. A layer without a match keeps its earlier m_focusedItem.
void UIItemBuilder::FocusOnText(engine::GameObject* item, bool bHideItemText) {
    if (!m_ValidData) return;
    for (LayerTextContainer& layer : m_TextRoots) {
        for (const auto& ref : layer.m_CharacterNames) {
            FollowingText* label = ref.Get();
            if (!label) continue;
            if (label->Follows(item)) {
                // A focused character name may be sleeping in the pool and has to be woken first.
                if (!Active(label)) label->GetGameObject()->SetActive(true);
                label->SetFocused();
                layer.m_focusedItem = label;
            } else if (Active(label)) {
                if (m_bCharacterNamesForcedToShow) {
                    label->SetNormal();
                } else {
                    label->SetHidden();
                }
            }
        }
        for (const auto& ref : layer.m_ItemNames) {
            FollowingText* label = ref.Get();
            if (!label) continue;
            if (label->Follows(item)) {
                label->SetFocused();
                layer.m_focusedItem = label;
            } else if (bHideItemText) {
                label->SetHidden();
            }
        }
        for (const auto& ref : layer.m_MapObjectNames) {
            FollowingText* label = ref.Get();
            if (!label) continue;
            if (label->Follows(item)) {
                label->SetFocused();
                layer.m_focusedItem = label;
            } else {
                label->SetHidden();
            }
        }
    }
}

void UIItemBuilder::SetAllFollowingTextNormal() {
    if (!m_ValidData) return;
    for (LayerTextContainer& layer : m_TextRoots) {
        for (const auto& ref : layer.m_ItemNames) {
            if (ref) ref->SetNormal();
        }
        for (const auto& ref : layer.m_MapObjectNames) {
            if (ref) ref->SetNormal();
        }
        // The cursor is switched on before the reference is dropped, since ProfilePanelHidden
        // could no longer reach this label to undo a CursorOff.
        if (FollowingText* focused = layer.m_focusedItem.Get()) focused->CursorOn();
        layer.m_focusedItem.Reset();
    }
}

// Leaves m_focusedItem in place so that ProfilePanelHidden can give the cursor back to the same
// labels.
void UIItemBuilder::ProfilePanelShowing() {
    for (LayerTextContainer& layer : m_TextRoots) {
        if (FollowingText* focused = layer.m_focusedItem.Get()) focused->CursorOff();
    }
}

void UIItemBuilder::ProfilePanelHidden() {
    for (LayerTextContainer& layer : m_TextRoots) {
        if (FollowingText* focused = layer.m_focusedItem.Get()) focused->CursorOn();
    }
}

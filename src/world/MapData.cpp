// Map settings: warden name, item customisations, sorting data check and the field table.
#include "world/MapData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Localization.h"
#include "items/ItemObject.h"

namespace {

// Narrows the view without copying, so the result is good only while the text behind it lives.
// Text made up of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // pattern is not replaced again. The pattern must hold at least one character.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The ItemObject of an item template (on its root object); null when it has none.
const ItemObject* TemplateItem(const engine::Template* t) {
    if (!t) return nullptr;
    const engine::ObjectTree& tree = t->GetTree();
    if (tree.roots.empty()) return nullptr;
    // The first matching component is returned as a pointer into the template's own prototype, so
    // it must not be kept longer than the template.
    for (const auto& spec : tree.nodes[static_cast<size_t>(tree.roots.front())].components) {
        if (auto* item = dynamic_cast<const ItemObject*>(spec.prototype.get())) return item;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
    // Splits at the last slash: "Atlases/Items/Knife" gives the atlas "Atlases/Items" and the
    // sprite "Knife". "Knife", "/Knife" and "Atlases/" are refused, since one of the two parts
    // would be missing.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        engine::Log::Error("map item customisation: \"" + path + "\" is not an atlas path and sprite name");
        return nullptr;
    }
    return engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
}

}  // namespace

std::string MapData::GetWardenName() {
    if (!WardenName.empty()) return WardenName;
    std::vector<std::string> names;
    const std::string list = Localization::Get("Names.Wardens");
    size_t start = 0;
    // For "A, B" the first pass takes "A" and moves start to 2; the second finds no comma, takes "
    // B" up to the end, trims it and moves start to 5, past the size of 4. A trailing comma leaves
    // an empty last part, which is dropped.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string_view name = TrimBlanks(std::string_view(list).substr(start, comma - start));
        if (!name.empty()) names.emplace_back(name);
        start = comma + 1;
    }
    if (names.empty()) return kNoWardenNames;
    // The index relies on Range leaving out its integer upper bound. The empty list has been dealt
    // with above, so there is at least one name to pick.
    const std::string& picked =
        names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    std::string title = Localization::Get(m_sWardenPrefix.empty() ? "Text.WardenName" : m_sWardenPrefix);
    // A localised title without "$NAME$" is stored as it stands, without the picked name.
    ReplaceAll(title, "$NAME$", picked);
    WardenName = title;
    return WardenName;
}

void MapData::SetItemSpecialism(ItemObject* item) {
    if (!item) return;
    // The lookup is built once; changes made to m_itemCustomisations after that have no effect.
    // While the list is empty the lookup stays unset, so entries added later are still picked up
    // by the next call.
    if (!m_itemCustomisationsHashSet) {
        if (m_itemCustomisations.empty()) return;
        // Filled as a local and moved into the member when complete. An entry without a usable
        // template is logged and left out, and the others still count.
        std::map<int, ItemMapCustomisation> lookup;
        for (const ItemMapCustomisation& c : m_itemCustomisations) {
            const ItemObject* proto = TemplateItem(c.item);
            if (!proto) {
                engine::Log::Error("map " + MapName + ": an item customisation names no item template");
                continue;
            }
            if (!lookup.emplace(proto->itemId, c).second) {
                engine::Log::Error("itemHashSet already contains key: " + std::to_string(proto->itemId) +
                                   " itemname: " + proto->GetName());
            }
        }
        m_itemCustomisationsHashSet = std::move(lookup);
    }
    auto it = m_itemCustomisationsHashSet->find(item->itemId);
    if (it == m_itemCustomisationsHashSet->end()) return;
    const ItemMapCustomisation& c = it->second;
    if (!c.newSprite.empty()) {
        // An item without a sprite renderer, or a path that yields no sprite, keeps its picture;
        // the animator and the name below are still replaced.
        if (auto* renderer = item->GetComponent<engine::SpriteRenderer>()) {
            if (auto sprite = SpriteAt(c.newSprite)) renderer->SetSprite(std::move(sprite));
        }
    }
    if (!c.newAnim.empty()) item->m_AnimatorController = c.newAnim;
    if (!c.new_sName.empty()) {
        std::string name = c.new_sName;
        // Takes out the space character wherever it stands, so "Big Knife" becomes "BigKnife";
        // tabs and other blanks stay.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        item->sLocaliseName = name;
    }
}

bool MapData::IsSortingDataValid() const {
    if (m_SortingLayerMaterials.empty()) return false;
    bool valid = true;
    // IsDataValid stands first in the condition so that it is still called for the entries after a
    // bad one.
    for (const SortingLayerInfo& info : m_SortingLayerMaterials) valid = info.IsDataValid() && valid;
    return valid;
}

void MapData::ColliderLayersInfo::DescribeFields(engine::FieldTable<ColliderLayersInfo>& f) {
    ENGINE_FIELD(f, ColliderLayerName);
    ENGINE_FIELD(f, LayerIsTrigger);
    ENGINE_FIELD(f, CollidersZDepth);
    ENGINE_FIELD(f, CollidersWidth);
    ENGINE_FIELD(f, CollidersIsInner);
}

void MapData::ItemMapCustomisation::DescribeFields(engine::FieldTable<ItemMapCustomisation>& f) {
    ENGINE_FIELD(f, item);
    ENGINE_FIELD(f, newSprite);
    ENGINE_FIELD(f, newAnim);
    ENGINE_FIELD(f, new_sName);
}

// ImageName and m_itemCustomisationsHashSet are left out because they are filled at run time. A
// new authored setting needs a line here as well as its declaration, or it cannot be set by name.
void MapData::DescribeFields(engine::FieldTable<MapData>& f) {
    ENGINE_FIELD(f, MapName);
    ENGINE_FIELD(f, MapID);
    ENGINE_FIELD(f, sMapIDString);
    ENGINE_FIELD(f, IsTutorial);
    ENGINE_FIELD(f, IsUnlocked);
    ENGINE_FIELD(f, Atlas);
    ENGINE_FIELD(f, PreviewVideo);
    ENGINE_FIELD(f, SpriteName);
    ENGINE_FIELD(f, ScreenshotSpriteName);
    ENGINE_FIELD(f, LocalisePrisonDifficulty);
    ENGINE_FIELD(f, IsCustomisable);
    ENGINE_FIELD(f, LocalisePrisonName);
    ENGINE_FIELD(f, LocalisePrisonDesc);
    ENGINE_FIELD(f, LeaderboardId);
    ENGINE_FIELD(f, ScoreLeaderBoard_GPGSID);
    ENGINE_FIELD(f, TimeLeaderBoard_GPGSID);
    ENGINE_FIELD(f, ScoreLeaderBoard_GameCircle);
    ENGINE_FIELD(f, TimeLeaderBoard_GameCircle);
    ENGINE_FIELD(f, ScoreLeaderBoard_IOS);
    ENGINE_FIELD(f, TimeLeaderBoard_IOS);
    ENGINE_FIELD(f, IntroSequenceScene);
    ENGINE_FIELD(f, EscapeSequenceScene);
    // GetWardenName keeps a drawn name in this same field, so an authored value means that no name
    // is drawn.
    ENGINE_FIELD(f, WardenName);
    ENGINE_FIELD(f, SkippedRoutineHeat);
    ENGINE_FIELD(f, m_PriceModifier);
    ENGINE_FIELD(f, NumVendors);
    ENGINE_FIELD(f, VendorRestockTime);
    ENGINE_FIELD(f, NumGuards);
    ENGINE_FIELD(f, GuardNames);
    ENGINE_FIELD(f, eGuardOpinion);
    ENGINE_FIELD(f, NumInmates);
    ENGINE_FIELD(f, eInmateOpinion);
    ENGINE_FIELD(f, m_ChanceOfRocks);
    ENGINE_FIELD(f, cleanablesRespawnDist);
    ENGINE_FIELD(f, AssignedCharacterName);
    ENGINE_FIELD(f, useRandomInmateNames);
    ENGINE_FIELD(f, eRoutineConfig);
    ENGINE_FIELD(f, eAIFightFreq);
    ENGINE_FIELD(f, ePlayerFightFreq);
    ENGINE_FIELD(f, eCharacterStats);
    ENGINE_FIELD(f, playerSpeedBaseline);
    ENGINE_FIELD(f, playerIntellectBaseline);
    ENGINE_FIELD(f, playerStrengthBaseline);
    ENGINE_FIELD(f, mapBell);
    ENGINE_FIELD(f, NumWeaponizedInmates);
    ENGINE_FIELD(f, MapTMXFile);
    ENGINE_FIELD(f, MapPath);
    ENGINE_FIELD(f, TutorialMapID);
    ENGINE_FIELD(f, dlcId);
    ENGINE_FIELD(f, isFreeExtraDLC);
    ENGINE_FIELD(f, LanguageFilePath);
    // Entry 0 of this list and of the size list is the fallback for the other graphs. With either
    // list empty, the path-finding step leaves the size and centre of the graphs as they are.
    ENGINE_FIELD(f, AStarNodeCentre);
    ENGINE_FIELD(f, AStarNodeSize);
    ENGINE_FIELD(f, m_SortingLayerMaterials);
    ENGINE_FIELD(f, DefaultSortingOrder);
    ENGINE_FIELD(f, ColliderLayers);
    ENGINE_FIELD(f, m_MapColour);
    ENGINE_FIELD(f, m_enableParticals);
    ENGINE_FIELD(f, AllowedItems);
    ENGINE_FIELD(f, customPlayerBodyAnimator);
    ENGINE_FIELD(f, customInmateOutfitAnimator);
    ENGINE_FIELD(f, customGuardOutfitAnimator);
    ENGINE_FIELD(f, customMedicOutfitAnimator);
    ENGINE_FIELD(f, customWardenAnimator);
    ENGINE_FIELD(f, customMedicAnimator);
    ENGINE_FIELD(f, m_iWardensLetter);
    ENGINE_FIELD(f, m_bCustomQuests);
    ENGINE_FIELD(f, m_bInmatesAsQuestSubjects);
    ENGINE_FIELD(f, m_CustomQuestPrefabs);
    // Order matters when two entries have templates with the same item id, because
    // SetItemSpecialism keeps the earlier one.
    ENGINE_FIELD(f, m_itemCustomisations);
    ENGINE_FIELD(f, m_iCleanables_MaxDirtyFloor);
    ENGINE_FIELD(f, m_iCleanables_MaxWeeds);
    ENGINE_FIELD(f, m_fChancePlayersDeskIsSearched);
    ENGINE_FIELD(f, m_fTakeoverEnabled);
    ENGINE_FIELD(f, m_sWardenPrefix);
}

// The known recipes: adding, the defaults, the profile list and the save marker.
#include "items/CraftedItemTracking.h"

#include <algorithm>

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/HintManager.h"

// Keeps the list of known recipes in step with the profile store. Recipes enter through
// AddCraftedItem, which either raises a count or appends. Load rebuilds the list from the defaults
// and the profile, then merges copies. Load and Save each raise their own pending flag when the
// store is not ready, and UpdateManager repeats them until they get through. The game save's
// record only triggers these two and carries no recipes itself.
ENGINE_REGISTER_COMPONENT(CraftedItemTracking)

namespace {

// The ingredients present, sorted by their bytes.
std::vector<std::string> Ingredients(const ItemCrafting::ItemCombo& c) {
    // Repeats are kept, so two of one ingredient plus another differs from one of each; only the
    // slot order is lost by sorting.
    std::vector<std::string> names;
    for (const std::optional<std::string>* in : {&c.itemIn1, &c.itemIn2, &c.itemIn3}) {
        if (in->has_value() && !(*in)->empty()) names.push_back(**in);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool StoreReady(const ExtendedSave* store) {
    return store && store->result() == ExtSaveResult::kSuccess;
}

}  // namespace

CraftedItemTracking::ItemCombo::ItemCombo(const ItemCrafting::ItemCombo& recipe) {
    // Just these four fields are taken over: shownByDefault is not copied and the count stays 0.
    finalItem = recipe.finalItem;
    itemIn1 = recipe.itemIn1;
    itemIn2 = recipe.itemIn2;
    itemIn3 = recipe.itemIn3;
}

CraftedItemTracking::ItemCombo::ItemCombo(const std::string& product, const std::string& in1,
                                          const std::string& in2, const std::string& in3) {
    finalItem = product;
    itemIn1 = in1;
    itemIn2 = in2;
    itemIn3 = in3;
}

bool CraftedItemTracking::ItemCombo::SameRecipe(const ItemCombo& other) const {
    return finalItem.value_or("") == other.finalItem.value_or("") && Ingredients(*this) == Ingredients(other);
}

// ---------------------------------------------------------------- lifecycle

void CraftedItemTracking::Awake() {
    CraftedItemTracking* older = s_Instance;
    s_Instance = this;
    // The newest tracker wins. s_Instance already points to it, so the older one's OnDestroy finds
    // another instance there and leaves the pointer alone.
    if (older && older != this) engine::Destroy(older);
}

void CraftedItemTracking::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void CraftedItemTracking::StartManager() {
    Register();
    // Gives a usable list even when the store is not ready; a Load that gets through clears it and
    // adds the defaults again.
    AddItemsShownByDefault();
    Load();
}

void CraftedItemTracking::UpdateManager() {
    if (m_bLoad) Load();
    if (m_bSave) Save();
}

// ---------------------------------------------------------------- the list

void CraftedItemTracking::AddCraftedItem(const std::string& product, const std::string& in1,
                                         const std::string& in2, const std::string& in3, bool fromHint) {
    const ItemCombo added(product, in1, in2, in3);
    for (ItemCombo& known : m_crafted_item_combos) {
        if (known.SameRecipe(added)) {
            ++known.count;
            return;
        }
    }
    // The constructor leaves the count at 0, so the first time is counted here.
    m_crafted_item_combos.push_back(added);
    m_crafted_item_combos.back().count = 1;
    if (fromHint) return;
    if (HintManager* hints = HintManager::Instance()) hints->UnlockHintForRecipe(product);
}

void CraftedItemTracking::AddItemsShownByDefault() {
    const Player* player = Player::GetInstance();
    const ItemCrafting* book = player ? player->GetComponent<ItemCrafting>() : nullptr;
    if (!book) return;
    for (const ItemCrafting::ItemCombo& recipe : book->craftingCombos) {
        if (!recipe.shownByDefault) continue;
        AddCraftedItem(recipe.finalItem.value_or(""), recipe.itemIn1.value_or(""),
                       recipe.itemIn2.value_or(""), recipe.itemIn3.value_or(""), false);
    }
}

void CraftedItemTracking::DuplicateCheck() {
    std::vector<ItemCombo> kept;
    for (ItemCombo& combo : m_crafted_item_combos) {
        auto first =
            std::find_if(kept.begin(), kept.end(), [&](const ItemCombo& k) { return k.SameRecipe(combo); });
        if (first == kept.end()) {
            kept.push_back(std::move(combo));
        } else {
            // The larger count, not the sum: a default added with count 1 and a stored copy with
            // count 5 merge to 5. Adding them would give 6 and grow with each load.
            first->count = std::max(first->count, combo.count);
        }
    }
    m_crafted_item_combos = std::move(kept);
}

// ---------------------------------------------------------------- the profile

void CraftedItemTracking::Load() {
    ExtendedSave* store = ExtendedSave::Instance();
    if (!StoreReady(store)) {
        m_bLoad = true;
        return;
    }
    // Cleared only once the store is ready, so a waiting Load leaves the current list in use.
    m_crafted_item_combos.clear();
    AddItemsShownByDefault();
    store->GetItemComboList(sCraftedItemsKey, m_crafted_item_combos);
    DuplicateCheck();
    m_bLoad = false;
}

void CraftedItemTracking::Save() {
    ExtendedSave* store = ExtendedSave::Instance();
    if (!StoreReady(store)) {
        m_bSave = true;
        return;
    }
    store->SetItemComboList(sCraftedItemsKey, &m_crafted_item_combos);
    m_bSave = false;
}

void CraftedItemTracking::DescribeRecord(SaveArchive& record) {
    // Every game save stores the list in the profile too (not the copy a load keeps to fall back on).
    if (record.IsWriting() && !SaveGame::IsTakingSnapshot()) Save();
    std::string marker = kMarker;
    record.Value("Marker", marker);
    // The marker's text is not looked at. Reading only raises the flag, and UpdateManager does the
    // loading.
    if (record.IsReading()) m_bLoad = true;
}

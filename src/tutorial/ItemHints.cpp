// The item hints' checks.
#include "tutorial/ItemHints.h"

#include "engine/core/ComponentRegistry.h"
#include "items/ItemObject.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialPassivePanel.h"

// Checks items offered through the static ItemCheck methods and asks for a clipboard or a bubble
// page when one fits. Each Initialise records its hint's object in a static, and without that
// object the check answers false. Crafting, weapon and tool hints then use a flag to answer true
// once. The equipable hint has no such flag; it remembers a refused clipboard, and its Update
// repeats the request.
ENGINE_REGISTER_COMPONENT(EquipableItemTutorial)
ENGINE_REGISTER_COMPONENT(CraftingTutorial)
ENGINE_REGISTER_COMPONENT(EquipWeaponHint)
ENGINE_REGISTER_COMPONENT(EquipToolHint)

engine::Ref<engine::GameObject> EquipableItemTutorial::ms_game_object;
bool EquipableItemTutorial::m_bPollShow = false;
bool EquipableItemTutorial::m_bReady = false;
engine::Ref<engine::GameObject> CraftingTutorial::ms_game_object;
bool CraftingTutorial::m_bShown = false;
engine::Ref<engine::GameObject> EquipWeaponHint::ms_game_object;
bool EquipWeaponHint::m_bShown = false;
engine::Ref<engine::GameObject> EquipToolHint::ms_game_object;
bool EquipToolHint::m_bShown = false;

namespace {
// Null for a null object as well as for one without an ItemObject, so the checks need a single
// test.
const ItemObject* ItemOf(const engine::GameObject* item) {
    return item ? item->GetComponent<ItemObject>() : nullptr;
}
TutorialBlockingPanel* Modal() {
    const TutorialManager* manager = TutorialManager::Instance();
    return manager ? manager->BlockingPanel() : nullptr;
}
void AskBubblePage(engine::GameObject* go) {
    const TutorialManager* manager = TutorialManager::Instance();
    if (TutorialPassivePanel* bubble = manager ? manager->PassivePanel() : nullptr) bubble->ShowHint(go);
}
}  // namespace

void EquipableItemTutorial::Initialise() {
    ms_game_object = GetGameObject();
    // ItemCheck answers false until this is set, and again after OnDestroy has cleared it.
    m_bReady = true;
    m_bPollShow = false;
}

void EquipableItemTutorial::OnDestroy() {
    // The statics may already belong to a newer hint; an older object being destroyed must not
    // wipe them.
    if (ms_game_object.Get() != GetGameObject()) return;
    ms_game_object = nullptr;
    m_bPollShow = false;
    m_bReady = false;
}

bool EquipableItemTutorial::ItemCheck(const engine::GameObject* item) {
    const ItemObject* data = ItemOf(item);
    engine::GameObject* go = ms_game_object.Get();
    if (!m_bReady || !data || !go || !data->IsEquippable()) return false;
    TutorialBlockingPanel* modal = Modal();
    // No panel counts as a refusal, so Update will ask again.
    m_bPollShow = !(modal && modal->ShowClipboard(go));
    // True means that the item fits, even if the clipboard is still waiting to be shown.
    return true;
}

void EquipableItemTutorial::Update() {
    // The retry flag is shared by the whole class, so only the object recorded in ms_game_object
    // acts on it.
    if (!m_bPollShow || ms_game_object.Get() != GetGameObject()) return;
    // Without a panel the flag stays set and the retry goes on.
    if (TutorialBlockingPanel* modal = Modal()) m_bPollShow = !modal->ShowClipboard(GetGameObject());
}

void CraftingTutorial::Initialise() {
    ms_game_object = GetGameObject();
    m_bShown = false;
}

bool CraftingTutorial::ItemCheck(const engine::GameObject* item) {
    engine::GameObject* go = ms_game_object.Get();
    // Having an ItemObject is the whole test; the kind of item does not matter.
    if (m_bShown || !go || !ItemOf(item)) return false;
    m_bShown = true;
    if (TutorialBlockingPanel* modal = Modal()) modal->ShowClipboard(go);
    return true;
}

void EquipWeaponHint::Initialise() {
    ms_game_object = GetGameObject();
    m_bShown = false;
}

bool EquipWeaponHint::ItemCheck(const engine::GameObject* item) {
    engine::GameObject* go = ms_game_object.Get();
    const ItemObject* data = ItemOf(item);
    // An item that is no weapon returns before the flag is set, so it does not use up the hint.
    if (m_bShown || !go || !data || !data->IsWeapon()) return false;
    m_bShown = true;
    AskBubblePage(go);
    return true;
}

void EquipToolHint::Initialise() {
    ms_game_object = GetGameObject();
    m_bShown = false;
}

bool EquipToolHint::ItemCheck(const engine::GameObject* item) {
    engine::GameObject* go = ms_game_object.Get();
    const ItemObject* data = ItemOf(item);
    // The same IsEquippable test as in EquipableItemTutorial, so one item can trigger both hints.
    if (m_bShown || !go || !data || !data->IsEquippable()) return false;
    m_bShown = true;
    AskBubblePage(go);
    return true;
}

// The outfit cell's drag permissions and the busy test both worn cells share.
#include "hud/DragFromOutfitCheck.h"

#include <vector>

#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "hud/UIInventoryItem.h"
#include "items/ItemObject.h"
#include "tutorial/TutorialLevelMan.h"

// Answers the drag queries of the outfit cell by voting No on the asking cell and staying silent
// otherwise; it casts no Yes. Both answers rest on one test of the player's state, which the
// weapon cell's check calls as well.
ENGINE_REGISTER_COMPONENT(DragFromOutfitCheck)

bool DragFromOutfitCheck::IsOkForOutfitChange() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    // A missing player or character counts as busy, so both queries refuse.
    if (!player || !character) return false;
    if (player->isInShower() || character->isAsleep || character->IsAttackAnimPlaying()) return false;
    if (const Combat* combat = character->combat.Get(); combat && combat->HasCombatants()) return false;
    std::vector<BaseCharacterState*> states;
    player->GetGameObject()->GetComponents(states);
    for (const BaseCharacterState* state : states) {
        // The match is on the exact class name, so renaming either state class would silently lift
        // its refusal.
        const std::string& kind = state->GetClassName();
        if (kind == "UsingTreadmillState" || kind == "UsingWeightsState") return false;
    }
    return true;
}

void DragFromOutfitCheck::CanBeDragged(DragAndDropItem* asking) {
    if (TutorialLevelMan::IsTutorialLevel() || !IsOkForOutfitChange()) asking->No();
}

void DragFromOutfitCheck::CanBeDroppedHere(DragAndDropItem* asking) {
    const UIInventoryItem* cell = asking->m_InventoryItem.Get();
    const engine::GameObject* item = cell ? cell->GetItem() : nullptr;
    // An empty cell counts as the wrong item, so the tutorial refuses it too.
    const bool wrongItem = !item || item->GetName() != "Guards Outfit";
    if ((TutorialLevelMan::IsTutorialLevel() && wrongItem) || !IsOkForOutfitChange()) asking->No();
}

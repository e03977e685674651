// Guards untying bound characters.
#include "ai/AIBondage.h"

#include "ai/AIBehaviourController.h"
#include "characters/Character.h"
#include "characters/KOManager.h"
#include "engine/core/ComponentRegistry.h"

// Finds bound characters in the knock-out register and frees them, supplying only the search and
// the final act while the base duty carries the claim between the two.
ENGINE_REGISTER_COMPONENT(AIBondage)

void AIBondage::DescribeFields(engine::FieldTable<AIBondage>& f) {
    f.Inherit<AIGuardDuty>();
}

void AIBondage::Awake() {
    koManager = KOManager::GetInstance();
}

void AIBondage::Start() {
    AIGuardDuty::Start();
    // Second try, for a register that did not exist yet at Awake.
    if (!koManager) koManager = KOManager::GetInstance();
}

bool AIBondage::SearchDownedChars(const std::vector<engine::Ref<engine::GameObject>>& list) {
    AIBehaviourController* eyes = behaviourController.Get();
    // Runs from the back, so of several bound characters in sight the one listed last is claimed.
    for (size_t i = list.size(); i-- > 0;) {
        engine::GameObject* downed = list[i].Get();
        const Character* c = downed ? downed->GetComponent<Character>() : nullptr;
        if (!c || !c->isBound || downed == GetGameObject() || !eyes->CanISeeThisObject(downed)) continue;
        Claim(downed);
        return true;
    }
    return false;
}

void AIBondage::Sense() {
    const KOManager* register_ = koManager.Get();
    if (!register_) return;
    if (SearchDownedChars(register_->GetGuards())) return;
    SearchDownedChars(register_->GetInmates());
}

void AIBondage::Act(engine::GameObject& target) {
    // Another guard may have untied him during the walk, so the bound state is read again.
    if (Character* c = target.GetComponent<Character>(); c && c->isBound) c->ReleaseFromBondage();
}

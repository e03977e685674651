// Character: the character's side of using objects (offers, starting and ending states, clearing,
// the context labels and the target's name label).
#include <vector>

#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "engine/core/GameObject.h"
#include "hud/UIItemBuilder.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"

namespace {
// Manages one offer at a time between a character and a target object: what may be done with it,
// the state that runs while it is used, and how both end. An offer stores callbacks and adds
// states that wait; interacting turns a waiting state into the running one and enters the
// character in the target's list of interactors. Ending goes through FinishRunningState, which
// undoes that entry and tells whether the offer should go as well. Clearing removes the waiting
// states, the callbacks and the target together. With simulate set, the calls here start no state
// and run no callback, and report what would be possible.
ObjectInteraction* InteractionOf(const engine::GameObject* target) {
    return target ? target->GetComponent<ObjectInteraction>() : nullptr;
}

// The running state is over: it leaves the target's interactors. Returns whether the offer is
// to be withdrawn too (autoClearInteractionHandler), clearing that request.
bool FinishRunningState(Character& c) {
    c.state.Reset();
    // Without a target there is no list to leave, and the result is false even if
    // autoClearInteractionHandler is set.
    engine::GameObject* target = c.interactionTarget.Get();
    if (!target) return false;
    if (ObjectInteraction* interaction = InteractionOf(target)) interaction->RemoveInteractor(&c);
    if (!c.autoClearInteractionHandler) return false;
    c.bIsEnteringState = false;
    c.autoClearInteractionHandler = false;
    return true;
}

void DestroyState(engine::Ref<BaseCharacterState>& ref) {
    // A state that already asked for its own destruction is not destroyed a second time; the
    // reference is dropped either way.
    if (BaseCharacterState* s = ref.Get(); s && !s->IsDestroyRequested()) engine::Destroy(s);
    ref.Reset();
}
}  // namespace

// ---------------------------------------------------------------- offers

bool Character::SetObjectInteractionHandler(engine::GameObject* targetObject, std::string_view characterState,
                                            UseObjectCallback interactCallback,
                                            UseObjectCallback useCallback) {
    // A standing main offer is not overwritten: it has to be cleared before another can be set,
    // and nothing is changed on refusal.
    if (isCarryingObject || m_NextInteractionState || m_InteractionCallback || m_UseObjectCallback)
        return false;
    // A character busy with someone else cannot be taken over.
    engine::GameObject* current = interactionTarget.Get();
    if (targetObject && current && current != targetObject) {
        const Character* other = targetObject->GetComponent<Character>();
        if (other && other->interactionTarget && other->interactionTarget.Get() != current) return false;
    }
    if (!characterState.empty())
        m_NextInteractionState =
            CharacterStateRegistry::AddState(GetGameObject(), characterState, targetObject);
    interactionTarget = targetObject;
    m_InteractionCallback = std::move(interactCallback);
    acInfoScript = targetObject ? targetObject->GetComponent<ActivityInfo>() : nullptr;
    // A new main offer drops the alternative callback, so an alternative has to be set after the
    // main offer, not before it.
    m_AltInteractionCallback = nullptr;
    m_UseObjectCallback = std::move(useCallback);
    // Must follow the assignment of interactionTarget, which it reads to find the object whose
    // name is shown.
    ShowInteractionInfo();
    return true;
}

void Character::SetAltObjectInteractionHandler(engine::GameObject* targetObject,
                                               std::string_view characterState,
                                               UseObjectCallback altInteractCallback,
                                               UseObjectCallback altInteractClearedCallback) {
    if (m_NextAltInteractionState || m_AltInteractionCallback || isCarryingObject) return;
    // The alternative shares interactionTarget with the main offer, so it may join an offer on the
    // same object or stand alone when there is no target yet.
    if (interactionTarget && interactionTarget.Get() != targetObject) return;
    if (!characterState.empty())
        m_NextAltInteractionState =
            CharacterStateRegistry::AddState(GetGameObject(), characterState, targetObject);
    interactionTarget = targetObject;
    acInfoScript = targetObject ? targetObject->GetComponent<ActivityInfo>() : nullptr;
    m_AltInteractionCallback = std::move(altInteractCallback);
    m_AltInteractionClearedCallback = std::move(altInteractClearedCallback);
}

void Character::ClearObjectInteractionHandler(engine::GameObject* targetObject) {
    // A call naming an object that is no longer the target is ignored, so a late withdrawal cannot
    // remove a newer offer. Null clears whatever offer stands.
    if (targetObject && targetObject != interactionTarget.Get()) return;
    if (BaseCharacterState* running = state.Get()) {
        // The state leaves while the target and the interactor entry are still in place;
        // FinishRunningState drops both the state and the entry right after.
        running->LeaveMainState();
        // The auto-clear request is answered by this clearing itself.
        FinishRunningState(*this);
    }
    // Needs interactionTarget, so it has to run before the reset below; afterwards the name label
    // could not be found and would stay on screen.
    HideInteractionInfo();
    // Exactly the states this offer added, each once (one may already be on its way out).
    DestroyState(m_NextInteractionState);
    DestroyState(m_NextAltInteractionState);
    m_UseObjectCallback = nullptr;
    interactionTarget.Reset();
    acInfoScript.Reset();
    m_InteractionCallback = nullptr;
    m_AltInteractionCallback = nullptr;
    if (m_AltInteractionClearedCallback) {
        // Forgotten before the call, so a callback that offers again keeps its new offer.
        UseObjectCallback cleared = std::move(m_AltInteractionClearedCallback);
        m_AltInteractionClearedCallback = nullptr;
        // Called last, when the old offer is completely gone.
        cleared(this);
    }
}

// ---------------------------------------------------------------- interacting

bool Character::StartInteractionStateHandler(BaseCharacterState* handler, bool simulate) {
    if (!handler) return false;
    engine::GameObject* target = interactionTarget.Get();
    if (ObjectInteraction* interaction = InteractionOf(target)) {
        // One user at a time: a target with any interactor refuses, in a simulated call as well as
        // in a real one.
        if (!interaction->interactors.empty()) return false;
        // Leaves before the first change, so asking has no effect on the target or the character.
        if (simulate) return true;
        interaction->AddInteractor(this);
        wasForciblyRemoved = false;
        wasForciblyRemovedByAi = false;
    } else if (simulate) {
        return true;
    }
    if (target) HideInteractionInfo();
    // Set before the state is entered, so code run by EnterMainState already finds the character's
    // running state in place.
    state = handler;
    handler->EnterMainState(this);
    return true;
}

bool Character::Interact(bool simulate) {
    if (isCarryingObject) return false;
    bool started = false;
    // A waiting state is started only when none is running. If one is running, the call goes
    // straight to the callback.
    if (!state && m_NextInteractionState) {
        // A state that cannot start, for example because the target is occupied, ends the call
        // before the callback runs.
        if (!StartInteractionStateHandler(m_NextInteractionState.Get(), simulate)) return false;
        started = true;
    }
    // Without a callback the answer rests on the state: true if it was started or, in a simulated
    // call, if it could be.
    if (!m_InteractionCallback || simulate) return static_cast<bool>(m_InteractionCallback) || started;
    // A copy: the callback may clear or replace the offer.
    const UseObjectCallback callback = m_InteractionCallback;
    callback(this);
    return true;
}

bool Character::AlternativeInteract(bool simulate) {
    if (!state && m_NextAltInteractionState) {
        // Uses the same entry as the main interaction, so an occupied target refuses the
        // alternative too and its callback is not run.
        if (!StartInteractionStateHandler(m_NextAltInteractionState.Get(), simulate)) return false;
    }
    if (!m_AltInteractionCallback || simulate) return static_cast<bool>(m_AltInteractionCallback);
    const UseObjectCallback callback = m_AltInteractionCallback;
    callback(this);
    return true;
}

bool Character::UseObject(bool simulate) {
    // Remembered before the call, since the callback may clear the offer and the result must still
    // say that something was used.
    const bool hasUse = static_cast<bool>(m_UseObjectCallback);
    if (hasUse && !simulate) {
        const UseObjectCallback callback = m_UseObjectCallback;
        callback(this);
    }
    // Read after the callback, so a state the callback ended is not used any more.
    BaseCharacterState* running = state.Get();
    if (running) running->UseObject(simulate);
    return hasUse || running;
}

bool Character::HasAlternativeInteraction() const {
    return interactionTarget && m_AltInteractionCallback;
}

bool Character::CanInteractWithSomething() const {
    // Any callback is enough for a yes. Only without one are the waiting states asked whether they
    // can be used now.
    if (m_InteractionCallback || m_AltInteractionCallback || m_UseObjectCallback) return true;
    if (BaseCharacterState* next = m_NextInteractionState.Get(); next && next->CanInteract()) return true;
    if (BaseCharacterState* next = m_NextAltInteractionState.Get(); next && next->CanAltInteract())
        return true;
    return false;
}

// ---------------------------------------------------------------- ending

void Character::StateHandlerFinished() {
    // Taken before finishing, to name the offer to clear. By then the running state is already
    // reset, so the clearing does not make it leave a second time.
    engine::GameObject* target = interactionTarget.Get();
    if (FinishRunningState(*this)) ClearObjectInteractionHandler(target);
}

bool Character::RequestEndInteraction(bool aiForciblyRemovedByPlayer, bool aiForciblyRemovedByAi) {
    if (!isInteracting()) return false;
    // This only asks: the state is not reset here, and the offer stays until the state reports its
    // end through StateHandlerFinished.
    state->RequestEndInteraction();
    wasForciblyRemoved = aiForciblyRemovedByPlayer;
    wasForciblyRemovedByAi = aiForciblyRemovedByAi;
    return true;
}

bool Character::AbortInteractionNow() {
    if (!isInteracting()) return false;
    state->AbortInteractionNow();
    // Makes FinishRunningState ask for the offer to be withdrawn too, so with a target present an
    // abort removes state and offer in one go.
    autoClearInteractionHandler = true;
    StateHandlerFinished();
    return true;
}

bool Character::RemoveInteractorsFromObject(engine::GameObject* interactiveObj) {
    const ObjectInteraction* interaction = InteractionOf(interactiveObj);
    if (!interaction || interaction->interactors.empty()) return false;
    // Leaving may change the list.
    const std::vector<engine::Ref<Character>> interactors = interaction->interactors;
    for (const engine::Ref<Character>& c : interactors) {
        // The flags mark each user as removed by the player, not by another character.
        if (Character* user = c.Get()) user->RequestEndInteraction(true, false);
    }
    return true;
}

// ---------------------------------------------------------------- labels

void Character::GetStateInteractLabel(std::string& contextLabel, std::string& contextIcon) const {
    // The running state answers before the waiting one. With neither, both strings keep what the
    // caller put in them.
    if (BaseCharacterState* s = state.Get()) {
        s->GetInteractLabel(contextLabel, contextIcon);
    } else if (BaseCharacterState* next = m_NextInteractionState.Get()) {
        next->GetInteractLabel(contextLabel, contextIcon);
    }
}

void Character::GetStateAltInteractLabel(std::string& contextLabel, std::string& contextIcon) const {
    // A state class supplies both labels, so the next main state answers for the alternative too.
    if (BaseCharacterState* s = state.Get()) {
        s->GetAltInteractLabel(contextLabel, contextIcon);
    } else if (BaseCharacterState* next = m_NextInteractionState.Get()) {
        next->GetAltInteractLabel(contextLabel, contextIcon);
    }
}

bool Character::GetStateEndInteractLabel(std::string& contextLabel, std::string& contextIcon) const {
    if (!isInteracting()) return false;
    return state->GetEndInteractLabel(contextLabel, contextIcon);
}

void Character::ShowInteractionInfo() {
    engine::GameObject* target = interactionTarget.Get();
    // Name labels belong to the player; other characters can take offers without touching the
    // display.
    if (!target || !CompareTag("Player")) return;
    ActivityInfo* info = target->GetComponent<ActivityInfo>();
    if (!info) return;
    acInfoScript = info;
    UIItemBuilder::ShowMapObjectName(target, false);
}

void Character::HideInteractionInfo() {
    engine::GameObject* target = interactionTarget.Get();
    if (!target || !CompareTag("Player")) return;
    ActivityInfo* info = target->GetComponent<ActivityInfo>();
    if (!info) return;
    acInfoScript = info;
    UIItemBuilder::HideMapObjectName(target);
}

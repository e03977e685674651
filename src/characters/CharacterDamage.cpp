// Damage, knock-outs, waking up and the player's two transfers.
#include <algorithm>
#include <cmath>

#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "hud/DragAndDropItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "hud/UIWorkoutProgressController.h"
#include "input_ui/GamePad.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"
#include "regime/BedManager.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/SleepHandler.h"
#include "regime/SolitaryManager.h"
#include "regime/TakeoverManager.h"
#include "regime/WorldDayNight.h"
#include "tutorial/KnockedOutHint.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialManager.h"
#include "world/CameraFade.h"
#include "world/GameWorldManager.h"

namespace {

// The armour rating counts as per cent taken off the damage: 30 gives 0.7, 100 or more gives 0,
// and no outfit gives 1.
float ArmourFactor(const ItemObject* outfit) {
    if (!outfit) return 1.0f;
    return std::max(0.0f, 1.0f - static_cast<float>(static_cast<int>(outfit->eArmorRating)) * 0.01f);
}

// The worn slots show the new outfit and no weapon; the fist is selected.
void RefreshInventoryPanel(Player& player) {
    // Another kind of panel, or none, skips the slots, but the fist is selected in any case.
    if (auto* panel = dynamic_cast<UIPlayersInventoryPanel*>(player.InventoryPanel())) {
        panel->RefreshWeaponSlot();
        panel->RefreshOutfitSlot();
    }
    player.SelectFist();
}

bool LightsOut() {
    return RoutineManager::GetCurrentRoutinePeriod() == RoutineManager::RoutineSubTypes::LightsOut;
}

}  // namespace

// Only opens the fight by listing the victim as a combatant; health is taken in TakeDamage. The
// victim loses his food whoever he is, the attacker only if he is the player.
void Character::Attack(engine::GameObject* victim) {
    Combat* fight = combat.Get();
    Character* other = victim ? victim->GetComponent<Character>() : nullptr;
    if (!fight || !other) return;
    fight->AddCombatant(victim);
    if (other->HasFood()) other->SetHasFood(false);
    if (GetGameObject()->CompareTag("Player") && HasFood()) SetHasFood(false);
}

void Character::TakeDamage(float damage, engine::GameObject* attacker) {
    // Food is lost even when the hit itself is ignored by the next test.
    if (HasFood()) SetHasFood(false);
    if (isKnockedOut || sentToSolitary) return;
    Character* assailant = attacker ? attacker->GetComponent<Character>() : nullptr;
    ShowHitEffect();
    CharacterStats* s = stats.Get();
    if (!s) return;
    // A hit of 20 against a rating of 30 takes 14. The reduced value also drives the rumble and
    // the quest report.
    const float taken = damage * ArmourFactor(outfit());
    s->health(s->health() - taken);
    if (GetGameObject()->CompareTag("Player") && taken > engine::Mathf::Epsilon) {
        // A rumble as strong as the hit is large, fading over half a second, on either motor.
        const float strength = std::min(taken / s->healthBaseline * 10.0f, 1.0f);
        // Full strength is reached once a hit takes a tenth of healthBaseline: with a baseline of
        // 100, 4 points give 0.4 and 10 or more give 1.
        if (engine::Random::Value() <= 0.5f) {
            GamePad::PulseLeftMotor(strength, 0.0f, 500);
        } else {
            GamePad::PulseRightMotor(strength, 0.0f, 500);
        }
        if (Player* player = GetComponent<Player>()) player->OnDamageTaken();
    }
    // Fractions do not keep anyone standing: 0.9 truncates to 0 and knocks out, 1.0 does not.
    if (std::trunc(s->health()) <= 0.0f) {
        s->health(0.0f);
        LoseConsciousness();
    } else if (assailant && combat) {
        // Exactly one of the two flags is true, depending on whether the player struck. The victim
        // is pulled out of what he was doing before he turns on the attacker.
        RequestEndInteraction(assailant->role == eRole::Player, assailant->role != eRole::Player);
        combat->AddCombatant(attacker);
    }
    // Reported for a knock-out too, and with a null assailant when the attacker is no character.
    QuestManager::CharacterHasTakenDamage(this, assailant, taken);
}

// The amount is added, despite the parameter's name. Someone knocked out gets nothing; his health
// comes back in RegainConsciousness or a transfer.
void Character::GiveHealth(float damage) {
    if (isKnockedOut) return;
    if (CharacterStats* s = stats.Get()) s->health(s->health() + damage);
}

void Character::LoseConsciousness() {
    const bool isPlayer = GetGameObject()->CompareTag("Player");
    if (isPlayer && TutorialLevelMan::IsTutorialLevel()) {
        // In the tutorial level the player cannot go down: he is left with 1 health and nothing
        // else changes.
        if (CharacterStats* s = stats.Get()) s->health(1.0f);
        return;
    }
    if (deadSound) {
        if (engine::AudioSource* source = GetComponent<engine::AudioSource>())
            source->PlayOneShot(deadSound, 0.75f);
    }
    Combat* fight = combat.Get();
    // Without a Combat there is no knock-out duration, so the character stays up.
    if (!fight) return;
    // Whatever is carried comes down first: in front, else where the character falls.
    if (isCarryingObject) MoveObject(true);
    if (IsAttackAnimPlaying()) {
        // The bool falls a frame later, while the timer is cleared at once so that the attack
        // counts as over immediately.
        SetThenClearAnimationParameter("isAttacking");
        attackAnimOffTimer = 0.0f;
    }
    if (Player* player = GetComponent<Player>()) {
        DragAndDropItem::CancelAllDragging();
        player->UnequipCurrentlyEquippedItem();
        player->RemoveAllMinions();
    }
    if (isPlayer) {
        // The gym's progress widget goes with him.
        const engine::GameObject* widget = engine::GameObject::Find("UI Workout Progress");
        if (auto* progress =
                widget ? widget->GetComponentInChildren<UIWorkoutProgressController>(true) : nullptr)
            progress->Hide();
    }
    // A follower who goes down stops following.
    if (GetGameObject()->CompareTag("Inmate")) {
        if (Player* player = Player::GetInstance()) player->RemoveMinion(GetGameObject(), false);
    }
    fight->RemoveAllCombatants();
    // Sleep ends before the knock-out flag is raised, so the two states do not overlap.
    if (isAsleep) WakeCharacterUp();
    isKnockedOut = true;
    // Cleared for each knock-out, so that UpdateKnockOut decides on a transfer again.
    sentToInfirmary = false;
    koTimer = fight->knockedOutDuration;
    RequestEndInteraction(false, false);
    SetTorchAnimatorEnabled(false);
    if (isPlayer) {
        AIWorldEventMan::TriggerPlayerKnockedOut();
        knockOutFadeDelayTimer = kKnockOutFadeDelay;
        // The delay before the fade is added on top, so the full duration still follows it. With a
        // duration of 10 and a delay of 2 the timer starts at 12 and has about 10 left when the
        // fade begins.
        koTimer += kKnockOutFadeDelay;
        if (TutorialManager* tutorials = TutorialManager::Instance()) {
            constexpr auto kHint = TutorialManager::Tutorials::KnockedOutHint;
            if (tutorials->GetTutorialPending(kHint)) {
                if (auto* hint = dynamic_cast<KnockedOutHint*>(tutorials->GetTutorial(kHint))) hint->Show();
            }
        }
    }
    OneFrameDelayTriggerAnimation("StartKO");
}

// Meant to run each frame while knocked out. Others only wait for koTimer. The player passes
// through stages: the delay, the fade to a texture, the transfer once the fade has ended, the fade
// back in the last second, and waking up.
void Character::UpdateKnockOut(float dt) {
    if (TutorialLevelMan::IsTutorialLevel()) return;
    if (!m_CameraFade) m_CameraFade = CameraFade::Instance();
    koTimer -= dt;
    if (!GetGameObject()->CompareTag("Player")) {
        if (koTimer <= 0.0f) RegainConsciousness(false);
        return;
    }
    constexpr float kEpsilon = engine::Mathf::Epsilon;
    CameraFade* fade = m_CameraFade.Get();
    if (knockOutFadeDelayTimer > kEpsilon) {
        knockOutFadeDelayTimer -= dt;
        if (knockOutFadeDelayTimer <= kEpsilon) {
            knockOutFadeDelayTimer = 0.0f;
            // A fade already running with GetFadeIn true is left alone.
            if (fade && !(fade->isFading() && fade->GetFadeIn())) {
                if (const Player* player = GetComponent<Player>()) {
                    fade->fadeTexture = player->KOFadeoutTexture;
                    fade->fadeColour = player->KOFadeoutColour;
                }
                fade->fadeTime = 2.0f;
                fade->FadeToTexture();
            }
        }
        // The stages below wait until the delay has run out, and begin a frame after the fade was
        // started.
        return;
    }
    if (!sentToInfirmary) {
        // The move waits for the fade to finish, so the jump to another room happens behind the
        // texture. Without a CameraFade he is moved at once.
        if (fade && fade->isFading()) return;
        DecideTransfer();
        // Set whichever way DecideTransfer went, solitary included: here it means that the
        // decision has been made, and it keeps the transfer from running again each frame.
        sentToInfirmary = true;
    }
    // The picture returns in the last second, and only if the texture still covers it. In solitary
    // or at lights out this method leaves it covered.
    if (koTimer < 1.0f && fade && !fade->isFading() && fade->currentFade() > 0.1f && !sentToSolitary &&
        !LightsOut()) {
        fade->FadeFromTexture();
    }
    if (koTimer <= 0.0f) RegainConsciousness(false);
}

// The order ranks the causes: a takeover in progress comes before keys in the inventory. Without a
// SolitaryManager both cases end in the infirmary.
void Character::DecideTransfer() {
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    const TakeoverManager* takeover = TakeoverManager::GetInstance();
    if (solitary && takeover && takeover->IsTakeoverAttemptInProgress()) {
        solitary->SendToSolitary(SolitaryManager::SolitaryCause::Rampage);
    } else if (solitary && inventory && inventory->HasKeys()) {
        solitary->SendToSolitary(SolitaryManager::SolitaryCause::MissingKey);
    } else {
        // He must leave the object he was using before he is moved away from it.
        if (engine::GameObject* target = interactionTarget.Get()) {
            if (auto* interaction = target->GetComponent<ObjectInteraction>())
                interaction->RemoveInteractor(this);
        }
        SendToInfirmary();
    }
}

void Character::RegainConsciousness(bool /*checkForKeys*/) {
    // A second call does nothing, so health is not reset for someone already awake.
    if (!isKnockedOut) return;
    koTimer = 0.0f;
    // For the player the transfer methods fire StopKO, before he is laid in a bed, so it is not
    // repeated here.
    if (!GetGameObject()->CompareTag("Player")) SetTriggerOnAllLayers("StopKO");
    isKnockedOut = false;
    if (torchLight) {
        // The torch is shown only at night, but its animator, stopped by LoseConsciousness, is
        // started again at any hour.
        if (WorldDayNight* dn = FindDayNight(); dn && dn->IsNight()) SetTorchShown(true);
        SetTorchAnimatorEnabled(true);
    }
    // Without a Combat the health stays as it is.
    if (CharacterStats* s = stats.Get()) s->health(combat ? combat->recoveryHealth : s->health());
    // Asleep without a bed's state (a bed that would not take him): nothing else wakes him.
    if (isAsleep && !isInteracting()) WakeCharacterUp();
}

void Character::SetTorchAnimatorEnabled(bool enabled) {
    engine::GameObject* torch = torchLight.Get();
    if (engine::Animator* animator = torch ? torch->GetComponent<engine::Animator>() : nullptr)
        animator->SetEnabled(enabled);
}

void Character::ResetOutfitAfterTransfer() {
    // A disguise is taken away and destroyed, which leaves the slot free for an inmate outfit.
    // Someone not disguised keeps what he wears and gets a new outfit only if he has none.
    if (isDisguised) {
        if (ItemObject* worn = TakeOutfit()) {
            worn->NotifyDestroyed();
            engine::Destroy(worn->GetGameObject());
        }
    }
    if (!outfit() && !GiveOutfit(eOutfit::Inmate))
        engine::Log::Warning("no inmate outfit could be put on " + GetGameObject()->GetName());
    weapon(nullptr);
}

// A saved place is matched to a bed less than half a unit away on both axes: (10.2, 4) finds the
// bed at (10, 4). If several match, the last one wins. Without a saved place or a match the first
// free bed is taken; with none free the character stays where he is.
void Character::PlaceInBed(const std::vector<engine::Ref<engine::GameObject>>& beds,
                           const engine::Vector3* savedPlace) {
    BedManager* manager = BedManager::GetInstance();
    engine::GameObject* bed = nullptr;
    if (savedPlace) {
        for (const auto& ref : beds) {
            engine::GameObject* candidate = ref.Get();
            if (!candidate) continue;
            const engine::Vector3 at = candidate->GetTransform()->GetPosition();
            if (std::abs(at.x - savedPlace->x) < 0.5f && std::abs(at.y - savedPlace->y) < 0.5f)
                bed = candidate;
        }
    }
    if (!bed && manager) bed = manager->GetFirstFreeBed(beds);
    if (!bed) {
        engine::Log::Warning("no free bed for " + GetGameObject()->GetName());
        return;
    }
    // The old interaction is cleared before he is moved, so that the bed can take its place.
    ClearObjectInteractionHandler(nullptr);
    // Beside the bed at his own depth (the furniture's layer lies apart): the sleeping state glides
    // him on and, when he walks off, leaves him at the depth he came at, among the others.
    const engine::Vector3 at = bed->GetTransform()->GetPosition();
    GetTransform()->SetPosition({at.x, at.y, GetTransform()->GetPosition().z});
    // The sleeping state glides him in and lays him down.
    SetObjectInteractionHandler(bed, "SleepingState", nullptr, nullptr);
    // Starts the interaction just set up; when it fails he is already beside the bed and only a
    // warning is logged.
    if (!Interact(false))
        engine::Log::Warning(GetGameObject()->GetName() + " could not lie down in " + bed->GetName());
}

void Character::SendToInfirmary() {
    // Solitary outranks the infirmary, so someone already sent there is not moved again.
    if (sentToSolitary) return;
    SetTriggerOnAllLayers("StopKO");
    CharacterStats* s = stats.Get();
    if (s) {
        s->health(combat ? combat->recoveryHealth : s->healthBaseline);
        s->IncrementNumberOfTimesBeatenUp();
        // Fatigue can only fall here: 80 with a baseline of 20 becomes 20, while 10 stays 10.
        s->fatigue(std::min(s->fatigue(), s->fatigueBaseline));
    }
    AICharacter_Guards::ResetHeat();
    // Collects the reasons to sleep on, lockdown or lights out. Both are tested in the player's
    // branch, so other characters leave it false.
    bool sleep = false;
    if (Player* player = GetComponent<Player>()) {
        player->RemoveAllMinions();
        player->EnableInput();
        player->UnequipCurrentlyEquippedItem();
        player->SetForceStationary(false);
        if (item_inventory) item_inventory->RemoveAllContraband();
        if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown) {
            AIWorldEventMan::TriggerRoutineEnded();
            sleep = true;
        }
        // The showers take nothing off yet, so there is no outfit to give back.
        if (player->isInShower()) player->PlayerLeftShower();
        player->location = Player::eLocation::Infirmary;
        // The floor is switched before PlaceInBed moves the player onto it.
        if (GameWorldManager* world = GameWorldManager::GetInstance()) world->SetPlayersFloor(1, false);
        if (LightsOut()) sleep = true;
    } else if (inventory) {
        inventory->RemoveAllContraband(true, true);
    }
    ResetOutfitAfterTransfer();
    // Comes after the outfit and weapon were changed, or the panel would show the old ones.
    if (Player* player = GetComponent<Player>()) RefreshInventoryPanel(*player);
    if (BedManager* manager = BedManager::GetInstance()) PlaceInBed(manager->MedicalBeds);
    // Sleep starts last, once he has been put to bed.
    if (SleepHandler* sleeper = SleepHandler::GetInstance(); sleep && sleeper) sleeper->SleepNoSave();
}

void Character::SendToSolitary() {
    // He can also be sent here while awake, and then there is no knock-out animation to end.
    if (isKnockedOut) SetTriggerOnAllLayers("StopKO");
    if (CharacterStats* s = stats.Get()) {
        s->health(s->healthBaseline);
        // A tenth of each trained skill is lost, but not below its baseline. With a baseline of
        // 40, strength 50 becomes 45, and 42 becomes 40 rather than 37.8.
        s->strength(std::max(s->strength() * 0.9f, s->strengthBaseline));
        s->speed(std::max(s->speed() * 0.9f, s->speedBaseline));
        s->intellect(std::max(s->intellect() * 0.9f, s->intellectBaseline));
        s->fatigue(std::min(s->fatigue(), s->fatigueBaseline));
    }
    if (Player* player = GetComponent<Player>()) {
        player->RemoveAllMinions();
        player->UnequipCurrentlyEquippedItem();
        if (item_inventory) item_inventory->RemoveAllContraband();
        if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown)
            AIWorldEventMan::TriggerRoutineEnded();
        player->location = Player::eLocation::Solitary;
        player->attendedToAppropriateRoutineLocationOnce = true;
        if (GameWorldManager* world = GameWorldManager::GetInstance()) world->SetPlayersFloor(1, false);
    } else if (inventory) {
        inventory->RemoveAllContraband(true, true);
    }
    // From here on TakeDamage ignores hits beyond spilling food, SendToInfirmary does nothing and
    // UpdateKnockOut does not fade the picture back.
    sentToSolitary = true;
    ResetOutfitAfterTransfer();
    if (Player* player = GetComponent<Player>()) RefreshInventoryPanel(*player);
    if (BedManager* manager = BedManager::GetInstance()) PlaceInBed(manager->SolitaryBeds);
}

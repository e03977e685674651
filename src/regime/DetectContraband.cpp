// Metal detector: the pass, the alarm and its animation.
#include "regime/DetectContraband.h"

#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "items/ItemContainer.h"
#include "regime/ContrabandDetectorManager.h"
#include "tutorial/ChainedHints.h"

// Raises an alarm when the player brings contraband into the trigger, and ends its animation
// later. Start lists the detector with the manager, which switches detectorActive.
// OnTriggerEnter2D does the checks, sounds the alarm and starts the timing through fTimer and
// bAnimating; Update runs that timer and resets the "Detected" trigger.
ENGINE_REGISTER_COMPONENT(DetectContraband)

namespace {
constexpr float kAlarmVolume = 0.75f;
}

void DetectContraband::DescribeFields(engine::FieldTable<DetectContraband>& f) {
    ENGINE_FIELD(f, fAnimTime);
    ENGINE_FIELD(f, alarmSound);
}

void DetectContraband::Start() {
    if (ContrabandDetectorManager* manager = ContrabandDetectorManager::GetInstance())
        manager->AddContrabandDetector(GetGameObject());
}

void DetectContraband::Update() {
    if (!bAnimating) return;
    // The time is tested before it is added to, so the reset comes one update after the limit is
    // reached: steps of 0.4 with a limit of 1 give 0.4, 0.8, 1.2, then the reset.
    if (fTimer < fAnimTime) {
        fTimer += engine::Time::DeltaTime();
        return;
    }
    bAnimating = false;
    if (auto* animator = GetComponent<engine::Animator>()) animator->ResetTrigger("Detected");
}

void DetectContraband::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!detectorActive || !other || other->IsTrigger() || !other->CompareTag("Player")) return;
    DetectorHint::Show();
    engine::GameObject* entering = other->GetGameObject();
    Character* character = entering ? entering->GetComponent<Character>() : nullptr;
    ItemContainer* pockets = character ? character->inventory.Get() : nullptr;
    // HasContraband stands last because asking it can wear a pouch; an entry that fails the other
    // checks causes no wear.
    if (!pockets || !entering->GetComponent<CharacterStats>() || !pockets->HasContraband()) return;
    ++m_iAlarms;
    engine::Log::Info("the metal detector found contraband", GetGameObject()->GetName());
    if (alarmSound) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(alarmSound, kAlarmVolume);
    }
    AICharacter_Guards::TurnUpTheHeat(kHeatInc, 1.0f);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Detected");
    // An alarm during a running animation starts the full time again.
    fTimer = 0.0f;
    bAnimating = true;
}

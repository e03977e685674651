// Generator: the interaction, the countdown back to power, the switch and its record.
#include "regime/GeneratorController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/ContrabandDetectorManager.h"
#include "regime/ElectricFenceManager.h"
#include "regime/ObjectInteraction.h"

// Cuts the power when a character uses the object and restores it after a countdown. Start hangs
// the handler on the object's ObjectInteraction, the handler sets the timer, and Update runs it
// down while the power is off. The switches by use, by countdown and after a load all go through
// SetGeneratorState, which passes the state on. Reading a typed-text record only fills the fields;
// RecordLoaded applies them afterwards.
ENGINE_REGISTER_COMPONENT(GeneratorController)

namespace {
constexpr float kSwitchVolume = 0.75f;
}

void GeneratorController::DescribeFields(engine::FieldTable<GeneratorController>& f) {
    ENGINE_FIELD(f, TimeToReset);
    ENGINE_FIELD(f, onSound);
    ENGINE_FIELD(f, offSound);
}

void GeneratorController::Start() {
    if (auto* interaction = GetComponent<ObjectInteraction>()) {
        // The callback holds a Ref instead of a bare this and does nothing when Get gives null, so
        // it may stay in the interaction after this component is gone.
        engine::Ref<GeneratorController> self(this);
        interaction->interactCallback = [self](Character* interacter) {
            if (GeneratorController* generator = self.Get()) generator->IteractWithGenerator(interacter);
        };
    }
}

void GeneratorController::IteractWithGenerator(Character* /*interacter*/) {
    // Set even when the power is already off: a second use with 3 s left goes back to 16, without
    // repeating the sound or the events.
    m_fTimer = TimeToReset;
    if (m_bIsActive) SetGeneratorState(false, true);
}

void GeneratorController::Update() {
    if (m_bIsActive || !LoadingManager::IsLoadingFinished()) return;
    m_fTimer -= engine::Time::DeltaTime();
    if (m_fTimer <= 0.0f) SetGeneratorState(true, true);
}

void GeneratorController::SetGeneratorState(bool bOn, bool bPlaySound) {
    m_bIsActive = bOn;
    if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance()) fences->ToggleElectricFences(bOn);
    if (ContrabandDetectorManager* detectors = ContrabandDetectorManager::GetInstance())
        detectors->ToggleContrabandDetectors(bOn);
    auto* animator = GetComponent<engine::Animator>();
    auto* source = GetComponent<engine::AudioSource>();
    engine::AudioClip* clip = bOn ? onSound : offSound;
    if (animator) animator->Play(bOn ? "GenON" : "GenOFF");
    if (bPlaySound && clip && source) source->PlayOneShot(clip, kSwitchVolume);
    engine::Log::Info(bOn ? "the power is back on" : "the power is off", kSaveID);
    if (bOn) {
        AIWorldEventMan::TriggerGeneratorOn();
    } else {
        AIWorldEventMan::TriggerGeneratorOff();
    }
}

void GeneratorController::DescribeRecord(SaveArchive& record) {
    if (record.Is(SaveFormat::TypedText)) {
        record.Value("Timer", m_fTimer, {.fallback = 0.0f});
        record.Value("Active", m_bIsActive, {.fallback = true});
        // Set for typed text only, so RecordLoaded doesn't switch anything after an XML load.
        if (record.IsReading()) m_bReadRecord = true;
        return;
    }
    // The XML record only marks its place; reading it changes nothing.
    std::string marker = "unused";
    record.Value("Marker", marker, {.fallback = std::string("unused")});
}

void GeneratorController::RecordLoaded() {
    if (!m_bReadRecord) return;
    m_bReadRecord = false;
    // Silent, because a load restores a state. m_fTimer stays as read: a record with 5 s left
    // comes back on after those 5 s.
    SetGeneratorState(m_bIsActive, false);
}

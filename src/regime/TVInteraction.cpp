// The television.
#include "regime/TVInteraction.h"

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "tutorial/TutorialLevelMan.h"

// Keeps one flag, bInUse, and mirrors it in the animator, the sounds and the context label. Start
// hooks ToggleTV to the interaction and shows the current state; RecordLoaded shows it again from
// the save. Both look up the ActivityInfo if it is missing, so neither relies on the other having
// run first.
ENGINE_REGISTER_COMPONENT(TVInteraction)

namespace {
constexpr float kSoundVolume = 0.75f;
}  // namespace

void TVInteraction::DescribeFields(engine::FieldTable<TVInteraction>& f) {
    ENGINE_FIELD(f, onSound);
    ENGINE_FIELD(f, offSound);
    ENGINE_FIELD(f, intellectReducedSound);
    ENGINE_FIELD(f, m_ContextLabel_Off);
    ENGINE_FIELD(f, m_ContextLabel_On);
}

void TVInteraction::Start() {
    if (auto* interaction = GetComponent<ObjectInteraction>()) {
        engine::Ref<TVInteraction> self(this);
        // The callback holds a Ref and tests it at each call, so it does nothing once the set can
        // no longer be reached.
        interaction->interactCallback = [self](Character* caller) {
            if (TVInteraction* tv = self.Get()) tv->ToggleTV(caller);
        };
        interaction->SetInteractableSides(ObjectInteraction::InteractableSides::Below);
    }
    if (!m_ActivityInfo) m_ActivityInfo = GetComponent<ActivityInfo>();
    Show(false);
}

void TVInteraction::ToggleTV(Character* caller) {
    engine::Animator* animator = GetComponent<engine::Animator>();
    // bInUse holds the old state until the last line, so this branch switches the set off. The
    // labels are passed directly for the same reason: OfferedLabel would still answer for the old
    // state here.
    if (bInUse) {
        if (animator) {
            animator->SetBool("On", true);
            animator->SetBool("Off", true);
        }
        Play(offSound);
        Offer(m_ContextLabel_On);
    } else {
        // Without a caller the set still switches on, only without the cost. The sound of the loss
        // plays from the caller's audio source, not from the set's.
        if (caller && !TutorialLevelMan::IsTutorialLevel()) {
            if (CharacterStats* stats = caller->stats.Get()) stats->ReduceIntellect(1.0f);
            auto* source = caller->GetComponent<engine::AudioSource>();
            if (source && intellectReducedSound) source->PlayOneShot(intellectReducedSound);
        }
        if (animator) {
            animator->SetBool("On", true);
            animator->SetBool("Off", false);
        }
        Play(onSound);
        Offer(m_ContextLabel_Off);
    }
    bInUse = !bInUse;
}

void TVInteraction::Show(bool loaded) {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        // "On" follows bInUse only after a load; at the start and in both toggles it is true, and
        // "Off" alone tells the states apart.
        animator->SetBool("On", loaded ? bInUse : true);
        animator->SetBool("Off", !bInUse);
    }
    Offer(OfferedLabel());
}

void TVInteraction::Offer(const std::string& label) {
    // Passes both icons back as they are, so only the label changes.
    if (ActivityInfo* info = m_ActivityInfo.Get())
        info->SetContextInteractions(info->InteractionIcon, label, info->InteractionIcon2);
}

void TVInteraction::Play(engine::AudioClip* clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (source && clip) source->PlayOneShot(clip, kSoundVolume);
}

std::string TVInteraction::GetSID() {
    // The id comes from the position, so a set moved elsewhere would not find its old record.
    const engine::Vector3 p = GetTransform()->GetPosition();
    return SaveGame::PlaceSaveID("TV", p.x, p.y);
}

void TVInteraction::DescribeRecord(SaveArchive& record) {
    record.Value("On", bInUse, {.fallback = false});
}

void TVInteraction::RecordLoaded() {
    if (!m_ActivityInfo) m_ActivityInfo = GetComponent<ActivityInfo>();
    Show(true);
}

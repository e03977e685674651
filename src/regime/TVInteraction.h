// A television that can be switched on and off: switching it on costs the one who does it some
// intellect; its state is saved.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine
class ActivityInfo;
class Character;

// Used only from below (the set hangs on a wall). It starts off; each interaction flips it. Its
// animator's bools "On" and "Off" show it (Off true: the dark screen). Switching it on costs the
// caller 1 intellect, except in the tutorial prison; switching it off costs nothing. The context
// button offers m_ContextLabel_On while it is off and m_ContextLabel_Off while it is on.
//
// Record "TV_" + x + "_" + y (the position rounded down): "On" in both save forms. A save without
// it (an older save, or the first one) leaves the set off.
class TVInteraction : public engine::Component, public Saveable {
public:
    // Switched on.
    bool bInUse = false;
    engine::Ref<ActivityInfo> m_ActivityInfo;
    engine::AudioClip* onSound = nullptr;
    engine::AudioClip* offSound = nullptr;
    engine::AudioClip* intellectReducedSound = nullptr;
    std::string m_ContextLabel_Off = "Text.UI.TouchContext.TurnOFF";
    std::string m_ContextLabel_On = "Text.UI.TouchContext.TurnOn";

    // The interaction callback.
    void ToggleTV(Character* caller);
    // The label key the context button offers now.
    const std::string& OfferedLabel() const { return bInUse ? m_ContextLabel_Off : m_ContextLabel_On; }

    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override;

    void Start() override;

    static void DescribeFields(engine::FieldTable<TVInteraction>& f);

private:
    // Animator bools and the offered label for bInUse (a loaded record sets "On" to bInUse).
    void Show(bool loaded);
    void Offer(const std::string& label);
    void Play(engine::AudioClip* clip);
};

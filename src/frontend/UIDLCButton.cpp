// The extra-prisons button's start.
#include "frontend/UIDLCButton.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "world/MapsConfiguration.h"

// Turns the button off when the map list has no DLC entry and on again once it has one, showing
// the note in the meantime; Start makes the first check and later enables repeat it.
ENGINE_REGISTER_COMPONENT(UIDLCButton)

void UIDLCButton::DescribeFields(engine::FieldTable<UIDLCButton>& f) {
    f.Inherit<engine::UIButton>();
    ENGINE_FIELD(f, m_UnavailableNote);
}

void UIDLCButton::Start() {
    engine::UIButton::Start();
    m_Started = true;
    Refresh();
}

void UIDLCButton::OnEnable() {
    engine::UIButton::OnEnable();
    // Held back until Start has run, so the first check comes after the base class's own Start.
    if (m_Started) Refresh();
}

void UIDLCButton::Refresh() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    // With no map configuration at all, extras are assumed to exist and the button is not
    // disabled.
    const bool anyExtra = !maps || std::any_of(maps->MapsInfo.begin(), maps->MapsInfo.end(),
                                               [](const MapData& m) { return m.isDLC(); });
    if (!anyExtra) {
        SetIsEnabled(false);
        SetState(State::Disabled, true);
        m_DisabledHere = true;
    } else if (m_DisabledHere) {
        SetIsEnabled(true);
        m_DisabledHere = false;
    }
    if (engine::GameObject* note = m_UnavailableNote.Get()) note->SetActive(!anyExtra);
}

// The extra-prisons button's start.
#include "frontend/UIDLCButton.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "world/MapsConfiguration.h"

ENGINE_REGISTER_COMPONENT(UIDLCButton)

void UIDLCButton::Start() {
    engine::UIButton::Start();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps) return;
    const bool anyExtra =
        std::any_of(maps->MapsInfo.begin(), maps->MapsInfo.end(), [](const MapData& m) { return m.isDLC(); });
    if (!anyExtra) {
        SetIsEnabled(false);
        SetState(State::Disabled, true);
    }
}

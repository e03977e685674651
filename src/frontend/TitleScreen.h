// The title scene's controller: so far only where it opens the next time it loads.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

// The menus, prison selection and customisation come with the front end.
class TitleScreen {
public:
    enum class ETitleScreenLocation : int32_t {
        PressA = 0,
        PrisonSelect = 1,
        ExtraPrisonsSelect = 2,
        MainMenu = 3
    };

    // Where the title scene opens the next time it loads; PressA at start-up.
    static ETitleScreenLocation OpeningLocation;
};
ENGINE_ENUM_NAMES(TitleScreen::ETitleScreenLocation, PressA, PrisonSelect, ExtraPrisonsSelect, MainMenu)

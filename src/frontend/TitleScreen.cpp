// The title scene's opening location.
#include "frontend/TitleScreen.h"

TitleScreen::ETitleScreenLocation TitleScreen::OpeningLocation = TitleScreen::ETitleScreenLocation::PressA;
